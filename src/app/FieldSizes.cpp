/*
 * Reads the VARCHAR sizes out of the schema resource once and keeps them in a map keyed by
 * lower-cased table and field, so lookups ignore case. maxLength and refuseTooLong read that map,
 * length counts characters the way the database does, and the message functions build what the
 * user sees when a value does not fit.
 */
#include "app/FieldSizes.h"

#include "app/Prompter.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace {

// Lower-cased, so "Employee", "F_Name" and "employee", "f_name" both give "employee.f_name".
QString key(const QString &table, const QString &field) { return table.toLower() + QLatin1Char('.') + field.toLower(); }

// table.field -> size, read once from the schema the database is built from,
// so a size is written in one place only.
const QHash<QString, int> &sizes()
{
    // Built on first use only. If the resource cannot be opened, the map stays empty for the rest
    // of the run and every field reads as unlimited.
    static const QHash<QString, int> table = [] {
        QHash<QString, int> result;
        QFile file(QStringLiteral(":/db/schema.sql"));
        if (!file.open(QIODevice::ReadOnly))
            return result;
        static const QRegularExpression createTable(QStringLiteral("^CREATE\\s+TABLE\\s+(\\w+)"),
                                                    QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression column(QStringLiteral("^\\s*(\\w+)\\s+VARCHAR\\s*\\(\\s*(\\d+)\\s*\\)"),
                                               QRegularExpression::CaseInsensitiveOption);
        QString current;
        // A CREATE TABLE line names the current table and a line starting with ")" closes it. A
        // VARCHAR(n) column line in between records n; column lines outside a table are ignored.
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (const QRegularExpressionMatch m = createTable.match(line); m.hasMatch())
                current = m.captured(1);
            else if (line.trimmed().startsWith(QLatin1Char(')')))
                current.clear();
            else if (const QRegularExpressionMatch c = column.match(line); c.hasMatch() && !current.isEmpty())
                result.insert(key(current, c.captured(1)), c.captured(2).toInt());
        }
        return result;
    }();
    return table;
}

} // namespace

namespace FieldSizes {

int maxLength(const QString &table, const QString &field) { return sizes().value(key(table, field), 0); }

int length(const QString &text)
{
    int count = 0;
    // A surrogate pair advances i twice but count once: a letter followed by one character outside
    // the basic plane is 3 UTF-16 units and counts 2.
    for (qsizetype i = 0; i < text.size(); ++i, ++count)
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    return count;
}

QString limitText(const QString &label, int maxLength)
{
    return QStringLiteral("“%1”最多只能填写%2个字").arg(label, QString::number(maxLength));
}

QString tooLongText(const QString &label, int maxLength)
{
    return limitText(label, maxLength) + QStringLiteral("，请删减后再保存！");
}

int refuseTooLong(const QString &table, const QList<Text> &texts)
{
    for (int i = 0; i < texts.size(); ++i) {
        const Text &t = texts.at(i);
        const int size = maxLength(table, t.field);
        // A size of 0 means no known limit, so such a field is never refused. Checking stops at
        // the first text that is too long.
        if (size > 0 && length(t.value) > size) {
            ShowMsg(tooLongText(t.label, size), MsgInformation);
            return i;
        }
    }
    return -1;
}

} // namespace FieldSizes
