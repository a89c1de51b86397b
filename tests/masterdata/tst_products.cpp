// Products and their steps: the query of the product window, saving a step,
// changing steps in place, deleting, what a printout is made of.

#include "support/TestProgram.h"

#include "ProductFixture.h"
#include "masterdata/ProductStore.h"

#include <QTest>

using Type = StepQuery::Type;
using SaveResult = ProductStore::SaveResult;

// Each slot builds its own TestProgram and loads the catalogue again, so no test sees the rows
// another test added, changed or deleted.
class TstProducts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void query_data();
    void query();
    void saving_data();
    void saving();
    void aStepMovedToAnotherProduct();
    void aChangeOfAVanishedStepFails();
    void theDatabaseRefusesACodeTwiceInAProduct();
    void changingInPlace_data();
    void changingInPlace();
    void deleting();
};

// Each row is one query: a StepQuery::Type given as an int (-1 for none), a text, a price and
// whether disabled steps count. It also gives the expected product names and the expected steps as
// "product/code". Across the rows the catalogue shows eight steps: AB/01, AB/02, ABC/01, N/01,
// O'K/01 and O'K/K1 are in use, and AB/03 and XY/10 appear only when disabled steps are included.
void TstProducts::query_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("price");
    QTest::addColumn<bool>("includeDisabled");
    QTest::addColumn<QStringList>("products");
    QTest::addColumn<QStringList>("steps");

    // With no type the text "x" filters nothing, so every step in use is listed and the disabled
    // AB/03 and XY/10 are left out.
    QTest::newRow("no type: the steps in use") << -1 << QStringLiteral("x") << 0.0 << false
                                               << QStringList{"AB", "ABC", "N", "O'K"}
                                               << QStringList{"AB/01", "AB/02", "ABC/01", "N/01", "O'K/01", "O'K/K1"};
    // The same query with disabled steps included adds AB/03, and it adds XY as a product because
    // its only step, XY/10, is disabled.
    QTest::newRow("包含已停用") << -1 << QString() << 0.0 << true << QStringList{"AB", "ABC", "N", "O'K", "XY"}
                                << QStringList{"AB/01", "AB/02", "AB/03", "ABC/01", "N/01", "O'K/01", "O'K/K1", "XY/10"};
    // The code is matched from its start. "0" takes 01, 02 and 03 but not K1, and not XY's 10,
    // which starts with 1.
    QTest::newRow("step code from its start") << int(Type::StepCode) << QStringLiteral("0") << 0.0 << true
                                              << QStringList{"AB", "ABC", "N", "O'K"}
                                              << QStringList{"AB/01", "AB/02", "AB/03", "ABC/01", "N/01", "O'K/01"};
    QTest::newRow("a step code without case") << int(Type::StepCode) << QStringLiteral("k") << 0.0 << false
                                              << QStringList{"O'K"} << QStringList{"O'K/K1"};
    // The leading blank is kept in the value, so " 0" matches no code that starts with 0.
    QTest::newRow("a code's blanks are part of it") << int(Type::StepCode) << QStringLiteral(" 0") << 0.0 << true
                                                    << QStringList() << QStringList();
    // Only XY/10 starts with "1", and it is disabled. Because includeDisabled is false, neither
    // the step nor the product XY is listed.
    QTest::newRow("a product whose steps are all disabled") << int(Type::StepCode) << QStringLiteral("1") << 0.0 << false
                                                            << QStringList() << QStringList();
    // A step name matches anywhere in it, not only at its start.
    QTest::newRow("step name anywhere") << int(Type::StepName) << QStringLiteral("剪") << 0.0 << false
                                        << QStringList{"AB", "ABC"} << QStringList{"AB/01", "ABC/01"};
    // "AB" matches from the start of the product name, so ABC comes back too, with its own steps.
    QTest::newRow("product from its start") << int(Type::Product) << QStringLiteral("AB") << 0.0 << false
                                            << QStringList{"AB", "ABC"} << QStringList{"AB/01", "AB/02", "ABC/01"};
    // The quote in the value must reach the database as data, so O'K is found.
    QTest::newRow("a product with a quote") << int(Type::Product) << QStringLiteral("O'K") << 0.0 << false
                                            << QStringList{"O'K"} << QStringList{"O'K/01", "O'K/K1"};
    QTest::newRow("type from its start") << int(Type::ProductType) << QStringLiteral("上") << 0.0 << false
                                         << QStringList{"AB", "O'K"} << QStringList{"AB/01", "AB/02", "O'K/01", "O'K/K1"};
    // N drops out of the result, so an empty type value still applies the type condition. It does
    // not turn the filter off.
    QTest::newRow("an empty type still filters") << int(Type::ProductType) << QString() << 0.0 << false
                                                 << QStringList{"AB", "ABC", "O'K"}
                                                 << QStringList{"AB/01", "AB/02", "ABC/01", "O'K/01", "O'K/K1"};
    QTest::newRow("size (规格) from its start") << int(Type::Spec) << QStringLiteral("中") << 0.0 << false
                                                  << QStringList{"ABC"} << QStringList{"ABC/01"};
    // Price is compared exactly. 12.5 is the price of AB/01 and of ABC/01.
    QTest::newRow("price exactly") << int(Type::Price) << QString() << 12.5 << false << QStringList{"AB", "ABC"}
                                   << QStringList{"AB/01", "ABC/01"};
    // Only the disabled AB/03 costs 1.0, so nothing comes back unless disabled steps are included,
    // as the next row shows.
    QTest::newRow("a price only a disabled step has") << int(Type::Price) << QString() << 1.0 << false << QStringList()
                                                      << QStringList();
    QTest::newRow("the same price, disabled steps included") << int(Type::Price) << QString() << 1.0 << true
                                                             << QStringList{"AB"} << QStringList{"AB/03"};
    // If "_" acted as a LIKE wildcard, "_1" would match 01 and K1. The empty result shows the
    // value is matched literally. The two rows after this check the same for "%".
    QTest::newRow("an underscore in a code is no wildcard") << int(Type::StepCode) << QStringLiteral("_1") << 0.0 << true
                                                            << QStringList() << QStringList();
    QTest::newRow("a percent sign in a product is no wildcard") << int(Type::Product) << QStringLiteral("%") << 0.0
                                                                << true << QStringList() << QStringList();
    QTest::newRow("a percent sign in a step name is no wildcard") << int(Type::StepName) << QStringLiteral("%")
                                                                  << 0.0 << true << QStringList() << QStringList();
}

// This runs the same query three ways: the product list, the step list of each product, and the
// printout. It expects all three to agree.
void TstProducts::query()
{
    QFETCH(int, type);
    QFETCH(QString, value);
    QFETCH(double, price);
    QFETCH(bool, includeDisabled);
    QFETCH(QStringList, products);
    QFETCH(QStringList, steps);
    TestProgram program;
    QVERIFY(addCatalogue(program.connect()));
    ProductStore store(program.dm());
    StepQuery query{static_cast<Type>(type), value, price, includeDisabled};

    RowSet productRows;
    QVERIFY(store.listProducts(query, productRows));
    // Products come back in name order, with the name in column F_goodname.
    QCOMPARE(column(productRows, QStringLiteral("F_goodname")), products);
    // The step list of each listed product, one after the other.
    QStringList listed;
    // listSteps takes the same query plus one product name. Listing the products in order and
    // concatenating their step lists must give the expected step order.
    for (const QString &product : products) {
        RowSet stepRows;
        QVERIFY(store.listSteps(query, product, stepRows));
        listed += stepNames(stepRows);
    }
    QCOMPARE(listed, steps);

    // A printout shows the same: the products, and under each its steps.
    ProductPrintData print;
    // A printout is a master/detail pair. print.products is keyed by masterField, and print.steps
    // must carry detailField as a real column for the link to work.
    QVERIFY(store.printData(query, print));
    QCOMPARE(column(print.products, print.masterField), products);
    QCOMPARE(stepNames(print.steps), steps);
    QVERIFY(print.steps.fieldIndex(print.detailField) >= 0);
    // A plain query must never prompt the user.
    QVERIFY(program.prompter.prompts.isEmpty());
}

// Each row is one save. "changing" is the F_Code of the step opened in change mode, and an empty
// value means adding. "result" is the expected SaveResult, and "message" is the one prompt
// expected, or none.
void TstProducts::saving_data()
{
    QTest::addColumn<QString>("changing"); // key of the step changed; empty: adding
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");

    const QString duplicate = QStringLiteral("工序编码重复，请重新输入！");
    // Code and product are padded with blanks. The save trims them, so the key becomes "AB04".
    QTest::newRow("a new step") << QString() << QStringLiteral(" 04 ") << QStringLiteral(" AB ") << int(SaveResult::Saved)
                                << QString();
    // A code must be unique only within its product. 01 is free in CD.
    QTest::newRow("the same code in another product") << QString() << QStringLiteral("01") << QStringLiteral("CD")
                                                      << int(SaveResult::Saved) << QString();
    QTest::newRow("a code with a quote") << QString() << QStringLiteral("0'1") << QStringLiteral("O'K")
                                         << int(SaveResult::Saved) << QString();
    QTest::newRow("empty code") << QString() << QStringLiteral("  ") << QStringLiteral("AB") << int(SaveResult::EmptyCode)
                                << QStringLiteral("当前工序编码不能为空！");
    QTest::newRow("empty product") << QString() << QStringLiteral("05") << QStringLiteral("  ")
                                   << int(SaveResult::EmptyProduct) << QStringLiteral("当前产品名称不能为空！");
    // AB already has 01.
    QTest::newRow("a code the product has") << QString() << QStringLiteral("01") << QStringLiteral("AB")
                                            << int(SaveResult::DuplicateCode) << duplicate;
    // The duplicate check ignores case: "k1" collides with O'K/K1.
    QTest::newRow("a code that differs only in case") << QString() << QStringLiteral("k1") << QStringLiteral("O'K")
                                                      << int(SaveResult::DuplicateCode) << duplicate;
    // The product name is compared without case too: "ab" + 02 collides with AB/02.
    QTest::newRow("a product that differs only in case") << QString() << QStringLiteral("02") << QStringLiteral("ab")
                                                         << int(SaveResult::DuplicateCode) << duplicate;
    // A disabled step still holds its code, so 03 in AB is taken.
    QTest::newRow("a disabled step's code") << QString() << QStringLiteral("03") << QStringLiteral("AB")
                                            << int(SaveResult::DuplicateCode) << duplicate;
    // Saving AB01 unchanged must not count the step as its own duplicate.
    QTest::newRow("unchanged, in change mode") << QStringLiteral("AB01") << QStringLiteral("01") << QStringLiteral("AB")
                                               << int(SaveResult::Saved) << QString();
    // Moving AB01 into ABC collides with ABC/01.
    QTest::newRow("changed into a product that has the code")
        << QStringLiteral("AB01") << QStringLiteral("01") << QStringLiteral("ABC") << int(SaveResult::DuplicateCode)
        << duplicate;
    // The product name alone has 51 characters against a field of 50.
    QTest::newRow("a product name longer than its field")
        << QString() << QStringLiteral("01") << QString(51, QChar(0x8863)) << int(SaveResult::TooLong)
        << QStringLiteral("“产品名称”最多只能填写50个字，请删减后再保存！");
    // Each part fits its own field, but the key is product plus code: 30 + 21 = 51, one over 50.
    // The next row, 30 + 20 = 50, is accepted.
    QTest::newRow("a product name and step code longer than the key")
        << QString() << QString(21, QLatin1Char('1')) << QString(30, QChar(0x8863)) << int(SaveResult::TooLong)
        << QStringLiteral("“产品名称＋工序编号”最多只能填写50个字，请删减后再保存！");
    QTest::newRow("a key of exactly 50") << QString() << QString(20, QLatin1Char('1')) << QString(30, QChar(0x8863))
                                         << int(SaveResult::Saved) << QString();
}

// store.save gets true as its second argument when adding. On success it reports the new or
// changed F_ID through the pointer.
void TstProducts::saving()
{
    QFETCH(QString, changing);
    QFETCH(QString, code);
    QFETCH(QString, product);
    QFETCH(int, result);
    QFETCH(QString, message);
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(addCatalogue(dm));
    // A snapshot of every step, so a refused save can be shown to leave the table untouched.
    const RowSet before = allSteps(dm);
    ProductStore store(dm);

    Step step;
    // In change mode the step is loaded from its row, so its id is set and save updates that row
    // instead of inserting.
    if (!changing.isEmpty()) {
        RowSet rows;
        QVERIFY(dm.OpenQuery(QStringLiteral("select * from wg_WorkingProduct where F_Code = :k"), {{QStringLiteral("k"), changing}}, rows));
        step = Step::fromRow(rows, 0);
    }
    step.code = code;
    step.product = product;
    // The text fields are padded with blanks so the test can check below which ones the save trims
    // and which it keeps as typed.
    step.name = QStringLiteral(" 新工序 ");
    step.type = QStringLiteral(" 上衣 ");
    step.spec = QStringLiteral("大号 ");
    step.unit = QStringLiteral(" 件");
    step.price = 1.23456;
    step.mem = QStringLiteral(" 第一行\n第二行 ");
    step.disabled = true;
    qint64 id = 0;
    // The result and the prompt text are checked together: each refusal comes with exactly one
    // message, and success comes with none.
    QCOMPARE(int(store.save(step, changing.isEmpty(), &id)), result);
    QCOMPARE(program.prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (result != int(SaveResult::Saved)) {
        // Compares whole rows, not just the count, so a partly written refusal would also fail
        // here.
        QCOMPARE(allSteps(dm).rows(), before.rows());
        return;
    }
    RowSet saved;
    QVERIFY(dm.OpenQuery(QStringLiteral("select * from wg_WorkingProduct where F_ID = :id"), {{QStringLiteral("id"), id}}, saved));
    QCOMPARE(saved.rowCount(), 1);
    // The key is the product name followed by the step code, whoever writes it.
    QCOMPARE(saved.text(0, QStringLiteral("F_Code")), product.trimmed() + code.trimmed());
    QCOMPARE(saved.text(0, QStringLiteral("F_gxCode")), code.trimmed());
    QCOMPARE(saved.text(0, QStringLiteral("F_GoodName")), product.trimmed());
    QCOMPARE(saved.text(0, QStringLiteral("F_Name")), QStringLiteral("新工序"));
    QCOMPARE(saved.text(0, QStringLiteral("F_type")), QStringLiteral("上衣"));
    QCOMPARE(saved.text(0, QStringLiteral("F_spec")), QStringLiteral("大号"));
    QCOMPARE(saved.text(0, QStringLiteral("F_unit")), QStringLiteral("件"));
    // The price is stored to four decimals: 1.23456 rounds to 1.2346.
    QCOMPARE(saved.value(0, QStringLiteral("F_Price")).toDouble(), 1.2346);
    // The remark is the one text field kept exactly as typed, blanks and line break included.
    QCOMPARE(saved.text(0, QStringLiteral("F_Mem")), QStringLiteral(" 第一行\n第二行 "));
    QCOMPARE(saved.value(0, QStringLiteral("F_UseFlag")).toBool(), true);
    // Adding grows the table by one row. Changing leaves the count as it was.
    QCOMPARE(allSteps(dm).rowCount(), before.rowCount() + (changing.isEmpty() ? 1 : 0));
}

// Saving in change mode with another product name moves the step instead of copying it.
void TstProducts::aStepMovedToAnotherProduct()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(addCatalogue(dm));
    ProductStore store(dm);
    RowSet rows;
    // A default StepQuery lists N's steps, and N has exactly one, N/01.
    QVERIFY(store.listSteps(StepQuery(), QStringLiteral("N"), rows));
    Step step = Step::fromRow(rows, 0);
    step.product = QStringLiteral("M");
    QCOMPARE(store.save(step, false), SaveResult::Saved);

    RowSet products;
    QVERIFY(store.listProducts(StepQuery(), products));
    // N had one step: it is gone with it; M has it now, under its own key.
    QCOMPARE(column(products, QStringLiteral("F_goodname")), (QStringList{"AB", "ABC", "M", "O'K"}));
    QVERIFY(store.listSteps(StepQuery(), QStringLiteral("M"), rows));
    QCOMPARE(column(rows, QStringLiteral("F_Code")), QStringList{QStringLiteral("M01")});
    // The moved step keeps its F_ID. Only its key and product changed.
    QCOMPARE(rows.value(0, QStringLiteral("F_ID")).toLongLong(), step.id);
}

// In change mode, an id with no row behind it must fail instead of inserting a new step.
void TstProducts::aChangeOfAVanishedStepFails()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(addCatalogue(dm));
    ProductStore store(dm);
    Step step;
    step.id = 999;
    step.code = QStringLiteral("09");
    step.product = QStringLiteral("AB");
    // The update touches no row, so save reports Failed and shows a database error prompt.
    QCOMPARE(store.save(step, false), SaveResult::Failed);
    QCOMPARE(program.prompter.texts(QStringLiteral("error")), QStringList{QStringLiteral("保存失败，请检测数据库连接！")});
    // No AB09 row appears, so a failed change does not fall back to adding.
    QCOMPARE(stepId(dm, QStringLiteral("AB09")), 0);
}

void TstProducts::theDatabaseRefusesACodeTwiceInAProduct()
{
    TestProgram program;
    // Both raw inserts below go round ProductStore. The first builds the key the other way round,
    // '01AB', and still clashes with AB/01, so the constraint is on product and code, not on
    // F_Code.
    QVERIFY(addCatalogue(program.connect()));
    // Whatever key a writer builds, one product holds a step code once.
    QVERIFY(!program.db().exec(QStringLiteral("insert into wg_WorkingProduct(F_Code, F_GoodName, F_gxCode) "
                                              "values('01AB', 'AB', '01')")));
    // In SQL, 'o''k' is o'k. A lower-case product with a lower-case code is refused against
    // O'K/K1, so the database compares them without case.
    QVERIFY(!program.db().exec(QStringLiteral("insert into wg_WorkingProduct(F_Code, F_GoodName, F_gxCode) "
                                              "values('other', 'o''k', 'k1')")));
}

// Each row edits one field of AB01 through changeCell. "stored" is the expected return value,
// "message" is the one prompt expected, "key" is F_Code afterwards, and "written" is the field's
// value in the database afterwards.
void TstProducts::changingInPlace_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("key");     // F_Code afterwards
    QTest::addColumn<QVariant>("written"); // the field afterwards

    // A price cell is rounded to four decimals like a saved step: 7.12346 becomes 7.1235.
    QTest::newRow("price, to four decimals") << QStringLiteral("F_Price") << QVariant(7.12346) << true << QString()
                                             << QStringLiteral("AB01") << QVariant(7.1235);
    // The code is trimmed, and changing it rebuilds the key: AB + 07 = AB07.
    QTest::newRow("step code re-keys the step") << QStringLiteral("F_gxCode") << QVariant(QStringLiteral(" 07 ")) << true
                                                << QString() << QStringLiteral("AB07") << QVariant(QStringLiteral("07"));
    // 03 belongs to the disabled AB/03, which still counts, so the code stays 01.
    QTest::newRow("a code the product has") << QStringLiteral("F_gxCode") << QVariant(QStringLiteral("03")) << false
                                            << QStringLiteral("工序编码重复，请重新输入！") << QStringLiteral("AB01")
                                            << QVariant(QStringLiteral("01"));
    // The field name is matched without case. A blank code is refused before any write.
    QTest::newRow("an empty code") << QStringLiteral("f_gxcode") << QVariant(QStringLiteral(" ")) << false
                                   << QStringLiteral("当前工序编码不能为空！") << QStringLiteral("AB01")
                                   << QVariant(QStringLiteral("01"));
    // The name is trimmed, and its quote is stored as written.
    QTest::newRow("a name with a quote") << QStringLiteral("F_Name") << QVariant(QStringLiteral(" 裁'剪 ")) << true
                                         << QString() << QStringLiteral("AB01") << QVariant(QStringLiteral("裁'剪"));
    // The remark keeps its blanks, as in a full save.
    QTest::newRow("a remark as typed") << QStringLiteral("F_Mem") << QVariant(QStringLiteral(" 后裁 ")) << true << QString()
                                       << QStringLiteral("AB01") << QVariant(QStringLiteral(" 后裁 "));
    // F_UseFlag cannot be edited in place. The call returns false without a prompt, and the flag
    // keeps its value, 0.
    QTest::newRow("not a column of the list") << QStringLiteral("F_UseFlag") << QVariant(true) << false << QString()
                                              << QStringLiteral("AB01") << QVariant(0);
    // 51 characters against a 50-character name field. The old name stays.
    QTest::newRow("a name longer than its field") << QStringLiteral("F_Name") << QVariant(QString(51, QChar(0x526A)))
                                                  << false << QStringLiteral("“工序名称”最多只能填写50个字，请删减后再保存！")
                                                  << QStringLiteral("AB01") << QVariant(QStringLiteral("裁剪"));
    // AB + 49 sevens is a 51-character key, one over the limit.
    QTest::newRow("a code that makes the key too long")
        << QStringLiteral("F_gxCode") << QVariant(QString(49, QLatin1Char('7'))) << false
        << QStringLiteral("“产品名称＋工序编号”最多只能填写50个字，请删减后再保存！") << QStringLiteral("AB01")
        << QVariant(QStringLiteral("01"));
}

// Every row starts from a fresh catalogue and edits the same step, AB01, by id.
void TstProducts::changingInPlace()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(bool, stored);
    QFETCH(QString, message);
    QFETCH(QString, key);
    QFETCH(QVariant, written);
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(addCatalogue(dm));
    ProductStore store(dm);
    const qint64 id = stepId(dm, QStringLiteral("AB01"));
    QVariant result;
    // changeCell returns whether it wrote. On success it hands back, through result, the value as
    // stored after trimming and rounding.
    QCOMPARE(store.changeCell(id, field, value, &result), stored);
    QCOMPARE(program.prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    RowSet rows;
    QVERIFY(dm.OpenQuery(QStringLiteral("select * from wg_WorkingProduct where F_ID = :id"), {{QStringLiteral("id"), id}}, rows));
    QCOMPARE(rows.text(0, QStringLiteral("F_Code")), key);
    // The field is read back by the name the row used. This works because the row set also finds
    // "f_gxcode".
    QCOMPARE(rows.value(0, field).toString(), written.toString());
    // result is checked only on success, since a refusal leaves it unset.
    if (stored)
        QCOMPARE(result.toString(), written.toString());
}

// Deleting asks first. Cancel keeps the step, and a second confirmed call removes it and with it
// the product.
void TstProducts::deleting()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(addCatalogue(dm));
    ProductStore store(dm);
    const QString question = QStringLiteral("删除当前产品，将同时删除当前产品\"ABC\"下的工序\"裁剪边\"吗？");
    // The question names both the product and the step. deleteQuestion is static, so the text can
    // be checked without a store.
    QCOMPARE(ProductStore::deleteQuestion(QStringLiteral("ABC"), QStringLiteral("裁剪边")), question);

    // The prompter answers the next question with the queued answer. Cancel here makes
    // confirmAndDelete return false.
    program.prompter.questionAnswers.enqueue(MsgCancel);
    QVERIFY(!store.confirmAndDelete(stepId(dm, QStringLiteral("ABC01")), QStringLiteral("ABC"), QStringLiteral("裁剪边")));
    QVERIFY(stepId(dm, QStringLiteral("ABC01")) > 0);

    // A product is gone with its last step; piece counts of the step stay.
    QVERIFY(dm.ExecSql(QStringLiteral("insert into wg_ShengChanRec(F_EmpCode, F_gxID, F_Amount) values('01', :id, 3)"),
                       {{QStringLiteral("id"), stepId(dm, QStringLiteral("ABC01"))}}));
    // No answer is queued this time, and the test expects the delete to go ahead.
    QVERIFY(store.confirmAndDelete(stepId(dm, QStringLiteral("ABC01")), QStringLiteral("ABC"), QStringLiteral("裁剪边")));
    // The question was asked once for each call, with the same text.
    QCOMPARE(program.prompter.texts(QStringLiteral("question")), (QStringList{question, question}));
    RowSet products;
    QVERIFY(store.listProducts(StepQuery(), products));
    QVERIFY(!column(products, QStringLiteral("F_goodname")).contains(QStringLiteral("ABC")));
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from wg_ShengChanRec")), 1);
    // The catalogue's eight steps, less ABC01, leave 7.
    QCOMPARE(allSteps(dm).rowCount(), 7);
}

QTEST_MAIN(TstProducts)
#include "tst_products.moc"
