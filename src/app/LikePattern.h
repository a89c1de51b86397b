#pragma once

#include <QString>

// The patterns of every `like` search. What the user typed matches as typed:
// "%", "_" and the escape character itself are escaped, so a search for
// "0_" finds the code 0_ and not 01. A condition is written with match():
//
//     sql += "and " + LikePattern::match("F_Code", "code");
//     params["code"] = LikePattern::startsWith(typed);
namespace LikePattern {

// The escape character the patterns use (a backslash).
inline constexpr char16_t escapeCharacter = u'\\';

// "<column> like :<parameter> escape '\' ": the condition that goes with the patterns below.
QString match(const QString &column, const QString &parameter);

// The text with its wildcards and escape characters made literal.
QString literal(const QString &typed);
// Values beginning with the typed text.
QString startsWith(const QString &typed);
// Values holding the typed text anywhere.
QString contains(const QString &typed);

} // namespace LikePattern
