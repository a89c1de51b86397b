// A month end run by the companion alone, as a script would run it, on the
// database the test runs on: the file, or a server address. The month is
// made from the employees, calculated, written out as CSV and as payslips,
// and the database checked before and after.

#include "support/CompanionRun.h"
#include "support/TestProgram.h"

#include <QFileInfo>
#include <QTest>

namespace {

CompanionRun tool(const QStringList &arguments) { return runCompanion(QStringLiteral(VARNEL_TOOL), arguments); }

} // namespace

class TstCompanionMonthEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aMonthEndFromTheCompanion();
    void aDatabaseThatIsNotThereIsNamed_data();
    void aDatabaseThatIsNotThereIsNamed();
};

void TstCompanionMonthEnd::aMonthEndFromTheCompanion()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code, F_Name, F_Dept, F_Bank) values "
                                      "('01', '王小明', '缝纫', '6222'), ('02', '李四', '包装', '6223')")));
    QVERIFY(dm.ExecSql(QStringLiteral("update Sys_wgcols set F_Flag = 1, F_Expression = 'f_gz200 + 100' "
                                      "where F_tblName = 'sys' and F_Code = 'f_gz201'")));
    program.db().close();
    const QString db = program.databaseAddress();

    CompanionRun run = tool({QStringLiteral("check-db"), db});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(run.out.startsWith(QStringLiteral("数据库完好：")));
    run = tool({QStringLiteral("create-month"), db, QStringLiteral("202612"), QStringLiteral("--from-employees")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    run = tool({QStringLiteral("calc"), db, QStringLiteral("202612")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    run = tool({QStringLiteral("sheet"), db, QStringLiteral("202612")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QStringList lines = run.outLines();
    QCOMPARE(lines.size(), 3); // the field names and two employees
    QVERIFY2(lines.at(1).contains(QStringLiteral("王小明")) && lines.at(1).contains(QStringLiteral("100")), qPrintable(lines.at(1)));
    const QString pdf = program.path(QStringLiteral("payslips.pdf"));
    run = tool({QStringLiteral("payslips"), db, QStringLiteral("202612"), pdf});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(readFile(pdf).startsWith("%PDF"));
    run = tool({QStringLiteral("check-db"), db});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
}

void TstCompanionMonthEnd::aDatabaseThatIsNotThereIsNamed_data()
{
    QTest::addColumn<QString>("database");
    QTest::newRow("a file") << QStringLiteral("/nonexistent/salary.mdb");
    QTest::newRow("a server") << QStringLiteral("postgresql:///varnel?host=/nonexistent&port=5999&user=clerk");
}

// Every command that takes a database says which one it could not open.
void TstCompanionMonthEnd::aDatabaseThatIsNotThereIsNamed()
{
    QFETCH(QString, database);
    for (const QStringList &arguments : {QStringList{QStringLiteral("calc"), database, QStringLiteral("202612")},
                                         QStringList{QStringLiteral("sheet"), database, QStringLiteral("202612")},
                                         QStringList{QStringLiteral("check-formulas"), database}}) {
        const CompanionRun run = tool(arguments);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(database), qPrintable(run.err));
    }
    const CompanionRun check = tool({QStringLiteral("check-db"), database});
    QCOMPARE(check.exitCode, 1);
    QVERIFY(!check.err.isEmpty());
}

QTEST_GUILESS_MAIN(TstCompanionMonthEnd)
#include "tst_companionmonthend.moc"
