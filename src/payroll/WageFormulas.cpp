/*
 * Builds the name environment formulas are parsed against and applies the per-item checks. namesOf
 * pairs item names with codes and adds the year-to-date functions. forItem parses a formula and
 * then checks the result type against its column. checkMaster runs forItem over every master
 * formula and reports a verdict for each, without stopping at the first fault.
 */
#include "payroll/WageFormulas.h"

#include "app/Database.h"
#include "app/RowSet.h"
#include "payroll/YearToDate.h"

Formula::Environment WageFormulas::namesOf(const RowSet &items)
{
    Formula::Environment environment;
    // The year-to-date functions are available in every environment built here.
    environment.contextFunctions = YearToDate::functions();
    for (int r = 0; r < items.rowCount(); ++r) {
        const QString name = items.text(r, QStringLiteral("F_Name")).trimmed();
        // Blank names are left out. The code is kept as stored, without trimming.
        if (!name.isEmpty())
            environment.itemNames.append({name, items.text(r, QStringLiteral("F_Code"))});
    }
    return environment;
}

Formula::Environment WageFormulas::masterNames(Database &db)
{
    RowSet items;
    db.select(QStringLiteral("select F_Code, F_Name from Sys_wgcols where F_tblName = 'sys' order by F_Code"), {}, &items);
    return namesOf(items);
}

WageFormulas::Checked WageFormulas::forItem(const QString &code, const QString &text, const Formula::Environment &names)
{
    // A parse error takes precedence over the column checks, and its position comes from the
    // parser.
    Checked checked{Formula::parse(text, names), {}, 0};
    if (!checked.formula.isValid()) {
        checked.error = checked.formula.errorText();
        checked.position = checked.formula.errorPosition();
        return checked;
    }
    const auto column = WageColumns::find(code);
    // Unknown codes and the fixed texts (category 0) cannot carry a formula. Position 1 points at
    // the formula's start.
    if (!column || WageColumns::categoryOf(code) == 0) {
        checked.error = QStringLiteral("“%1”不是工资栏目，不能有计算工式").arg(code);
        checked.position = 1;
        return checked;
    }
    const bool textColumn = column->kind == WageColumns::Kind::Text;
    // A text column needs a text result, and a money column any result that is not text.
    if (textColumn != (checked.formula.type() == Formula::Type::Text)) {
        checked.error = textColumn ? QStringLiteral("%1 是文字栏目，公式的结果应为文字").arg(code)
                                   : QStringLiteral("%1 是金额栏目，公式的结果应为数值，不能是文字").arg(code);
        checked.position = 1;
    }
    return checked;
}

// Only parsing is checked here; the target column plays no part.
bool WageFormulas::TestWageFormula(const QString &text, const Formula::Environment &names, QString *why)
{
    const Formula formula = Formula::parse(text, names);
    if (why)
        *why = formula.errorText();
    return formula.isValid();
}

bool WageFormulas::checkMaster(Database &db, QList<Verdict> &verdicts, QString *error)
{
    RowSet items;
    if (!db.select(QStringLiteral("select F_Code, F_Name, F_Flag, F_Expression from Sys_wgcols "
                                  "where F_tblName = 'sys' order by F_CaluOrder, F_Code"),
                   {}, &items)) {
        if (error)
            *error = db.errorText();
        return false;
    }
    const Formula::Environment names = namesOf(items);
    verdicts.clear();
    for (int r = 0; r < items.rowCount(); ++r) {
        const QString formula = items.text(r, QStringLiteral("F_Expression"));
        // Blank formulas get no verdict. Disabled items with a formula do get one, with enabled
        // false.
        if (formula.trimmed().isEmpty())
            continue;
        const QString code = items.text(r, QStringLiteral("F_Code"));
        verdicts.append({code, items.text(r, QStringLiteral("F_Name")), items.value(r, QStringLiteral("F_Flag")).toBool(),
                         formula, forItem(code, formula, names).error});
    }
    return true;
}
