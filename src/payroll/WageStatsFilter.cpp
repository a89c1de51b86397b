/*
 * Turns the filter boxes into SQL conditions and bound values. Each box in use appends one "and …"
 * fragment and stores its value in params under the name its placeholder uses.
 */
#include "payroll/WageStatsFilter.h"

#include "app/LikePattern.h"

// A date anywhere in the month gives that month's key, e.g. any day of May 2004 gives "200405", so
// a from-date keeps its whole month.
QString WageStatsFilter::monthKey(const QDate &day) { return day.toString(QStringLiteral("yyyyMM")); }

QString WageStatsFilter::conditions(QVariantMap &params) const
{
    QString sql;
    // Fragments begin "and " with no space before it, so the caller's text must end in a space;
    // the literal conditions end in one for the next fragment.
    const auto add = [&](const QString &condition, const QString &param, const QVariant &value) {
        sql += QStringLiteral("and ") + condition;
        params.insert(param, value);
    };
    // Month keys are fixed-width text, so they compare as text like the keys stored.
    if (fromMonth)
        add(QStringLiteral("F_Month >= :FromMonth "), QStringLiteral("FromMonth"), monthKey(*fromMonth));
    if (toMonth)
        add(QStringLiteral("F_Month <= :ToMonth "), QStringLiteral("ToMonth"), monthKey(*toMonth));
    const auto like = [&](const QString &typed, const char *column, const char *param, bool anywhere) {
        const QString text = typed.trimmed();
        if (text.isEmpty())
            return;
        // The same name serves as the placeholder in the condition and as the params key, so the
        // two always match.
        const QString p = QString::fromLatin1(param);
        add(LikePattern::match(QString::fromLatin1(column), p),
            p, anywhere ? LikePattern::contains(text) : LikePattern::startsWith(text));
    };
    // Equality needs both exactCode and a code that is not blank. e.g. " 0012 " matches exactly
    // "0012"; otherwise it becomes a starts-with pattern, and a blank code adds nothing.
    if (exactCode && !code.trimmed().isEmpty())
        add(QStringLiteral("F_Code = :Code "), QStringLiteral("Code"), code.trimmed());
    else
        like(code, "F_Code", "Code", false);
    like(name, "F_Name", "Name", true);
    like(dept, "F_Dept", "Dept", true);
    like(reason, "F_gzt00", "Reason", true);
    like(signature, "F_gzt09", "Signature", true);
    return sql;
}
