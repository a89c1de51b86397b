#pragma once

#include "app/GridColumn.h"
#include "app/RowSet.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class Database;
class SqlDialect;
struct WageStatsFilter;

// The annual wage reports: one wage item, chosen by its name, laid out over
// the twelve months of a year per employee or per department, with the year
// total, collected in the connection's own work table tempGZNB. Month values
// and totals are added as whole ten-thousandths.
class WageAnnualReport
{
public:
    enum class Per { Employee, Department };

    // The steps of a run, for a progress bar: 1 to steps().
    static constexpr int steps() { return 17; }
    static QString presetItem() { return QStringLiteral("应发工资"); }
    static QString emptyItemText() { return QStringLiteral("请选择需要统计的项目名称！"); }
    // What an item name that no money item of the master set has is told.
    static QString unknownItemText(const QString &name);
    // "年份：2024"
    static QString yearCaption(int year);

    // The items a report can be made of: the enabled additions and
    // deductions of the master set by code, and the gross pay (f_gz116).
    static QStringList itemNames(Database &db);
    // The money column of the master item with exactly this name; empty
    // when there is none (or it is no money column).
    static QString itemColumn(Database &db, const QString &name);

    static GridColumns columns(Per per);

    explicit WageAnnualReport(Database &db) : m_db(db) {}

    // Refills tempGZNB for the item, the year and the filter's employee
    // code, name and department, all or nothing, and reads the result.
    // progress is told each step done. Says why it did not run or failed.
    bool run(Per per, int year, const QString &itemName, const WageStatsFilter &filter, RowSet &rows,
             const std::function<void(int)> &progress = {});

    // The statements of a run in order, with their values, for a known item column.
    struct Statement
    {
        QString sql;
        QVariantMap params;
    };
    static QList<Statement> statements(const SqlDialect &dialect, Per per, const QString &column, int year,
                                       const WageStatsFilter &filter);

private:
    Database &m_db;
};
