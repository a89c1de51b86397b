/*
 * Builds the employee list window on top of WorkWindow, with a spec for its caption, tools and
 * grid columns and a query bar for the type, the value and the 包含已离职 box. queryRows reads
 * whichever value widget is in use and hands it, with the type and the box, to
 * EmployeeStore::list. New and edit open TfrmEmpEdit modally on this window's grid and pass
 * reloadAt as its callback, so each save reruns the query and puts the cursor on the saved code.
 * Delete leaves confirmation and deletion to the store, keyed by F_ID, and reruns the query only
 * when a row went.
 */
#include "masterdata/TfrmEmpMan.h"

#include "app/Prompter.h"
#include "app/TdmData.h"
#include "app/report/ReportService.h"
#include "app/ui/DataGrid.h"
#include "app/ui/TextLimit.h"
#include "masterdata/TfrmEmpEdit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

WindowSpec employeeListSpec()
{
    WindowSpec spec;
    spec.caption = QStringLiteral("员工资料管理");
    spec.windowKey = QStringLiteral("empman");
    spec.sheetName = QStringLiteral("员工资料");
    spec.tools = {{Tool::New}, {Tool::Edit}, {Tool::Del}, {Tool::First}, {Tool::Prior}, {Tool::Next}, {Tool::Last},
                  {Tool::Print}, {Tool::Set, QStringLiteral("tbset")}, {Tool::Exit}};
    spec.columns = {GridColumn::text(QStringLiteral("F_Code"), QStringLiteral("编码")),
                    GridColumn::text(QStringLiteral("F_Name"), QStringLiteral("姓名")),
                    GridColumn::text(QStringLiteral("F_Sex"), QStringLiteral("性别"), 50),
                    GridColumn::text(QStringLiteral("F_Dept"), QStringLiteral("部门")),
                    GridColumn::text(QStringLiteral("F_Duty"), QStringLiteral("职务")),
                    GridColumn::text(QStringLiteral("F_Phone"), QStringLiteral("联系电话"), 100),
                    GridColumn::text(QStringLiteral("F_bank"), QStringLiteral("工资卡号"), 120),
                    GridColumn::text(QStringLiteral("F_Mem"), QStringLiteral("备注信息"), 180)};
    return spec;
}

} // namespace

TfrmEmpMan::TfrmEmpMan(QWidget *parent) : WorkWindow(employeeListSpec(), parent), m_store(TdmData::instance())
{
    setObjectName(QStringLiteral("frmEmpMan"));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("ComboBox1"));
    m_type->addItems(EmployeeStore::queryTypeNames());
    // No type is selected at first; the currentIndexChanged connection is made only at the end of
    // the constructor, so setting up the combo never runs queryTypeChanged.
    m_type->setCurrentIndex(-1);
    m_type->setMinimumWidth(100);
    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("Edit1"));
    m_value->setMinimumWidth(150);
    m_choice = new QComboBox(this);
    m_choice->setObjectName(QStringLiteral("ComboBox2"));
    m_choice->setEditable(true);
    m_choice->setMinimumWidth(150);
    m_choice->hide();
    // Code limits the text box and Dept limits the choice box, so both widgets carry a length
    // limit before any type is picked; queryTypeChanged re-limits the widget that the new type
    // shows.
    limitSearch(EmployeeStore::QueryType::Code);
    limitSearch(EmployeeStore::QueryType::Dept);
    QToolButton *run = makeQueryButton();
    m_includeLeft = new QCheckBox(QStringLiteral("包含已离职"), this);
    m_includeLeft->setObjectName(QStringLiteral("CheckBox2"));

    queryBar()->addWidget(new QLabel(QStringLiteral("查询类型："), this));
    queryBar()->addWidget(m_type);
    queryBar()->addSpacing(8);
    queryBar()->addWidget(new QLabel(QStringLiteral("查询内容："), this));
    queryBar()->addWidget(m_value);
    queryBar()->addWidget(m_choice);
    queryBar()->addWidget(run);
    queryBar()->addSpacing(8);
    queryBar()->addWidget(m_includeLeft);
    queryBar()->addStretch();

    // Rows are styled by their F_Flag value, which is how employees who have left stand out once
    // they are included.
    grid()->setRowStyle(GridModel::retiredRows(QStringLiteral("F_Flag")));
    connect(m_type, &QComboBox::currentIndexChanged, this, &TfrmEmpMan::queryTypeChanged);
    // Ticking or unticking the box reruns the query at once, without the query button.
    connect(m_includeLeft, &QCheckBox::clicked, this, [this] { runQuery(); });
}

void TfrmEmpMan::showWindow()
{
    // The window lives on the stack; openModal returns only when it closes, so it is destroyed
    // right after.
    TfrmEmpMan window;
    window.openModal();
}

EmployeeStore::QueryType TfrmEmpMan::queryType() const
{
    // The combo's row index is cast straight to the enum, so the order of queryTypeNames() must
    // match the order of QueryType.
    return static_cast<EmployeeStore::QueryType>(m_type->currentIndex());
}

void TfrmEmpMan::queryTypeChanged()
{
    const EmployeeStore::QueryType type = queryType();
    // Code, Name and no type are typed into the text box; every other type picks from a list of
    // values that the store supplies for it.
    const bool typed = type == EmployeeStore::QueryType::Code || type == EmployeeStore::QueryType::Name
        || type == EmployeeStore::QueryType::None;
    m_value->clear();
    m_choice->clear();
    if (!typed)
        m_choice->addItems(m_store.queryChoices(type));
    // No entry is preselected and the edit text is blanked, so a value left over from the previous
    // type is never searched.
    m_choice->setCurrentIndex(-1);
    m_choice->setEditText(QString());
    m_value->setVisible(typed);
    m_choice->setVisible(!typed);
    limitSearch(type);
}

void TfrmEmpMan::limitSearch(EmployeeStore::QueryType type)
{
    // A value longer than the field it is searched in cannot match.
    const QString field = EmployeeStore::queryField(type);
    const bool typed = type == EmployeeStore::QueryType::Code || type == EmployeeStore::QueryType::Name;
    // A type whose queryField is empty gets no limit, and the widget keeps any limit it was given
    // before.
    if (!field.isEmpty())
        limitToField(typed ? static_cast<QWidget *>(m_value) : m_choice, QStringLiteral("t_employee"), field,
                     QStringLiteral("查询内容"));
}

bool TfrmEmpMan::queryRows(RowSet &rows)
{
    // Before the window is shown, neither widget is visible, so the isHidden test on the choice
    // box, hidden explicitly in the constructor, makes the text box the source in that case.
    const QString value = m_value->isVisible() || m_choice->isHidden() ? m_value->text() : m_choice->currentText();
    return m_store.list(queryType(), value, m_includeLeft->isChecked(), rows);
}

void TfrmEmpMan::reloadAt(const QString &code)
{
    runQuery();
    // Codes match case-insensitively and the first match wins; if the saved code is not among the
    // queried rows, the cursor stays where runQuery left it.
    for (int r = 0; r < grid()->rowCount(); ++r)
        if (grid()->rows().text(r, QStringLiteral("F_Code")).compare(code, Qt::CaseInsensitive) == 0) {
            grid()->setCurrentRow(r);
            break;
        }
}

void TfrmEmpMan::onNew()
{
    TfrmEmpEdit dialog(TfrmEmpEdit::Mode::Add, grid(), [this](const QString &code) { reloadAt(code); }, this);
    dialog.openModal();
}

void TfrmEmpMan::onEdit()
{
    // Only changing needs a row; adding works on an empty list.
    if (grid()->rowCount() == 0) {
        ShowMsg(QStringLiteral("此表为空，没有记录需要修改！"), MsgError);
        return;
    }
    TfrmEmpEdit dialog(TfrmEmpEdit::Mode::Change, grid(), [this](const QString &code) { reloadAt(code); }, this);
    dialog.openModal();
}

void TfrmEmpMan::onDelete()
{
    const int row = grid()->currentRow();
    if (grid()->rowCount() == 0 || row < 0)
        return;
    // The name goes to the store with the id for its confirmation; the list reloads only when the
    // store reports the row deleted.
    if (m_store.confirmAndDelete(grid()->rows().value(row, QStringLiteral("F_ID")).toLongLong(),
                                 grid()->rows().text(row, QStringLiteral("F_Name"))))
        runQuery();
}

// Printing and designing use the same report name and the rows currently in the grid, so a print
// follows the active query.
void TfrmEmpMan::onPrint() { PrintReport(QStringLiteral("frEmpMan"), grid()->rows()); }

void TfrmEmpMan::onDesign() { DesignReport(QStringLiteral("frEmpMan"), grid()->rows()); }
