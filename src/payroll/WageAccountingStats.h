#pragma once

#include "app/GridColumn.h"
#include "app/RowSet.h"

#include <QString>
#include <QVariantMap>

class SqlDialect;

class Database;
struct WageStatsFilter;

// The wage accounting statistics: the wage rows of a range of months, and
// per employee the totals of gross pay (f_gz116), net pay (f_gz115) and
// their difference, collected in the connection's own work table tempGZHS.
// Every filter box selects wage rows before they are summed, so one totals
// line stands for one code, name, department and account over the rows the
// boxes let through.
namespace WageAccountingStats {

// The wage rows, by month and employee code; says why when they cannot be read.
QString detailStatement(const WageStatsFilter &filter, QVariantMap &params);
bool detailRows(Database &db, const WageStatsFilter &filter, RowSet &rows);

// Refills tempGZHS (all or nothing) and reads it by employee code. False,
// after saying so, when the database refused.
QString totalsStatement(const SqlDialect &dialect, const WageStatsFilter &filter, QVariantMap &params);
bool totals(Database &db, const WageStatsFilter &filter, RowSet &rows);

// The totals grid as designed.
GridColumns totalsColumns();

// The detail grid's key columns: code and name shown, department hidden.
GridColumns detailKeys();

} // namespace WageAccountingStats
