// Lists read from the database into the grid: the rows come straight from
// SQLite, and must be the very values the Qt driver gives, so that every
// window, its sums, sorting, editing and export see no difference.

#include "support/TestProgram.h"

#include "app/GridExport.h"
#include "app/WorkbookReader.h"
#include "app/ui/DataGrid.h"

#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace {

// The temporary table covers each kind of value the grid gets: short texts, a date kept as text,
// floats, an integer, a bit flag, a blob and a memo.
const QString tableSql = QStringLiteral(
    "create temp table t_list (F_ID integer primary key, F_Code varchar(10), F_Name varchar(20), F_Date varchar(10), "
    "F_Amount float, F_Total float, F_Count integer, F_Flag bit, F_Data blob, F_Mem varchar(50))");

// Rows whose texts repeat, change length and empty out, with NULLs between.
const QString rowsSql = QStringLiteral(
    "insert into t_list (F_Code, F_Name, F_Date, F_Amount, F_Total, F_Count, F_Flag, F_Data, F_Mem) values "
    "('001', '张三', '2026-01-05', 12345.6789, 0.0001, 4611686018427387904, 1, x'00ff10', ''), "
    "('001', '张三', '2026-01-05', 0.5, 0.0001, -3, 0, null, null), "
    "('002', '张三丰', '2026-01-05 08:30:00', null, 0.0001, 0, null, x'', '第1批'), "
    "('02', '张', '2026-02-01', -0.125, 1e-4, 7, 1, null, '第1批'), "
    "('', '', '', 0, 0, null, 0, null, '第2批')");

void deliverList(Database &db)
{
    // Creates and fills the list. A failed QVERIFY here leaves only this helper, not the calling
    // test.
    QVERIFY(db.exec(tableSql));
    QVERIFY(db.exec(rowsSql));
}

// The rows as Qt's driver reads them, nulls as invalid values.
RowSet throughTheDriver(Database &db, const QString &sql)
{
    QSqlQuery query(db.handle());
    query.setForwardOnly(true);
    // A failed statement yields an empty RowSet. readsWhatTheDriverReads guards against this by
    // requiring at least one column.
    if (!query.exec(sql))
        return {};
    return RowSet::fromQuery(query);
}

} // namespace

class TstGridRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsWhatTheDriverReads_data();
    void readsWhatTheDriverReads();
    void parametersBindByName();
    void aFailedSelectSaysWhy();
    void aListReadFromTheDatabaseWorksInTheGrid();
};

void TstGridRows::readsWhatTheDriverReads_data()
{
    QTest::addColumn<QString>("sql");
    // The rows cover stored columns, computed columns with a NULL and aggregates, and an empty
    // result, where only the field list can be compared.
    QTest::newRow("every column") << QStringLiteral("select * from t_list order by F_ID");
    QTest::newRow("expressions") << QStringLiteral(
        "select F_Code || '-' || F_Name as F_Key, sum(F_Total) as F_Sum, count(*) as F_Rows, "
        "max(F_Amount) as F_Max, null as F_None from t_list group by F_Code order by F_Code");
    QTest::newRow("no row") << QStringLiteral("select F_Code, F_Amount from t_list where 1 = 0");
}

void TstGridRows::readsWhatTheDriverReads()
{
    QFETCH(QString, sql);
    TestProgram program;
    program.connect();
    deliverList(program.db());
    const RowSet expected = throughTheDriver(program.db(), sql);
    // Without this guard, a broken reference query would make an empty read look correct.
    QVERIFY(expected.columnCount() > 0);
    RowSet rows;
    QVERIFY(program.db().select(sql, {}, &rows));
    QCOMPARE(rows.fields(), expected.fields());
    QCOMPARE(rows.rowCount(), expected.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        for (int c = 0; c < rows.columnCount(); ++c) {
            const QVariant got = rows.value(r, c), want = expected.value(r, c);
            const QByteArray where = QStringLiteral("row %1 %2").arg(r).arg(rows.fields().at(c)).toUtf8();
            // Type, nullness and value are checked separately, so a value that is equal only after
            // conversion, or a NULL of another type, still fails. The message names the row and
            // field.
            QVERIFY2(got.metaType() == want.metaType(), where.constData());
            QVERIFY2(got.isNull() == want.isNull(), where.constData());
            QVERIFY2(got == want, where.constData());
        }
}

void TstGridRows::parametersBindByName()
{
    TestProgram program;
    program.connect();
    Database &db = program.db();
    deliverList(db);
    RowSet rows;
    // With or without the colon; a date as its stored text; a name used twice.
    QVERIFY(db.select(QStringLiteral("select F_Code from t_list where F_Date = :day and F_Code <> :code "
                                     "and (F_Name = :name or :name = '') order by F_ID"),
                      {{QStringLiteral("day"), QDate(2026, 2, 1)},
                       {QStringLiteral(":code"), QStringLiteral("001")},
                       {QStringLiteral("name"), QString()}},
                      &rows));
    // The fourth row is the only one with that date text. Its code is not "001", and the empty
    // name makes the name clause true, so one row, "02", comes back.
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.text(0, QStringLiteral("f_code")), QStringLiteral("02"));
    // F_Count > -4 excludes the -3 row, and the unbound QVariant binds as NULL. Of the rest, only
    // the third row has no amount, so the count is 1.
    QVERIFY(db.select(QStringLiteral("select count(*) from t_list where F_Count > :least and F_Amount is :none"),
                      {{QStringLiteral("least"), qlonglong(-4)}, {QStringLiteral("none"), QVariant()}}, &rows));
    // count(*) comes back as a qlonglong, just as the driver gives it.
    QCOMPARE(rows.value(0, 0), QVariant(qlonglong(1)));
}

void TstGridRows::aFailedSelectSaysWhy()
{
    TestProgram program;
    program.connect();
    Database &db = program.db();
    deliverList(db);
    // The RowSet is preloaded with the five list rows, so the failed select can be shown to leave
    // them alone.
    RowSet rows = throughTheDriver(db, QStringLiteral("select * from t_list"));
    QVERIFY(!db.select(QStringLiteral("select * from t_nowhere"), {}, &rows));
    QVERIFY(db.errorText().contains(QStringLiteral("t_nowhere")));
    QCOMPARE(db.failure(), Database::Failure::Other);
    QCOMPARE(rows.rowCount(), 5); // what the caller had stays
    // A named parameter with no value bound makes the select fail, and the error text names that
    // parameter.
    QVERIFY(!db.select(QStringLiteral("select * from t_list where F_Code = :code"), {}, &rows));
    QVERIFY(db.errorText().contains(QStringLiteral(":code")));
    // A successful select resets the failure kind and clears the error text.
    QVERIFY(db.select(QStringLiteral("select 1"), {}, &rows));
    QCOMPARE(db.failure(), Database::Failure::None);
    QVERIFY(db.errorText().isEmpty());
}

void TstGridRows::aListReadFromTheDatabaseWorksInTheGrid()
{
    TestProgram program;
    TdmData &dm = program.connect();
    deliverList(program.db());
    // Ten thousand ten-thousandths add up to exactly one.
    QVERIFY(program.db().exec(QStringLiteral(
        "insert into t_list (F_Code, F_Name, F_Date, F_Amount, F_Total) "
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 9999) "
        "select printf('%05d', i), '员工' || (i % 7), '2026-03-01', 0.0001, 0.0001 from n")));
    RowSet rows;
    // The overload with an empty parameter list reads the rows that the grid then takes over.
    QVERIFY(dm.OpenQuery(QStringLiteral("select * from t_list order by F_ID"), {}, rows));
    DataGrid grid;
    GridColumn date = GridColumn::text(QStringLiteral("F_Date"), QStringLiteral("日期"));
    date.displayFormat = QStringLiteral("yyyy-MM-dd");
    // A pattern with a positive and a negative section, each with a currency sign and a thousands
    // separator.
    const QString money = QStringLiteral("￥,0.00##;-￥,0.00##");
    grid.setColumns({GridColumn::text(QStringLiteral("F_Code"), QStringLiteral("编号")), date,
                     GridColumn::number(QStringLiteral("F_Amount"), QStringLiteral("数量"), QStringLiteral(",0.0000")).withSum(),
                     GridColumn::number(QStringLiteral("F_Total"), QStringLiteral("金额"), money).withSum(),
                     GridColumn::text(QStringLiteral("F_Mem"), QStringLiteral("备注"))});
    grid.setEditable(true);
    grid.setRows(std::move(rows));
    // The 5 delivered rows plus 9999 generated ones give 10004. For the column sum, F_Total adds
    // 0.0004 from the delivered rows and 0.9999 from the generated ones, which is 10003 units.
    QCOMPARE(grid.rowCount(), 10004);
    QCOMPARE(grid.model()->columnSum(3), Money::fromUnits(10003)); // 1.0003 exactly
    QCOMPARE(grid.model()->footerText(2), QStringLiteral("12,347.0538")); // 12345.6789 + 0.5 - 0.125 + 0.9999
    // The third row's date text includes a time, but the column's display format shows the day
    // only.
    QCOMPARE(grid.model()->data(grid.model()->index(2, 1), Qt::DisplayRole).toString(), QStringLiteral("2026-01-05"));
    // The second row's memo is NULL and displays as empty text.
    QCOMPARE(grid.model()->data(grid.model()->index(1, 4), Qt::DisplayRole).toString(), QString());

    // Sorting by amount: the empty amount first, the current row kept.
    grid.setCurrentRow(0);
    // Clicking the amount title sorts ascending: the NULL amount comes first, then -0.125 from row
    // "02". The current row follows its "001" row to its new place.
    grid.clickTitle(2);
    QCOMPARE(grid.rows().value(0, QStringLiteral("F_Amount")), QVariant());
    QCOMPARE(grid.rows().text(1, QStringLiteral("F_Code")), QStringLiteral("02"));
    QCOMPARE(grid.rows().text(grid.currentRow(), QStringLiteral("F_Code")), QStringLiteral("001"));
    QCOMPARE(grid.rows().value(grid.currentRow(), QStringLiteral("F_Amount")).toDouble(), 12345.6789);

    // An edit stays a number and moves the sum by exactly its difference.
    QVERIFY(grid.model()->setData(grid.model()->index(1, 3), QStringLiteral("2.0001"), Qt::EditRole));
    QCOMPARE(grid.model()->columnSum(3), Money::fromUnits(10003 - 1 + 20001));
    QCOMPARE(grid.rows().value(1, QStringLiteral("F_Total")).metaType().id(), QMetaType::Double);

    // The temporary folder and the workbook inside it are removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.xlsx"));
    QVERIFY(GridExport::writeWorkbook(path, QStringLiteral("列表"), grid.columns(), grid.rows()));
    WorkbookReader book;
    QVERIFY2(book.open(path), qPrintable(book.errorText()));
    const QList<QStringList> cells = book.displayRows(0);
    // One header row plus 10004 data rows.
    QCOMPARE(cells.size(), 10005);
    // Row 2 of the sheet is grid row 1, the edited "02" row, and its fourth cell holds the new
    // total.
    QCOMPARE(cells.at(2).at(0), QStringLiteral("02"));
    QCOMPARE(cells.at(2).at(3), QStringLiteral("2.0001"));
}

QTEST_MAIN(TstGridRows)
#include "tst_gridrows.moc"
