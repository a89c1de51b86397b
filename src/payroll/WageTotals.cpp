/*
 * Builds and runs the wage totals queries over wg_salaryREC. statement combines the grouping's key
 * columns, one exact sum per requested money column that the table has, and the filter's
 * conditions. query runs that statement and shows a message on failure. gridColumns builds grid
 * columns from the enabled master items in Sys_wgcols, and withMoneyFormat gives the money columns
 * a currency format and a footer sum. saveIntoMasterItems writes a grid's column settings back in
 * one transaction, and WorkTableRefill wraps BEGIN, COMMIT and ROLLBACK.
 */
#include "payroll/WageTotals.h"

#include "app/Database.h"
#include "app/SqlDialect.h"
#include "app/Prompter.h"
#include "app/TdmData.h"
#include "payroll/WageColumns.h"
#include "payroll/WageSheet.h"
#include "payroll/WageStatsFilter.h"

namespace {

// Money is told apart by name, ignoring case: F_gz116 contains "gz" and counts as money; F_gzt00
// contains "gzt" and does not; F_Code has neither.
bool isMoneyField(const QString &field)
{
    const QString f = field.toLower();
    return f.contains(QLatin1String("gz")) && !f.contains(QLatin1String("gzt"));
}

struct Shape
{
    const char *keys;    // selected and grouped
    const char *order;
};

// The keys are both selected and grouped by, so each result row holds one key combination with its
// sums.
Shape shapeOf(WageTotals::Grouping grouping)
{
    switch (grouping) {
    case WageTotals::Grouping::Employee: return {"F_Code, F_Name", "F_Code"};
    case WageTotals::Grouping::Department: return {"F_Dept", "F_Dept"};
    case WageTotals::Grouping::EmployeeLedger: return {"F_Month, F_Code, F_Name", "F_Month, F_Code"};
    case WageTotals::Grouping::DepartmentLedger: return {"F_Month, F_Dept", "F_Month, F_Dept"};
    }
    return {"", ""};
}

} // namespace

namespace WageTotals {

QString ledgerWithoutEmployeeText() { return QStringLiteral("请选择需要统计台帐的员工姓名！"); }

QString moneyFormat() { return QStringLiteral("￥,0.00;-￥,0.00"); }

// Turns an amount into whole ten-thousandths, e.g. 12.34567 × 10000 = 123456.7, which rounds to
// 123457.
QString unitsOf(const QString &column) { return QStringLiteral("cast(round(%1 * 10000) as bigint)").arg(column); }

QString exactSum(const SqlDialect &dialect, const QString &column)
{
    // Dividing by 10000.0 rather than 10000 keeps the division in decimals, e.g. 133457 units
    // gives 13.3457.
    return dialect.unitsSum(column) + QStringLiteral(" / 10000.0");
}

QStringList moneyColumns(Database &db)
{
    // rowFields is looked up by item code; its value is the column name as the database spells it,
    // and it is empty when the table lacks the column.
    const QHash<QString, QString> fields = WageSheet::rowFields(db);
    QStringList columns;
    for (int slot = 0; slot < WageColumns::numberCount; ++slot)
        if (const QString spelt = fields.value(WageColumns::numberCode(slot)); !spelt.isEmpty())
            columns.append(spelt);
    return columns;
}

QStringList moneyFields(const GridColumns &columns)
{
    QStringList fields;
    for (const GridColumn &c : columns)
        if (isMoneyField(c.field))
            fields.append(c.field);
    return fields;
}

QString statement(Database &db, Grouping grouping, const WageStatsFilter &filter, const QStringList &sums,
                  QVariantMap &params)
{
    const Shape shape = shapeOf(grouping);
    QString sql = QStringLiteral("select ") + QString::fromLatin1(shape.keys);
    // Only the department totals count their rows, as F_num.
    if (grouping == Grouping::Department)
        sql += QStringLiteral(", count(*) as F_num");
    // Summing is most of the work, so only what is shown is summed; column
    // names come from the database's own list.
    const QStringList known = moneyColumns(db);
    // Looping over the database's list keeps every summed name one the table has, and in the
    // table's order. Requested names match ignoring case, and names the table lacks are dropped.
    for (const QString &column : known)
        if (sums.contains(column, Qt::CaseInsensitive))
            sql += QStringLiteral(", ") + exactSum(db.dialect(), column) + QStringLiteral(" as ") + column;
    // "(1=1) " ends in a space, so every condition from the filter can start with "and ".
    sql += QStringLiteral(" from wg_salaryREC where (1=1) ") + filter.conditions(params);
    sql += QStringLiteral("group by ") + QString::fromLatin1(shape.keys) + QStringLiteral(" order by ")
        + QString::fromLatin1(shape.order);
    return sql;
}

void reportQueryFailure(Database &db)
{
    qWarning("query failed: %s", qPrintable(db.errorText()));
    ShowMsg(failureTextOr(QStringLiteral("打开操作失败，请检查数据连接... ")), MsgError);
}

// BEGIN is sent on construction, and m_active is true only if it succeeded.
WorkTableRefill::WorkTableRefill(Database &db) : m_db(db), m_active(db.exec(QStringLiteral("BEGIN"))) {}

WorkTableRefill::~WorkTableRefill()
{
    // The work is rolled back unless a later COMMIT succeeded.
    if (m_active)
        m_db.exec(QStringLiteral("ROLLBACK"));
}

bool WorkTableRefill::commit()
{
    if (m_active && m_db.exec(QStringLiteral("COMMIT")))
        m_active = false;
    return !m_active;
}

bool query(Database &db, Grouping grouping, const WageStatsFilter &filter, const QStringList &sums, RowSet &rows)
{
    QVariantMap params;
    const QString sql = statement(db, grouping, filter, sums, params);
    if (db.select(sql, params, &rows))
        return true;
    reportQueryFailure(db);
    return false;
}

bool gridColumns(Database &db, const GridColumns &keys, bool withTexts, GridColumns &columns)
{
    RowSet items;
    // Rows with F_tblName 'sys' and F_Flag 1 are the enabled master items; F_ID breaks ties in
    // F_Order.
    if (!db.select(QStringLiteral("select F_Code, F_Name, F_Width, F_ReadOnly, F_Alignment from Sys_wgcols "
                                  "where F_tblName = 'sys' and F_Flag = 1 order by F_Order, F_ID"),
                   {}, &items))
        return false;
    const QHash<QString, QString> fields = WageSheet::rowFields(db);
    // An item is offered when its category is not 0, when it is not category 4 unless withTexts is
    // set, and when the wage rows have its column.
    const auto offered = [&](const QString &code) {
        const int category = WageColumns::categoryOf(code);
        return category != 0 && (withTexts || category != 4) && fields.contains(code.toLower());
    };
    columns = keys;
    bool anyItem = false;
    for (int r = 0; r < items.rowCount(); ++r) {
        const QString code = items.text(r, QStringLiteral("F_Code")).trimmed().toLower();
        if (!offered(code))
            continue;
        anyItem = true;
        GridColumn column = GridColumn::text(code, items.text(r, QStringLiteral("F_Name")),
                                             items.value(r, QStringLiteral("F_Width")).toInt());
        column.readOnly = items.value(r, QStringLiteral("F_ReadOnly")).toBool();
        const int alignment = items.value(r, QStringLiteral("F_Alignment")).toInt();
        // An alignment outside Left..Right keeps the one GridColumn::text gave.
        if (alignment >= GridColumn::Left && alignment <= GridColumn::Right)
            column.alignment = alignment;
        columns.append(column);
    }
    // When no master item is offered, every offered item code is used instead, titled with its own
    // column name.
    if (!anyItem)
        for (const QString &code : WageColumns::itemCodes())
            if (offered(code))
                columns.append(GridColumn::text(fields.value(code), fields.value(code)));
    // The "合计" label goes under the first key column when there are keys, otherwise under the
    // first item.
    if (!columns.isEmpty())
        columns.first().withFooterText(QStringLiteral("合计"));
    // The format is applied last, so the fallback columns also get the currency format and sums.
    columns = withMoneyFormat(columns);
    return true;
}

GridColumns withMoneyFormat(GridColumns columns)
{
    for (GridColumn &c : columns)
        if (isMoneyField(c.field)) {
            c.displayFormat = moneyFormat();
            c.withSum();
        }
    return columns;
}

bool saveIntoMasterItems(Database &db, const GridColumns &columns)
{
    QList<QVariantMap> values;
    // Each column's index becomes its F_Order, so the grid's current order is stored. Rows are
    // matched on F_Code against the column's field.
    for (int i = 0; i < columns.size(); ++i) {
        const GridColumn &c = columns.at(i);
        values.append({{QStringLiteral("title"), c.title},
                       {QStringLiteral("width"), c.width},
                       {QStringLiteral("readOnly"), c.readOnly ? 1 : 0},
                       {QStringLiteral("visible"), c.visible ? 1 : 0},
                       {QStringLiteral("position"), i},
                       {QStringLiteral("alignment"), c.alignment},
                       {QStringLiteral("code"), c.field}});
    }
    Transaction transaction(db);
    // Short-circuiting runs the updates only inside an active transaction and commits only after
    // all of them ran; if any step fails, a message is shown.
    const bool saved = transaction.isActive()
        && db.execEach(QStringLiteral("update Sys_wgcols set F_Name = :title, F_Width = :width, F_ReadOnly = :readOnly, "
                                      "F_Visible = :visible, F_Order = :position, F_Alignment = :alignment "
                                      "where F_tblName = 'sys' and F_Code = :code"),
                       values)
        && transaction.commit();
    if (!saved)
        ShowMsg(saveFailureText(), MsgError);
    return saved;
}

} // namespace WageTotals
