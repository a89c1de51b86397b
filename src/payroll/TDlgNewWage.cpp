/*
 * Builds the new wage sheet dialog, which offers two ways to create a month's sheet. Mode 1
 * imports the employee list, from piece counts or from the employee register. Mode 2 copies chosen
 * fixed columns from an earlier month picked as a template. Both modes assemble a SheetRequest
 * from the month picker and the period dates, then pass it to MonthSheetStore::create. setMode
 * keeps the radio buttons, the two 确定 buttons and the item panel in step. Clicks on a mode's group
 * also switch the mode, through the event filter.
 */
#include "payroll/TDlgNewWage.h"

#include "app/Clock.h"
#include "app/TdmData.h"
#include "app/ui/DataGrid.h"
#include "payroll/TDlgOpenWage.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The month to create: its arrows and arrow keys step whole months, over
// the turn of the year too, whichever part of the text holds the cursor.
class MonthPicker : public QDateEdit
{
public:
    using QDateEdit::QDateEdit;
    // QDateEdit normally steps whichever section holds the cursor; this override always steps
    // months. For example, 2024-12-01 plus one gives 2025-01-01.
    void stepBy(int steps) override { setDate(date().addMonths(steps)); }

protected:
    // Both arrows are always reported as enabled, whatever the current date.
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

QDateEdit *periodPicker(const char *name, QWidget *parent)
{
    // The period start and end use a full date with a calendar popup; only the month picker is
    // restricted to months.
    auto *picker = new QDateEdit(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker->setCalendarPopup(true);
    return picker;
}

} // namespace

TDlgNewWage::TDlgNewWage(QWidget *parent) : EditDialog(parent), m_store(TdmData::instance().ADOcnn())
{
    setObjectName(QStringLiteral("DlgNewWage"));
    setWindowTitle(QStringLiteral("新建工资表"));
    resize(820, 400);
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    m_month = new MonthPicker(this);
    m_month->setObjectName(QStringLiteral("dtpDate"));
    m_month->setDisplayFormat(QStringLiteral("我要创建yyyy年MM月的工资表"));
    m_month->setMinimumWidth(230);
    m_from = periodPicker("dtpFromDate", this);
    m_to = periodPicker("dtpToDate", this);
    top->addWidget(m_month);
    top->addSpacing(24);
    top->addWidget(new QLabel(QStringLiteral("计件工资统计时段：自"), this));
    top->addWidget(m_from);
    top->addWidget(new QLabel(QStringLiteral("至"), this));
    top->addWidget(m_to);
    top->addStretch();
    layout->addLayout(top);

    auto *body = new QHBoxLayout;
    auto *modes = new QVBoxLayout;
    // The group makes the two mode radios exclusive with each other. The two source radios are
    // exclusive within their own group box instead.
    auto *modeGroup = new QButtonGroup(this);

    m_mode1 = new QRadioButton(QStringLiteral("1、 导入工资表员工名单："), this);
    m_mode1->setObjectName(QStringLiteral("rbMode1"));
    modeGroup->addButton(m_mode1);
    modes->addWidget(m_mode1);
    auto *mode1Row = new QHBoxLayout;
    mode1Row->addSpacing(20);
    m_sources = new QGroupBox(this);
    m_sources->setObjectName(QStringLiteral("RadioGroup1"));
    auto *sources = new QVBoxLayout(m_sources);
    m_fromPieceCounts = new QRadioButton(QStringLiteral("从计件工资表中"), m_sources);
    m_fromPieceCounts->setChecked(true);
    auto *fromEmployees = new QRadioButton(QStringLiteral("从职工登记表中"), m_sources);
    sources->addWidget(m_fromPieceCounts);
    sources->addWidget(fromEmployees);
    mode1Row->addWidget(m_sources, 1);
    m_create1 = new QPushButton(QStringLiteral("确定"), this);
    m_create1->setObjectName(QStringLiteral("Button1"));
    mode1Row->addWidget(m_create1, 0, Qt::AlignBottom);
    modes->addLayout(mode1Row);
    modes->addSpacing(12);

    m_mode2 = new QRadioButton(QStringLiteral("2、将以往月份的固定工资数据复制过来，要复制的内容在右表选择："), this);
    m_mode2->setObjectName(QStringLiteral("rbMode2"));
    modeGroup->addButton(m_mode2);
    modes->addWidget(m_mode2);
    auto *mode2Row = new QHBoxLayout;
    mode2Row->addSpacing(20);
    m_templateBox = new QGroupBox(this);
    m_templateBox->setObjectName(QStringLiteral("GroupBox2"));
    auto *templateLines = new QVBoxLayout(m_templateBox);
    m_chooseTemplate = new QLabel(QStringLiteral("<a href=\"template\">请选择历史表作为模板，当前选定：</a>"), m_templateBox);
    m_chooseTemplate->setObjectName(QStringLiteral("lblChooseTemplate"));
    m_chooseTemplate->setCursor(Qt::PointingHandCursor);
    m_templateTitle = new QLabel(QStringLiteral("(模板未选定)"), m_templateBox);
    m_templateTitle->setObjectName(QStringLiteral("lblTemplate"));
    m_templateTitle->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0);"));
    templateLines->addWidget(m_chooseTemplate);
    templateLines->addWidget(m_templateTitle);
    mode2Row->addWidget(m_templateBox, 1);
    m_create2 = new QPushButton(QStringLiteral("确定"), this);
    m_create2->setObjectName(QStringLiteral("Button2"));
    mode2Row->addWidget(m_create2, 0, Qt::AlignBottom);
    modes->addLayout(mode2Row);
    modes->addStretch();
    body->addLayout(modes, 1);

    m_itemPanel = new QGroupBox(QStringLiteral("要复制固定工资数的字段名：(可多选择)"), this);
    m_itemPanel->setObjectName(QStringLiteral("Panel1"));
    auto *panel = new QVBoxLayout(m_itemPanel);
    m_items = new DataGrid(m_itemPanel);
    m_items->setObjectName(QStringLiteral("DBGridEh1"));
    m_items->setColumns({GridColumn::text(QStringLiteral("F_Check"), QStringLiteral("状态"), 40).asCheckBox(),
                         GridColumn::text(QStringLiteral("F_Name"), QStringLiteral("项目名称"), 120).locked(),
                         GridColumn::text(QStringLiteral("F_Code"), QStringLiteral("关联字段"), 80).locked()});
    m_items->setEditable(true);
    panel->addWidget(m_items);
    m_itemPanel->setMinimumWidth(290);
    body->addWidget(m_itemPanel);
    layout->addLayout(body, 1);

    auto *note = new QLabel(QStringLiteral("    * 注意：在开始导入生成工资前，请调整工资表中的“计件工资统计时段”,以便计算正确的计件工欠资"), this);
    note->setStyleSheet(QStringLiteral("color: rgb(0, 0, 160);"));
    layout->addWidget(note);

    connect(m_month, &QDateEdit::dateChanged, this, &TDlgNewWage::monthChanged);
    connect(m_mode1, &QRadioButton::clicked, this, [this] { setMode(1); });
    connect(m_mode2, &QRadioButton::clicked, this, [this] { setMode(2); });
    // Picking a source also switches to mode 1, so the source choice and the enabled 确定 button
    // never disagree.
    connect(m_fromPieceCounts, &QRadioButton::clicked, this, [this] { setMode(1); });
    connect(fromEmployees, &QRadioButton::clicked, this, [this] { setMode(1); });
    connect(m_chooseTemplate, &QLabel::linkActivated, this, &TDlgNewWage::chooseTemplate);
    connect(m_create1, &QPushButton::clicked, this, &TDlgNewWage::createFromEmployeeList);
    connect(m_create2, &QPushButton::clicked, this, &TDlgNewWage::createFromTemplate);
    // These widgets get filtered so that a click on them selects their mode, as eventFilter
    // handles. The template link needs no filter, because chooseTemplate sets mode 2 itself.
    for (QWidget *w : {static_cast<QWidget *>(m_sources), static_cast<QWidget *>(m_templateBox), static_cast<QWidget *>(m_templateTitle)})
        w->installEventFilter(this);

    // This month, its first to its last day.
    const QDate today = Clock::current().today();
    m_month->setDate(QDate(today.year(), today.month(), 1));
    // Called directly so the period is set even if setDate left the date unchanged and emitted no
    // dateChanged.
    monthChanged();
    m_items->setRows(m_store.itemChoices());
    setMode(1);
}

// The key is derived from the picker's date; the day part plays no role.
QString TDlgNewWage::month() const { return MonthSheetStore::monthKey(m_month->date()); }

void TDlgNewWage::monthChanged()
{
    // The day is reset to 1 so the period always starts at the first of the chosen month, whatever
    // day the picker holds.
    const QDate first(m_month->date().year(), m_month->date().month(), 1);
    m_from->setDate(first);
    m_to->setDate(MonthSheetStore::periodEnd(first));
}

void TDlgNewWage::setMode(int mode)
{
    (mode == 1 ? m_mode1 : m_mode2)->setChecked(true);
    // Only the chosen mode's 确定 is enabled, and the item list is visible only in mode 2.
    m_create1->setEnabled(mode == 1);
    m_create2->setEnabled(mode == 2);
    m_itemPanel->setVisible(mode == 2);
}

bool TDlgNewWage::eventFilter(QObject *watched, QEvent *event)
{
    // A click anywhere in a mode's group chooses that mode.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_sources)
            setMode(1);
        else if (watched == m_templateBox || watched == m_templateTitle)
            setMode(2);
    }
    // The event is always passed on, never consumed, so the widgets still handle their own clicks.
    return EditDialog::eventFilter(watched, event);
}

void TDlgNewWage::chooseTemplate()
{
    setMode(2);
    const QString picked = PickMonth(this);
    // A cancelled pick returns an empty key and leaves the earlier template and its title in
    // place.
    if (!picked.isEmpty()) {
        m_template = picked;
        m_templateTitle->setText(m_store.sheetTitleOf(picked));
    }
}

SheetRequest TDlgNewWage::request(SheetSource source) const
{
    SheetRequest r;
    r.month = month();
    r.from = m_from->date();
    r.to = m_to->date();
    r.source = source;
    return r;
}

void TDlgNewWage::createFromEmployeeList()
{
    const SheetRequest r = request(m_fromPieceCounts->isChecked() ? SheetSource::PieceCounts : SheetSource::Employees);
    // With Existing::Ask, the store may ask before replacing an existing month. Refused keeps the
    // dialog open.
    const MonthSheetStore::Outcome outcome = m_store.create(r, MonthSheetStore::Existing::Ask);
    if (outcome == MonthSheetStore::Outcome::Refused)
        return;
    // A failed create still closes the dialog, but without announcing a month.
    if (outcome != MonthSheetStore::Outcome::Failed)
        Q_EMIT monthReady(r.month);
    accept();
}

void TDlgNewWage::createFromTemplate()
{
    SheetRequest r = request(SheetSource::Template);
    r.templateMonth = m_template;
    const RowSet &items = m_items->rows();
    // Only rows whose 状态 box is ticked add their column code to the list of columns to copy.
    for (int row = 0; row < items.rowCount(); ++row)
        if (items.value(row, QStringLiteral("F_Check")).toBool())
            r.keep.append(items.text(row, QStringLiteral("F_Code")));
    // Unlike mode 1, this path never closes the dialog. It announces the month only when the sheet
    // was actually created.
    if (m_store.create(r, MonthSheetStore::Existing::Ask) == MonthSheetStore::Outcome::Created)
        Q_EMIT monthReady(r.month);
}

bool NewWageSheet(QWidget *parent)
{
    // The dialog lives on the stack for the modal run. The result is true only when the dialog
    // ended accepted.
    TDlgNewWage dialog(parent);
    return dialog.openModal() == QDialog::Accepted;
}
