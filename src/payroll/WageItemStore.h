#pragma once

#include "app/GridModel.h"
#include "app/RowSet.h"

#include <QStringList>

class TdmData;

// The catalogue of wage items: the master set, one category at a time.
// Edits are held by the window and written together, after every edited
// formula has passed its check; "恢复默认" writes the reference items.
class WageItemStore
{
public:
    explicit WageItemStore(TdmData &dm);

    // The categories in the order the radio group lists them.
    static QStringList categoryCaptions();
    // The item category (F_i) shown for a radio index: 2, 3, 1, 4.
    static int categoryOf(int radioIndex);

    // The master items of the category shown for the radio index.
    bool loadCategory(int radioIndex, RowSet &rows);

    // Where a refused save points the window: the row and field at fault
    // and, for a formula, the place in it (from 1).
    struct Fault
    {
        int row = -1;
        QString field;
        int position = 0;
    };
    enum class SaveResult { Saved, Cancelled, Refused, Failed };
    // "!工资表启用此设置": the rows as loaded and as edited (same rows, same
    // order). Checks the edited rows first (a formula that does not parse
    // or does not suit its column, a name too long), asks, then writes every
    // changed row in one transaction and says so.
    SaveResult save(const RowSet &loaded, const RowSet &edited, Fault *fault = nullptr);

    // "恢复默认": asks, then writes the reference items into the master rows
    // whose code matches one exactly, in one transaction. True when written.
    bool restoreDefaults();

    // "载入累计预扣个税方案": shows what the set does and asks, then writes
    // the names, formulas and orders of the cumulative withholding items,
    // enabled, in one transaction. True when written.
    bool loadCumulativeTax();
    // "方案说明": the set's help text.
    void showCumulativeTaxHelp();

    // The enabled master items in display order, for the item table printout.
    bool printRows(RowSet &rows);

    // Enabled items in red on button-face grey; the piece-rate and time-rate
    // wages, which the program fills, in a quieter blue.
    static GridModel::RowStyle rowStyle();

    static QString savedText();

private:
    TdmData &m_dm;
};
