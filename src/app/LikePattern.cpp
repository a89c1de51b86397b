/*
 * Builds LIKE conditions and patterns that match typed text literally, with each wildcard and the
 * escape character prefixed by a backslash.
 */
#include "app/LikePattern.h"

namespace LikePattern {

QString match(const QString &column, const QString &parameter)
{
    return column + QStringLiteral(" like :") + parameter + QStringLiteral(" escape '\\' ");
}

QString literal(const QString &typed)
{
    QString pattern;
    pattern.reserve(typed.size() * 2);
    for (const QChar c : typed) {
        // Typed "5%_" becomes "5\%\_", and startsWith then adds a trailing "%".
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == escapeCharacter)
            pattern += QChar(escapeCharacter);
        pattern += c;
    }
    return pattern;
}

QString startsWith(const QString &typed) { return literal(typed) + QLatin1Char('%'); }

QString contains(const QString &typed) { return QLatin1Char('%') + literal(typed) + QLatin1Char('%'); }

} // namespace LikePattern
