#pragma once

#include "app/RowSet.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class SqlDialect;

class TdmData;

// The filter panel of the production statistics as it stands; texts are
// trimmed when the statement is built, a blank one is no condition.
struct ProductionFilter
{
    std::optional<QDate> from; // both ends inclusive
    std::optional<QDate> to;
    QString orderNo;  // 生产单号
    QString empCode;
    QString empName;
    QString dept;
    QString stepName;
    QString product;
    QString type;     // the detail list only
    QString spec;     // the detail list only
};

// A statement with its bound values.
struct StatsStatement
{
    QString sql;
    QVariantMap params;
};

// The production statistics: the detail list of piece counts and their
// totals in five summary modes, straight from the records in one statement
// each. The two lists match some texts differently, as the office knows
// them: the product from its start in the detail list and anywhere in the
// totals, the step name anywhere in the detail list and only whole in the
// totals. Quantities and amounts are summed as whole ten-thousandths.
class ProductionStats
{
public:
    enum class Mode { Detail = 0, Day = 1, Employee = 2, Product = 3, Step = 4 };

    explicit ProductionStats(TdmData &dm);

    static StatsStatement detailStatement(const ProductionFilter &filter);
    static StatsStatement totalsStatement(const SqlDialect &dialect, const ProductionFilter &filter, Mode mode);

    // Every listed record, by day and employee code.
    bool detail(const ProductionFilter &filter, RowSet &rows);
    // One row per key of the mode: the summed quantity and amount, the
    // average price (amount over quantity, a quantity of 0 counted as 1),
    // the columns the mode folds empty.
    bool totals(const ProductionFilter &filter, Mode mode, RowSet &rows);

    static QStringList modeCaptions();
    static QString modeCaption(Mode mode);
    // The grid columns a mode has no use for (they stay empty).
    static QStringList foldedColumns(Mode mode);
    // Mode 0 prints its template; the others print the grid with this title.
    static bool printsTemplate(Mode mode) { return mode == Mode::Detail; }
    static QString gridTitle(Mode mode);
    // Only the modes that show every column save the layout all share.
    static bool savesLayout(Mode mode) { return mode == Mode::Detail || mode == Mode::Day; }

    // The pick lists of the filter panel.
    QStringList departments();
    QStringList stepNames();
    QStringList productNames();
    QStringList types();
    QStringList specs();

private:
    TdmData &m_dm;
};
