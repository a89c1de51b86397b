/*
 * Builds the step picker's SQL and chooses the id it returns. The statements carry only named
 * placeholders whose values go into params, and result maps the dialog's outcome to an F_ID.
 */
#include "masterdata/StepPicker.h"

#include "app/LikePattern.h"

namespace StepPicker {

QString openingStatement() { return QStringLiteral("select * from wg_WorkingProduct order by F_Code"); }

QString searchStatement(const QString &code, const QString &name, const QString &product, QVariantMap *params)
{
    QString sql = QStringLiteral("select * from wg_WorkingProduct where (1=1) ");
    // Cleared first, so placeholders from an earlier search never reach this statement.
    params->clear();
    // The code is tested untrimmed, so a code made only of blanks still filters; name and product
    // count only when something is left after trimming.
    if (!code.isEmpty()) {
        sql += QStringLiteral("and ") + LikePattern::match(QStringLiteral("F_gxCode"), QStringLiteral("code"));
        params->insert(QStringLiteral("code"), LikePattern::startsWith(code));
    }
    if (!name.trimmed().isEmpty()) {
        sql += QStringLiteral("and ") + LikePattern::match(QStringLiteral("F_Name"), QStringLiteral("name"));
        params->insert(QStringLiteral("name"), LikePattern::contains(name));
    }
    if (!product.trimmed().isEmpty()) {
        sql += QStringLiteral("and ") + LikePattern::match(QStringLiteral("F_GoodName"), QStringLiteral("product"));
        params->insert(QStringLiteral("product"), LikePattern::startsWith(product));
    }
    return sql + QStringLiteral("order by F_Code");
}

qint64 result(qint64 given, bool confirmed, const RowSet &rows, int currentRow)
{
    // Cancel, an empty list, or no valid current row all give back the caller's step unchanged.
    if (!confirmed || currentRow < 0 || currentRow >= rows.rowCount())
        return given;
    return rows.value(currentRow, QStringLiteral("F_ID")).toLongLong();
}

} // namespace StepPicker
