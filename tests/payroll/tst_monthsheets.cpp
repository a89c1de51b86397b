// Creating a month's wage sheet and adding employees to it.

#include "MonthSheetFixture.h"

namespace {

// everyRow fetches the identity columns of all 200405 rows, ordered by code, so comparisons do not
// depend on insertion order.
const QString everyRow = QStringLiteral("select F_Code, F_Name, F_Dept, F_Bank from wg_salaryREC where F_Month = '200405' order by F_Code");

// A money value as the file gives it (1500.25) whichever database holds
// it: the server's numeric comes as text with all its decimals.
QString cellText(const QVariant &cell)
{
    // Only string cells shaped like a signed decimal are trimmed. For example, 1500.2500 becomes
    // 1500.25 and 80.00 becomes 80. Codes such as 01, accounts such as 6222-0001 and non-string
    // cells are returned as toString gives them.
    static const QRegularExpression decimals(QStringLiteral("^-?\\d+\\.\\d+$"));
    QString text = cell.toString();
    if (cell.metaType().id() != QMetaType::QString || !decimals.match(text).hasMatch())
        return text;
    // The trailing zeros go first and then a dot left bare. The regex needs a digit before the
    // dot, so the result never becomes empty.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// Each row becomes one line with its cells joined by '|'. A whole result set then compares as a
// QStringList, and a mismatch prints in readable form.
QStringList listed(const RowSet &rows)
{
    QStringList lines;
    for (const QVariantList &row : rows.rows()) {
        QStringList cells;
        for (const QVariant &cell : row)
            cells.append(cellText(cell));
        lines.append(cells.join(QLatin1Char('|')));
    }
    return lines;
}

// The money columns hold 0 and the text columns an empty text.
void verifyStartValues(MonthSheetFixture &f, const QString &month)
{
    // One query checks everything at once. It counts the month's rows where any of the 60 money
    // columns F_gz100–F_gz119, F_gz200–F_gz219 and F_gz300–F_gz319 is nonzero or null, or any of
    // F_gzt00–F_gzt09 is non-empty or null. The leading "1 = 0" lets every clause start with " or
    // ".
    QString money;
    QString text;
    for (int i = 0; i < 20; ++i)
        for (const char *group : {"1", "2", "3"})
            money += QStringLiteral(" or F_gz%1%2 <> 0 or F_gz%1%2 is null").arg(QLatin1String(group)).arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 0; i < 10; ++i)
        text += QStringLiteral(" or F_gzt%1 <> '' or F_gzt%1 is null").arg(i, 2, 10, QLatin1Char('0'));
    QCOMPARE(f.count(QStringLiteral("select count(*) from wg_salaryREC where F_Month = '%1' and (1 = 0").arg(month) + money + text
                     + QStringLiteral(")")),
             0);
}

} // namespace

class TstMonthSheets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fromPieceCountsOneRowPerEmployee();
    void fromEmployeesInService();
    void replacingAnExistingMonth_data();
    void replacingAnExistingMonth();
    void itemCopyIsReplacedNeverAdded();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();
    void copyKeepsTickedAndUnusedItems();
    void failureRollsEverythingBack_data();
    void failureRollsEverythingBack();
    void addingEmployeesToASheet();
};

// The default request builds from the piece counts without any prompt. The header splits month
// 200405 into F_Year 2004 and F_Month 5 and titles it 2004年05月工资表. Its creation time and creator
// are the fixed values shown, and its period defaults to the whole month, 2004-05-01 to
// 2004-05-31.
void TstMonthSheets::fromPieceCountsOneRowPerEmployee()
{
    MonthSheetFixture f;
    f.addEmployees();
    f.addPieceCounts();
    QCOMPARE(f.create(MonthSheetFixture::may()), MonthSheetStore::Outcome::Created);
    QCOMPARE(f.program.prompter.texts(), QStringList());

    // 01 once although he counted in two departments, with the register's
    // department and account; 09 from his latest count of the period.
    QCOMPARE(listed(f.rows(everyRow)), (QStringList{QStringLiteral("01|王小明|缝纫|6222-0001"),
                                                     QStringLiteral("02|O'Neil \"小李\"|包装'二组|6222-0002"),
                                                     QStringLiteral("09|临时工乙|后'整|6222-0009")}));
    verifyStartValues(f, QStringLiteral("200405"));

    const RowSet header = f.rows(QStringLiteral("select F_Year, F_Month, F_TableName, F_CnTitle, F_CreateTime, F_Creater, "
                                                "F_begDate, F_endDate from wg_Month"));
    QCOMPARE(listed(header), QStringList{QStringLiteral("2004|5|200405|2004年05月工资表|2004-06-02 08:15:30|张会计|2004-05-01|2004-05-31")});
    // The sheet's item copy has as many rows as the 'sys' list. The join below then requires that
    // all 70 match 'sys' on code, name, flag, order, calculation order and F_i.
    QCOMPARE(f.count(QStringLiteral("select count(*) from Sys_wgcols where F_tblName = '200405'")),
             f.count(QStringLiteral("select count(*) from Sys_wgcols where F_tblName = 'sys'")));
    QCOMPARE(f.count(QStringLiteral("select count(*) from Sys_wgcols m join Sys_wgcols s on s.F_tblName = 'sys' "
                                    "and s.F_Code = m.F_Code and s.F_Name = m.F_Name and s.F_Flag = m.F_Flag "
                                    "and s.F_Order = m.F_Order and s.F_CaluOrder = m.F_CaluOrder and s.F_i = m.F_i "
                                    "where m.F_tblName = '200405'")),
             70);

    // No counts in the period: a sheet without rows.
    SheetRequest june = MonthSheetFixture::may();
    // Only the month and the period change, and the source stays piece counts. The period
    // 2004-07-01 to 2004-07-31 holds no counts, so the header is created with no rows.
    june.month = QStringLiteral("200407");
    june.from = QDate(2004, 7, 1);
    june.to = QDate(2004, 7, 31);
    QCOMPARE(f.create(june), MonthSheetStore::Outcome::Created);
    QCOMPARE(f.count(QStringLiteral("select count(*) from wg_Month where F_TableName = '200407'")), 1);
    QCOMPARE(f.count(QStringLiteral("select count(*) from wg_salaryREC where F_Month = '200407'")), 0);
}

// Building from the employee register lists only 01 and 02, each with the register's department
// and account. 09, who appears in the piece counts, is not listed.
void TstMonthSheets::fromEmployeesInService()
{
    MonthSheetFixture f;
    f.addEmployees();
    QCOMPARE(f.create(MonthSheetFixture::may(SheetSource::Employees)), MonthSheetStore::Outcome::Created);
    QCOMPARE(listed(f.rows(everyRow)), (QStringList{QStringLiteral("01|王小明|缝纫|6222-0001"),
                                                     QStringLiteral("02|O'Neil \"小李\"|包装'二组|6222-0002")}));
    verifyStartValues(f, QStringLiteral("200405"));
}

// The columns are the policy for an existing sheet, the answer queued for a question, the expected
// outcome, the expected question and warning texts, and whether the sheet was rebuilt. Refuse and
// Replace never ask, so their queued MsgOk is never read. Only Refuse warns.
void TstMonthSheets::replacingAnExistingMonth_data()
{
    QTest::addColumn<int>("existing");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("rebuilt");

    const QString question = QStringLiteral("警告！2004年05月的工资表已经存在，是否要删除它并开始重建？");
    using S = MonthSheetStore;
    QTest::newRow("asked, no") << int(S::Existing::Ask) << int(MsgCancel) << int(S::Outcome::Declined) << question << QString() << false;
    QTest::newRow("asked, yes") << int(S::Existing::Ask) << int(MsgOk) << int(S::Outcome::Created) << question << QString() << true;
    QTest::newRow("refused") << int(S::Existing::Refuse) << int(MsgOk) << int(S::Outcome::Refused) << QString()
                             << QStringLiteral("2004年05月的工资表已经存在，未作任何改动！") << false;
    QTest::newRow("replaced") << int(S::Existing::Replace) << int(MsgOk) << int(S::Outcome::Created) << QString() << QString() << true;
}

// F_gz200 = 1500 on 01 marks the old sheet. A rebuild from the piece counts drops that value and
// yields three rows. Declined and refused runs must leave the snapshot identical.
void TstMonthSheets::replacingAnExistingMonth()
{
    QFETCH(int, existing);
    QFETCH(int, answer);
    QFETCH(int, outcome);
    QFETCH(QString, question);
    QFETCH(QString, message);
    QFETCH(bool, rebuilt);

    MonthSheetFixture f;
    f.addEmployees();
    f.addPieceCounts();
    QCOMPARE(f.create(MonthSheetFixture::may(SheetSource::Employees)), MonthSheetStore::Outcome::Created);
    f.exec("update wg_salaryREC set F_gz200 = 1500 where F_Code = '01'");
    const QString before = f.snapshot(QStringLiteral("200405"));

    f.program.prompter.questionAnswers.enqueue(answer);
    // The data columns are ints, so the policy is cast back to MonthSheetStore::Existing and the
    // outcome compared as an int.
    QCOMPARE(int(f.create(MonthSheetFixture::may(), MonthSheetStore::Existing(existing))), outcome);
    QCOMPARE(f.program.prompter.texts(QStringLiteral("question")), question.isEmpty() ? QStringList() : QStringList{question});
    QCOMPARE(f.program.prompter.texts(QStringLiteral("warning")), message.isEmpty() ? QStringList() : QStringList{message});
    if (!rebuilt) {
        QCOMPARE(f.snapshot(QStringLiteral("200405")), before);
        return;
    }
    // Built anew from the piece counts: the old rows and values are gone.
    QCOMPARE(f.count(QStringLiteral("select count(*) from wg_Month where F_TableName = '200405'")), 1);
    QCOMPARE(f.count(QStringLiteral("select count(*) from Sys_wgcols where F_tblName = '200405'")), 70);
    QCOMPARE(f.rows(everyRow).rowCount(), 3);
    // This count has no month filter, and 200405 is the only sheet in the database.
    QCOMPARE(f.count(QStringLiteral("select count(*) from wg_salaryREC where F_gz200 <> 0")), 0);
}

void TstMonthSheets::itemCopyIsReplacedNeverAdded()
{
    MonthSheetFixture f;
    f.addEmployees();
    QCOMPARE(f.create(MonthSheetFixture::may(SheetSource::Employees)), MonthSheetStore::Outcome::Created);
    // The header and the rows were cleared elsewhere; the item copy and a
    // stray row stayed behind under the key.
    f.exec("delete from wg_Month");
    f.exec("delete from wg_salaryREC where F_Code = '01'");
    // Whether a sheet exists is judged by its wg_Month header alone, so no question is asked. The
    // leftover items and the stray row 02 are cleared rather than added to, which gives 70 items
    // and 2 rows, not 140 and 3.
    QCOMPARE(f.create(MonthSheetFixture::may(SheetSource::Employees)), MonthSheetStore::Outcome::Created);
    QCOMPARE(f.program.prompter.texts(), QStringList()); // no sheet, no question
    QCOMPARE(f.count(QStringLiteral("select count(*) from Sys_wgcols where F_tblName = '200405'")), 70);
    QCOMPARE(f.count(QStringLiteral("select count(*) from wg_salaryREC where F_Month = '200405'")), 2);
}

// Every row must end in Refused with exactly one message. An empty templateMonth makes the request
// use piece counts. Otherwise it copies that template, and keep lists the items to carry over.
void TstMonthSheets::refusalsChangeNothing_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("templateMonth");
    QTest::addColumn<QStringList>("keep");
    QTest::addColumn<QString>("message");

    const QDate first(2004, 5, 1);
    const QDate last(2004, 5, 31);
    QTest::newRow("own template") << "200405" << first << last << "200405" << QStringList()
                                  << QStringLiteral("不能用要创建的工资表本身作为模板，请选择其他月份的工资表！");
    QTest::newRow("no such template") << "200406" << first << last << "200312" << QStringList()
                                      << QStringLiteral("模板工资表“200312”不存在！");
    QTest::newRow("unknown item") << "200406" << first << last << "200405" << QStringList{QStringLiteral("f_gz200"), QStringLiteral("F_Name")}
                                  << QStringLiteral("“F_Name”不是工资表的工资项目！");
    // from is 2004-05-31 and to is 2004-05-01, so the start falls after the end.
    QTest::newRow("period reversed") << "200406" << last << first << QString() << QStringList()
                                     << QStringLiteral("计件工资统计时段的开始日期不能晚于结束日期！");
    QTest::newRow("month 13") << "200413" << first << last << QString() << QStringList()
                              << QStringLiteral("工资表月份“200413”无效，应为年月六位数字（如200405）！");
}

// prompter.clear drops the messages from setting up the 200405 sheet, so texts() holds only the
// refusal.
void TstMonthSheets::refusalsChangeNothing()
{
    QFETCH(QString, month);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, templateMonth);
    QFETCH(QStringList, keep);
    QFETCH(QString, message);

    MonthSheetFixture f;
    f.addEmployees();
    QCOMPARE(f.create(MonthSheetFixture::may(SheetSource::Employees)), MonthSheetStore::Outcome::Created);
    const QString before = f.snapshot(QStringLiteral("200405"));
    f.program.prompter.clear();

    // The aggregate fields are in the order month, from, to, source, templateMonth, keep.
    SheetRequest request{month, from, to, templateMonth.isEmpty() ? SheetSource::PieceCounts : SheetSource::Template,
                         templateMonth, keep};
    QCOMPARE(f.create(request), MonthSheetStore::Outcome::Refused);
    QCOMPARE(f.program.prompter.texts(), QStringList{message}); // refused before the overwrite question
    QCOMPARE(f.snapshot(QStringLiteral("200405")), before);
    QCOMPARE(f.count(QStringLiteral("select count(*) from wg_Month")), 1);
}

// Items f_gz200, f_gz300 and f_gzt00 are flagged in use and f_gz104 is not, and every row gets
// values. Copying 200405 with keep F_GZ200 shows the rules. The kept item keeps 1500.25 even
// though its name is written in another case. The used item f_gz300 resets to 0. The unused
// f_gz104 keeps 3. The used text item f_gzt00 becomes empty text, not null.
void TstMonthSheets::copyKeepsTickedAndUnusedItems()
{
    MonthSheetFixture f;
    f.addEmployees();
    QCOMPARE(f.create(MonthSheetFixture::may(SheetSource::Employees)), MonthSheetStore::Outcome::Created);
    // f_gz200 and f_gz300 are in use, f_gz104 is not; f_gzt00 is a text item in use.
    f.exec("update Sys_wgcols set F_Flag = case when F_Code in ('f_gz200', 'f_gz300', 'f_gzt00') then 1 "
           "when F_Code = 'f_gz104' then 0 else F_Flag end where F_tblName = 'sys'");
    // The doubled quote in '夜班''多' is the SQL escape for one quote inside the literal.
    f.exec("update wg_salaryREC set F_gz200 = 1500.25, F_gz300 = 80, F_gz104 = 3, F_gzt00 = '夜班''多'");

    SheetRequest june = MonthSheetFixture::may(SheetSource::Template);
    june.month = QStringLiteral("200406");
    june.from = QDate(2004, 6, 1);
    june.to = QDate(2004, 6, 30);
    june.templateMonth = QStringLiteral("200405");
    june.keep = QStringList{QStringLiteral("F_GZ200")};
    QCOMPARE(f.create(june), MonthSheetStore::Outcome::Created);

    const RowSet copied = f.rows(QStringLiteral("select F_Code, F_Name, F_Dept, F_Bank, F_gz200, F_gz300, F_gz104, F_gzt00 "
                                                "from wg_salaryREC where F_Month = '200406' order by F_Code"));
    QCOMPARE(listed(copied), (QStringList{QStringLiteral("01|王小明|缝纫|6222-0001|1500.25|0|3|"),
                                          QStringLiteral("02|O'Neil \"小李\"|包装'二组|6222-0002|1500.25|0|3|")}));
    QCOMPARE(f.count(QStringLiteral("select count(*) from wg_salaryREC where F_Month = '200406' and F_gzt00 is null")), 0);
    // The template is untouched.
    QCOMPARE(f.count(QStringLiteral("select count(*) from wg_salaryREC where F_Month = '200405' and F_gz300 = 80")), 2);

    // Without a template: the header and the items, no rows.
    SheetRequest july = june;
    july.month = QStringLiteral("200407");
    july.templateMonth.clear();
    QCOMPARE(f.create(july), MonthSheetStore::Outcome::Created);
    QCOMPARE(f.count(QStringLiteral("select count(*) from Sys_wgcols where F_tblName = '200407'")), 70);
    QCOMPARE(f.count(QStringLiteral("select count(*) from wg_salaryREC where F_Month = '200407'")), 0);
}

// Each row makes inserts into one table fail where the condition holds. The empty condition on
// wg_Month lets refuseInserts fail every header insert.
void TstMonthSheets::failureRollsEverythingBack_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("condition");
    QTest::newRow("a row") << "wg_salaryREC" << "new.F_Code = '02'";
    QTest::newRow("the item copy") << "Sys_wgcols" << "new.F_Code = 'f_gz300'";
    QTest::newRow("the header") << "wg_Month" << "";
}

// Inserts are made to fail in each table in turn. Replacing 200405 must return Failed, show the
// connection error and keep the old sheet whole, including F_gz200 = 1500. Creating 200406 from
// that template must fail too and leave no trace of 200406.
void TstMonthSheets::failureRollsEverythingBack()
{
    QFETCH(QString, table);
    QFETCH(QString, condition);
    MonthSheetFixture f;
    f.addEmployees();
    f.addPieceCounts();
    QCOMPARE(f.create(MonthSheetFixture::may(SheetSource::Employees)), MonthSheetStore::Outcome::Created);
    f.exec("update wg_salaryREC set F_gz200 = 1500");
    const QString before = f.snapshot(QStringLiteral("200405"));
    QVERIFY(f.program.refuseInserts(table, condition));

    // Re-created: the old sheet stays whole.
    QCOMPARE(f.create(MonthSheetFixture::may(), MonthSheetStore::Existing::Replace), MonthSheetStore::Outcome::Failed);
    QCOMPARE(f.program.prompter.texts(QStringLiteral("error")), QStringList{QStringLiteral("创建失败，请检查数据连接......")});
    QCOMPARE(f.snapshot(QStringLiteral("200405")), before);

    // Created: nothing of the new month is left.
    SheetRequest june = MonthSheetFixture::may(SheetSource::Template);
    june.month = QStringLiteral("200406");
    june.templateMonth = QStringLiteral("200405");
    QCOMPARE(f.create(june), MonthSheetStore::Outcome::Failed);
    QCOMPARE(f.snapshot(QStringLiteral("200406")), QString());
}

// 04 is added in service (F_Flag 0), and the piece counts are replaced by one count for 01, so the
// new sheet starts with only 01.
void TstMonthSheets::addingEmployeesToASheet()
{
    MonthSheetFixture f;
    f.addEmployees();
    f.exec("insert into t_employee(F_Code, F_Name, F_Dept, F_bank, F_Flag) values('04', '孙七', '包装', '6222-0004', 0)");
    f.exec("delete from wg_ShengChanRec");
    f.exec("insert into wg_ShengChanRec(F_DateTime, F_EmpCode, F_EmpName, F_Dept) values('2004-05-03', '01', '王小明', '缝纫')");
    QCOMPARE(f.create(MonthSheetFixture::may()), MonthSheetStore::Outcome::Created);
    MonthSheetStore store(f.program.db());

    // In service and not on the sheet yet: 02 and 04 (03 has left).
    RowSet offered;
    // The offer list comes from the store's statement and its month parameters run directly on the
    // database. It returns 02 then 04.
    QVERIFY(f.program.db().select(MonthSheetStore::employeesToAddStatement(), MonthSheetStore::monthParams(QStringLiteral("200405")), &offered));
    QCOMPARE(offered.rowCount(), 2);
    QCOMPARE(offered.text(0, QStringLiteral("F_Code")), QStringLiteral("02"));
    QCOMPARE(offered.text(1, QStringLiteral("F_Code")), QStringLiteral("04"));

    QVERIFY(store.appendEmployee(QStringLiteral("200405"), QStringLiteral("02")));
    // appendEmployee accepts 03 even though the offer list excludes employees who have left.
    QVERIFY(store.appendEmployee(QStringLiteral("200405"), QStringLiteral("03"))); // found by a search after leaving
    QCOMPARE(listed(f.rows(everyRow)), (QStringList{QStringLiteral("01|王小明|缝纫|6222-0001"),
                                                     QStringLiteral("02|O'Neil \"小李\"|包装'二组|6222-0002"),
                                                     QStringLiteral("03|赵六|包装|6222-0003")}));
    verifyStartValues(f, QStringLiteral("200405"));
    QCOMPARE(f.program.prompter.texts(), QStringList());

    // Already on the sheet, or no such sheet.
    QVERIFY(!store.appendEmployee(QStringLiteral("200405"), QStringLiteral("01")));
    QVERIFY(!store.appendEmployee(QStringLiteral("200406"), QStringLiteral("04")));
    QCOMPARE(f.program.prompter.texts(QStringLiteral("warning")),
             (QStringList{QStringLiteral("员工“01”已经在2004年05月工资表中，不能重复添加！"),
                          QStringLiteral("2004年06月的工资表不存在！")}));
    QCOMPARE(f.rows(everyRow).rowCount(), 3);
    QCOMPARE(f.count(QStringLiteral("select count(*) from wg_salaryREC where F_Month = '200406'")), 0);
}

QTEST_MAIN(TstMonthSheets)
#include "tst_monthsheets.moc"
