/*
 * Describes the piece-count list query and turns it into SQL over ShengChanREC. Each query type
 * maps to one searched table and field and to a matching rule, either from the start or anywhere.
 * conditions and params are built from the same members, so every placeholder in the text has a
 * value. PieceCountStore uses listStatement for the list and reuses conditions and params when it
 * re-prices.
 */
#include "production/PieceCountQuery.h"

#include "app/LikePattern.h"

namespace {

enum class Match { Start, Anywhere };

// The table is where the value's box length comes from; the field is used in the condition as
// ShengChanREC names it.
struct Search
{
    const char *table;
    const char *field; // in the table, and as ShengChanREC names it
    Match match;
};

// None gives no search, which leaves out the value condition and its parameter alike.
std::optional<Search> searchOf(PieceCountQuery::Type type)
{
    using Type = PieceCountQuery::Type;
    switch (type) {
    case Type::OrderNo: return Search{"wg_ShengChanRec", "F_ShengChanCode", Match::Start};
    case Type::EmpName: return Search{"wg_ShengChanRec", "F_EmpName", Match::Anywhere};
    case Type::Dept: return Search{"wg_ShengChanRec", "F_Dept", Match::Start};
    case Type::StepName: return Search{"wg_WorkingProduct", "F_Name", Match::Anywhere};
    case Type::Product: return Search{"wg_WorkingProduct", "F_GoodName", Match::Anywhere};
    case Type::ProductType: return Search{"wg_WorkingProduct", "F_type", Match::Start};
    case Type::Spec: return Search{"wg_WorkingProduct", "F_spec", Match::Start};
    case Type::None: break;
    }
    return std::nullopt;
}

} // namespace

QStringList PieceCountQuery::typeNames()
{
    return {QStringLiteral("生产单号"), QStringLiteral("员工姓名"), QStringLiteral("班    组"), QStringLiteral("工序名称"),
            QStringLiteral("产品名称"), QStringLiteral("类    型"), QStringLiteral("规    格")};
}

// A type offers choices exactly when it has a choice statement: department, product, type and
// size.
bool PieceCountQuery::offersChoices(Type type) { return !choiceStatement(type).isEmpty(); }

QString PieceCountQuery::choiceStatement(Type type)
{
    switch (type) {
    case Type::Dept:
        return QStringLiteral("select distinct F_Dept from t_employee where F_Dept <> '' order by F_Dept");
    case Type::Product:
        return QStringLiteral("select distinct F_GoodName from wg_WorkingProduct order by F_GoodName");
    case Type::ProductType:
        return QStringLiteral("select distinct F_type from wg_WorkingProduct order by F_type");
    case Type::Spec:
        return QStringLiteral("select distinct F_spec from wg_WorkingProduct order by F_spec");
    default: return {};
    }
}

// Both lookups give an empty string for None.
QString PieceCountQuery::searchedTable(Type type)
{
    const auto search = searchOf(type);
    return search ? QString::fromLatin1(search->table) : QString();
}

QString PieceCountQuery::searchedField(Type type)
{
    const auto search = searchOf(type);
    return search ? QString::fromLatin1(search->field) : QString();
}

// conditions and params have to test the same members (from, to, searchOf(type)); if one side adds
// a placeholder the other lacks, the query's binding fails.
QString PieceCountQuery::conditions() const
{
    QString sql;
    if (from)
        sql += QStringLiteral("and F_DateTime >= :fromDate ");
    // Before the day after: the last day counts whole, even for a date
    // written with a time of day.
    if (to)
        sql += QStringLiteral("and F_DateTime < :dayAfterTo ");
    // Once a type is chosen the condition is added even for a blank value, and it is bound to a
    // pattern built from the empty text.
    if (searchOf(type))
        sql += QStringLiteral("and ") + LikePattern::match(searchedField(type), QStringLiteral("value"));
    return sql;
}

QVariantMap PieceCountQuery::params() const
{
    QVariantMap params;
    if (from)
        params.insert(QStringLiteral("fromDate"), *from);
    // A `to` of day D binds D + 1, so a record stamped late on D still passes "<".
    if (to)
        params.insert(QStringLiteral("dayAfterTo"), to->addDays(1));
    if (const auto search = searchOf(type)) {
        const QString typed = value.trimmed();
        params.insert(QStringLiteral("value"), search->match == Match::Start ? LikePattern::startsWith(typed)
                                                                             : LikePattern::contains(typed));
    }
    return params;
}

QString PieceCountQuery::listStatement() const
{
    // "(1=1)" lets every condition begin with "and", whichever of them are present.
    return QStringLiteral("select * from ShengChanREC where (1=1) ") + conditions()
        + QStringLiteral("order by F_DateTime, F_EmpCode");
}
