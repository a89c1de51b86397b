#pragma once

#include "app/GridColumn.h"
#include "app/RowSet.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>

class TdmData;

// The rules of the wage sheet window "月工资核算管理": the month's rows and
// the department filter, the columns from the month's own item copy, the
// rows written as they are typed with the three fixed live rules, the
// calculation, deleting an employee's row or the whole month, and what the
// payslips print. Messages are shown here; the window only binds to it.
class WageSheetStore
{
public:
    explicit WageSheetStore(TdmData &dm);

    static QString caption();
    // "2004年05月份工资汇总表"
    static QString title(const QString &month);
    // "总人数：25"
    static QString headcountText(int rows);
    // The money columns of the grid: at least two decimals, at most four.
    static QString moneyFormat();

    bool monthExists(const QString &month);
    bool anyMonth();

    // The month's rows by employee code; with a department, only the rows
    // whose department begins with it, as typed. Says why it failed.
    bool loadRows(const QString &month, const QString &department, RowSet &rows);
    QStringList departments(const QString &month);

    // The grid's columns from the month's item copy: code, name and the
    // hidden department, then every enabled item in display order with its
    // title, width and alignment, "合计" under the code and sums under the
    // money columns. Only columns the wage rows have are offered.
    enum class Columns { Built, None, Failed };
    Columns sheetColumns(const QString &month, GridColumns &columns);

    // The live rules, fixed whatever the formulas say: a change of f_gz100
    // or f_gz101 sets f_gz206 to their product, of f_gz102 or f_gz103
    // f_gz207 to theirs (four decimals, halves to even), of f_gz200 the
    // gross f_gz116 to the additions less the deductions. The fields to set
    // with their new values; empty for any other field.
    using RowValue = std::function<QVariant(const QString &field)>;
    static QList<std::pair<QString, QVariant>> liveRules(const QString &field, const RowValue &value);

    // One typed field of a row: the field, its title in the grid, its value.
    struct Typed
    {
        QString field;
        QString title;
        QVariant value;
    };
    enum class Saved { Written, Refused, Gone, Failed };
    // Writes the typed fields of the row F_ID. Refused (a text too long)
    // and Failed (the database) keep the row to be written again; Gone: the
    // row was deleted meanwhile. Says why whenever it did not write.
    Saved saveRow(qint64 id, const QList<Typed> &typed);
    static QString unsavedQuestion();

    // 刷新重新计算; says why it failed. When later months of the year take
    // figures from this one, asks first and calculates them too, or nothing.
    // True when the month was calculated.
    bool calculate(const QString &month);

    // 删人员: asks, then deletes the row. True when deleted.
    bool deleteRow(qint64 id, const QString &name);
    // 删除: asks, then deletes the rows, the header and the item copy of
    // the month in one transaction. True when deleted.
    bool deleteMonth(const QString &month);

    // The payslip variables: MemCaption is the sheet's title, sGZ100 …
    // sGZ319 and sGZT00 … sGZT09 the titles of those columns in this
    // month's grid, empty when the month shows no such column.
    static QStringList reportVariables();
    static QVariant reportValue(const QString &name, const QString &title, const GridColumns &columns);
    static QString payslipTemplate() { return QStringLiteral("frMonthWageGL1"); }
    // The payslips of every row of the month, by employee code, written to a
    // PDF file through the payslip template. False with *error when the month
    // has none or the file cannot be written.
    bool writePayslips(const QString &month, const QString &path, QString *error);

private:
    TdmData &m_dm;
};
