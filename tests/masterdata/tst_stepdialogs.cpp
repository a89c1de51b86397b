// The rules of the step dialogs: copying a product, the step assistant, the
// step picker.

#include "support/TestProgram.h"

#include "ProductFixture.h"
#include "masterdata/StepAssistant.h"
#include "masterdata/StepCopy.h"
#include "masterdata/StepPicker.h"

#include <QTest>

using CopyResult = StepCopy::Result;
using AddResult = StepAssistant::Result;

namespace {

// Writes one cell in place, finding the column by its field name, so a test can stage the edits a
// user would make in the grid before handing the rows over; row must be an existing index and
// field a column of the set.
void setText(RowSet &rows, int row, const QString &field, const QVariant &value)
{
    rows.rows()[row][rows.fieldIndex(field)] = value;
}

} // namespace

class TstStepDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copyingLeavesTheSourceAsItWas();
    void copyRefusals_data();
    void copyRefusals();
    void aCopyThatFailsWritesNothing();
    void anAddedStepLeavesTheAssistantsList();
    void theAssistantRefusesACodeTwiceInAProduct();
    void theAssistantNeedsATarget();
    void assistantFilters_data();
    void assistantFilters();
    void pickerSearch_data();
    void pickerSearch();
    void pickerResult();
};

// Traces a whole copy of AB to CD. Each new key is the trimmed product name followed by the
// trimmed step code, so " CD " with " 09 " gives CD09. Edited cells are stored as edited.
// Untouched cells, such as F_Mem 先裁 and F_type 上衣, come from the source row. The appended empty
// row gets price 0 and an empty memo and type.
void TstStepDialogs::copyingLeavesTheSourceAsItWas()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(addCatalogue(dm));
    const RowSet before = allSteps(dm);
    StepCopy copy(dm);
    // Each product appears once, in this order, the name with a quote included.
    QCOMPARE(copy.sourceProducts(), (QStringList{"AB", "ABC", "N", "O'K", "XY"}));
    RowSet rows;
    // The blanks around AB are dropped and only AB's own steps come back; ABC/01 is not among
    // them, although its name starts with AB.
    QVERIFY(copy.loadSource(QStringLiteral(" AB "), rows));
    QCOMPARE(stepNames(rows), (QStringList{"AB/01", "AB/02", "AB/03"}));

    // Changes made to the copies before copying.
    setText(rows, 0, QStringLiteral("F_Price"), 99.5);
    // The blanks stay in the grid here; the stored F_gxCode below is plain 09.
    setText(rows, 1, QStringLiteral("F_gxCode"), QStringLiteral(" 09 "));
    // Dropping the third row leaves AB/03 out of the copy; the empty row appended next takes index
    // 2 again.
    rows.rows().removeAt(2);
    StepCopy::appendEmptyRow(rows);
    setText(rows, 2, QStringLiteral("F_gxCode"), QStringLiteral("10"));
    setText(rows, 2, QStringLiteral("F_Name"), QStringLiteral("检验"));

    // nullptr is accepted for the problem row when the caller does not need it.
    QCOMPARE(copy.copy(rows, QStringLiteral(" CD "), nullptr), CopyResult::Copied);
    // A copy that succeeds shows no prompt at all.
    QVERIFY(program.prompter.prompts.isEmpty());
    RowSet copied;
    QVERIFY(dm.OpenQuery(QStringLiteral("select * from wg_WorkingProduct where F_GoodName = 'CD' order by F_Code"), copied));
    QCOMPARE(column(copied, QStringLiteral("F_Code")), (QStringList{"CD01", "CD09", "CD10"}));
    QCOMPARE(column(copied, QStringLiteral("F_gxCode")), (QStringList{"01", "09", "10"}));
    QCOMPARE(column(copied, QStringLiteral("F_Name")), (QStringList{"裁剪", "缝合", "检验"}));
    // Prices come back as text: 99.5 is the edited value, 3.25 is AB/02's price carried over, 0 is
    // what the appended empty row holds.
    QCOMPARE(column(copied, QStringLiteral("F_Price")), (QStringList{"99.5", "3.25", "0"}));
    QCOMPARE(column(copied, QStringLiteral("F_Mem")), (QStringList{"先裁", "", ""}));
    QCOMPARE(column(copied, QStringLiteral("F_type")), (QStringList{"上衣", "上衣", ""}));
    // The source product is exactly as it was.
    const RowSet after = allSteps(dm);
    // The rows that existed before keep their place at the front of allSteps and compare equal.
    // Exactly three rows were added, one per copied step.
    QCOMPARE(QList<QVariantList>(after.rows().mid(0, before.rowCount())), before.rows());
    QCOMPARE(after.rowCount(), before.rowCount() + 3);
}

void TstStepDialogs::copyRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("editRow"); // the row whose step code is set, -1 none; 3 appends an empty row
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    // problemRow is the index copy reports through its out pointer; it is -1 when the refusal
    // concerns the product name rather than a row.
    QTest::addColumn<int>("problemRow");

    // A name of blanks only counts as empty, so the name is trimmed before the check.
    QTest::newRow("no new name") << QStringLiteral("  ") << -1 << QString() << int(CopyResult::EmptyName)
                                 << QStringLiteral("请填写新的产品名称！") << -1;
    QTest::newRow("a product that exists") << QStringLiteral("ABC") << -1 << QString() << int(CopyResult::ExistingProduct)
                                           << QStringLiteral("该产品已经存在，请重新输入！") << -1;
    // " o'k " is refused because of O'K: the name is trimmed and compared without regard to case,
    // and the quote does not break the lookup.
    QTest::newRow("an existing product in other case") << QStringLiteral(" o'k ") << -1 << QString()
                                                       << int(CopyResult::ExistingProduct)
                                                       << QStringLiteral("该产品已经存在，请重新输入！") << -1;
    // Row 3 is the empty row appended after AB's three steps; its missing code is reported at that
    // index.
    QTest::newRow("a row without step code") << QStringLiteral("CD") << 3 << QString() << int(CopyResult::EmptyStepCode)
                                             << QStringLiteral("当前工序编号不能为空！") << 3;
    QTest::newRow("a blank step code") << QStringLiteral("CD") << 1 << QStringLiteral("  ")
                                       << int(CopyResult::EmptyStepCode) << QStringLiteral("当前工序编号不能为空！") << 1;
    // Row 2 now repeats row 0's 01; the later row of the pair is the one reported.
    QTest::newRow("two rows with one code") << QStringLiteral("CD") << 2 << QStringLiteral("01")
                                            << int(CopyResult::DuplicateStepCode)
                                            << QStringLiteral("工序编号\"01\"重复，工序编号不能重复！") << 2;
    // " 02 " in row 0 equals row 1's 02 once trimmed, and the message quotes the trimmed code. Row
    // 1 is reported because it is the later of the two.
    QTest::newRow("one code, once with blanks") << QStringLiteral("CD") << 0 << QStringLiteral(" 02 ")
                                                            << int(CopyResult::DuplicateStepCode)
                                                            << QStringLiteral("工序编号\"02\"重复，工序编号不能重复！") << 1;
    // A with step B01 makes the key of AB's step 01; the row before it is
    // written first and taken back.
    QTest::newRow("a key another product's step holds")
        << QStringLiteral("A") << 1 << QStringLiteral("B01") << int(CopyResult::KeyTaken)
        << QStringLiteral("工序编号\"B01\"生成的工序编码\"AB01\"已被产品\"AB\"的工序\"01\"使用，请修改工序编号！") << 1;
    // 48 P's plus "01" is 50 characters and fits; 48 plus "333" is 51 and does not. The first row
    // therefore passes and row 1 is reported.
    QTest::newRow("a key longer than its field")
        << QString(48, QLatin1Char('P')) << 1 << QStringLiteral("333") << int(CopyResult::TooLong)
        << QStringLiteral("“产品名称＋工序编号”最多只能填写50个字，请删减后再保存！") << 1;
    // 51 characters fail on the name alone, before any row is looked at, so no row is reported.
    QTest::newRow("a name longer than its field")
        << QString(51, QLatin1Char('P')) << -1 << QString() << int(CopyResult::TooLong)
        << QStringLiteral("“产品名称”最多只能填写50个字，请删减后再保存！") << -1;
}

// Each refusal must show exactly one prompt with its message and leave the steps table as it was.
// This holds even in the key-taken case, where an earlier row had already been written.
void TstStepDialogs::copyRefusals()
{
    QFETCH(QString, name);
    QFETCH(int, editRow);
    QFETCH(QString, code);
    QFETCH(int, result);
    QFETCH(QString, message);
    QFETCH(int, problemRow);
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(addCatalogue(dm));
    const RowSet before = allSteps(dm);
    StepCopy copy(dm);
    RowSet rows;
    QVERIFY(copy.loadSource(QStringLiteral("AB"), rows));
    if (editRow == 3)
        StepCopy::appendEmptyRow(rows);
    else if (editRow >= 0)
        setText(rows, editRow, QStringLiteral("F_gxCode"), code);
    // Starts at -2, a value copy never reports, so the comparison shows the out value was really
    // written, -1 included.
    int problem = -2;
    QCOMPARE(int(copy.copy(rows, name, &problem)), result);
    QCOMPARE(problem, problemRow);
    QCOMPARE(program.prompter.texts(), QStringList{message});
    // Nothing of a refused copy remains in the table.
    QCOMPARE(allSteps(dm).rows(), before.rows());
}

void TstStepDialogs::aCopyThatFailsWritesNothing()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(addCatalogue(dm));
    const RowSet before = allSteps(dm);
    StepCopy copy(dm);
    RowSet rows;
    QVERIFY(copy.loadSource(QStringLiteral("O'K"), rows));
    // Same columns and no rows: copying nothing is refused with NoSteps before anything is
    // written.
    QCOMPARE(copy.copy(RowSet(rows.fields(), {}), QStringLiteral("CD"), nullptr), CopyResult::NoSteps);
    // The disk fails at the second step: the first must not stay behind.
    QVERIFY(dm.ExecSql(QStringLiteral("create temp trigger failing before insert on wg_WorkingProduct "
                                      "when new.F_gxCode = 'K1' begin select raise(abort, 'disk I/O error'); end")));
    // Drops the prompt of the refused empty copy, so only the failure's prompt is compared.
    program.prompter.clear();
    int problem = -1;
    QCOMPARE(copy.copy(rows, QStringLiteral("CD"), &problem), CopyResult::Failed);
    // Row 1 of O'K's steps is K1, the one the trigger aborts.
    QCOMPARE(problem, 1);
    // The user sees this fixed message, not the database's error text.
    QCOMPARE(program.prompter.texts(QStringLiteral("error")), QStringList{QStringLiteral("保存失败，请检测数据库连接！")});
    QCOMPARE(allSteps(dm).rows(), before.rows());
}

// A step once used as a source is hidden from the same assistant's list, while the step it made is
// listed, so the count stays 8. This state lives in the assistant object: a new one lists all 9.
void TstStepDialogs::anAddedStepLeavesTheAssistantsList()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(addCatalogue(dm));
    // stepId finds a step by its key F_Code.
    const qint64 source = stepId(dm, QStringLiteral("AB01"));
    {
        StepAssistant assistant(dm);
        QVERIFY(assistant.start());
        RowSet rows;
        QVERIFY(assistant.list(QString(), QString(), QString(), rows));
        QCOMPARE(rows.rowCount(), 8);
        qint64 added = 0;
        // The target " EF " is trimmed, and the new key is the target followed by the source's
        // step code, EF01. The new step's id is written to added.
        QCOMPARE(assistant.add(source, QStringLiteral(" EF "), &added), AddResult::Added);
        QVERIFY(assistant.list(QString(), QString(), QString(), rows));
        QVERIFY(!column(rows, QStringLiteral("F_ID")).contains(QString::number(source)));
        // ... the step it made is offered, the one it came from is not.
        QCOMPARE(rows.rowCount(), 8);
        RowSet made;
        QVERIFY(dm.OpenQuery(QStringLiteral("select * from wg_WorkingProduct where F_ID = :id"), {{QStringLiteral("id"), added}}, made));
        QCOMPARE(stepNames(made), QStringList{QStringLiteral("EF/01")});
        QCOMPARE(made.text(0, QStringLiteral("F_Code")), QStringLiteral("EF01"));
        // Name and price come from AB01, but its memo 先裁 is not carried over.
        QCOMPARE(made.text(0, QStringLiteral("F_Name")), QStringLiteral("裁剪"));
        QCOMPARE(made.value(0, QStringLiteral("F_Price")).toDouble(), 12.5);
        QCOMPARE(made.text(0, QStringLiteral("F_Mem")), QString());
    }
    // Opened again, it offers every step.
    StepAssistant again(dm);
    QVERIFY(again.start());
    RowSet rows;
    QVERIFY(again.list(QString(), QString(), QString(), rows));
    // Nine is the eight catalogue steps plus EF01.
    QCOMPARE(rows.rowCount(), 9);
    QVERIFY(program.prompter.prompts.isEmpty());
}

// Adding ABC01 to EF would give EF a second step code 01, even though the target is typed in lower
// case. The add is refused with an error prompt, nothing is written and the step stays in the
// list.
void TstStepDialogs::theAssistantRefusesACodeTwiceInAProduct()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(addCatalogue(dm));
    StepAssistant assistant(dm);
    QVERIFY(assistant.start());
    // The out pointer for the new id may be left out.
    QCOMPARE(assistant.add(stepId(dm, QStringLiteral("AB01")), QStringLiteral("EF")), AddResult::Added);
    const RowSet before = allSteps(dm);
    const qint64 second = stepId(dm, QStringLiteral("ABC01"));
    QCOMPARE(assistant.add(second, QStringLiteral("ef")), AddResult::DuplicateCode);
    QCOMPARE(program.prompter.texts(QStringLiteral("error")), QStringList{QStringLiteral("工序编号重复！")});
    // before was read after the first add, so only the refused second add is checked here.
    QCOMPARE(allSteps(dm).rows(), before.rows());
    // The refused step is still offered.
    RowSet rows;
    QVERIFY(assistant.list(QString(), QString(), QString(), rows));
    QVERIFY(column(rows, QStringLiteral("F_ID")).contains(QString::number(second)));
}

// An empty target and a key that is too long are both refused before anything is written. The
// first gives an error prompt, the second an information prompt.
void TstStepDialogs::theAssistantNeedsATarget()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(addCatalogue(dm));
    const RowSet before = allSteps(dm);
    StepAssistant assistant(dm);
    QVERIFY(assistant.start());
    QCOMPARE(assistant.add(stepId(dm, QStringLiteral("AB01")), QStringLiteral("  ")), AddResult::EmptyTarget);
    QCOMPARE(program.prompter.texts(QStringLiteral("error")), QStringList{QStringLiteral("新产品名称不能为空，请输入！")});
    // A target whose new key would not fit.
    QCOMPARE(assistant.add(stepId(dm, QStringLiteral("AB01")), QString(49, QLatin1Char('T'))), AddResult::TooLong);
    QCOMPARE(program.prompter.texts(QStringLiteral("information")),
             QStringList{QStringLiteral("“产品名称＋工序编号”最多只能填写50个字，请删减后再保存！")});
    QCOMPARE(allSteps(dm).rows(), before.rows());
}

// Code and type match from their start, the product must match whole, and % and _ count as the
// characters themselves.
void TstStepDialogs::assistantFilters_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("expected");
    // " 0 " is trimmed to 0, which leaves out O'K/K1 and XY/10, whose codes do not start with 0.
    QTest::newRow("step code from its start") << QStringLiteral(" 0 ") << QString() << QString()
                                              << QStringList{"AB/01", "AB/02", "AB/03", "ABC/01", "N/01", "O'K/01"};
    // Only AB's steps match; ABC is not matched by AB.
    QTest::newRow("product exactly") << QString() << QStringLiteral("AB") << QString()
                                     << QStringList{"AB/01", "AB/02", "AB/03"};
    QTest::newRow("a product with a quote") << QString() << QStringLiteral("O'K") << QString()
                                            << QStringList{"O'K/01", "O'K/K1"};
    // Of the steps whose code starts with 0, only ABC/01 has a type starting with 裤.
    QTest::newRow("type from its start") << QStringLiteral("0") << QString() << QStringLiteral("裤")
                                         << QStringList{"ABC/01"};
    QTest::newRow("wildcards are typed characters") << QStringLiteral("_") << QString() << QStringLiteral("%")
                                                    << QStringList();
}

void TstStepDialogs::assistantFilters()
{
    QFETCH(QString, code);
    QFETCH(QString, product);
    QFETCH(QString, type);
    QFETCH(QStringList, expected);
    TestProgram program;
    QVERIFY(addCatalogue(program.connect()));
    StepAssistant assistant(program.dm());
    // The assistant is started before list is called, as in every test here.
    QVERIFY(assistant.start());
    RowSet rows;
    QVERIFY(assistant.list(code, product, type, rows));
    QCOMPARE(stepNames(rows), expected);
}

// A blank name or product means no filter, but a code of blanks is used as typed and matches
// nothing.
void TstStepDialogs::pickerSearch_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("nothing: every step") << QString() << QStringLiteral("  ") << QStringLiteral(" ")
                                         << QStringList{"AB/01", "AB/02", "AB/03", "ABC/01", "N/01", "O'K/01", "O'K/K1", "XY/10"};
    // Only XY/10 starts with 1; O'K/K1 contains a 1, but not at its start.
    QTest::newRow("code from its start") << QStringLiteral("1") << QString() << QString() << QStringList{"XY/10"};
    QTest::newRow("a code of blanks still filters") << QStringLiteral(" ") << QString() << QString() << QStringList();
    // 剪 occurs inside 裁剪, the name of both AB/01 and ABC/01.
    QTest::newRow("name anywhere") << QString() << QStringLiteral("剪") << QString() << QStringList{"AB/01", "ABC/01"};
    // The product matches from its start, so ABC/01 is included, unlike with the assistant's exact
    // product filter.
    QTest::newRow("product from its start") << QStringLiteral("0") << QString() << QStringLiteral("AB")
                                            << QStringList{"AB/01", "AB/02", "AB/03", "ABC/01"};
    // Lower-case o' finds O'K, so case does not matter and the quote is taken as typed.
    QTest::newRow("a product with a quote") << QString() << QString() << QStringLiteral("o'") << QStringList{"O'K/01", "O'K/K1"};
    QTest::newRow("wildcards are typed characters") << QStringLiteral("_") << QStringLiteral("%") << QStringLiteral("_")
                                                    << QStringList();
}

void TstStepDialogs::pickerSearch()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, product);
    QFETCH(QStringList, expected);
    TestProgram program;
    QVERIFY(addCatalogue(program.connect()));
    QVariantMap params;
    // searchStatement only builds the SQL and fills params; the test runs it with those values
    // against the catalogue.
    const QString sql = StepPicker::searchStatement(code, name, product, &params);
    RowSet rows;
    QVERIFY(program.dm().OpenQuery(sql, params, rows));
    QCOMPARE(stepNames(rows), expected);
}

// result gives the id the picker hands back: the previous id when cancelled, and the current row's
// id when confirmed. Confirming with no current row gives 0, which is also the previous id passed
// in here.
void TstStepDialogs::pickerResult()
{
    TestProgram program;
    QVERIFY(addCatalogue(program.connect()));
    RowSet rows;
    // The opening statement lists all steps, unfiltered.
    QVERIFY(program.dm().OpenQuery(StepPicker::openingStatement(), rows));
    QCOMPARE(rows.rowCount(), 8); // disabled steps too
    const qint64 second = rows.value(1, QStringLiteral("F_ID")).toLongLong();
    QCOMPARE(StepPicker::result(42, false, rows, 1), 42);      // cancelled
    QCOMPARE(StepPicker::result(42, true, rows, 1), second);   // confirmed
    QCOMPARE(StepPicker::result(0, true, RowSet(), -1), 0);    // confirmed on an empty list
}

QTEST_MAIN(TstStepDialogs)
#include "tst_stepdialogs.moc"
