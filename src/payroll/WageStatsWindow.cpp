/*
 * Implements the shared base of the wage statistics windows. The constructor lays out the boxes
 * chosen by WageStatsBoxes in two rows inside the base's query bar. filter() reads those boxes
 * back, and totals() passes that filter and the grid's money columns to WageTotals::query.
 * buildWageGrid marks the grid as a money grid, so the first showEvent reapplies the money format
 * over any stored layout. printReport answers memoDate only while one print or design runs.
 */
#include "payroll/WageStatsWindow.h"

#include "app/Clock.h"
#include "app/Prompter.h"
#include "app/TdmData.h"
#include "app/report/ReportService.h"
#include "app/report/ReportVariableScope.h"
#include "app/ui/CheckedDateEdit.h"
#include "app/ui/DataGrid.h"
#include "app/ui/GridServices.h"
#include "app/ui/SuggestionBox.h"
#include "app/ui/TextLimit.h"
#include "masterdata/EmployeeStore.h"
#include "masterdata/TDlgEmpXz.h"
#include "payroll/WageTotals.h"

#include <QAction>
#include <QBoxLayout>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

void BuildWageTotalsGrid(DataGrid *grid, const GridColumns &keys, bool withTexts)
{
    GridColumns columns;
    // gridColumns returns false only when the master items cannot be read; the grid then keeps the
    // columns it had.
    if (!WageTotals::gridColumns(TdmData::instance().ADOcnn(), keys, withTexts, columns)) {
        ShowMsg(connectionFailureText(), MsgError);
        return;
    }
    grid->setColumns(columns);
}

namespace {

QLineEdit *lineEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMinimumWidth(90);
    edit->setMaximumWidth(130);
    return edit;
}

// The picker shows year and month only and has no calendar. It starts unticked, so the filter
// leaves out that bound until the user ticks it.
void asMonthPicker(CheckedDateEdit *picker)
{
    picker->dateEdit()->setDisplayFormat(QStringLiteral("yyyy-MM"));
    picker->dateEdit()->setCalendarPopup(false);
    picker->dateEdit()->setMinimumWidth(80);
    picker->setChecked(false);
}

} // namespace

WageStatsWindow::WageStatsWindow(WindowSpec spec, const WageStatsBoxes &boxes, QWidget *parent)
    : StatsWindow(std::move(spec), parent), m_periodRow(new QHBoxLayout), m_peopleRow(new QHBoxLayout),
      m_exactCode(boxes.nameFromPickerOnly)
{
    // Two rows of boxes: the period, then who is counted; in one row the
    // boxes would be squeezed below their text.
    if (!boxes.monthLabel.isEmpty()) {
        addPeriodPickers(boxes.monthLabel + QStringLiteral("自"), QStringLiteral("至"));
        // addPeriodPickers puts its labels and pickers into the query bar. This loop moves them
        // into the period row, so the bar ends up holding only the two-row layout added below.
        // Deleting the layout item does not delete its widget.
        while (QLayoutItem *item = queryBar()->takeAt(0)) {
            m_periodRow->addWidget(item->widget());
            delete item;
        }
        asMonthPicker(fromDate());
        asMonthPicker(toDate());
        // The start becomes January of the current year; the end picker is left as
        // addPeriodPickers set it.
        if (boxes.fromFirstOfYear)
            fromDate()->setDate(QDate(Clock::current().today().year(), 1, 1));
    }
    const auto label = [this](const QString &text) { m_peopleRow->addWidget(new QLabel(text, this)); };
    if (boxes.employee) {
        m_code = lineEdit("edtEmpCode", this);
        limitToField(m_code, QStringLiteral("wg_salaryREC"), QStringLiteral("F_Code"), QStringLiteral("员工工号"));
        auto *pick = new QToolButton(this);
        pick->setObjectName(boxes.pickerName);
        pick->setText(QStringLiteral("…"));
        // With NoFocus the button stays out of the Tab order, so Tab goes from the code box
        // straight to the name box.
        pick->setFocusPolicy(Qt::NoFocus);
        connect(pick, &QToolButton::clicked, this, &WageStatsWindow::pickEmployee);
        m_name = lineEdit("edtEmpName", this);
        limitToField(m_name, QStringLiteral("wg_salaryREC"), QStringLiteral("F_Name"), QStringLiteral("姓名"));
        if (boxes.nameFromPickerOnly) {
            // The ledger is one picked employee's: a code typed afterwards is
            // no longer the employee whose name is shown.
            m_name->setReadOnly(true);
            // textEdited fires only on the user's own typing, not on setText, so pickEmployee can
            // fill the code without clearing the name it sets.
            connect(m_code, &QLineEdit::textEdited, m_name, &QLineEdit::clear);
        }
        label(QStringLiteral("员工工号："));
        m_peopleRow->addWidget(m_code);
        m_peopleRow->addWidget(pick);
        label(QStringLiteral("姓    名："));
        m_peopleRow->addWidget(m_name);
    }
    if (boxes.department) {
        SuggestionBox::Supplier departments;
        // Without departmentList the supplier stays empty.
        if (boxes.departmentList)
            departments = [] { return EmployeeStore(TdmData::instance()).departments(); };
        m_dept = new SuggestionBox(QStringLiteral("cbbDept"), departments, this);
        m_dept->setMinimumWidth(130);
        limitToField(m_dept, QStringLiteral("wg_salaryREC"), QStringLiteral("F_Dept"), QStringLiteral("部门"));
        label(QStringLiteral("部    门："));
        m_peopleRow->addWidget(m_dept);
    }
    if (boxes.reasonAndSignature) {
        m_reason = lineEdit("edtGzt1", this);
        m_signature = lineEdit("edtGzt5", this);
        limitToField(m_reason, QStringLiteral("wg_salaryREC"), QStringLiteral("F_gzt00"), QStringLiteral("扣款事由"));
        limitToField(m_signature, QStringLiteral("wg_salaryREC"), QStringLiteral("F_gzt09"), QStringLiteral("签名"));
        label(QStringLiteral("扣款事由："));
        m_peopleRow->addWidget(m_reason);
        label(QStringLiteral("签    名："));
        m_peopleRow->addWidget(m_signature);
    }
    auto *rows = new QVBoxLayout;
    rows->setSpacing(4);
    rows->addLayout(m_periodRow);
    rows->addLayout(m_peopleRow);
    // The stretches come after the boxes, so the boxes keep their widths at the left. Boxes
    // inserted later by index stay ahead of the stretch.
    m_periodRow->addStretch();
    m_peopleRow->addStretch();
    queryBar()->addLayout(rows);

    // disconnect(this) drops every connection from the pop-up's N2 action to this window. The
    // action then asks first and calls the virtual saveLayout, which a window may override to
    // store elsewhere.
    if (auto *keep = findChild<QAction *>(QStringLiteral("N2"))) {
        keep->disconnect(this);
        connect(keep, &QAction::triggered, this, [this] {
            if (ShowMsg(QStringLiteral("真的要保存当前网格设置吗？"), MsgQuestion) == MsgOk)
                saveLayout();
        });
    }
}

WindowSpec WageStatsWindow::statsSpec(const QString &caption, const QString &layoutKey, const QString &sheetName,
                                      bool designs)
{
    WindowSpec spec;
    spec.caption = caption;
    spec.windowKey = layoutKey;
    spec.sheetName = sheetName;
    // Toolbar order: query, the four navigation buttons, print, then 设置 when the window designs
    // templates, then export and exit.
    spec.tools = {{Tool::Query}, {Tool::First}, {Tool::Prior}, {Tool::Next}, {Tool::Last}, {Tool::Print}};
    if (designs)
        spec.tools.append({Tool::Set});
    spec.tools.append({{Tool::Export}, {Tool::Exit}});
    spec.showFooter = true;
    return spec;
}

Database &WageStatsWindow::db() const { return TdmData::instance().ADOcnn(); }

WageStatsFilter WageStatsWindow::filter() const
{
    WageStatsFilter f;
    // Each box is read only when it was built; one that was not built leaves its field empty or
    // unset, and that adds no condition.
    if (fromDate())
        f.fromMonth = fromDate()->bound();
    if (toDate())
        f.toMonth = toDate()->bound();
    if (m_code)
        f.code = m_code->text();
    f.exactCode = m_exactCode;
    // The ledger's name box only shows whose ledger it is.
    if (m_name && !m_exactCode)
        f.name = m_name->text();
    if (m_dept)
        f.dept = m_dept->currentText();
    if (m_reason)
        f.reason = m_reason->text();
    if (m_signature)
        f.signature = m_signature->text();
    return f;
}

void WageStatsWindow::saveLayout()
{
    // A window without a key has no cfg_Grid entry, so nothing is saved.
    if (!spec().windowKey.isEmpty())
        SaveGridLayout(grid(), spec().windowKey);
}

void WageStatsWindow::buildWageGrid(const GridColumns &keys, bool withTexts)
{
    BuildWageTotalsGrid(grid(), keys, withTexts);
    // The flag makes the first showEvent set the money format again after the stored layout.
    m_moneyGrid = true;
}

void WageStatsWindow::showEvent(QShowEvent *event)
{
    StatsWindow::showEvent(event);
    // The base applied the stored layout; the money format is the grid's own
    // whatever the layout says.
    if (m_moneyGrid && !m_formatted)
        grid()->setColumns(WageTotals::withMoneyFormat(grid()->columns()));
    m_formatted = true;
}

bool WageStatsWindow::totals(WageTotals::Grouping grouping, RowSet &rows) const
{
    // Only the grid's money columns are summed, so the query works on what the grid shows.
    return WageTotals::query(db(), grouping, filter(), WageTotals::moneyFields(grid()->columns()), rows);
}

void WageStatsWindow::printGrid() { PrintGrid(grid(), windowTitle(), QString(), QStringLiteral("date"), 0); }

void WageStatsWindow::printReport(const QString &templateName, const QString &memoDate, bool design)
{
    const QString variable = QStringLiteral("memoDate");
    // The scope lives until this function returns. memoDate is matched ignoring case; every other
    // name gets an empty QVariant.
    const ReportVariableScope variables(
        [&](const QString &name) { return name.compare(variable, Qt::CaseInsensitive) == 0 ? QVariant(memoDate) : QVariant(); },
        {variable});
    if (design)
        DesignReport(templateName, grid()->rows());
    else
        PrintReport(templateName, grid()->rows());
}

void WageStatsWindow::pickEmployee()
{
    const QString code = PickEmployee(m_code->text(), this).trimmed();
    // An empty code leaves both boxes as they were.
    if (code.isEmpty())
        return;
    const auto employee = EmployeeStore(TdmData::instance()).findByCode(code);
    // A code the employee store does not find clears both the code and the name.
    m_code->setText(employee ? employee->code : QString());
    m_name->setText(employee ? employee->name : QString());
}
