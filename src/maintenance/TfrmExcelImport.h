/*
 * Declares the import wizard. The step counter and enterStep drive the pages, and the public
 * actions are what the buttons, the sheet list and the preview menu call. step() and preview()
 * expose the current step and the rows that would be written.
 */
#pragma once

#include "app/WorkbookReader.h"
#include "maintenance/EmployeeImport.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTableWidget;
class ImportRowsModel;

// Excel 数据导入: a workbook's sheet, mapped onto the table's fields through
// cfg_import, shown for correction, then written in one transaction.
class TfrmExcelImport : public QDialog
{
    Q_OBJECT
public:
    // Without a table name, the wizard imports into t_employee.
    explicit TfrmExcelImport(QWidget *parent = nullptr, const QString &table = QStringLiteral("t_employee"));

    int step() const { return m_step; }
    void next();     // 下一步 / 完成
    void previous(); // 上一步
    void chooseWorkbook();
    void openSample();
    void loadSheet(int index);
    void bulkEdit(int column);  // 批量修改当前所选列
    void deleteRows();          // 删除当前指定所选行

    ImportRowsModel *preview() const { return m_preview; }

private:
    void enterStep();
    bool openWorkbook();
    void showMapping();
    QList<ImportMapping> chosenMapping() const;
    void buildPreview();
    QList<int> selectedPreviewRows() const;

    EmployeeImport m_import;
    WorkbookReader m_book;
    // The sheet loaded last by loadSheet; its headings fill the mapping combos and its rows feed
    // the preview.
    ImportSheet m_sheet;
    QList<ImportMapping> m_mapping;
    // Values 0 to 3 are pages; anything higher makes enterStep write.
    int m_step = 0;

    QStackedWidget *m_pages;
    QLineEdit *m_sample;
    QLineEdit *m_file;
    QComboBox *m_sheets;
    QTableView *m_sheetGrid;
    QTableWidget *m_mappingGrid;
    QTableView *m_previewGrid;
    ImportRowsModel *m_sheetRows;
    ImportRowsModel *m_preview;
    QProgressBar *m_progress;
    QPushButton *m_back;
    QPushButton *m_forward;
};
