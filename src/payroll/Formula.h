#pragma once

#include "payroll/Decimal.h"
#include "payroll/WageColumns.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class FormulaContext;

// A wage formula, parsed once and evaluated per wage row. The language:
// numbers (".03" too), the wage columns by code in any case (money columns
// as numbers, F_Code, F_Name, F_Dept, F_Bank and f_gzt00 … f_gzt09 as texts),
// texts in single quotes ('' for a quote inside), + - * / and unary minus,
// parentheses, = <> < > <= >=, and, or, not, and the functions
// iif(condition, a, b), abs, int (down), fix (towards zero), round(x[, n])
// (halves to even) and sgn. Keywords and function names in any case.
// Anything else is refused with the place of the fault and what belongs
// there. Arithmetic is exact (Decimal); texts compare without case, as the
// store compares them. The text is kept as it was typed.
class Formula
{
public:
    enum class Type { Number, Text, Condition };

    // An item's name, to tell the operator which code to write instead.
    struct ItemName
    {
        QString name;
        QString code;
    };
    // A function that the calculation answers rather than the row (a figure
    // of earlier months, say): its name, the id the context is asked with,
    // and whether it takes one money column as its argument.
    struct ContextFunction
    {
        QString name;
        int id = 0;
        bool takesColumn = false;
    };
    struct Environment
    {
        QList<ItemName> itemNames;
        QList<ContextFunction> contextFunctions;
    };

    struct Value
    {
        Type type = Type::Number;
        Decimal number;
        QString text;
        // Why the row could not be calculated ("第 5 个字符处：除数为零"); empty when it could.
        QString error;
        bool ok() const { return error.isEmpty(); }
    };

    Formula();
    ~Formula();
    Formula(const Formula &);
    Formula &operator=(const Formula &);
    Formula(Formula &&) noexcept;
    Formula &operator=(Formula &&) noexcept;

    // A blank text is refused too: a formula has something to compute.
    static Formula parse(const QString &text, const Environment &environment = {});

    const QString &text() const { return m_text; }
    bool isValid() const { return m_error.isEmpty(); }
    // "第 12 个字符处：不认识的栏目 gz20"; empty for a valid formula.
    const QString &errorText() const { return m_error; }
    // Where the fault is, counted from 1; 0 for a valid formula.
    int errorPosition() const { return m_errorPosition; }
    // Number or Text for a valid formula.
    Type type() const;
    // The columns it reads ("f_gz117", "F_Name"), each once; none for an invalid formula.
    QStringList columns() const;
    // The context functions it calls, each (id, money column slot or -1) once.
    QList<std::pair<int, int>> contextCalls() const;

    // The value over one row; the context answers the context functions.
    Value evaluate(const FormulaRow &row, FormulaContext *context = nullptr) const;

    struct Program; // the parsed form

private:
    QString m_text;
    QString m_error;
    int m_errorPosition = 0;
    std::shared_ptr<const Program> m_program;
};

// What a calculation answers for the context functions of its formulas.
class FormulaContext
{
public:
    virtual ~FormulaContext() = default;
    // The value of function `id` for the row; `column` is the money column's
    // slot for a function that takes one, else -1. Nothing, with *why set,
    // when there is no answer.
    virtual std::optional<Decimal> answer(int id, int column, const FormulaRow &row, QString *why) = 0;
};
