#pragma once

#include "payroll/Formula.h"

#include <QList>
#include <QString>

class Database;
class RowSet;

// The checks a wage formula passes before anything uses it: it parses, names
// only columns the wage rows have, and gives what its item's column holds
// (a number for a money column, a text for a text column). An item's name
// written where its code belongs is answered with the code.
class WageFormulas
{
public:
    // The names of the items in the rows (fields F_Code and F_Name).
    static Formula::Environment namesOf(const RowSet &items);
    // The names of the master items.
    static Formula::Environment masterNames(Database &db);

    // The formula of the item with this code: parsed, and checked against
    // the item's column. The fault, if any, is in errorText() of the answer.
    struct Checked
    {
        Formula formula;
        QString error;    // empty when the formula may be used
        int position = 0; // of the fault, counted from 1
        bool ok() const { return error.isEmpty(); }
    };
    static Checked forItem(const QString &code, const QString &text, const Formula::Environment &names);

    // The formula test of a wage sheet: not blank, parses, names only
    // columns that exist. Every month's rows have the same columns, so the
    // month does not change the answer. Says nothing; *why tells.
    static bool TestWageFormula(const QString &text, const Formula::Environment &names, QString *why = nullptr);

    // Every master item that has a formula, in calculation order, with its
    // verdict. False when the items cannot be read (*error says why).
    struct Verdict
    {
        QString code;
        QString name;
        bool enabled = false;
        QString formula;
        QString error; // empty for a formula that passes
    };
    static bool checkMaster(Database &db, QList<Verdict> &verdicts, QString *error = nullptr);
};
