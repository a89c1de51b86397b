#pragma once

#include "app/ui/EditDialog.h"
#include "payroll/WageOrderStore.h"

class DataGrid;

// "显示计算顺序调整": the calculation and display orders of the enabled
// master items. Edits are held until "设置生效" or "默认设置" writes them.
// A dialog of fixed size, closed with its own button.
class TFrmEditWageOrder : public EditDialog
{
    Q_OBJECT
public:
    explicit TFrmEditWageOrder(QWidget *parent = nullptr);

    DataGrid *grid() const { return m_grid; }

    void saveOrders();      // "设置生效"
    void referenceOrders(); // "默认设置"
    void closeWindow();     // "关闭", Esc

    void reject() override { closeWindow(); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void reload();
    void commitOpenEditor();
    void showFault(const WageOrderStore::Fault &fault);

    WageOrderStore m_store;
    DataGrid *m_grid;
    RowSet m_loaded;
    // The row changed since the cursor came to it: an edit not yet posted.
    int m_editedRow = -1;
};
