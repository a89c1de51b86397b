#pragma once

#include "app/Money.h"

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// 代发工资文件: the file a bank pays the wages of a month from, one row per
// employee with an amount paid out (f_gz115) above 0. Which columns it has,
// in which order and under which headings, and whether it is a workbook or
// a CSV text in GBK or UTF-8, the office sets once for its bank; the set-up
// is kept in the database (cfg_bankfile). The account is the employee
// register's, or the wage row's when the register has none.
class BankFile
{
public:
    explicit BankFile(Database &db);

    enum class Format { Xlsx, CsvGbk, CsvUtf8 };
    struct Column
    {
        // One of sources(), or any other text, which every row then carries as it stands.
        QString source;
        QString heading;
    };
    struct Layout
    {
        QList<Column> columns;
        Format format = Format::Xlsx;
    };

    // What a column can hold: 银行账号, 姓名, 实发金额 (two decimals), 员工编号, 部门, 月份 (yyyyMM).
    static QStringList sources();
    static QStringList formatNames(); // in the order of Format
    static QString suffixOf(Format format); // "xlsx", "csv"
    // Account, name and amount, as most banks ask; for an office that set nothing yet.
    static Layout defaultLayout();

    // The stored set-up, or the default when none is stored. False when it cannot be read.
    bool loadLayout(Layout &layout);
    // Replaces the stored set-up in one transaction. Refuses, with *why, a
    // set-up without columns, without the account or the amount, or with a
    // heading or text too long.
    bool saveLayout(const Layout &layout, QString *why);

    struct Payee
    {
        QString code;
        QString name;
        QString dept;
        QString account;
        Money amount; // to the fen
    };
    struct Payment
    {
        QList<Payee> payees;          // with an account, by employee code
        QList<Payee> withoutAccount;  // with an amount but no account
        Money total;                  // of the payees
        Money payoutTotal;            // f_gz115 of every row of the month, as the payout window totals it
    };
    // The month's payees. False, with *why, when the month cannot be read.
    bool read(const QString &month, Payment &payment, QString *why);

    // Writes the payees to the file in the layout, all or nothing.
    static bool write(const QString &path, const QString &month, const Layout &layout, const QList<Payee> &payees,
                      QString *why);

    // "E03 王五、E07 赵六"
    static QString listed(const QList<Payee> &payees);
    // "代发工资文件：25 人，合计 ￥12,345.60；本月实发工资合计 ￥12,345.60。"
    static QString totalsText(const Payment &payment);

    // The window's 代发工资文件: the file's name, the question when
    // employees lack an account, the file and the totals, then whether to
    // open it. True when written.
    bool writeWithPrompts(const QString &month);

private:
    Database &m_db;
};
