#pragma once

#include <QList>
#include <QString>

// The cumulative withholding of the income tax on wages, as a set of wage
// items that "载入累计预扣个税方案" writes into the master set: each month
// the tax on the year's cumulative taxable income by the yearly brackets,
// less what this year's earlier months already withheld, never below 0.
// The reference set of "恢复默认" is left as it is.
namespace CumulativeTax {

struct Item
{
    QString code;
    QString name;
    QString formula; // empty: typed in the sheet
    int order;       // both the display and the calculation order
};

// The items, in calculation order.
const QList<Item> &items();

// What the set computes, on which columns, and what it leaves to the office.
QString helpText();

} // namespace CumulativeTax
