#pragma once

#include <QString>
#include <QStringList>

// What sets the daily additions apart from the daily deductions. Both live
// in wg_EnterOut and are kept by one pair of windows; everything that
// differs between the two is read from here.
struct DailyItemKind
{
    enum Id { Additions, Deductions };

    Id id;
    int operFlag;             // F_OperFlag of the kind's rows: 1 or -1
    int itemGroup;            // F_i of the kind's master wage items: 2 or 3
    QStringList excludedItems; // master items the kind does not offer (by F_Code)

    QString listClass;        // the list window's class name
    QString dialogClass;      // the entry dialog's class name
    QString listCaption;
    QString addCaption;
    QString changeCaption;
    QString memoLabel;
    QString itemTitle;        // the item column's title, and what an item of the kind is called
    QString dateTitle;
    QString printVoucherText;
    QString printListText;
    QString designVoucherText;
    QString designListText;
    QString voucherTemplate;
    QString listTemplate;
    QString exportTitle;
    QString layoutKey;

    static const DailyItemKind &additions();
    static const DailyItemKind &deductions();
};
