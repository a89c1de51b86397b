// A month end killed at every statement: creating a month, calculating it
// (alone, or with the later months of a year on the cumulative tax set),
// copying a product's steps, importing employees and clearing data, each
// stopped by SIGKILL as each of its statements starts; a restore, which
// copies pages without statements, stopped at each write. Whatever the
// moment, the file stays sound and holds the state before or after the
// operation, never a part of it.

#include "KillHarness.h"
#include "support/CompanionRun.h"
#include "support/PgCluster.h"
#include "support/TestProgram.h"

#include "app/DeliveredDatabase.h"

#include "payroll/WageItemStore.h"

#include <QFile>
#include <QTest>

class tst_KillTests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedAtEveryStatement_data();
    void killedAtEveryStatement();
    void laterMonthsKilledAtEveryStatement();
    void dumpSeesHalfWrites();
    void killedOnTheServer_data();
    void killedOnTheServer();

private:
    static void fillOffice(Database &db);

    TestProgram m_program;
    QString m_office; // employees, piece counts, daily items, products
    QString m_month;  // the same with May's wage sheet created
    QString m_year;   // the office on the cumulative tax set, January to March calculated
    QString m_list;   // a list of employees to import, two of them new
};

// Small, so that every statement of an operation is a kill of its own,
// yet with a row of each kind the operations read and write.
void tst_KillTests::fillOffice(Database &db)
{
    for (const char *sql :
         {"insert into t_employee(F_Code, F_Name, F_Dept, F_bank, F_Flag) values"
          "('01', '王小明', '缝纫', '6222-0001', 0), ('02', 'O''Neil', '包装', '6222-0002', 0),"
          "('03', '赵六', '包装', '6222-0003', 0)",
          "insert into wg_ShengChanRec(F_DateTime, F_EmpCode, F_EmpName, F_Dept, F_Bank, F_Amount, F_Price, F_TotalPrice) values"
          "('2004-05-03', '01', '王小明', '缝纫', '', 10, 1.5, 15), ('2004-05-20', '02', 'O''Neil', '包装', '', 10, 2, 20),"
          "('2004-05-21', '03', '赵六', '包装', '', 3, 1.25, 3.75)",
          "insert into wg_EnterOut(F_Code, F_Name, F_Itemcode, F_ItemName, F_MakeDate, F_OperFlag, F_Price) values"
          "('01', '王小明', 'f_gz201', '', '2004-05-04', 1, 100), ('02', 'O''Neil', 'f_gz300', '', '2004-05-05', -1, 30)",
          "insert into wg_WorkingProduct(F_Code, F_Name, F_GoodName, F_gxCode, F_Price) values"
          "('衬衫01', '裁剪', '衬衫', '01', 0.5), ('衬衫02', '缝合', '衬衫', '02', 1.2), ('衬衫03', '包装', '衬衫', '03', 0.3)"})
        QVERIFY2(db.exec(QString::fromUtf8(sql)), qPrintable(db.errorText()));
}

void tst_KillTests::initTestCase()
{
    m_program.connect();
    fillOffice(m_program.db());
    m_program.db().close();
    m_office = m_program.path(QStringLiteral("office.mdb"));
    m_month = m_program.path(QStringLiteral("month.mdb"));
    QVERIFY(QFile::copy(m_program.databasePath(), m_office));
    QVERIFY(QFile::copy(m_program.databasePath(), m_month));
    const QStringList create{QStringLiteral("create-month"), m_month, QStringLiteral("200405"),
                             QStringLiteral("--from-piece-counts"), QStringLiteral("--period"),
                             QStringLiteral("2004-05-01"), QStringLiteral("2004-05-31")};
    QVERIFY(KillHarness::countStatements(QStringLiteral(VARNEL_TOOL), create) > 0);

    // January to March on the cumulative set: recalculating January with
    // --later rewrites all three months in one transaction.
    m_year = m_program.path(QStringLiteral("year.mdb"));
    m_program.connect();
    QVERIFY(WageItemStore(m_program.dm()).loadCumulativeTax());
    m_program.db().close();
    QVERIFY(QFile::copy(m_program.databasePath(), m_year));
    // Each month created and calculated in turn, as an office does.
    for (const QString &month : {QStringLiteral("202601"), QStringLiteral("202602"), QStringLiteral("202603")}) {
        CompanionRun run = runCompanion(QStringLiteral(VARNEL_TOOL),
                                        {QStringLiteral("create-month"), m_year, month, QStringLiteral("--from-employees")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        {
            Database db(QStringLiteral("year"));
            QVERIFY(db.open(m_year));
            QVERIFY(db.exec(QStringLiteral("update wg_salaryREC set F_gz200 = 9000 + cast(F_Month as integer) % 100 * 500")));
        }
        run = runCompanion(QStringLiteral(VARNEL_TOOL), {QStringLiteral("calc"), m_year, month});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    }
    {
        // January's pay changes after the later months were calculated.
        Database db(QStringLiteral("year"));
        QVERIFY(db.open(m_year));
        QVERIFY(db.exec(QStringLiteral("update wg_salaryREC set F_gz200 = 30000 where F_Month = '202601' and F_Code = '01'")));
    }

    m_list = m_program.path(QStringLiteral("员工 名单.csv"));
    QFile list(m_list);
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("编号,姓名,性别,部门,职务,联系电话,银行帐号,备注\n"
               "04,钱七,男,缝纫,组长,13800000004,6222-0004,\"夜班, 周末\"\n"
               "05,O'Hara,女,包装,,,6222-0005,\n");
}

void tst_KillTests::killedAtEveryStatement_data()
{
    QTest::addColumn<bool>("monthExists");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("volatileColumns");
    QTest::addColumn<bool>("atWrites");

    QTest::newRow("create-month") << false
                                  << QStringList{QStringLiteral("create-month"), QStringLiteral("{db}"),
                                                 QStringLiteral("200405"), QStringLiteral("--from-piece-counts"),
                                                 QStringLiteral("--period"), QStringLiteral("2004-05-01"),
                                                 QStringLiteral("2004-05-31")}
                                  << QStringList{QStringLiteral("wg_Month.F_CreateTime")} << false;
    QTest::newRow("calc") << true
                          << QStringList{QStringLiteral("calc"), QStringLiteral("{db}"), QStringLiteral("200405")}
                          << QStringList{} << false;
    QTest::newRow("copy-steps") << false
                                << QStringList{QStringLiteral("copy-steps"), QStringLiteral("{db}"),
                                               QStringLiteral("衬衫"), QStringLiteral("长袖衬衫")}
                                << QStringList{} << false;
    QTest::newRow("import-employees") << false
                                      << QStringList{QStringLiteral("import-employees"), QStringLiteral("{db}"),
                                                     QStringLiteral("{list}")}
                                      << QStringList{} << false;
    QTest::newRow("clear") << true
                           << QStringList{QStringLiteral("clear"), QStringLiteral("{db}"), QStringLiteral("人事档案资料"),
                                          QStringLiteral("员工工资核算"), QStringLiteral("生产统计记录")}
                           << QStringList{} << false;
    // The office's data replaced by the file with May's sheet.
    QTest::newRow("restore") << false << QStringList{QStringLiteral("restore"), QStringLiteral("{db}"), QStringLiteral("{month}")}
                             << QStringList{} << true;
}

void tst_KillTests::killedAtEveryStatement()
{
    QFETCH(bool, monthExists);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, volatileColumns);
    QFETCH(bool, atWrites);
    arguments.replaceInStrings(QStringLiteral("{list}"), m_list);
    arguments.replaceInStrings(QStringLiteral("{month}"), m_month);
    const KillHarness::Figures figures = KillHarness::killEveryStatement(
        QStringLiteral(VARNEL_TOOL), monthExists ? m_month : m_office, arguments,
        QSet<QString>(volatileColumns.cbegin(), volatileColumns.cend()),
        atWrites ? KillHarness::Boundary::Write : KillHarness::Boundary::Statement);
    qInfo("%s: %d %s, %d runs killed (%d amid a write, its journal left), %d recovered as before, %d as after",
          QTest::currentDataTag(), figures.statements, atWrites ? "writes" : "statements", figures.killed,
          figures.journalsLeft, figures.foundBefore, figures.foundAfter);
    QVERIFY2(figures.faults.isEmpty(), qPrintable(figures.faults.join(QLatin1Char('\n'))));
    QCOMPARE(figures.killed, figures.statements);
    QCOMPARE(figures.foundBefore + figures.foundAfter, figures.killed);
    // A restore is killed within its copy into the file, not only before it.
    if (atWrites)
        QVERIFY(figures.journalsLeft > 0);
}

// January recalculated with the later months of the year, on the
// cumulative tax set: February and March read January's figures, so all
// three months are rewritten in one transaction.
void tst_KillTests::laterMonthsKilledAtEveryStatement()
{
    const KillHarness::Figures figures = KillHarness::killEveryStatement(
        QStringLiteral(VARNEL_TOOL), m_year,
        {QStringLiteral("calc"), QStringLiteral("{db}"), QStringLiteral("202601"), QStringLiteral("--later")});
    qInfo("calc --later: %d statements, %d runs killed (%d amid a write), %d recovered as before, %d as after",
          figures.statements, figures.killed, figures.journalsLeft, figures.foundBefore, figures.foundAfter);
    QVERIFY2(figures.faults.isEmpty(), qPrintable(figures.faults.join(QLatin1Char('\n'))));
    QCOMPARE(figures.killed, figures.statements);
    QCOMPARE(figures.foundBefore + figures.foundAfter, figures.killed);
}

void tst_KillTests::killedOnTheServer_data()
{
    QTest::addColumn<bool>("monthExists");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("volatileColumns");
    QTest::newRow("create-month") << false
                                  << QStringList{QStringLiteral("create-month"), QStringLiteral("{db}"),
                                                 QStringLiteral("200405"), QStringLiteral("--from-piece-counts"),
                                                 QStringLiteral("--period"), QStringLiteral("2004-05-01"),
                                                 QStringLiteral("2004-05-31")}
                                  << QStringList{QStringLiteral("wg_Month.F_CreateTime")};
    QTest::newRow("calc") << true << QStringList{QStringLiteral("calc"), QStringLiteral("{db}"), QStringLiteral("200405")}
                          << QStringList{};
    QTest::newRow("copy-steps") << false
                                << QStringList{QStringLiteral("copy-steps"), QStringLiteral("{db}"), QStringLiteral("衬衫"),
                                               QStringLiteral("长袖衬衫")}
                                << QStringList{};
}

// The same operations on a server database: a killed client's transaction
// is rolled back by the server, which then holds the state before or after.
void tst_KillTests::killedOnTheServer()
{
    QFETCH(bool, monthExists);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, volatileColumns);
    PgCluster &cluster = PgCluster::shared();
    static bool made = false;
    if (!made) {
        QVERIFY2(cluster.run(QStringLiteral("CREATE DATABASE kill_office")), qPrintable(cluster.errorText()));
        QCOMPARE(DeliveredDatabase::createOnServer(cluster.address(QStringLiteral("kill_office"))), QString());
        {
            Database db(QStringLiteral("kill office"));
            QVERIFY(db.open(cluster.address(QStringLiteral("kill_office"))));
            fillOffice(db);
        }
        QVERIFY(cluster.run(QStringLiteral("CREATE DATABASE kill_month TEMPLATE kill_office")));
        const CompanionRun run = runCompanion(QStringLiteral(VARNEL_TOOL),
                                              {QStringLiteral("create-month"), cluster.address(QStringLiteral("kill_month")),
                                               QStringLiteral("200405"), QStringLiteral("--from-piece-counts"),
                                               QStringLiteral("--period"), QStringLiteral("2004-05-01"),
                                               QStringLiteral("2004-05-31")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        made = true;
    }
    const KillHarness::Figures figures = KillHarness::killEveryServerStatement(
        QStringLiteral(VARNEL_TOOL), cluster, monthExists ? QStringLiteral("kill_month") : QStringLiteral("kill_office"),
        arguments, QSet<QString>(volatileColumns.cbegin(), volatileColumns.cend()));
    qInfo("%s on the server: %d statements, %d runs killed, %d found as before, %d as after", QTest::currentDataTag(),
          figures.statements, figures.killed, figures.foundBefore, figures.foundAfter);
    QVERIFY2(figures.faults.isEmpty(), qPrintable(figures.faults.join(QLatin1Char('\n'))));
    QCOMPARE(figures.killed, figures.statements);
    QCOMPARE(figures.foundBefore + figures.foundAfter, figures.killed);
}

// The comparison itself must see a half-written file: a row added outside
// any transaction is neither the state before nor after.
void tst_KillTests::dumpSeesHalfWrites()
{
    const QString copy = m_program.path(QStringLiteral("half.mdb"));
    QFile::remove(copy);
    QVERIFY(QFile::copy(m_office, copy));
    const auto before = KillHarness::tables(copy);
    {
        Database db(QStringLiteral("half"));
        QVERIFY(db.open(copy));
        QVERIFY(db.exec(QStringLiteral("update wg_WorkingProduct set F_Price = 0.51 where F_Code = '衬衫01'")));
    }
    const auto after = KillHarness::tables(copy);
    QVERIFY(before != after);
    QCOMPARE(before.value(QStringLiteral("t_employee")), after.value(QStringLiteral("t_employee")));
    QVERIFY(before.value(QStringLiteral("wg_WorkingProduct")) != after.value(QStringLiteral("wg_WorkingProduct")));
}

QTEST_GUILESS_MAIN(tst_KillTests)
#include "tst_killtests.moc"
