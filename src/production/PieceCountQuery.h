#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// The query of the piece-count list: a production period (each end only when
// its picker is ticked, both ends inclusive) and one condition chosen in the
// query bar. The re-pricing of the list works on the same records.
struct PieceCountQuery
{
    // In the order of the window's query-type box.
    enum class Type { None = -1, OrderNo = 0, EmpName, Dept, StepName, Product, ProductType, Spec };

    std::optional<QDate> from;
    std::optional<QDate> to;
    Type type = Type::None;
    QString value; // as typed or chosen; trimmed when the query runs

    static QStringList typeNames();
    // Departments, products, types and sizes (规格) are chosen from the
    // values in use; order numbers, employee and step names are typed.
    static bool offersChoices(Type type);
    // The values the choice box offers for a type; empty for typed ones.
    static QString choiceStatement(Type type);
    // Where a typed or chosen value is searched: table and field, for the
    // length of the box.
    static QString searchedTable(Type type);
    static QString searchedField(Type type);

    // Order numbers, departments, types and sizes match from their start,
    // employee, step and product names anywhere, all as typed ("%" and "_"
    // are no wildcards). Written over the columns of ShengChanREC.
    QString conditions() const;
    QVariantMap params() const;
    // The list: every column of ShengChanREC, by date and employee code.
    QString listStatement() const;
};
