#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class Database;

// A month's wage sheet as stored: its header in wg_Month, its rows in
// wg_salaryREC, its item copy in Sys_wgcols under the month key.
class WageSheet
{
public:
    // "工资项目“基本工资”（f_gz200）", or "工资项目 f_gz107" for an item without a name.
    static QString itemLabel(const QString &name, const QString &code);
    // "没有2004年05月工资表。"
    static QString missingText(const QString &key);

    struct Header
    {
        qint64 id = 0;
        QString key;
        QDate from; // the piece-rate period, both days included
        QDate to;
    };
    // The month's header. Nothing when the month has none, or when it could
    // not be read (then *error says why). Read for writing inside a
    // transaction, the header row stays locked until it ends: whoever
    // writes the month's rows (a calculation, a batch edit, re-creating the
    // month) takes it first, so two workstations doing so take turns and
    // the second works on what the first committed.
    enum class Lock { None, ForWriting };
    static std::optional<Header> header(Database &db, const QString &key, QString *error = nullptr, Lock lock = Lock::None);

    // The fields wg_salaryREC has in this database, by lower-case name, as
    // the database spells them. Column names put into statements come only
    // from here: an older file may lack a wage column.
    static QHash<QString, QString> rowFields(Database &db);

    // The month's rows as CSV: a header line of field names (F_Code, F_Name,
    // F_Dept, F_Bank, the sixty money columns, the ten text columns), then
    // one line per row by employee code, money with four decimals. False
    // with *error when the month does not exist or cannot be read.
    static bool csv(Database &db, const QString &key, QString &out, QString *error);
    // The fixed header line's fields.
    static QStringList csvFields();
};
