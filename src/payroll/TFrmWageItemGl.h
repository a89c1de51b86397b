#pragma once

#include "app/ui/EditDialog.h"
#include "payroll/WageItemStore.h"

class DataGrid;
class QButtonGroup;

// "自定义工资栏目": the master wage items, one category at a time. Edits in
// the grid are held until "!工资表启用此设置" writes them all.
class TFrmWageItemGl : public EditDialog
{
    Q_OBJECT
public:
    explicit TFrmWageItemGl(QWidget *parent = nullptr);

    DataGrid *grid() const { return m_grid; }

    void showCategory(int radioIndex); // drops edits not yet saved
    void saveItems();                  // "!工资表启用此设置"
    void restoreDefaults();            // "恢复默认"
    void loadCumulativeTax();          // "载入累计预扣个税方案"
    void editOrders();                 // "!设置公式计算次序"
    void printItems();                 // "打印工资项目表"
    void designItems();                // "设置工资项目表"

private:
    void commitOpenEditor();
    void showFault(const WageItemStore::Fault &fault);

    WageItemStore m_store;
    QButtonGroup *m_categories;
    DataGrid *m_grid;
    RowSet m_loaded; // the rows as the database holds them
};
