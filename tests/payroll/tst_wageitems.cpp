// The rules of the wage item catalogue and of the order window: what a save
// checks and writes, the reference items and orders, the companion's check.

#include "support/CompanionRun.h"
#include "support/TestProgram.h"

#include "payroll/WageFormulas.h"
#include "payroll/WageItemStore.h"
#include "payroll/WageOrderStore.h"

#include <QTest>

using Prompt = ScriptedPrompter::Prompt;

namespace {

// The information text every successful save or order change shows.
const QString savedText = QStringLiteral("工资项目更改设置成功！");

// Writes straight into the row storage by field index. Callers pass rows found by rowOf for codes
// present in the set.
void setField(RowSet &rows, int row, const QString &field, const QVariant &value)
{
    rows.rows()[row][rows.fieldIndex(field)] = value;
}

// Linear scan comparing F_Code exactly, so case matters; returns -1 when the code is absent.
int rowOf(const RowSet &rows, const QString &code)
{
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.text(r, QStringLiteral("F_Code")) == code)
            return r;
    return -1;
}

// The master rows, by code: name, enabled, formula, display and calculation order.
QHash<QString, QStringList> master(TdmData &dm)
{
    RowSet rows;
    dm.OpenQuery(QStringLiteral("select * from Sys_wgcols where F_tblName = 'sys'"), rows);
    // Keyed by F_Code through QHash::insert, so a later row with the same code replaces an earlier
    // one.
    QHash<QString, QStringList> items;
    for (int r = 0; r < rows.rowCount(); ++r)
        items.insert(rows.text(r, QStringLiteral("F_Code")),
                     {rows.text(r, QStringLiteral("F_Name")), rows.text(r, QStringLiteral("F_Flag")),
                      rows.text(r, QStringLiteral("F_Expression")), rows.text(r, QStringLiteral("F_Order")),
                      rows.text(r, QStringLiteral("F_CaluOrder"))});
    return items;
}

} // namespace

// Each test builds its own TestProgram and database. The program's prompter records every prompt
// and answers questions from a queue, so a test can assert the exact dialogue.
class TstWageItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void categoriesShowTheirItems_data();
    void categoriesShowTheirItems();
    void savingWritesEveryHeldEditAtOnce();
    void aRefusedFormulaSavesNothing_data();
    void aRefusedFormulaSavesNothing();
    void aFailedWriteLeavesEveryRow();
    void restoringDefaultsOnAChangedMasterSet();
    void restoringDefaultsIsAllOrNothing();
    void theItemTableListsEnabledItemsInDisplayOrder();
    void rowColours();
    void referenceOrdersChangeOnlyListedItems();
    void ordersMustBeWholeNumbers();
    void closingAsksOnlyForAnOpenEdit_data();
    void closingAsksOnlyForAnOpenEdit();
    void theFormulaTest_data();
    void theFormulaTest();
    void checkFormulasCommand();
};

// The radio index picks a category. Its item count and the first and last codes of the loaded rows
// are checked; the counts 20 + 20 + 20 + 10 make the 70 item columns.
void TstWageItems::categoriesShowTheirItems_data()
{
    QTest::addColumn<int>("radio");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("应发项目") << 0 << 20 << "f_gz200" << "f_gz219";
    QTest::newRow("应扣项目") << 1 << 20 << "f_gz300" << "f_gz319";
    QTest::newRow("不直接加减项目") << 2 << 20 << "f_gz100" << "f_gz119";
    QTest::newRow("说明性文字项目") << 3 << 10 << "f_gzt00" << "f_gzt09";
}

// A month's copy of every item is inserted first. The count must still be that of the master rows,
// so loadCategory reads only F_tblName 'sys'.
void TstWageItems::categoriesShowTheirItems()
{
    QFETCH(int, radio);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    TestProgram program;
    TdmData &dm = program.connect();
    // A month's copy of the items is not the master set.
    QVERIFY(dm.ExecSql(QStringLiteral("insert into Sys_wgcols(F_tblName, F_Code, F_Name, F_i) "
                                      "select '202405', F_Code, F_Name, F_i from Sys_wgcols where F_tblName = 'sys'")));
    RowSet rows;
    QVERIFY(WageItemStore(dm).loadCategory(radio, rows));
    QCOMPARE(rows.rowCount(), count);
    QCOMPARE(rows.text(0, QStringLiteral("F_Code")), first);
    QCOMPARE(rows.text(count - 1, QStringLiteral("F_Code")), last);
}

// Several edits to different rows go into one save, which asks once and then reports success. The
// stored text is then checked field by field: the flag true is stored as "1", a blank formula as
// empty, and an untouched row keeps display and calculation order 100.
void TstWageItems::savingWritesEveryHeldEditAtOnce()
{
    TestProgram program;
    TdmData &dm = program.connect();
    WageItemStore store(dm);
    RowSet loaded;
    QVERIFY(store.loadCategory(0, loaded));
    RowSet edited = loaded;
    const QString quoted = QStringLiteral("加班'费\"A");
    setField(edited, rowOf(edited, QStringLiteral("f_gz209")), QStringLiteral("F_Name"), quoted);
    setField(edited, rowOf(edited, QStringLiteral("f_gz209")), QStringLiteral("F_Flag"), true);
    // Kept exactly as typed, quotes and blanks included.
    const QString formula = QStringLiteral("iif(F_Dept = '车间''一', f_gz200 * 0.1 ,0)");
    setField(edited, rowOf(edited, QStringLiteral("f_gz209")), QStringLiteral("F_Expression"), formula);
    // A formula of blanks is no formula; a name may be emptied.
    setField(edited, rowOf(edited, QStringLiteral("f_gz206")), QStringLiteral("F_Expression"), QStringLiteral("   "));
    setField(edited, rowOf(edited, QStringLiteral("f_gz204")), QStringLiteral("F_Name"), QString());
    setField(edited, rowOf(edited, QStringLiteral("f_gz205")), QStringLiteral("F_Flag"), false);

    // save is given both the loaded and the edited rows.
    QCOMPARE(store.save(loaded, edited), WageItemStore::SaveResult::Saved);
    QCOMPARE(program.prompter.prompts,
             (QList<Prompt>{{QStringLiteral("question"), QStringLiteral("工资表计算真的要启用此设置吗？")},
                            {QStringLiteral("information"), savedText}}));
    const QHash<QString, QStringList> items = master(dm);
    QCOMPARE(items.value(QStringLiteral("f_gz209")).mid(0, 3), (QStringList{quoted, "1", formula}));
    QCOMPARE(items.value(QStringLiteral("f_gz206")).at(2), QString());
    QCOMPARE(items.value(QStringLiteral("f_gz204")).at(0), QString());
    QCOMPARE(items.value(QStringLiteral("f_gz205")).at(1), QStringLiteral("0"));
    QCOMPARE(items.value(QStringLiteral("f_gz200")), (QStringList{"基本工资", "1", "", "100", "100"}));

    // Answered with Cancel, the question writes nothing.
    program.prompter.clear();
    // The queued Cancel answers the next question.
    program.prompter.questionAnswers.enqueue(MsgCancel);
    RowSet again;
    QVERIFY(store.loadCategory(0, again));
    RowSet changed = again;
    setField(changed, 0, QStringLiteral("F_Name"), QStringLiteral("底薪"));
    QCOMPARE(store.save(again, changed), WageItemStore::SaveResult::Cancelled);
    QCOMPARE(master(dm).value(QStringLiteral("f_gz200")).at(0), QStringLiteral("基本工资"));
    // A cancelled save shows no success message.
    QCOMPARE(program.prompter.texts(QStringLiteral("information")), QStringList());
}

// rename optionally renames f_gz200 in the same save. message is the exact information prompt.
// position is the 1-based character where the fault starts.
void TstWageItems::aRefusedFormulaSavesNothing_data()
{
    QTest::addColumn<QString>("rename");  // f_gz200 gets this name in the same save ("" keeps it)
    QTest::addColumn<QString>("code");    // the item given the formula
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("position");
    QTest::newRow("an item's name")
        << "" << "f_gz209" << "基本工资 * 0.1"
        << "项目 f_gz209 的计算工式有误：\n基本工资 * 0.1\n第 1 个字符处：“基本工资”是项目名称，请写栏目代码 f_gz200" << 1;
    // In "f_gz201 + 底薪", the 7-character code, a blank, "+" and a blank come first, so the name
    // begins at character 11.
    QTest::newRow("a name given in the same save")
        << "底薪" << "f_gz209" << "f_gz201 + 底薪"
        << "项目 f_gz209 的计算工式有误：\nf_gz201 + 底薪\n第 11 个字符处：“底薪”是项目名称，请写栏目代码 f_gz200" << 11;
    // Once renamed, the old name is no longer an item name, so it is refused as an unknown column.
    QTest::newRow("the old name after renaming")
        << "底薪" << "f_gz209" << "基本工资 * 2"
        << "项目 f_gz209 的计算工式有误：\n基本工资 * 2\n第 1 个字符处：不认识的栏目 基本工资" << 1;
    // "f_gz102" takes characters 1 to 7, and " * " takes 8 to 10, so "gz20" starts at 11.
    QTest::newRow("a column that does not exist")
        << "" << "f_gz207" << "f_gz102 * gz20"
        << "项目“加班工资”（f_gz207）的计算工式有误：\nf_gz102 * gz20\n第 11 个字符处：不认识的栏目 gz20" << 11;
    // Only f_gz207's message carries a name. f_gz209 has none in the delivered set, as the
    // check-formulas output also shows.
    QTest::newRow("a text into a money column")
        << "" << "f_gz207" << "F_Name"
        << "项目“加班工资”（f_gz207）的计算工式有误：\nF_Name\nf_gz207 是金额栏目，公式的结果应为数值，不能是文字" << 1;
    // The parser stops at "where", character 3 after "0" and a blank. The text is refused, not
    // executed.
    QTest::newRow("SQL")
        << "" << "f_gz207" << "0 where 1=1; delete from t_employee"
        << "项目“加班工资”（f_gz207）的计算工式有误：\n0 where 1=1; delete from t_employee\n第 3 个字符处：此处应为运算符，不能是“where”" << 3;
}

// f_gz201 is also renamed in the same save. The refusal must write none of the edits, including
// that valid rename, and the fault points at the formula's row in the edited set.
void TstWageItems::aRefusedFormulaSavesNothing()
{
    QFETCH(QString, rename);
    QFETCH(QString, code);
    QFETCH(QString, formula);
    QFETCH(QString, message);
    QFETCH(int, position);
    TestProgram program;
    TdmData &dm = program.connect();
    const QHash<QString, QStringList> before = master(dm);
    WageItemStore store(dm);
    RowSet loaded;
    QVERIFY(store.loadCategory(0, loaded));
    RowSet edited = loaded;
    setField(edited, rowOf(edited, QStringLiteral("f_gz201")), QStringLiteral("F_Name"), QStringLiteral("津贴"));
    if (!rename.isEmpty())
        setField(edited, rowOf(edited, QStringLiteral("f_gz200")), QStringLiteral("F_Name"), rename);
    setField(edited, rowOf(edited, code), QStringLiteral("F_Expression"), formula);

    WageItemStore::Fault fault;
    QCOMPARE(store.save(loaded, edited, &fault), WageItemStore::SaveResult::Refused);
    QCOMPARE(program.prompter.prompts, (QList<Prompt>{{QStringLiteral("information"), message}}));
    QCOMPARE(fault.row, rowOf(edited, code));
    QCOMPARE(fault.field, QStringLiteral("F_Expression"));
    QCOMPARE(fault.position, position);
    QCOMPARE(master(dm), before);
}

// The database is made to refuse the update of the f_gz219 row. The rename of row 0 in the same
// save must then be undone too. An error is shown and no success message.
void TstWageItems::aFailedWriteLeavesEveryRow()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(program.refuseUpdates(QStringLiteral("Sys_wgcols"), {}, QStringLiteral("new.F_Code = 'f_gz219'")));
    const QHash<QString, QStringList> before = master(dm);
    WageItemStore store(dm);
    RowSet loaded;
    QVERIFY(store.loadCategory(0, loaded));
    RowSet edited = loaded;
    setField(edited, 0, QStringLiteral("F_Name"), QStringLiteral("底薪"));
    setField(edited, rowOf(edited, QStringLiteral("f_gz219")), QStringLiteral("F_Name"), QStringLiteral("补贴"));
    QCOMPARE(store.save(loaded, edited), WageItemStore::SaveResult::Failed);
    QCOMPARE(program.prompter.texts(QStringLiteral("error")), QStringList{QStringLiteral("保存失败，请检测数据库连接！")});
    QCOMPARE(program.prompter.texts(QStringLiteral("information")), QStringList());
    QCOMPARE(master(dm), before);
}

// Changes names, flags, formulas and orders of several rows, and renames one code to upper case.
// It also adds 1000 to every calculation order, then checks what restoring the defaults puts back.
void TstWageItems::restoringDefaultsOnAChangedMasterSet()
{
    TestProgram program;
    TdmData &dm = program.connect();
    const QHash<QString, QStringList> delivered = master(dm);
    const QStringList changes{
        "update Sys_wgcols set F_Name = '底薪', F_Flag = 0, F_Expression = 'f_gz201 * 2', F_Order = 7 where F_Code = 'f_gz200'",
        "update Sys_wgcols set F_Flag = 0, F_Name = '计件' where F_Code = 'f_gz205'",
        "update Sys_wgcols set F_Name = '备注', F_Flag = 0, F_Order = 9 where F_Code = 'f_gzt00'",
        "update Sys_wgcols set F_Name = '大写', F_Order = 3, F_Code = 'F_GZ201' where F_Code = 'f_gz201'",
        "update Sys_wgcols set F_CaluOrder = F_CaluOrder + 1000",
        "update Sys_wgcols set F_Name = '补贴', F_Flag = 1, F_Expression = 'f_gz200' where F_Code = 'f_gz219'",
    };
    for (const QString &sql : changes)
        QVERIFY(dm.ExecSql(sql));

    // Cancel changes nothing.
    program.prompter.questionAnswers.enqueue(MsgCancel);
    const QHash<QString, QStringList> changed = master(dm);
    QVERIFY(!WageItemStore(dm).restoreDefaults());
    QCOMPARE(master(dm), changed);

    program.prompter.clear();
    // With no answer queued, the question is accepted, as the result shows.
    QVERIFY(WageItemStore(dm).restoreDefaults());
    QCOMPARE(program.prompter.prompts,
             (QList<Prompt>{{QStringLiteral("question"), QStringLiteral("启用默认设置，你所做的工资项目修改将丢失，真的\n要重新设置吗？")},
                            {QStringLiteral("information"), savedText}}));
    const QHash<QString, QStringList> items = master(dm);
    // Display order returns to 100, but calculation order stays 1100: restoring never resets
    // calculation orders.
    QCOMPARE(items.value(QStringLiteral("f_gz200")), (QStringList{"基本工资", "1", "", "100", "1100"}));
    QCOMPARE(items.value(QStringLiteral("f_gz219")), (QStringList{"", "0", "", "0", "1000"}));
    // The piece-rate wage keeps its enabled mark.
    QCOMPARE(items.value(QStringLiteral("f_gz205")), (QStringList{"计件工资", "0", "", "105", "1105"}));
    // f_gzt00, and a code written in another case, are left as they are.
    QCOMPARE(items.value(QStringLiteral("f_gzt00")), changed.value(QStringLiteral("f_gzt00")));
    QCOMPARE(items.value(QStringLiteral("F_GZ201")), changed.value(QStringLiteral("F_GZ201")));
    QCOMPARE(items.value(QStringLiteral("f_gzt01")), (QStringList{"扣款事由", "1", "", "450", "1000"}));
    // f_gzt01 and f_gzt05 are compared to fixed values and not only to the delivered set. f_gzt01
    // is also skipped in the loop below.
    QCOMPARE(items.value(QStringLiteral("f_gzt05")), (QStringList{"", "1", "", "0", "1000"}));
    // Every other row holds the reference values; no calculation order changed.
    for (auto it = delivered.cbegin(); it != delivered.cend(); ++it) {
        // f_gz201 no longer exists under that code, because it was renamed to F_GZ201.
        if (it.key() == QLatin1String("f_gzt00") || it.key() == QLatin1String("f_gz201") || it.key() == QLatin1String("f_gzt01"))
            continue;
        QStringList expected = it.value();
        // For example, a delivered calculation order of 100 must now read 1100.
        expected[4] = QString::number(it.value().at(4).toInt() + 1000);
        if (it.key() == QLatin1String("f_gz205"))
            expected[1] = QStringLiteral("0");
        QCOMPARE(items.value(it.key()), expected);
    }
}

// Every name is changed first. The database then refuses the f_gzt09 row, so the restore fails,
// and no row may take its default, not even rows written before it.
void TstWageItems::restoringDefaultsIsAllOrNothing()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(dm.ExecSql(QStringLiteral("update Sys_wgcols set F_Name = 'x' || F_Name")));
    QVERIFY(program.refuseUpdates(QStringLiteral("Sys_wgcols"), {}, QStringLiteral("new.F_Code = 'f_gzt09'")));
    const QHash<QString, QStringList> before = master(dm);
    QVERIFY(!WageItemStore(dm).restoreDefaults());
    QCOMPARE(program.prompter.texts(QStringLiteral("error")), QStringList{QStringLiteral("操作失败，请检查数据连接...")});
    QCOMPARE(master(dm), before);
}

// printRows returns the enabled items in display order: 17 codes, with the positions and the last
// eight checked.
void TstWageItems::theItemTableListsEnabledItemsInDisplayOrder()
{
    TestProgram program;
    TdmData &dm = program.connect();
    RowSet rows;
    QVERIFY(WageItemStore(dm).printRows(rows));
    QStringList codes;
    for (int r = 0; r < rows.rowCount(); ++r)
        codes.append(rows.text(r, QStringLiteral("F_Code")));
    QCOMPARE(codes.mid(codes.size() - 8), (QStringList{"f_gz201", "f_gz202", "f_gz207", "f_gz300", "f_gz301", "f_gz116",
                                                       "f_gzt00", "f_gzt09"}));
    QCOMPARE(codes.mid(5, 4), (QStringList{"f_gz200", "f_gz205", "f_gz102", "f_gz103"}));
    QCOMPARE(codes.size(), 17);
}

// rowStyle gives an optional style per row. An enabled f_gz200 gets red text on grey. A disabled
// row gets no style. Enabled f_gz205, matched without regard to case, and f_gz208 get
// (128,128,192). A disabled f_gz208 again gets none.
void TstWageItems::rowColours()
{
    const RowSet rows({QStringLiteral("F_Code"), QStringLiteral("F_Flag")},
                      {{"f_gz200", 1}, {"f_gz201", 0}, {"F_GZ205", 1}, {"f_gz208", 1}, {"f_gz208", 0}});
    const GridModel::RowStyle style = WageItemStore::rowStyle();
    const QColor face(240, 240, 240);
    QCOMPARE(style(rows, 0)->text, QColor(Qt::red));
    QCOMPARE(style(rows, 0)->background, face);
    QVERIFY(!style(rows, 1));
    QCOMPARE(style(rows, 2)->text, QColor(128, 128, 192));
    QCOMPARE(style(rows, 2)->background, face);
    QCOMPARE(style(rows, 3)->text, QColor(128, 128, 192));
    QVERIFY(!style(rows, 4));
}

// All display orders are shifted by 1 and every calculation order is set to 999. With f_gz201
// disabled, 16 rows load, the 17 enabled items less that one.
void TstWageItems::referenceOrdersChangeOnlyListedItems()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(dm.ExecSql(QStringLiteral("update Sys_wgcols set F_Order = F_Order + 1, F_CaluOrder = 999")));
    // Disabled: not listed, so not changed.
    QVERIFY(dm.ExecSql(QStringLiteral("update Sys_wgcols set F_Flag = 0 where F_Code = 'f_gz201'")));
    WageOrderStore store(dm);
    RowSet loaded;
    QVERIFY(store.load(loaded));
    QCOMPARE(rowOf(loaded, QStringLiteral("f_gz201")), -1);
    QCOMPARE(loaded.rowCount(), 16);
    RowSet edited = loaded;
    // A held edit of an item without a reference order is written too.
    setField(edited, rowOf(edited, QStringLiteral("f_gz107")), QStringLiteral("F_CaluOrder"), 42.0);
    // Listed items with a reference order get it for both orders, as f_gz116 and f_gzt00 show. An
    // item without one keeps its shifted display order, 0 + 1 = 1, and takes only its held edit,
    // as f_gz107 shows. f_gz108 has neither and keeps 999.
    QVERIFY(store.applyReferenceOrders(loaded, edited));
    QCOMPARE(program.prompter.prompts, (QList<Prompt>{{QStringLiteral("information"), savedText}}));
    const QHash<QString, QStringList> items = master(dm);
    QCOMPARE(items.value(QStringLiteral("f_gz116")).mid(3), (QStringList{"305", "305"}));
    QCOMPARE(items.value(QStringLiteral("f_gzt00")).mid(3), (QStringList{"450", "450"}));
    QCOMPARE(items.value(QStringLiteral("f_gz201")).mid(3), (QStringList{"121", "999"}));
    QCOMPARE(items.value(QStringLiteral("f_gz107")).mid(3), (QStringList{"1", "42"}));
    QCOMPARE(items.value(QStringLiteral("f_gz108")).mid(3), (QStringList{"1", "999"}));
    QCOMPARE(items.value(QStringLiteral("f_gz119")).mid(3), (QStringList{"321", "999"})); // disabled

    // "设置生效" asks first.
    program.prompter.clear();
    RowSet again;
    QVERIFY(store.load(again));
    RowSet moved = again;
    setField(moved, rowOf(moved, QStringLiteral("f_gz116")), QStringLiteral("F_Order"), 7.0);
    program.prompter.questionAnswers.enqueue(MsgCancel);
    // The first save is cancelled and writes nothing. The second, with no answer queued, is
    // accepted; the texts show its question and the success message.
    QVERIFY(!store.save(again, moved));
    QCOMPARE(master(dm).value(QStringLiteral("f_gz116")).at(3), QStringLiteral("305"));
    QVERIFY(store.save(again, moved));
    QCOMPARE(master(dm).value(QStringLiteral("f_gz116")).at(3), QStringLiteral("7"));
    QCOMPARE(program.prompter.texts(),
             (QStringList{"工资表显示顺序真的要启用此设置吗？", "工资表显示顺序真的要启用此设置吗？", savedText}));
}

// Row 0's whole calculation order is valid, but row 3's display order of 2.5 is not. The fault
// points at row 3's F_Order, and neither edit is written.
void TstWageItems::ordersMustBeWholeNumbers()
{
    TestProgram program;
    TdmData &dm = program.connect();
    const QHash<QString, QStringList> before = master(dm);
    WageOrderStore store(dm);
    RowSet loaded;
    QVERIFY(store.load(loaded));
    RowSet edited = loaded;
    setField(edited, 0, QStringLiteral("F_CaluOrder"), 5.0);
    setField(edited, 3, QStringLiteral("F_Order"), 2.5);
    WageOrderStore::Fault fault;
    QVERIFY(!store.save(loaded, edited, &fault));
    QCOMPARE(fault.row, 3);
    QCOMPARE(fault.field, QStringLiteral("F_Order"));
    QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("“显示顺序”应为整数，请重新输入！")});
    QCOMPARE(master(dm), before);
}

// editOpen says whether a grid edit is still open. order is f_gz116's display order after closing,
// 305 kept or 1 saved. questions counts the questions asked.
void TstWageItems::closingAsksOnlyForAnOpenEdit_data()
{
    QTest::addColumn<bool>("editOpen");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("order"); // of f_gz116 afterwards
    QTest::addColumn<int>("questions");
    QTest::newRow("posted edits are dropped") << false << int(MsgOk) << "305" << 0;
    QTest::newRow("an open edit, saved") << true << int(MsgOk) << "1" << 1;
    QTest::newRow("an open edit, dropped") << true << int(MsgCancel) << "305" << 1;
}

void TstWageItems::closingAsksOnlyForAnOpenEdit()
{
    QFETCH(bool, editOpen);
    QFETCH(int, answer);
    QFETCH(QString, order);
    QFETCH(int, questions);
    TestProgram program;
    TdmData &dm = program.connect();
    WageOrderStore store(dm);
    RowSet loaded;
    QVERIFY(store.load(loaded));
    RowSet edited = loaded;
    setField(edited, rowOf(edited, QStringLiteral("f_gz116")), QStringLiteral("F_Order"), 1.0);
    program.prompter.questionAnswers.enqueue(answer);
    // close succeeds in all three cases. Posted edits are dropped without a question, while an
    // open edit is saved on Ok and dropped on Cancel.
    QVERIFY(store.close(editOpen, loaded, edited));
    QCOMPARE(program.prompter.texts(QStringLiteral("question")).size(), questions);
    if (questions)
        QCOMPARE(program.prompter.texts().first(), QStringLiteral("当前设置已更改，是否保存当前设置？"));
    QCOMPARE(master(dm).value(QStringLiteral("f_gz116")).at(3), order);
}

// TestWageFormula checks against the master names alone. It refuses blanks, unknown columns such
// as "Gz20" and item names. It accepts "F_Name", whose text result is refused only at save or by
// check-formulas.
void TstWageItems::theFormulaTest_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("blank") << "  " << false;
    QTest::newRow("a number") << "100.25" << true;
    QTest::newRow("raise by 75") << "f_gz200 + 75" << true;
    QTest::newRow("the help's own example") << "Gz20 + 75" << false;
    QTest::newRow("an item's name") << "基本工资 * 1.03" << false;
    QTest::newRow("a text") << "F_Name" << true;
}

void TstWageItems::theFormulaTest()
{
    QFETCH(QString, formula);
    QFETCH(bool, accepted);
    TestProgram program;
    TdmData &dm = program.connect();
    QString why;
    QCOMPARE(WageFormulas::TestWageFormula(formula, WageFormulas::masterNames(dm.ADOcnn()), &why), accepted);
    // why is filled exactly when the formula is refused, and no dialog is shown.
    QCOMPARE(why.isEmpty(), accepted);
    QVERIFY(program.prompter.prompts.isEmpty());
}

// check-formulas prints one line per formula, giving code, name, enabled state and verdict, then a
// count. It exits 0 when all are correct and 1 when any is wrong.
void TstWageItems::checkFormulasCommand()
{
    TestProgram program;
    const auto run = [&program](QString *output) {
        const CompanionRun run =
            runCompanion(QStringLiteral(VARNEL_TOOL), {QStringLiteral("check-formulas"), program.databaseAddress()});
        *output = run.out;
        return run.exitCode;
    };
    QString output;
    QCOMPARE(run(&output), 0);
    QVERIFY2(output.contains(QStringLiteral("f_gz118  个人所得税  未启用  正确")), qPrintable(output));
    QVERIFY2(output.endsWith(QStringLiteral("共 6 个计算工式，全部正确。\n")), qPrintable(output));

    // Formulas saved before formulas were checked.
    TdmData &dm = program.connect();
    // These two rows bring the count from 6 to 8 formulas, and both are wrong. f_gz209 has no
    // name, so the output shows a placeholder in its place.
    QVERIFY(dm.ExecSql(QStringLiteral("update Sys_wgcols set F_Expression = '基本工资*1.1' where F_Code = 'f_gz209'")));
    QVERIFY(dm.ExecSql(QStringLiteral("update Sys_wgcols set F_Expression = 'F_Name' where F_Code = 'f_gz210'")));
    QCOMPARE(run(&output), 1);
    QVERIFY2(output.contains(QStringLiteral("f_gz209  （无名称）  未启用  有误\n    基本工资*1.1\n"
                                            "    第 1 个字符处：“基本工资”是项目名称，请写栏目代码 f_gz200\n")),
             qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("f_gz210 是金额栏目")), qPrintable(output));
    QVERIFY2(output.endsWith(QStringLiteral("共 8 个计算工式，其中 2 个有误。\n")), qPrintable(output));
}

QTEST_GUILESS_MAIN(TstWageItems)
#include "tst_wageitems.moc"
