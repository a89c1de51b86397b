#pragma once

#include "app/RowSet.h"

class TdmData;

// The display and calculation orders of the enabled master items. Edits are
// held by the window and written together.
class WageOrderStore
{
public:
    explicit WageOrderStore(TdmData &dm);

    // The enabled master items in display order.
    bool load(RowSet &rows);

    // Where a refused write points the window.
    struct Fault
    {
        int row = -1;
        QString field;
    };

    // "设置生效": asks, writes every changed order in one transaction, says
    // so. True when written.
    bool save(const RowSet &loaded, const RowSet &edited, Fault *fault = nullptr);
    // "默认设置": the reference orders into the listed rows whose code
    // matches one exactly, then written with the other held edits.
    bool applyReferenceOrders(const RowSet &loaded, RowSet &edited, Fault *fault = nullptr);
    // "关闭": an edit still open on the current row is saved after a
    // question, or every held edit dropped. False when the window should stay
    // open (the write failed).
    bool close(bool editOpen, const RowSet &loaded, const RowSet &edited, Fault *fault = nullptr);

private:
    // Checks that every order is a whole number, then writes in one transaction.
    bool write(const RowSet &loaded, const RowSet &edited, bool ask, Fault *fault);

    TdmData &m_dm;
};
