#pragma once

#include "app/ui/EditDialog.h"
#include "payroll/MonthSheetStore.h"

class DataGrid;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// Creates the wage sheet of a month: with the employees of the piece counts
// or of the register (mode 1), or as a copy of an earlier month that keeps
// the values of the items ticked on the right (mode 2).
class TDlgNewWage : public EditDialog
{
    Q_OBJECT
public:
    explicit TDlgNewWage(QWidget *parent = nullptr);

    // The key of the month the picker shows, yyyyMM.
    QString month() const;
    DataGrid *itemGrid() const { return m_items; }
    const QString &templateMonth() const { return m_template; }

    void setMode(int mode);
    void monthChanged();
    // The click on "请选择历史表作为模板，当前选定：".
    void chooseTemplate();
    // Mode 1's 确定: closes, unless the request was refused.
    void createFromEmployeeList();
    // Mode 2's 确定: the dialog stays open.
    void createFromTemplate();

Q_SIGNALS:
    // The month's sheet exists now (made here, or kept when the operator
    // declined to rebuild it): the sheet window switches to it.
    void monthReady(const QString &month);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SheetRequest request(SheetSource source) const;

    MonthSheetStore m_store;
    QString m_template;
    QDateEdit *m_month;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QRadioButton *m_mode1;
    QRadioButton *m_mode2;
    QGroupBox *m_sources;
    QRadioButton *m_fromPieceCounts;
    QGroupBox *m_templateBox;
    QLabel *m_chooseTemplate;
    QLabel *m_templateTitle;
    QPushButton *m_create1;
    QPushButton *m_create2;
    QGroupBox *m_itemPanel;
    DataGrid *m_items;
};

// Shows the dialog (placed on the main window); true when it closed with
// OK, as mode 1 does.
bool NewWageSheet(QWidget *parent = nullptr);
