// Daily additions and deductions: the list query of each kind, the item
// codes, saving with its checks, deleting.

#include "support/TestProgram.h"

#include "app/AppInfo.h"
#include "app/Clock.h"
#include "production/DailyItemStore.h"

#include <QTest>

using Type = DailyItemFilter::Type;
using SaveResult = DailyItemStore::SaveResult;

namespace {

// Any name other than "additions" gives the deductions kind.
const DailyItemKind &kindNamed(const QString &name)
{
    return name == QLatin1String("additions") ? DailyItemKind::additions() : DailyItemKind::deductions();
}

// The same rows for both kinds: each kind must list only its own.
void addRows(TdmData &dm)
{
    // The rows are inserted once with flag 1 and once with flag -1. Each code therefore exists
    // under both kinds, and a list that leaked the other kind would show every code twice. The
    // rows also contain an underscore in a code, a quote in a name, a percent sign in the remarks,
    // a time on 03-31 and dates from 02-29 to 04-01.
    for (int flag : {1, -1})
        QVERIFY(dm.ExecSql(
            QStringLiteral(
                "insert into wg_EnterOut(F_Code, F_Name, F_ItemName, F_Type, F_MakeDate, F_Maker, F_Mem, F_OperFlag, F_Price) values"
                "('01', '王小明', '基本工资', '奖励', '2024-03-01', '张主任', '首日', :f, 10),"
                "('011', '李红', '住宿费', '住宿', '2024-03-15', '李主任', '扣回100%', :f, 20),"
                "('0_1', 'O''Brien', '基本工资补', '奖励_春', '2024-03-31', '张主任', '', :f, 30),"
                "('03', '孙五', '伙食费', '伙食', '2024-03-31 18:00:00', '', '', :f, 40),"
                "('101', '赵六', '职务津贴', '津贴', '2024-02-29', '王', '', :f, 50),"
                "('02', '钱七', '伙食费', '伙食', '2024-04-01', '王', '', :f, 60)"),
            {{QStringLiteral("f"), flag}}));
}

// Codes are collected in the order of the rows, so the comparisons also check the order.
QStringList codes(const RowSet &rows)
{
    QStringList result;
    for (int r = 0; r < rows.rowCount(); ++r)
        result.append(rows.text(r, QStringLiteral("F_Code")));
    return result;
}

// The name, item name, type and maker are padded with spaces, and the remarks also hold a line
// break. Saving trims the padded fields but keeps the remarks as typed, as
// savingWritesTheRowOfTheKind shows.
DailyItem newItem(const QString &code, double price)
{
    DailyItem item;
    item.makeDate = QDate(2024, 3, 5);
    item.code = code;
    item.name = QStringLiteral(" 王小明 ");
    item.itemCode = QStringLiteral("f_gz301");
    item.itemName = QStringLiteral(" 住宿费 ");
    item.type = QStringLiteral(" 住宿 ");
    item.price = Money::fromDouble(price);
    item.maker = QStringLiteral(" 张主任 ");
    item.mem = QStringLiteral("  三月\n房租  ");
    return item;
}

} // namespace

class TstDailyItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listQuery_data();
    void listQuery();
    void valuesOfferedAreTheKindsOwn();
    void itemCodeOfEachKind_data();
    void itemCodeOfEachKind();
    void savingWritesTheRowOfTheKind();
    void anAmountNoWageColumnTakesIsSavedOnlyWhenConfirmed_data();
    void anAmountNoWageColumnTakesIsSavedOnlyWhenConfirmed();
    void refusals_data();
    void refusals();
    void aNegativeDeductionReducesTheTotal();
    void changingADeductionNeverTouchesItsKind();
    void deleting();
};

// Every case runs for both kinds with the same expected codes, because addRows inserts identical
// rows under both flags. An invalid date leaves that bound unset. A type of -1 comes with an empty
// value.
void TstDailyItems::listQuery_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QDate>("from"); // invalid: unticked
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("expected");
    const QDate march1(2024, 3, 1);
    const QDate march31(2024, 3, 31);
    const QStringList march{"01", "011", "0_1", "03"}; // a day before the same day with a time
    for (const QString &kind : {QStringLiteral("additions"), QStringLiteral("deductions")}) {
        auto row = [&kind](const char *name) -> QTestData & { return QTest::addRow("%s: %s", qPrintable(kind), name) << kind; };
        // Both bounds are inclusive, and the bound 03-31 also takes code 03, which is dated 03-31
        // 18:00.
        row("both ends inclusive") << march1 << march31 << -1 << QString() << march;
        row("no bounds") << QDate() << QDate() << -1 << QString()
                         << QStringList{"101", "01", "011", "0_1", "03", "02"};
        row("from only") << QDate(2024, 3, 31) << QDate() << -1 << QString() << QStringList{"0_1", "03", "02"};
        row("to only") << QDate() << QDate(2024, 3, 1) << -1 << QString() << QStringList{"101", "01"};
        // " 1 " is trimmed to "1" and matched anywhere in the code, which gives 01, 011 and 0_1.
        // Code 101 falls outside the March dates.
        row("code anywhere") << march1 << march31 << int(Type::Code) << QStringLiteral(" 1 ")
                             << QStringList{"01", "011", "0_1"};
        // Under SQL LIKE an unescaped "0_" would also match 01, 011 and 03, so only 0_1 shows that
        // the underscore is taken literally.
        row("an underscore is no wildcard") << QDate() << QDate() << int(Type::Code) << QStringLiteral("0_")
                                            << QStringList{"0_1"};
        // "o'b" finds O'Brien, so the quote is handled and the letter case is ignored.
        row("name with a quote") << QDate() << QDate() << int(Type::Name) << QStringLiteral("o'b") << QStringList{"0_1"};
        row("item name from its start") << QDate() << QDate() << int(Type::ItemName) << QStringLiteral("基本工资")
                                        << QStringList{"01", "0_1"};
        // 工资 appears inside 基本工资 but not at its start, so nothing matches.
        row("item name not inside") << QDate() << QDate() << int(Type::ItemName) << QStringLiteral("工资")
                                    << QStringList{};
        // "奖励_" matches 奖励_春 but not 奖励, so the underscore must be present as typed.
        row("type from its start, underscore as typed") << QDate() << QDate() << int(Type::ItemType)
                                                       << QStringLiteral("奖励_") << QStringList{"0_1"};
        row("maker anywhere") << march1 << march31 << int(Type::Maker) << QStringLiteral("主任")
                              << QStringList{"01", "011", "0_1"};
        // Only the remarks "扣回100%" contain a literal percent sign. An unescaped LIKE '%' would
        // match every row.
        row("a percent sign in the remarks") << QDate() << QDate() << int(Type::Mem) << QStringLiteral("%")
                                             << QStringList{"011"};
        // A blank value adds no condition, so the result equals the plain March list.
        row("an empty value adds nothing") << march1 << march31 << int(Type::Mem) << QStringLiteral("  ") << march;
    }
}

// Each row gets a fresh program. Dates are set on the filter only when valid. Besides the codes,
// every listed row must carry the kind's own F_OperFlag, and no prompt may appear.
void TstDailyItems::listQuery()
{
    QFETCH(QString, kind);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, type);
    QFETCH(QString, value);
    QFETCH(QStringList, expected);
    TestProgram program;
    addRows(program.connect());
    DailyItemStore store(program.dm(), kindNamed(kind));
    DailyItemFilter filter;
    if (from.isValid())
        filter.from = from;
    if (to.isValid())
        filter.to = to;
    filter.type = static_cast<Type>(type);
    filter.value = value;
    RowSet rows;
    QVERIFY(store.list(filter, rows));
    QCOMPARE(codes(rows), expected);
    for (int r = 0; r < rows.rowCount(); ++r)
        QCOMPARE(rows.value(r, QStringLiteral("F_OperFlag")).toInt(), kindNamed(kind).operFlag);
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstDailyItems::valuesOfferedAreTheKindsOwn()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(dm.ExecSql(QStringLiteral("insert into wg_EnterOut(F_Code, F_ItemName, F_Type, F_OperFlag) values"
                                      "('01', '奖金', '奖励', 1), ('01', '罚款', '处罚', -1), ('02', '', '', -1)")));
    DailyItemStore additions(dm, DailyItemKind::additions());
    DailyItemStore deductions(dm, DailyItemKind::deductions());
    // Choices come only from the kind's own rows, and the empty item name and type of code '02'
    // are not offered. Deductions offer no choices for the code.
    QCOMPARE(additions.queryChoices(Type::ItemName), QStringList{QStringLiteral("奖金")});
    QCOMPARE(deductions.queryChoices(Type::ItemName), QStringList{QStringLiteral("罚款")});
    QCOMPARE(deductions.types(), QStringList{QStringLiteral("处罚")});
    QCOMPARE(deductions.queryChoices(Type::Code), QStringList());

    // The item lists: enabled master items of the kind's group, in display order.
    QCOMPARE(additions.itemNames(), (QStringList{"基本工资", "职务津贴", "全勒奖金", "加班工资"}));
    QCOMPARE(deductions.itemNames(), (QStringList{"伙食费", "住宿费"}));
    // Enabling f_gz302 under the name 罚款 adds it to the deduction list at the next call.
    QVERIFY(dm.ExecSql(QStringLiteral("update Sys_wgcols set F_Flag = 1, F_Name = '罚款' where F_Code = 'f_gz302'")));
    QCOMPARE(deductions.itemNames(), (QStringList{"伙食费", "住宿费", "罚款"}));
    QVERIFY(program.prompter.prompts.isEmpty());
}

// The lookup trims the name and accepts only items of the dialog's kind. A disabled item still
// maps to its column, while 计件工资, unknown names and blank input give an empty code.
void TstDailyItems::itemCodeOfEachKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::newRow("an addition item") << "additions" << "基本工资" << "f_gz200";
    QTest::newRow("a deduction item") << "deductions" << " 住宿费 " << "f_gz301";
    QTest::newRow("an addition item in the deduction dialog") << "deductions" << "基本工资" << "";
    QTest::newRow("a deduction item in the addition dialog") << "additions" << "住宿费" << "";
    QTest::newRow("a disabled item still has its column") << "additions" << "夜餐补贴" << "f_gz203";
    QTest::newRow("the piece-rate total is the piece counts' own") << "additions" << "计件工资" << "";
    QTest::newRow("an unknown name") << "deductions" << "罚款" << "";
    QTest::newRow("nothing typed") << "additions" << "  " << "";
    QTest::newRow("a month's copy is not the catalogue") << "deductions" << "旧扣款" << "";
}

void TstDailyItems::itemCodeOfEachKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, code);
    TestProgram program;
    TdmData &dm = program.connect();
    // A row in Sys_wgcols with F_tblName '202403' names 旧扣款. The last data row shows that this
    // month's copy does not count as a catalogue item.
    QVERIFY(dm.ExecSql(QStringLiteral("insert into Sys_wgcols(F_tblName, F_Code, F_Name, F_i) values('202403', 'f_gz303', '旧扣款', 3)")));
    QCOMPARE(DailyItemStore(dm, kindNamed(kind)).itemCodeOf(name), code);
}

void TstDailyItems::savingWritesTheRowOfTheKind()
{
    TestProgram program;
    TdmData &dm = program.connect();
    // The fixed clock supplies F_EditDate, 2024-03-20, and the current operator supplies
    // F_OperName. Clock::install(nullptr) after the save removes the fixed clock again.
    const FixedClock clock(QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
    Clock::install(&clock);
    setCurrentOperator(QStringLiteral("会计"));
    DailyItemStore store(dm, DailyItemKind::deductions());
    qint64 id = 0;
    // true adds a row and returns its id. The later tests pass false with an existing id to change
    // that row. " 01 " is stored trimmed as "01".
    QCOMPARE(store.save(newItem(QStringLiteral(" 01 "), 12.3456), true, &id), SaveResult::Saved);
    Clock::install(nullptr);
    RowSet rows;
    QVERIFY(dm.OpenQuery(QStringLiteral("select * from wg_EnterOut"), rows));
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.value(0, QStringLiteral("F_ID")).toLongLong(), id);
    const QStringList fields{"F_Code", "F_Name", "F_Itemcode", "F_ItemName", "F_Type", "F_MakeDate",
                             "F_EditDate", "F_Maker", "F_OperName", "F_OperFlag", "F_Mem"};
    QStringList values;
    for (const QString &field : fields)
        values.append(rows.text(0, field));
    // The deductions kind writes F_OperFlag -1. The make date comes from the item, and the remarks
    // keep their spaces and line break.
    QCOMPARE(values, (QStringList{"01", "王小明", "f_gz301", "住宿费", "住宿", "2024-03-05", "2024-03-20", "张主任",
                                  "会计", "-1", "  三月\n房租  "}));
    // Four decimals, read back exactly.
    QCOMPARE(DailyItem::fromRow(rows, 0).price.units(), 123456);
    QVERIFY(program.prompter.prompts.isEmpty());
}

// In the deduction dialog, an addition item, an unknown name or no name at all leaves the amount
// without a wage column. Each case asks its own question. MsgOk saves, and MsgCancel returns
// ItemNotPlaced without writing anything.
void TstDailyItems::anAmountNoWageColumnTakesIsSavedOnlyWhenConfirmed_data()
{
    QTest::addColumn<QString>("itemName");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    const QString why = QStringLiteral("，这笔金额不会计入工资表。确定要保存吗？");
    QTest::newRow("an addition item, saved") << "基本工资" << int(MsgOk) << "“基本工资”不是代扣项目" + why;
    QTest::newRow("an unknown name, back to the box") << "罚款" << int(MsgCancel) << "“罚款”不是代扣项目" + why;
    QTest::newRow("no item, saved") << "" << int(MsgOk) << "没有填写项目名称" + why;
}

void TstDailyItems::anAmountNoWageColumnTakesIsSavedOnlyWhenConfirmed()
{
    QFETCH(QString, itemName);
    QFETCH(int, answer);
    QFETCH(QString, question);
    TestProgram program;
    TdmData &dm = program.connect();
    DailyItemStore store(dm, DailyItemKind::deductions());
    DailyItem item = newItem(QStringLiteral("01"), 100);
    item.itemName = itemName;
    // itemCodeOf gives an empty code for all three names, so a confirmed save stores an empty
    // F_Itemcode.
    item.itemCode = store.itemCodeOf(itemName);
    program.prompter.questionAnswers.enqueue(answer);
    QCOMPARE(store.save(item, true), answer == MsgOk ? SaveResult::Saved : SaveResult::ItemNotPlaced);
    QCOMPARE(program.prompter.texts(QStringLiteral("question")), QStringList{question});
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from wg_EnterOut")), answer == MsgOk ? 1 : 0);
    if (answer == MsgOk)
        QCOMPARE(dm.QueryString(QStringLiteral("select F_Itemcode from wg_EnterOut")), QString());
}

// The rows check that the code is tested before the amount, so "the code first" reports the empty
// code even though its amount is also zero. 0.00004 falls below one ten-thousandth and counts as
// zero. The limits are 50 characters for the name and 255 for the remarks, each exceeded here by
// one.
void TstDailyItems::refusals_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mem");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    const QString ok = QStringLiteral("王小明");
    QTest::newRow("blank code") << "  " << 5.0 << ok << "" << int(SaveResult::EmptyCode) << "员工编码不能为空，请输入！";
    QTest::newRow("zero amount") << "01" << 0.0 << ok << "" << int(SaveResult::ZeroAmount) << "金额不能为0，请输入发生金额！";
    QTest::newRow("under a ten-thousandth is zero") << "01" << 0.00004 << ok << "" << int(SaveResult::ZeroAmount)
                                                    << "金额不能为0，请输入发生金额！";
    QTest::newRow("the code first") << "" << 0.0 << ok << "" << int(SaveResult::EmptyCode) << "员工编码不能为空，请输入！";
    QTest::newRow("a name too long") << "01" << 5.0 << QString(51, QChar(u'王')) << "" << int(SaveResult::TooLong)
                                     << "“员工姓名”最多只能填写50个字，请删减后再保存！";
    QTest::newRow("remarks too long") << "01" << 5.0 << ok << QString(256, QChar(u'x')) << int(SaveResult::TooLong)
                                      << "“说明备注”最多只能填写255个字，请删减后再保存！";
}

void TstDailyItems::refusals()
{
    QFETCH(QString, code);
    QFETCH(double, price);
    QFETCH(QString, name);
    QFETCH(QString, mem);
    QFETCH(int, result);
    QFETCH(QString, message);
    TestProgram program;
    TdmData &dm = program.connect();
    DailyItem item = newItem(code, price);
    item.name = name;
    item.mem = mem;
    // Each refusal shows exactly its one message and writes nothing.
    QCOMPARE(int(DailyItemStore(dm, DailyItemKind::deductions()).save(item, true)), result);
    QCOMPARE(program.prompter.texts(), QStringList{message});
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from wg_EnterOut")), 0);
}

void TstDailyItems::aNegativeDeductionReducesTheTotal()
{
    TestProgram program;
    TdmData &dm = program.connect();
    DailyItemStore store(dm, DailyItemKind::deductions());
    // 100.1 and -20 are saved for the same code and item f_gz301, so grouping gives one row with a
    // total of 80.1. Comparing through Money avoids floating-point noise in the sum.
    QCOMPARE(store.save(newItem(QStringLiteral("01"), 100.1), true), SaveResult::Saved);
    QCOMPARE(store.save(newItem(QStringLiteral("01"), -20), true), SaveResult::Saved);
    // What the wage calculation adds up per employee and column.
    RowSet rows;
    QVERIFY(dm.OpenQuery(QStringLiteral("select F_Code, F_Itemcode, sum(F_Price) as total from wg_EnterOut "
                                        "group by F_Code, F_Itemcode"),
                         rows));
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(Money::fromDouble(rows.value(0, QStringLiteral("total")).toDouble()), Money::fromDouble(80.1));
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstDailyItems::changingADeductionNeverTouchesItsKind()
{
    TestProgram program;
    TdmData &dm = program.connect();
    DailyItemStore deductions(dm, DailyItemKind::deductions());
    qint64 id = 0;
    QCOMPARE(deductions.save(newItem(QStringLiteral("01"), 10), true, &id), SaveResult::Saved);
    // Any statement that names the kind in its changes is stopped here.
    QVERIFY(program.refuseUpdates(QStringLiteral("wg_EnterOut"), QStringLiteral("F_OperFlag")));
    DailyItem item = newItem(QStringLiteral("02"), 15);
    item.id = id;
    // The update succeeds under refuseUpdates, so changing a row never sets F_OperFlag. The code
    // becomes 02 and the flag stays -1.
    QCOMPARE(deductions.save(item, false), SaveResult::Saved);
    QCOMPARE(dm.QueryString(QStringLiteral("select F_Code || ' ' || F_OperFlag from wg_EnterOut")), QStringLiteral("02 -1"));
    // The other kind's dialog cannot reach the row at all.
    QCOMPARE(DailyItemStore(dm, DailyItemKind::additions()).save(item, false), SaveResult::Failed);
    // The additions store returns Failed for the deduction row's id and shows the save-failure
    // message.
    QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("保存失败，请检测数据库连接！")});
}

void TstDailyItems::deleting()
{
    TestProgram program;
    TdmData &dm = program.connect();
    DailyItemStore store(dm, DailyItemKind::additions());
    qint64 id = 0;
    QCOMPARE(store.save(newItem(QStringLiteral("01"), 10), true, &id), SaveResult::Saved);
    // The first delete gets the queued Cancel and returns false, so the row stays. The second has
    // no queued answer and deletes, which the zero count confirms.
    program.prompter.questionAnswers.enqueue(MsgCancel);
    QVERIFY(!store.confirmAndDelete(id, QStringLiteral("王小明")));
    QVERIFY(store.confirmAndDelete(id, QStringLiteral("王小明")));
    // Both questions name the employee in quotes and are identical.
    QCOMPARE(program.prompter.texts(QStringLiteral("question")),
             QStringList(2, QStringLiteral("真的要删除当前员工\"王小明\"的项目记录吗？")));
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from wg_EnterOut")), 0);
}

QTEST_MAIN(TstDailyItems)
#include "tst_dailyitems.moc"
