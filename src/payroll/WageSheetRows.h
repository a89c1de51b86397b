#pragma once

#include "payroll/Formula.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <vector>

class Database;

// The rows of one month, read once, changed in memory and written back with
// one prepared statement: what the calculation and the batch edit share.
// Work inside the caller's transaction.
class WageSheetRows
{
public:
    // Every row of the month, by employee code. False on a failed read.
    bool load(Database &db, const QString &key);

    int count() const { return int(m_rows.size()); }
    FormulaRow &row(int r) { return m_rows[std::size_t(r)]; }
    // Whether this database's wage rows have the column (any case).
    bool hasColumn(const QString &code) const { return m_fields.contains(code.toLower()); }
    // The rows of an employee; codes compare without case, as the store's do.
    QList<int> rowsOf(const QString &employeeCode) const { return m_rowsOf.value(employeeCode.toCaseFolded()); }
    // "员工 E01（张三）"
    QString employee(int r) const;

    // A money column's new value in a row; the column is then written.
    void setNumber(int r, int slot, Decimal value);
    void setNumberEverywhere(int slot, Decimal value);

    // A formula applied to every row in turn, its value rounded to what its
    // column keeps. The first row it cannot be calculated for stops it. The
    // context answers the functions of earlier months, if the formula has any.
    struct Fault
    {
        int row = -1;
        QString why; // "第 9 个字符处：除数为零"; empty when every row took its value
        bool ok() const { return why.isEmpty(); }
    };
    Fault apply(const Formula &formula, const QString &code, FormulaContext *context = nullptr);

    // Writes the rows whose written columns changed. False on failure.
    bool write(Database &db, int *changed = nullptr);

private:
    std::vector<FormulaRow> m_rows;
    std::vector<FormulaRow> m_loaded;
    std::vector<qint64> m_ids;
    QHash<QString, QString> m_fields; // by lower-case name, as the database spells it
    QHash<QString, QList<int>> m_rowsOf;
    std::array<bool, WageColumns::numberCount> m_numbers{};
    std::array<bool, WageColumns::textCount> m_texts{};
};
