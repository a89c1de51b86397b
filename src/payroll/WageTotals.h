#pragma once

#include "app/GridColumn.h"
#include "app/RowSet.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

class SqlDialect;

class Database;
struct WageStatsFilter;

// The wage totals over the monthly sheets: per employee, per department, and
// month by month for one employee or per department (the ledgers). Any of
// the sixty money columns of wg_salaryREC can be summed, as whole
// ten-thousandths, so a total equals the sum of the stored amounts to the
// ten-thousandth however many rows it adds. The grids' columns follow the
// master wage items, and a query sums the money columns its grid shows.
namespace WageTotals {

enum class Grouping { Employee, Department, EmployeeLedger, DepartmentLedger };

// The employee ledger is one picked employee's: "请选择需要统计台帐的员工姓名！"
QString ledgerWithoutEmployeeText();

// "￥,0.00;-￥,0.00"
QString moneyFormat();

// A stored amount as whole ten-thousandths, a 64-bit integer: a department's
// month in ten-thousandths passes the 32 bits of the server's integer.
QString unitsOf(const QString &column);
// The exact sum of a money column as a select item in yuan: the stored
// amounts added as whole ten-thousandths (integers), divided only at the end.
QString exactSum(const SqlDialect &dialect, const QString &column);

// The money columns of wg_salaryREC (f_gz100 … f_gz319) that this database
// has, in column order, as the database spells them.
QStringList moneyColumns(Database &db);

// The money columns among a grid's columns (f_gz… but not f_gzt…).
QStringList moneyFields(const GridColumns &columns);

// The totals statement of a grouping with the filter's conditions, summing
// the given columns that are money columns of this database; the values go
// into params.
QString statement(Database &db, Grouping grouping, const WageStatsFilter &filter, const QStringList &sums,
                  QVariantMap &params);
// "打开操作失败，请检查数据连接... ", shown when a statistics query fails
// (or that another workstation holds the data, or that the disk refused).
void reportQueryFailure(Database &db);

// The refill of the connection's own work tables (TEMP) from the file, in
// one transaction so that they hold all of it or none. It only reads the
// file, so it begins deferred: the program's usual BEGIN IMMEDIATE would
// take the file's write lock and hold every other workstation's save off
// for the whole refill, and would queue the statistics behind theirs.
class WorkTableRefill
{
public:
    explicit WorkTableRefill(Database &db);
    ~WorkTableRefill();
    WorkTableRefill(const WorkTableRefill &) = delete;
    WorkTableRefill &operator=(const WorkTableRefill &) = delete;

    bool isActive() const { return m_active; }
    bool commit();

private:
    Database &m_db;
    bool m_active = false;
};
// Runs it; false when the database refused, after saying so.
bool query(Database &db, Grouping grouping, const WageStatsFilter &filter, const QStringList &sums, RowSet &rows);

// The columns of a wage grid: the key columns, then every enabled master
// wage item in display order (text items only when asked) with its title,
// width, read-only mark and alignment; "合计" under the first column and a
// sum under every money column. Without enabled items: the key columns and
// every wage column titled with its field name. False when the items could
// not be read.
bool gridColumns(Database &db, const GridColumns &keys, bool withTexts, GridColumns &columns);
// Money columns in the money format with their sums, whatever a stored
// layout said about them.
GridColumns withMoneyFormat(GridColumns columns);

// Saves a grid's layout into the master wage items: for each column at its
// position, the item with that code takes its title, width, read-only mark,
// visibility, alignment and the position as display order. Columns that are
// no item change nothing. All or nothing; says why when it fails.
bool saveIntoMasterItems(Database &db, const GridColumns &columns);

} // namespace WageTotals
