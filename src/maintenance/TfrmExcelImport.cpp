/*
 * Runs a four-page wizard that imports spreadsheet rows into a table through EmployeeImport.
 * m_step drives it: next and previous change the step, and enterStep shows the matching page and
 * does that step's work. Step 1 opens the workbook, step 2 loads the stored field mapping, step 3
 * builds the editable preview, and any step past 3 writes. loadSheet fills m_sheet, which feeds
 * both the source grid and the preview. m_mapping first holds the stored mapping, then the choices
 * read back from the combo boxes. The preview model's rows are what get written, so bulk edits and
 * deleted rows there change what is imported.
 */
#include "maintenance/TfrmExcelImport.h"

#include "app/Prompter.h"
#include "app/TdmData.h"
#include "maintenance/ImportRowsModel.h"
#include "maintenance/TDLGeditCurList.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Pages get stack indexes in creation order: 数据准备 0, 源文件 1, 对应字段 2, 结果预览 3, matching the step
// numbers in enterStep.
QWidget *page(QStackedWidget *pages, const char *name)
{
    auto *w = new QWidget(pages);
    w->setObjectName(QString::fromLatin1(name));
    pages->addWidget(w);
    return w;
}

// The fixed explanation of a page.
QGroupBox *explanation(QWidget *parent, const QStringList &lines)
{
    auto *box = new QGroupBox(QStringLiteral("说明"), parent);
    auto *layout = new QVBoxLayout(box);
    layout->setSpacing(2);
    for (const QString &line : lines) {
        auto *label = new QLabel(line, box);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    // The stretch keeps the lines packed at the top of the box.
    layout->addStretch(1);
    return box;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // With auto-default off, Enter in a line edit does not press the wizard's buttons.
    b->setAutoDefault(false);
    b->setMinimumSize(76, 28);
    return b;
}

void setUpGrid(QTableView *grid)
{
    grid->horizontalHeader()->setDefaultSectionSize(75);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->verticalHeader()->setDefaultSectionSize(22);
}

} // namespace

TfrmExcelImport::TfrmExcelImport(QWidget *parent, const QString &table)
    : QDialog(parent), m_import(TdmData::instance(), table)
{
    setObjectName(QStringLiteral("frmExcelImport"));
    setWindowTitle(QStringLiteral("Excel 数据导入"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(m_pages, 1);

    // 数据准备
    QWidget *prepare = page(m_pages, "TabSheet1");
    auto *p1 = new QVBoxLayout(prepare);
    p1->setContentsMargins(24, 18, 24, 18);
    p1->setSpacing(8);
    auto *greeting = new QLabel(QStringLiteral("欢迎使用Varnel数据导入向导"), prepare);
    QFont big = greeting->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    greeting->setFont(big);
    p1->addWidget(greeting);
    p1->addSpacing(24);
    p1->addWidget(new QLabel(QStringLiteral("您可以参考以下模版来制做导入源文件"), prepare));
    auto *sampleRow = new QHBoxLayout;
    m_sample = new QLineEdit(EmployeeImport::sampleFileName(), prepare);
    m_sample->setObjectName(QStringLiteral("edtSample"));
    m_sample->setReadOnly(true);
    sampleRow->addWidget(m_sample, 1);
    QPushButton *openSampleButton = button(prepare, "Button1", QStringLiteral("打开"));
    sampleRow->addWidget(openSampleButton);
    p1->addLayout(sampleRow);
    p1->addSpacing(16);
    p1->addWidget(new QLabel(QStringLiteral("请选择要导入的Excel源文件"), prepare));
    auto *fileRow = new QHBoxLayout;
    m_file = new QLineEdit(prepare);
    m_file->setObjectName(QStringLiteral("edtXlsFileName"));
    fileRow->addWidget(m_file, 1);
    QPushButton *chooseButton = button(prepare, "Button2", QStringLiteral("打开"));
    fileRow->addWidget(chooseButton);
    p1->addLayout(fileRow);
    p1->addStretch(1);

    // 源文件
    QWidget *source = page(m_pages, "TabSheet2");
    auto *p2 = new QVBoxLayout(source);
    auto *sheetRow = new QHBoxLayout;
    sheetRow->addWidget(new QLabel(QStringLiteral("请选择一个表名："), source));
    m_sheets = new QComboBox(source);
    m_sheets->setObjectName(QStringLiteral("ComboBox1"));
    m_sheets->setMinimumWidth(200);
    sheetRow->addWidget(m_sheets);
    sheetRow->addStretch(1);
    p2->addLayout(sheetRow);
    m_sheetGrid = new QTableView(source);
    m_sheetGrid->setObjectName(QStringLiteral("DBGridEh1"));
    m_sheetRows = new ImportRowsModel(false, this);
    m_sheetGrid->setModel(m_sheetRows);
    setUpGrid(m_sheetGrid);
    p2->addWidget(m_sheetGrid, 1);
    p2->addWidget(new QLabel(QStringLiteral("以上是要导入的数据，请检查是否有误！"), source));

    // 对应字段
    QWidget *fields = page(m_pages, "TabSheet3");
    auto *p3 = new QHBoxLayout(fields);
    // Column 0 holds the read-only field caption; column 1 gets one combo box per row in
    // showMapping.
    m_mappingGrid = new QTableWidget(0, 2, fields);
    m_mappingGrid->setObjectName(QStringLiteral("DBGrid2"));
    m_mappingGrid->setHorizontalHeaderLabels({QStringLiteral("源字段名"), QStringLiteral("对应的Excel字段")});
    m_mappingGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_mappingGrid->verticalHeader()->setDefaultSectionSize(26);
    p3->addWidget(m_mappingGrid, 3);
    p3->addWidget(explanation(fields, {QStringLiteral("源字段名"), QStringLiteral("是指在本系统资料中显示的字段名称（中文）"),
                                       QStringLiteral("对应的Excel字段"),
                                       QStringLiteral("是指在Excel表格中显示的第一行名称（中文）"),
                                       QStringLiteral("请从对应的Excel字段列表中选择相对应的项目来，"),
                                       QStringLiteral("匹配源字段；若没有对应的源字段，请把该源字段"),
                                       QStringLiteral("清为空白即可。")}),
                  2);

    // 结果预览
    QWidget *result = page(m_pages, "TabSheet4");
    auto *p4 = new QVBoxLayout(result);
    m_previewGrid = new QTableView(result);
    m_previewGrid->setObjectName(QStringLiteral("DBGridEh3"));
    m_preview = new ImportRowsModel(true, this);
    m_previewGrid->setModel(m_preview);
    // Extended selection lets Ctrl and Shift pick several rows, which bulkEdit and deleteRows act
    // on.
    m_previewGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUpGrid(m_previewGrid);
    m_previewGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(m_previewGrid);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *n1 = menu->addAction(QStringLiteral("批量修改当前所选列"));
    n1->setObjectName(QStringLiteral("N1"));
    QAction *n2 = menu->addAction(QStringLiteral("删除当前指定所选行"));
    n2->setObjectName(QStringLiteral("N2"));
    p4->addWidget(m_previewGrid, 1);
    p4->addWidget(explanation(
        result, {QStringLiteral("以上表格处于预览状态，未正式导入数据库中"), QStringLiteral("你可以在些表格中将各项补充完整"),
                 QStringLiteral("要批量修改时，请先把鼠标移动在左边的固定列上，当鼠标变为黑箭头时，再配合CTRL或SHIFT键"),
                 QStringLiteral("来选择要修改的行，然后右键点击要修改的某列，在弹出的对话框中输入要修改的值即可。"),
                 QStringLiteral("对于不需要导入的行（系统中不允许导入空行，如果出现空行，可以选中空行），然后删除。")}));

    auto *bottom = new QHBoxLayout;
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setVisible(false);
    bottom->addWidget(m_progress, 1);
    bottom->addStretch(0);
    m_back = button(this, "Button3", QStringLiteral("上一步"));
    m_forward = button(this, "Button4", QStringLiteral("下一步"));
    QPushButton *cancel = button(this, "Button5", QStringLiteral("取  消"));
    bottom->addWidget(m_back);
    bottom->addWidget(m_forward);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);

    connect(openSampleButton, &QPushButton::clicked, this, &TfrmExcelImport::openSample);
    connect(chooseButton, &QPushButton::clicked, this, &TfrmExcelImport::chooseWorkbook);
    connect(m_sheets, &QComboBox::activated, this, &TfrmExcelImport::loadSheet);
    connect(m_back, &QPushButton::clicked, this, &TfrmExcelImport::previous);
    connect(m_forward, &QPushButton::clicked, this, &TfrmExcelImport::next);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_previewGrid, &QWidget::customContextMenuRequested, this, [this, menu, n1, n2](const QPoint &pos) {
        const QModelIndex at = m_previewGrid->indexAt(pos);
        // A right-click outside any cell falls back to the current cell's column, which is -1 when
        // there is no current cell.
        const int column = at.isValid() ? at.column() : m_previewGrid->currentIndex().column();
        // exec blocks until the menu closes; a dismissed menu returns null, which matches neither
        // action.
        QAction *chosen = menu->exec(m_previewGrid->viewport()->mapToGlobal(pos));
        if (chosen == n1)
            bulkEdit(column);
        else if (chosen == n2)
            deleteRows();
    });
    resize(680, 480);
    // Starting at step 0 shows the first page with 上一步 disabled.
    enterStep();
}

void TfrmExcelImport::next()
{
    // There is no upper bound here: a step above 3 is the write in enterStep.
    ++m_step;
    enterStep();
}

void TfrmExcelImport::previous()
{
    // Steps never go below 0.
    if (m_step > 0)
        --m_step;
    enterStep();
}

void TfrmExcelImport::enterStep()
{
    switch (m_step) {
    case 0:
        m_pages->setCurrentIndex(0);
        m_back->setEnabled(false);
        break;
    case 1:
        // When the workbook can't be opened, the step resets to 0 and the first page is entered
        // again. That call goes only one level deep, since step 0 does not recurse.
        if (!openWorkbook()) {
            ShowMsg(QStringLiteral("请选择要导入的excel源文件！"), MsgInformation);
            m_step = 0;
            enterStep();
            return;
        }
        m_pages->setCurrentIndex(1);
        m_back->setEnabled(true);
        // The label is reset here because step 3 changed it to 完成 and 上一步 may lead back.
        m_forward->setText(QStringLiteral("下一步"));
        break;
    case 2:
        m_pages->setCurrentIndex(2);
        m_forward->setText(QStringLiteral("下一步"));
        // The mapping is reloaded from the store each time this page is entered, so choices made
        // before going back are replaced.
        showMapping();
        break;
    case 3:
        m_pages->setCurrentIndex(3);
        m_forward->setText(QStringLiteral("完成"));
        // buildPreview reads the combo choices first; entering this step again from step 2
        // rebuilds the preview and drops earlier edits.
        buildPreview();
        break;
    default: {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Writes with the mapping read in buildPreview and the rows as edited in the preview.
        const bool written = m_import.write(m_mapping, m_preview->importRows());
        QApplication::restoreOverrideCursor();
        if (written) {
            accept();
            return;
        }
        // After a failed write the step returns to 3 without entering it again, so the preview and
        // its edits stay and 完成 can be pressed again.
        m_step = 3;
        break;
    }
    }
}

bool TfrmExcelImport::openWorkbook()
{
    const QString path = m_file->text().trimmed();
    // The checks run in order: a blank path or a missing file never reaches open, and a workbook
    // with no sheets counts as a failure.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !m_book.open(path) || m_book.sheetNames().isEmpty())
        return false;
    // The sheet list is refilled on each successful open, that is, each time step 1 is entered.
    m_sheets->clear();
    m_sheets->addItems(m_book.sheetNames());
    m_sheets->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the first sheet is loaded explicitly.
    loadSheet(0);
    return true;
}

void TfrmExcelImport::loadSheet(int index)
{
    // m_sheet is replaced; rowNumbers is paired with rows by index, so both lists must have the
    // same length.
    m_sheet = EmployeeImport::sheetOf(m_book, index);
    QList<ImportRow> rows;
    for (int i = 0; i < m_sheet.rows.size(); ++i)
        rows.append({m_sheet.rowNumbers.at(i), m_sheet.rows.at(i)});
    m_sheetRows->reset(m_sheet.headings, rows);
}

void TfrmExcelImport::showMapping()
{
    m_mapping = m_import.loadMapping();
    m_mappingGrid->clearContents();
    m_mappingGrid->setRowCount(int(m_mapping.size()));
    for (int i = 0; i < m_mapping.size(); ++i) {
        auto *caption = new QTableWidgetItem(m_mapping.at(i).caption);
        caption->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_mappingGrid->setItem(i, 0, caption);
        auto *pick = new QComboBox(m_mappingGrid);
        pick->setObjectName(QStringLiteral("F_Field_") + m_mapping.at(i).field);
        // The blank first item means that no column feeds this field.
        pick->addItem(QString());
        pick->addItems(m_sheet.headings);
        // A stored heading the sheet lacks still shows, and the preview names it.
        const QString column = m_mapping.at(i).column;
        // MatchFixedString compares case-insensitively. A stored heading such as "部门" that is
        // missing from the sheet is appended as an extra item and selected.
        if (!column.isEmpty() && pick->findText(column, Qt::MatchFixedString) < 0)
            pick->addItem(column);
        pick->setCurrentIndex(column.isEmpty() ? 0 : pick->findText(column, Qt::MatchFixedString));
        m_mappingGrid->setCellWidget(i, 1, pick);
    }
}

QList<ImportMapping> TfrmExcelImport::chosenMapping() const
{
    // Starting from m_mapping keeps field order and captions; only each column is replaced by the
    // trimmed combo text.
    QList<ImportMapping> mapping = m_mapping;
    for (int i = 0; i < mapping.size(); ++i)
        if (auto *pick = qobject_cast<QComboBox *>(m_mappingGrid->cellWidget(i, 1)))
            mapping[i].column = pick->currentText().trimmed();
    return mapping;
}

void TfrmExcelImport::buildPreview()
{
    m_mapping = chosenMapping();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // qMax keeps the range non-empty: an empty sheet gives the range 0 to 1.
    m_progress->setRange(0, qMax(1, int(m_sheet.rows.size())));
    m_progress->setValue(1);
    m_progress->setVisible(true);
    QList<ImportRow> rows;
    // buildPreview fills rows in one synchronous call, so the bar shows only its first and last
    // value.
    EmployeeImport::buildPreview(m_sheet, m_mapping, rows);
    QStringList captions;
    for (const ImportMapping &m : m_mapping)
        captions.append(m.caption);
    // Preview columns are the mapping captions, in mapping order.
    m_preview->reset(captions, rows);
    m_progress->setValue(m_progress->maximum());
    m_progress->setVisible(false);
    QApplication::restoreOverrideCursor();
}

QList<int> TfrmExcelImport::selectedPreviewRows() const
{
    QList<int> rows;
    // selectedRows lists only rows whose every column is selected, such as rows picked on the
    // vertical header; single selected cells don't count.
    for (const QModelIndex &index : m_previewGrid->selectionModel()->selectedRows())
        rows.append(index.row());
    return rows;
}

void TfrmExcelImport::bulkEdit(int column)
{
    const QList<int> rows = selectedPreviewRows();
    if (rows.isEmpty()) {
        ShowMsg(QStringLiteral("请选中要更新的行，前面的固定行显示为箭头，\n表示选中行！"), MsgInformation);
        return;
    }
    const QString value = TDLGeditCurList::askValue(this);
    // An empty answer means 取消, so cells cannot be blanked this way.
    if (value.isEmpty())
        return;
    for (int row : rows)
        m_preview->setValue(row, column, value);
}

void TfrmExcelImport::deleteRows()
{
    const QList<int> rows = selectedPreviewRows();
    if (!rows.isEmpty()) {
        // For several rows, any answer other than Cancel deletes, while the single-row case below
        // needs Ok.
        if (ShowMsg(QStringLiteral("真的要删除当前选中的多行数据吗？"), MsgQuestion) != MsgCancel)
            m_preview->removeRowsAt(rows);
        return;
    }
    // With no whole rows selected, the current cell's row is used; it is -1 when there is no
    // current cell, and then nothing is asked.
    const int current = m_previewGrid->currentIndex().row();
    if (current >= 0 && ShowMsg(QStringLiteral("真的要删除当前行吗？"), MsgQuestion) == MsgOk)
        m_preview->removeRowsAt({current});
}

void TfrmExcelImport::chooseWorkbook()
{
    FileRequest request;
    request.title = QStringLiteral("请选择excel源文件");
    request.filter = QStringLiteral("Excel文件|*.xlsx;*.xls;*.csv");
    const QFileInfo current(m_file->text().trimmed());
    // The file dialog opens in the folder of the path currently typed.
    request.folder = current.absolutePath();
    const QString chosen = Prompter::current().openFileName(request);
    if (!chosen.isEmpty())
        m_file->setText(chosen);
}

void TfrmExcelImport::openSample()
{
    const QString sample = m_sample->text();
    if (!QFileInfo(sample).isFile()) {
        ShowMsg(QStringLiteral("例子Excel文件不存在，请检查！"), MsgInformation);
        return;
    }
    // Opens the sample through the Prompter, which hands the local file URL to the system.
    Prompter::current().openWithSystem(QUrl::fromLocalFile(sample));
}
