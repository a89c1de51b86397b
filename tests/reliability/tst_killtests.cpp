// A month end killed at every statement: creating a month, calculating it
// and copying a product's steps, each stopped by SIGKILL as each of its
// statements starts. Whatever the moment, the file stays sound and holds
// the month as it was before or as it is after, never a part of it.

#include "KillHarness.h"
#include "support/TestProgram.h"

#include <QFile>
#include <QTest>

class tst_KillTests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedAtEveryStatement_data();
    void killedAtEveryStatement();
    void dumpSeesHalfWrites();

private:
    void exec(const char *sql)
    {
        QVERIFY2(m_program.db().exec(QString::fromUtf8(sql)), qPrintable(m_program.db().errorText()));
    }

    TestProgram m_program;
    QString m_office; // employees, piece counts, daily items, products
    QString m_month;  // the same with May's wage sheet created
};

void tst_KillTests::initTestCase()
{
    m_program.connect();
    // Small, so that every statement of an operation is a kill of its own,
    // yet with a row of each kind the operations read and write.
    exec("insert into t_employee(F_Code, F_Name, F_Dept, F_bank, F_Flag) values"
         "('01', '王小明', '缝纫', '6222-0001', 0), ('02', 'O''Neil', '包装', '6222-0002', 0),"
         "('03', '赵六', '包装', '6222-0003', 0)");
    exec("insert into wg_ShengChanRec(F_DateTime, F_EmpCode, F_EmpName, F_Dept, F_Bank, F_Amount, F_Price, F_TotalPrice) values"
         "('2004-05-03', '01', '王小明', '缝纫', '', 10, 1.5, 15), ('2004-05-20', '02', 'O''Neil', '包装', '', 10, 2, 20),"
         "('2004-05-21', '03', '赵六', '包装', '', 3, 1.25, 3.75)");
    exec("insert into wg_EnterOut(F_Code, F_Name, F_Itemcode, F_ItemName, F_MakeDate, F_OperFlag, F_Price) values"
         "('01', '王小明', 'f_gz201', '', '2004-05-04', 1, 100), ('02', 'O''Neil', 'f_gz300', '', '2004-05-05', -1, 30)");
    exec("insert into wg_WorkingProduct(F_Code, F_Name, F_GoodName, F_gxCode, F_Price) values"
         "('衬衫01', '裁剪', '衬衫', '01', 0.5), ('衬衫02', '缝合', '衬衫', '02', 1.2), ('衬衫03', '包装', '衬衫', '03', 0.3)");
    m_program.db().close();
    m_office = m_program.path(QStringLiteral("office.mdb"));
    m_month = m_program.path(QStringLiteral("month.mdb"));
    QVERIFY(QFile::copy(m_program.databasePath(), m_office));
    QVERIFY(QFile::copy(m_program.databasePath(), m_month));
    const QStringList create{QStringLiteral("create-month"), m_month, QStringLiteral("200405"),
                             QStringLiteral("--from-piece-counts"), QStringLiteral("--period"),
                             QStringLiteral("2004-05-01"), QStringLiteral("2004-05-31")};
    QVERIFY(KillHarness::countStatements(QStringLiteral(VARNEL_TOOL), create) > 0);
}

void tst_KillTests::killedAtEveryStatement_data()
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
    QTest::newRow("calc") << true
                          << QStringList{QStringLiteral("calc"), QStringLiteral("{db}"), QStringLiteral("200405")}
                          << QStringList{};
    QTest::newRow("copy-steps") << false
                                << QStringList{QStringLiteral("copy-steps"), QStringLiteral("{db}"),
                                               QStringLiteral("衬衫"), QStringLiteral("长袖衬衫")}
                                << QStringList{};
}

void tst_KillTests::killedAtEveryStatement()
{
    QFETCH(bool, monthExists);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, volatileColumns);
    const KillHarness::Figures figures = KillHarness::killEveryStatement(
        QStringLiteral(VARNEL_TOOL), monthExists ? m_month : m_office, arguments,
        QSet<QString>(volatileColumns.cbegin(), volatileColumns.cend()));
    qInfo("%s: %d statements, %d runs killed, %d recovered as before, %d as after", QTest::currentDataTag(),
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
