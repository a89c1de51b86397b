/*
 * Turns the product window's query settings into SQL. conditions() is one filter shared by the
 * product list, one product's steps and all steps, so the three statements agree on which steps
 * pass. params() supplies the values for its placeholders, and stepStatement also needs
 * :F_goodname bound.
 */
#include "masterdata/StepQuery.h"

#include "app/LikePattern.h"

QStringList StepQuery::typeNames()
{
    // The order follows the Type values 0 to 5, so a box index converts straight to a Type.
    return {QStringLiteral("工序编号"), QStringLiteral("工序名称"), QStringLiteral("产品名称"),
            QStringLiteral("类型"),     QStringLiteral("规格"),     QStringLiteral("工价")};
}

StepQuery::Input StepQuery::inputFor(Type type)
{
    switch (type) {
    case Type::Product:
    case Type::ProductType:
    case Type::Spec: return Input::Choice;
    case Type::Price: return Input::Price;
    // StepCode, StepName and None all get a typed text.
    default: return Input::Text;
    }
}

QString StepQuery::choiceStatement(Type type)
{
    switch (type) {
    case Type::Product:
        return QStringLiteral("select distinct F_GoodName from wg_WorkingProduct where F_GoodName <> '' order by F_GoodName");
    case Type::ProductType:
        return QStringLiteral("select distinct F_type from wg_WorkingProduct where F_type <> '' order by F_type");
    case Type::Spec:
        return QStringLiteral("select distinct F_spec from wg_WorkingProduct where F_spec <> '' order by F_spec");
    default: return {};
    }
}

QString StepQuery::searchedField(Type type)
{
    switch (type) {
    case Type::StepCode: return QStringLiteral("F_gxCode");
    case Type::StepName: return QStringLiteral("F_Name");
    case Type::Product: return QStringLiteral("F_GoodName");
    case Type::ProductType: return QStringLiteral("F_type");
    case Type::Spec: return QStringLiteral("F_spec");
    default: return {};
    }
}

QString StepQuery::conditions() const
{
    QString sql;
    // Without includeDisabled, only rows whose F_UseFlag is 0 pass.
    if (!includeDisabled)
        sql += QStringLiteral("and F_UseFlag = 0 ");
    // Prices are kept to four decimals; compare them there, not as doubles.
    if (type == Type::Price)
        sql += QStringLiteral("and round(F_Price, 4) = round(:price, 4) ");
    else if (const QString column = searchedField(type); !column.isEmpty())
        sql += QStringLiteral("and ") + LikePattern::match(column, QStringLiteral("value"));
    // For None, searchedField is empty, so only the flag filter is added and nothing needs
    // binding.
    return sql;
}

QVariantMap StepQuery::params() const
{
    switch (type) {
    case Type::None: return {};
    case Type::Price: return {{QStringLiteral("price"), price}};
    case Type::StepName: return {{QStringLiteral("value"), LikePattern::contains(value)}};
    // Every other type matches from the start; for example, "A1" finds codes "A1" and "A10" but
    // not "BA1".
    default: return {{QStringLiteral("value"), LikePattern::startsWith(value)}};
    }
}

QString StepQuery::productStatement() const
{
    // The column is aliased F_goodname, the same name as the placeholder in stepStatement.
    return QStringLiteral("select distinct F_GoodName as F_goodname from wg_WorkingProduct where (F_GoodName <> '') ")
        + conditions() + QStringLiteral("order by F_GoodName");
}

QString StepQuery::stepStatement() const
{
    // "(1=1)" lets conditions() always begin with "and".
    return QStringLiteral("select * from wg_WorkingProduct where (1=1) ") + conditions()
        + QStringLiteral("and F_GoodName = :F_goodname order by F_Code");
}

QString StepQuery::allStepsStatement() const
{
    return QStringLiteral("select * from wg_WorkingProduct where (F_GoodName <> '') ") + conditions()
        + QStringLiteral("order by F_GoodName, F_Code");
}
