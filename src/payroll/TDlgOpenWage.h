#pragma once

#include "app/ui/EditDialog.h"

class DataGrid;

// Lists the wage sheets for the operator to open one.
class TDlgOpenWage : public EditDialog
{
    Q_OBJECT
public:
    explicit TDlgOpenWage(QWidget *parent = nullptr);

    DataGrid *grid() const { return m_grid; }
    void loadSheets();
    // The month key of the current row when the dialog was confirmed.
    QString chosenMonth() const;

private:
    DataGrid *m_grid;
};

// Lets the operator choose a wage sheet; its month key (yyyyMM), or empty
// when the pick is cancelled or there is no sheet.
QString PickMonth(QWidget *parent = nullptr);
