#pragma once

#include <QList>
#include <QString>

// The reference wage items that "恢复默认" writes into the master set, and
// the reference orders of "默认设置". f_gzt00 has no reference row: it is
// left as it is.
namespace ReferenceWageItems {

struct Item
{
    QString code;
    QString name;
    int enabled; // 1 yes, 0 no, -1 kept as it is
    QString formula;
    int order; // display order
};

const QList<Item> &items();

struct Order
{
    QString code;
    int order; // both the display and the calculation order
};

const QList<Order> &orders();

} // namespace ReferenceWageItems
