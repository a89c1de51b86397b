#pragma once

#include <QString>
#include <QStringList>

class Database;

// 批量修改数据: one wage column of every row of a month set to a value or
// to a formula over the row ("f_gz200 + 75", "f_gz200 * 1.03"), in one
// transaction. What is not a valid formula is refused with the formula
// language's own message and nothing changes; so does a row the formula
// cannot be calculated for. The department shown in the sheet does not
// limit it: it changes every row of the month.
class WageBatchEdit
{
public:
    explicit WageBatchEdit(Database &db) : m_db(db) {}

    // The names offered: enabled master items that are numbers (categories
    // 1, 2 and 3) and have a name, in calculation order.
    QStringList itemNames();
    // The code of the first master item with this name; empty for none.
    QString codeOf(const QString &name);

    enum class Result { Changed, NoMonth, Refused, Failed };
    struct Outcome
    {
        Result result = Result::Failed;
        QString message; // what was refused or failed; empty otherwise
        int changed = 0; // rows whose value changed
    };
    // Sets the column `code` of every row of the month to `value`. Says
    // nothing; the dialog shows the message.
    Outcome apply(const QString &monthKey, const QString &code, const QString &value);

private:
    Database &m_db;
};
