// `varnel-tool copy-db`: a whole database carried from the file to the
// database in use (the server when the tests run there) and back, the sheets
// agreeing to the fen; a target with data of its own is replaced only when asked.

#include "support/CompanionRun.h"
#include "support/TestProgram.h"

#include "app/Database.h"
#include "app/DeliveredDatabase.h"
#include "payroll/WageSheetFixture.h"

#include <QFileInfo>
#include <QSqlField>
#include <QTest>

namespace {

const QString kTool = QStringLiteral(VARNEL_TOOL);

// Puts the copy-db subcommand in front of the given arguments.
CompanionRun copyDb(const QStringList &args) { return runCompanion(kTool, QStringList{QStringLiteral("copy-db")} + args); }

QString sheetOf(const QString &database)
{
    // Runs the tool's sheet command for the month 202612. On failure the result carries the tool's
    // error text, so a failed compare shows why.
    const CompanionRun run = runCompanion(kTool, {QStringLiteral("sheet"), database, QStringLiteral("202612")});
    return run.exitCode == 0 ? run.out : QStringLiteral("failed: ") + run.err;
}

// Every row of every table, as text: money with its four decimals.
QStringList contentsOf(const QString &database)
{
    Database db(QStringLiteral("contents"));
    // A database that cannot be opened yields a single line naming it, which fails any comparison
    // with real contents.
    if (!db.open(database))
        return {QStringLiteral("cannot open ") + database};
    QStringList lines;
    for (const QString &table : {QStringLiteral("t_employee"), QStringLiteral("wg_ShengChanRec"), QStringLiteral("wg_Month"),
                                 QStringLiteral("wg_salaryREC"), QStringLiteral("Sys_wgcols"), QStringLiteral("OperList")}) {
        // Field types come from the table, and cells are matched to fields by position.
        const QSqlRecord record = db.tableFields(table);
        RowSet rows;
        // Rows are listed in F_ID order and keep their F_ID, so a copy must keep the keys, gaps
        // included, to compare equal.
        db.select(QStringLiteral("select * from %1 order by F_ID").arg(table), {}, &rows);
        for (const QVariantList &row : rows.rows()) {
            QStringList cells;
            for (int c = 0; c < row.size(); ++c)
                cells.append(record.field(c).metaType().id() == QMetaType::Double && !row.at(c).isNull()
                                 ? Money::fromDouble(row.at(c).toDouble()).toPlainString(4)
                                 : row.at(c).toString());
            lines.append(table + QLatin1Char(':') + cells.join(QLatin1Char('|')));
        }
    }
    return lines;
}

// A month whose amounts a double would not carry to the fen unaided.
void fillOffice(const QString &file)
{
    Database db(QStringLiteral("office"));
    QVERIFY(db.open(file));
    // Creates the month 202612 with its first and last day.
    QVERIFY(WageSheetFixture::createMonth(db, QStringLiteral("202612"), QDate(2026, 12, 1), QDate(2026, 12, 31)));
    // 0.1, 0.3 and -0.01 have no exact binary form, and 99999999.99 tests the largest magnitude.
    const QStringList amounts{QStringLiteral("0.1"), QStringLiteral("1234567.89"), QStringLiteral("-0.01"),
                              QStringLiteral("99999999.99"), QStringLiteral("0.3")};
    for (int i = 0; i < amounts.size(); ++i) {
        const QString code = QStringLiteral("E%1").arg(i);
        QVERIFY(db.exec(QStringLiteral("insert into t_employee(F_Code, F_Name, F_Mem) values(:c, :n, '')"),
                        {{QStringLiteral("c"), code}, {QStringLiteral("n"), QStringLiteral("员工 \"%1\"").arg(i)}}));
        // Each employee gets the same amount in two wage columns and in a production record.
        QVERIFY(WageSheetFixture::addRow(db, QStringLiteral("202612"), code, QStringLiteral("员工%1").arg(i),
                                         QStringLiteral("车间"),
                                         {{QStringLiteral("F_gz100"), amounts.at(i)}, {QStringLiteral("F_gz200"), amounts.at(i)}}));
        QVERIFY(WageSheetFixture::addPieces(db, QDate(2026, 12, 3), code, amounts.at(i)));
    }
    // Five employees are inserted and E2 is removed, leaving four rows with a hole in their keys.
    QVERIFY(db.exec(QStringLiteral("delete from t_employee where F_Code = 'E2'"))); // a gap in the keys
}

} // namespace

class TstCopyDb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTripKeepsTheSheetsToTheFen();
    void targetWithDataOnlyWhenReplaced();
    void refusals();
};

void TstCopyDb::roundTripKeepsTheSheetsToTheFen()
{
    TestProgram program;
    const QString office = program.path(QStringLiteral("office/salary.mdb"));
    QCOMPARE(DeliveredDatabase::create(program.path(QStringLiteral("office"))), QString());
    fillOffice(office);
    // The database in use: the server, or else a new file.
    const QString middle = TestProgram::onServer() ? program.databaseAddress() : program.path(QStringLiteral("新 文件/salary.mdb"));
    const QString back = program.path(QStringLiteral("back/salary.mdb"));

    CompanionRun run = copyDb({office, middle});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    run = copyDb({middle, back});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    const QString sheet = sheetOf(office);
    // Guards against an empty or failed sheet comparing equal to another one.
    QVERIFY(sheet.contains(QStringLiteral("1234567.89")));
    QCOMPARE(sheetOf(middle), sheet);
    QCOMPARE(sheetOf(back), sheet);
    const QStringList contents = contentsOf(office);
    QCOMPARE(contentsOf(middle), contents);
    QCOMPARE(contentsOf(back), contents);
    // The file copied back passes the delivered-database check.
    QCOMPARE(DeliveredDatabase::check(back), QStringList());

    // New rows are numbered after the copied ones.
    Database db(QStringLiteral("middle"));
    QVERIFY(db.open(middle));
    QVERIFY(db.exec(QStringLiteral("insert into t_employee(F_Code) values('N1')")));
    // Keys 1 to 5 were used and 3 was deleted, leaving four rows, yet the next key is 6, after the
    // highest copied key, not after the row count.
    QCOMPARE(db.firstValue(QStringLiteral("select F_ID from t_employee where F_Code = 'N1'")).toInt(), 6);
}

void TstCopyDb::targetWithDataOnlyWhenReplaced()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code) values('keep')")));
    const QString office = program.path(QStringLiteral("office/salary.mdb"));
    QCOMPARE(DeliveredDatabase::create(program.path(QStringLiteral("office"))), QString());
    fillOffice(office);

    // The target already holds a row of its own, so copy-db without --replace exits with 1, names
    // the option in its single error line and leaves the row.
    CompanionRun run = copyDb({office, program.databaseAddress()});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.errLines().size(), 1);
    QVERIFY(run.err.contains(QStringLiteral("--replace")));
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from t_employee")), 1);

    run = copyDb({office, program.databaseAddress(), QStringLiteral("--replace")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from t_employee where F_Code = 'keep'")), 0);
    // Four rows: the five office employees minus E2; the target's own row is gone.
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from t_employee")), 4);
}

void TstCopyDb::refusals()
{
    TestProgram program;
    const QString text = program.path(QStringLiteral("notes.mdb"));
    writeFile(text, "not a database");
    const QString target = program.path(QStringLiteral("new/salary.mdb"));
    CompanionRun run = copyDb({text, target});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.errLines().size(), 1);
    // A refused source leaves no target file behind.
    QVERIFY(!QFileInfo::exists(target));
    // Source and target are the same database, which is refused even with --replace.
    run = copyDb({program.databaseAddress(), program.databaseAddress(), QStringLiteral("--replace")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.errLines().size(), 1);
    // A missing argument exits with 2, apart from the 1 of a refusal.
    QCOMPARE(copyDb({program.databaseAddress()}).exitCode, 2);
}

QTEST_GUILESS_MAIN(TstCopyDb)
#include "tst_copydb.moc"
