// The shared data services: neutral results, their messages, bound values.

#include "support/TestProgram.h"

#include "app/AppInfo.h"
#include "app/Clock.h"

#include <QTest>

using Prompt = ScriptedPrompter::Prompt;

// Each private slot is one QtTest test function, and each slot ending in _data fills the table of
// rows that its namesake runs once per row. Every test builds its own TestProgram, so the database
// contents and the recorded prompts start fresh.
class TstDataModule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void singleValueReads_data();
    void singleValueReads();
    void failedStatementShowsItsTextThenTheError();
    void failedOpenQuery();
    void fillComboBoxSkipsBlanks();
    void quotesAreJustText();
    void deleteRecordById_data();
    void deleteRecordById();
    void writeLog();
    void hasPermission_data();
    void hasPermission();
    void saveFailures_data();
    void saveFailures();
};

// Each row runs one statement through the three single-value readers. It gives the text, integer
// and floating result each should return, and whether the statement fails and so must be reported.
void TstDataModule::singleValueReads_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("integer");
    QTest::addColumn<double>("number");
    QTest::addColumn<bool>("fails");
    QTest::newRow("value") << QStringLiteral("select 42.5") << QStringLiteral("42.5") << 42 << 42.5 << false;
    // A query that finds no row and one that returns NULL both read as an empty string, 0 and 0.0,
    // so a caller cannot tell them apart by the value alone.
    QTest::newRow("no row") << QStringLiteral("select F_ID from OperList where F_Name = 'nobody'") << QString() << 0 << 0.0 << false;
    QTest::newRow("null") << QStringLiteral("select null") << QString() << 0 << 0.0 << false;
    // Two columns over several rows: only the first column of the first row is returned, so the
    // row with code 101 gives "101", 101 and 101.0.
    QTest::newRow("first column of first row") << QStringLiteral("select F_code, F_name from Limits order by F_code")
                                               << QStringLiteral("101") << 101 << 101.0 << false;
    QTest::newRow("failing statement") << QStringLiteral("select F_Nothing from OperList") << QString() << 0 << 0.0 << true;
}

void TstDataModule::singleValueReads()
{
    QFETCH(QString, sql);
    QFETCH(QString, text);
    QFETCH(int, integer);
    QFETCH(double, number);
    QFETCH(bool, fails);
    TestProgram program;
    TdmData &dm = program.connect();
    QCOMPARE(dm.QueryString(sql), text);
    QCOMPARE(dm.QueryInteger(sql), integer);
    QCOMPARE(dm.QueryFloat(sql), number);
    // The three readers fail one after another on the same bad statement, so the generic error
    // appears exactly three times. A row that works must leave no prompt at all.
    const QList<Prompt> expected = fails ? QList<Prompt>(3, {QStringLiteral("error"), QStringLiteral("操作失败，请检查数据连接... ")})
                                         : QList<Prompt>();
    QCOMPARE(program.prompter.prompts, expected);
}

void TstDataModule::failedStatementShowsItsTextThenTheError()
{
    TestProgram program;
    TdmData &dm = program.connect();
    // The table does not exist, so ExecSql returns false. It first shows the statement's own text
    // as a plain prompt, then the error.
    const QString sql = QStringLiteral("update t_nothing set F_Name = 'x'");
    QVERIFY(!dm.ExecSql(sql));
    const QList<Prompt> expected{{QStringLiteral("plain"), sql},
                                 {QStringLiteral("error"), QStringLiteral("操作失败，请检查数据连接... ")}};
    QCOMPARE(program.prompter.prompts, expected);
    // Clearing the recorded prompts lets the next check see only what the second statement
    // produces.
    program.prompter.clear();
    // The map key has no colon while the statement uses ":m"; binding still succeeds, and a
    // successful statement shows nothing.
    QVERIFY(dm.ExecSql(QStringLiteral("update OperList set F_Mem = :m"), {{QStringLiteral("m"), QStringLiteral("备注")}}));
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstDataModule::failedOpenQuery()
{
    TestProgram program;
    TdmData &dm = program.connect();
    // The RowSet starts with one column and one row, so the next check can prove that a failed
    // OpenQuery empties it rather than leaving stale rows.
    RowSet rows(QStringList{QStringLiteral("old")}, {{1}});
    QVERIFY(!dm.OpenQuery(QStringLiteral("select * from nowhere"), rows));
    QCOMPARE(rows.rowCount(), 0);
    // A failed open has its own message, which differs from the one ExecSql and the single-value
    // readers use.
    QCOMPARE(program.prompter.texts(QStringLiteral("error")), QStringList{QStringLiteral("打开操作失败，请检查数据连接... ")});
    QVERIFY(dm.OpenQuery(QStringLiteral("select F_Name from OperList"), rows));
    // The field is asked for as "f_name" although the query selects F_Name, so field lookup
    // ignores case.
    QCOMPARE(rows.text(0, QStringLiteral("f_name")), QStringLiteral("admin"));
}

void TstDataModule::fillComboBoxSkipsBlanks()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code, F_Dept) values"
                                      "('1', '缝纫'), ('2', ''), ('3', null), ('4', '   '), ('5', ' 包装 '), ('6', '裁剪')")));
    const QStringList depts = dm.FillComboBox(QStringLiteral("select F_Dept from t_employee order by F_Code"));
    // Empty, NULL and all-space values are dropped, but " 包装 " keeps its spaces. Blankness is
    // judged on the trimmed text, while the kept text is left as it came.
    QCOMPARE(depts, (QStringList{QStringLiteral("缝纫"), QStringLiteral(" 包装 "), QStringLiteral("裁剪")}));
    // A failing query gives an empty list along with one generic error prompt.
    QVERIFY(dm.FillComboBox(QStringLiteral("select F_Dept from nowhere")).isEmpty());
    QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("操作失败，请检查数据连接... ")});
}

void TstDataModule::quotesAreJustText()
{
    TestProgram program;
    TdmData &dm = program.connect();
    // The name holds a single quote, double quotes, "%" and "_", all of which mean something in
    // SQL text or LIKE patterns. It must round-trip unchanged through bound parameters.
    const QString name = QStringLiteral("O'Brien \"老王\" 100%_");
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code, F_Name) values(:Code, :Name)"),
                       {{QStringLiteral("Code"), QStringLiteral("01'")}, {QStringLiteral("Name"), name}}));
    QCOMPARE(dm.QueryString(QStringLiteral("select F_Name from t_employee where F_Code = :Code"),
                            {{QStringLiteral("Code"), QStringLiteral("01'")}}),
             name);
    // The pattern is built inside SQL from the bound value "'B". It matches only "O'Brien", so the
    // count is 1.
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from t_employee where F_Name like '%' || :v || '%'"),
                             {{QStringLiteral("v"), QStringLiteral("'B")}}),
             1);
    // An empty text is stored as text, so "F_Dept = ''" finds it.
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code, F_Dept) values('02', :d)"), {{QStringLiteral("d"), QString()}}));
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from t_employee where F_Dept = ''")), 1);
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstDataModule::deleteRecordById_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("deleted");
    // The first two rows name the real table in different case and must delete. The last two must
    // be refused and delete nothing: an unknown table, and a text that adds a condition after the
    // name.
    QTest::newRow("table") << QStringLiteral("t_employee") << true;
    QTest::newRow("name in other case") << QStringLiteral("T_EMPLOYEE") << true;
    QTest::newRow("unknown table") << QStringLiteral("t_goods") << false;
    QTest::newRow("not a name") << QStringLiteral("t_employee where 1=1 or F_ID") << false;
}

void TstDataModule::deleteRecordById()
{
    QFETCH(QString, table);
    QFETCH(bool, deleted);
    TestProgram program;
    TdmData &dm = program.connect();
    // Two rows, ids 5 and 6. Only id 5 is the target, so the count drops from 2 to 1 only when the
    // delete is accepted.
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_ID, F_Code) values(5, 'A'), (6, 'B')")));
    QCOMPARE(dm.DeleteRecordById(table, 5), deleted);
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from t_employee")), deleted ? 1 : 2);
    // Row 6 survives in every case, so an accepted delete removes only the given id.
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from t_employee where F_ID = 6")), 1);
    // A refused table name reports the delete failure message. An accepted one shows nothing.
    QCOMPARE(program.prompter.texts(), deleted ? QStringList() : QStringList{QStringLiteral("删除操作失败，请检查数据连接... ")});
}

void TstDataModule::writeLog()
{
    TestProgram program;
    TdmData &dm = program.connect();
    // A fixed clock makes the logged date and time predictable. It is uninstalled at the end so it
    // does not leak into later tests.
    FixedClock clock(QDateTime(QDate(2026, 3, 9), QTime(8, 5, 7)));
    Clock::install(&clock);
    // The operator name has spaces around it and a quote inside. The log stores it trimmed, with
    // the quote intact.
    setCurrentOperator(QStringLiteral(" 会计'小李 "));
    dm.WriteLog(QStringLiteral("登录成功！"));
    RowSet rows;
    QVERIFY(dm.OpenQuery(QStringLiteral("select F_EmpName, F_OperType, F_OperDate, F_OperTime from T_LogRec"), rows));
    QCOMPARE(rows.rowCount(), 1);
    // The date and time are written as separate zero-padded texts taken from the installed clock.
    QCOMPARE(rows.row(0), (QVariantList{QStringLiteral("会计'小李"), QStringLiteral("登录成功！"),
                                         QStringLiteral("2026-03-09"), QStringLiteral("08:05:07")}));
    // The log keeps quiet about its own failures.
    QVERIFY(dm.ExecSql(QStringLiteral("drop table T_LogRec")));
    dm.WriteLog(QStringLiteral("登录失败！"));
    // With the log table dropped, WriteLog fails, yet no prompt is recorded.
    QVERIFY(program.prompter.prompts.isEmpty());
    Clock::install(nullptr);
}

void TstDataModule::hasPermission_data()
{
    QTest::addColumn<QString>("holder"); // the name the permission rows are written under
    QTest::addColumn<QString>("oper");   // the operator asking
    QTest::addColumn<QStringList>("granted");
    const QString li = QStringLiteral("李'四");
    // The single permission row grants exactly the Limits entry whose code is 402, and no other
    // code.
    QTest::newRow("backup only") << li << li << QStringList{QStringLiteral("402")};
    // An operator named admin with no permission rows is granted nothing, so the name alone gives
    // no rights.
    QTest::newRow("admin holds no rows") << li << QStringLiteral("admin") << QStringList();
    QTest::newRow("names compare without case")
        << QStringLiteral("Wang") << QStringLiteral("WANG") << QStringList{QStringLiteral("402")};
    // "Wangs" does not match rows written for "Wang": the names are compared whole, not as
    // prefixes.
    QTest::newRow("rows of another operator") << QStringLiteral("Wang") << QStringLiteral("Wangs") << QStringList();
}

void TstDataModule::hasPermission()
{
    QFETCH(QString, holder);
    QFETCH(QString, oper);
    QFETCH(QStringList, granted);
    TestProgram program;
    TdmData &dm = program.connect();
    // The holder is bound as a parameter, so a name containing a quote is stored as written.
    QVERIFY(dm.ExecSql(QStringLiteral("insert into OperLimit(F_OperName, F_lmtName) values(:Holder, '数据备份恢复')"),
                       {{QStringLiteral("Holder"), holder}}));
    setCurrentOperator(oper);
    RowSet codes;
    QVERIFY(dm.OpenQuery(QStringLiteral("select F_code from Limits"), codes));
    // Every code in Limits is checked, so any code wrongly granted or wrongly refused fails the
    // test.
    for (int r = 0; r < codes.rowCount(); ++r) {
        const QString code = codes.text(r, QStringLiteral("F_code"));
        QCOMPARE(dm.HasPermission(code), granted.contains(code));
    }
}

void TstDataModule::saveFailures_data()
{
    // The columns are: whether the caller's own check already found a duplicate; a statement run
    // straight on the connection to leave its last error behind; the expected return of
    // ReportSaveFailure; and the prompts as "kind: text".
    QTest::addColumn<bool>("foundByTheCheck");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<QStringList>("prompts");
    const QString duplicate = QStringLiteral("information: 编号重复！");
    const QString failed = QStringLiteral("error: 保存失败，请检测数据库连接！");
    // An existing "A1" refuses "a1", so the unique key on F_Code compares without case. The
    // database's own refusal is reported as a duplicate.
    QTest::newRow("a unique key refused the row")
        << false << QStringLiteral("insert into t_employee(F_Code) values('a1')") << true << QStringList{duplicate};
    // The statement succeeds, so the duplicate report comes from the flag alone.
    QTest::newRow("the save's own check found it")
        << true << QStringLiteral("select 1") << true << QStringList{duplicate};
    // The insert fails for a reason other than a unique key. That gives the generic save failure,
    // not the duplicate message.
    QTest::newRow("any other failure")
        << false << QStringLiteral("insert into t_employee(F_Name) values('无编号')") << false << QStringList{failed};
    // An update that matches no row leaves no database error, so only the generic failure is
    // shown.
    QTest::newRow("nothing failed in the database (a row that is gone)")
        << false << QStringLiteral("update t_employee set F_Name = 'x' where F_ID = 999") << false << QStringList{failed};
}

void TstDataModule::saveFailures()
{
    QFETCH(bool, foundByTheCheck);
    QFETCH(QString, statement);
    QFETCH(bool, duplicate);
    QFETCH(QStringList, prompts);
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code) values('A1')")));
    // Running the statement on the raw connection bypasses TdmData's own prompts. The recorded
    // prompts then come only from ReportSaveFailure.
    dm.ADOcnn().exec(statement);
    QCOMPARE(dm.ReportSaveFailure(foundByTheCheck, QStringLiteral("编号重复！")), duplicate);
    QStringList seen;
    for (const Prompt &p : program.prompter.prompts)
        seen.append(p.kind + QStringLiteral(": ") + p.text);
    QCOMPARE(seen, prompts);
}

QTEST_GUILESS_MAIN(TstDataModule)
#include "tst_datamodule.moc"
