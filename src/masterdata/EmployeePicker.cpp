/*
 * Builds the SQL and named parameters for the employee picker and decides the code it returns.
 * searchStatement clears params, then adds one LIKE condition per filled criterion, each bound by
 * name. The code counts when it is not empty, even if blank, while name and department count only
 * when not blank. result falls back to the given code on a cancel, an empty list or a row out of
 * range.
 */
#include "masterdata/EmployeePicker.h"

#include "app/LikePattern.h"

namespace EmployeePicker {

QString openingStatement() { return QStringLiteral("select * from t_employee where F_Flag = 0 order by F_Code"); }

QString searchStatement(const QString &code, const QString &name, const QString &dept, QVariantMap *params)
{
    // "(1=1)" lets every condition below start with "and", whichever of them are present.
    QString sql = QStringLiteral("select * from t_employee where (1=1) ");
    params->clear();
    // The code is tested untrimmed, so a code made only of spaces still filters.
    if (!code.isEmpty()) {
        sql += QStringLiteral("and ") + LikePattern::match(QStringLiteral("F_Code"), QStringLiteral("code"));
        params->insert(QStringLiteral("code"), LikePattern::startsWith(code));
    }
    if (!name.trimmed().isEmpty()) {
        sql += QStringLiteral("and ") + LikePattern::match(QStringLiteral("F_Name"), QStringLiteral("name"));
        params->insert(QStringLiteral("name"), LikePattern::contains(name));
    }
    if (!dept.trimmed().isEmpty()) {
        sql += QStringLiteral("and ") + LikePattern::match(QStringLiteral("F_Dept"), QStringLiteral("dept"));
        params->insert(QStringLiteral("dept"), LikePattern::startsWith(dept));
    }
    // Example: only a name filled gives "... where (1=1) and <name match> order by F_Code" with
    // just the "name" parameter.
    return sql + QStringLiteral("order by F_Code");
}

QString result(const QString &given, bool confirmed, const RowSet &rows, int currentRow)
{
    if (!confirmed || rows.isEmpty() || currentRow < 0 || currentRow >= rows.rowCount())
        return given;
    return rows.text(currentRow, QStringLiteral("F_Code"));
}

} // namespace EmployeePicker
