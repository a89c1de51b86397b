/*
 * Backs the batch edit of one wage column over a whole month. itemNames and codeOf turn the user's
 * pick into a master item code. apply then checks the month, the column's category and the formula
 * before anything is locked. Next it loads every row of the month in one transaction, with the
 * month header locked for writing, evaluates the formula on each row in memory and writes the rows
 * back. Refusals come back as an Outcome whose message ends with the no-change text, and every
 * early return happens before the commit.
 */
#include "payroll/WageBatchEdit.h"

#include "app/Database.h"
#include "app/TdmData.h"
#include "payroll/WageFormulas.h"
#include "payroll/WageSheet.h"
#include "payroll/WageSheetRows.h"

namespace {

// Appended to every refusal, so the user knows the month was left as it was.
const QString unchanged = QStringLiteral("工资数据未作任何修改。");

} // namespace

QStringList WageBatchEdit::itemNames()
{
    RowSet rows;
    // Categories 1 to 3 are the money columns. The SQL drops empty names, and the trimmed check
    // below also drops names made only of blanks.
    m_db.select(QStringLiteral("select F_Name from Sys_wgcols where F_tblName = 'sys' and F_Flag = 1 "
                               "and F_i in (1, 2, 3) and F_Name <> '' order by F_CaluOrder, F_ID"),
                {}, &rows);
    QStringList names;
    for (const QVariantList &row : rows.rows())
        if (!row.at(0).toString().trimmed().isEmpty())
            names.append(row.at(0).toString());
    return names;
}

QString WageBatchEdit::codeOf(const QString &name)
{
    // When several master items share a name, the first in calculation order gives the code.
    return m_db.firstValue(QStringLiteral("select F_Code from Sys_wgcols where F_tblName = 'sys' and F_Name = :name "
                                          "order by F_CaluOrder, F_ID"),
                           {{QStringLiteral("name"), name}})
        .toString();
}

WageBatchEdit::Outcome WageBatchEdit::apply(const QString &monthKey, const QString &code, const QString &value)
{
    Outcome outcome;
    const auto failed = [&outcome](Result result, const QString &why) {
        outcome.result = result;
        outcome.message = why;
        return outcome;
    };
    QString error;
    // This first check takes no lock. An empty error means the month simply has no sheet
    // (NoMonth); any error text means the read itself failed.
    if (!WageSheet::header(m_db, monthKey, &error))
        return error.isEmpty() ? failed(Result::NoMonth, WageSheet::missingText(monthKey))
                               : failed(Result::Failed, connectionFailureText());

    // categoryOf gives 0 for an unknown code and 4 for a text column. For example, "f_gzt01" gives
    // 4 and is refused, because only money columns can be batch edited.
    const int category = WageColumns::categoryOf(code.trimmed());
    if (category < 1 || category > 3)
        return failed(Result::Refused, QStringLiteral("“%1”不是可以批量修改的工资栏目。%2").arg(code, unchanged));
    // The formula is checked before the transaction opens, so a bad formula never takes the
    // month's lock.
    const WageFormulas::Checked checked = WageFormulas::forItem(code.trimmed(), value, WageFormulas::masterNames(m_db));
    if (!checked.ok())
        return failed(Result::Refused, QStringLiteral("“修 改 为”不是有效的数值或公式：%1。%2").arg(checked.error, unchanged));

    Transaction transaction(m_db);
    WageSheetRows rows;
    // The header is read again with a write lock inside the transaction, so the month cannot
    // change between loading the rows and writing them.
    if (!transaction.isActive() || !WageSheet::header(m_db, monthKey, nullptr, WageSheet::Lock::ForWriting)
        || !rows.load(m_db, monthKey))
        return failed(Result::Failed, connectionFailureText());
    // The target column is passed in lower case. fault.row lets the message name the employee
    // whose row could not be calculated.
    const WageSheetRows::Fault fault = rows.apply(checked.formula, code.trimmed().toLower());
    if (!fault.ok())
        return failed(Result::Refused, QStringLiteral("“%1”在%2处无法计算：%3。%4")
                                           .arg(value.trimmed(), rows.employee(fault.row), fault.why, unchanged));
    // write stores the number of rows whose value changed in outcome.changed. A failed write
    // returns before the commit is reached.
    if (!rows.write(m_db, &outcome.changed) || !transaction.commit())
        return failed(Result::Failed, connectionFailureText());
    outcome.result = Result::Changed;
    return outcome;
}
