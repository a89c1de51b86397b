// Clearing chosen groups of tables: all of them or none.

#include "support/TestProgram.h"
#include "support/WindowDriving.h"

#include "maintenance/DataClearing.h"
#include "maintenance/TFrmDataClear.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace {

// Every table whose count is compared. The first six are the ones the five groups may empty, as
// the "all five" row expects of kTables.mid(0, 6); the rest must keep their counts.
const QStringList kTables{QStringLiteral("t_employee"),   QStringLiteral("wg_WorkingProduct"), QStringLiteral("wg_ShengChanRec"),
                          QStringLiteral("wg_Month"),     QStringLiteral("wg_salaryREC"),      QStringLiteral("wg_EnterOut"),
                          QStringLiteral("OperList"),     QStringLiteral("OperLimit"),         QStringLiteral("cfg_Grid"),
                          QStringLiteral("cfg_import"),   QStringLiteral("Sys_wgcols"),        QStringLiteral("T_LogRec"),
                          QStringLiteral("SysInfo")};

// A row in every table the clearing may touch, and a month copy of the wage items.
void fill(TdmData &dm)
{
    for (const char *sql : {"insert into t_employee(F_Code) values('E1')",
                            "insert into wg_WorkingProduct(F_Code) values('P1')",
                            "insert into wg_ShengChanRec(F_EmpCode, F_Amount) values('E1', 3)",
                            "insert into wg_Month(F_TableName) values('202611')",
                            "insert into wg_salaryREC(F_Month, F_Code) values('202611', 'E1')",
                            "insert into wg_EnterOut(F_Code) values('E1')",
                            "insert into T_LogRec(F_OperType) values('登录成功！')",
                            "insert into Sys_wgcols(F_tblName, F_code) values('202611', 'f_gz100')"})
        QVERIFY(dm.ExecSql(QString::fromUtf8(sql)));
}

QMap<QString, int> counts(TdmData &dm)
{
    // Counting every table at once lets one comparison catch a table that changed when it should
    // not have.
    QMap<QString, int> n;
    for (const QString &table : kTables)
        n.insert(table, dm.QueryInteger(QStringLiteral("select count(*) from ") + table));
    return n;
}

// The confirmation every clear() shows first, even when no group is ticked.
const QString kQuestion = QStringLiteral("数据清理，将删除所有列表框所选中的所有数据表的数据，\n"
                                         "建议您在清理之前，备份当前数据，真的要清除当前数据吗？");

} // namespace

class TstDataClearing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clearsTheTickedGroupsOnly_data();
    void clearsTheTickedGroupsOnly();
    void aFailureInTheThirdGroupLeavesAllThree();
    void clearingIsTheFirstThingAfterStartUp();
    void windowTicksAndClears();
};

void TstDataClearing::clearsTheTickedGroupsOnly_data()
{
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("emptied");
    QTest::addColumn<QStringList>("messages");
    // Worked rows: ticking group 3 empties wg_Month and wg_salaryREC only; nothing ticked still
    // asks and reports success; cancelling shows only the question and empties nothing.
    QTest::newRow("wage sheets") << QList<int>{3} << int(MsgOk)
                                 << QStringList{QStringLiteral("wg_Month"), QStringLiteral("wg_salaryREC")}
                                 << QStringList{kQuestion, QStringLiteral("数据清理成功！")};
    QTest::newRow("all five") << QList<int>{0, 1, 2, 3, 4} << int(MsgOk) << kTables.mid(0, 6)
                              << QStringList{kQuestion, QStringLiteral("数据清理成功！")};
    QTest::newRow("nothing ticked") << QList<int>{} << int(MsgOk) << QStringList{}
                                    << QStringList{kQuestion, QStringLiteral("数据清理成功！")};
    QTest::newRow("cancelled") << QList<int>{0, 1, 2, 3, 4} << int(MsgCancel) << QStringList{} << QStringList{kQuestion};
}

void TstDataClearing::clearsTheTickedGroupsOnly()
{
    QFETCH(QList<int>, ticked);
    QFETCH(int, answer);
    QFETCH(QStringList, emptied);
    QFETCH(QStringList, messages);
    TestProgram program;
    TdmData &dm = program.connect();
    fill(dm);
    // Counts before clearing, with only the tables listed in emptied expected to drop to zero.
    QMap<QString, int> expected = counts(dm);
    for (const QString &table : emptied)
        expected[table] = 0;
    program.prompter.questionAnswers.enqueue(answer);
    // In every row here clear returns true exactly when the queued answer is MsgOk, even with
    // nothing ticked.
    QCOMPARE(DataClearing(dm).clear(ticked), answer == MsgOk);
    QCOMPARE(program.prompter.texts(), messages);
    QCOMPARE(counts(dm), expected);
}

void TstDataClearing::aFailureInTheThirdGroupLeavesAllThree()
{
    TestProgram program;
    TdmData &dm = program.connect();
    fill(dm);
    // Deletes on wg_ShengChanRec now fail, so the third group fails after the first two groups
    // have already deleted their rows.
    QVERIFY(program.refuseDeletes(QStringLiteral("wg_ShengChanRec")));
    const QMap<QString, int> before = counts(dm);
    QVERIFY(!DataClearing(dm).clear({0, 1, 2}));
    QCOMPARE(program.prompter.texts(), (QStringList{kQuestion, QStringLiteral("操作失败，请检查连接...")}));
    // Equal counts mean the deletes of the first two groups were rolled back, and the next check
    // shows no transaction is left open.
    QCOMPARE(counts(dm), before);
    QVERIFY(!dm.ADOcnn().inTransaction());
}

void TstDataClearing::clearingIsTheFirstThingAfterStartUp()
{
    TestProgram program;
    TdmData &dm = program.connect();
    fill(dm);
    // A new session: nothing was inserted on it before the clearing's deletes.
    dm.ADOcnn().close();
    QVERIFY(dm.ADOcnn().ensureOpen());
    program.prompter.questionAnswers.enqueue(MsgOk);
    QVERIFY(DataClearing(dm).clear({0}));
    QCOMPARE(program.prompter.texts(), (QStringList{kQuestion, QStringLiteral("数据清理成功！")}));
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from t_employee")), 0);
}

void TstDataClearing::windowTicksAndClears()
{
    TestProgram program;
    TdmData &dm = program.connect();
    fill(dm);
    TFrmDataClear window;
    QCOMPARE(window.windowTitle(), QStringLiteral("数据清理"));
    // Button3 ticks all five group boxes, and Button4 then clears every tick.
    QTest::mouseClick(child<QPushButton>(&window, "Button3"), Qt::LeftButton);
    for (int i = 1; i <= 5; ++i)
        QVERIFY(child<QCheckBox>(&window, QStringLiteral("CheckBox%1").arg(i).toLatin1().constData())->isChecked());
    QTest::mouseClick(child<QPushButton>(&window, "Button4"), Qt::LeftButton);
    auto *pieceCounts = child<QCheckBox>(&window, "CheckBox3");
    QVERIFY(!pieceCounts->isChecked());
    QCOMPARE(pieceCounts->text(), QStringLiteral("生产统计记录"));
    // Ticking only the piece-count box makes Button1 clear wg_ShengChanRec while employees keep
    // their row.
    QTest::mouseClick(pieceCounts, Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&window, "Button1"), Qt::LeftButton);
    // value(1) yields an empty string when fewer than two messages came, so the compare fails
    // instead of crashing.
    QCOMPARE(program.prompter.texts().value(1), QStringLiteral("数据清理成功！"));
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from wg_ShengChanRec")), 0);
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from t_employee")), 1);
}

QTEST_MAIN(TstDataClearing)
#include "tst_dataclearing.moc"
