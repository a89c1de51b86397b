/*
 * StatsWindow is a WorkWindow forced into the Statistics family that builds its query bar: period
 * pickers, placed loose or as one filter, and labelled filters laid out in a grid of m_perRow
 * places per row. Text filters are limited to a table field, the employee filter fills code and
 * name from a picker and a lookup, and report printing and design expose the period caption as the
 * memoDate variable.
 */
#include "app/ui/StatsWindow.h"

#include "app/Clock.h"
#include "app/TdmData.h"
#include "app/report/ReportService.h"
#include "app/report/ReportVariableScope.h"
#include "app/ui/CheckedDateEdit.h"
#include "app/ui/GridServices.h"
#include "app/ui/SuggestionBox.h"
#include "app/ui/TextLimit.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

StatsWindow::StatsWindow(WindowSpec spec, QWidget *parent)
    : WorkWindow([&] {
          spec.family = WindowSpec::Statistics;
          return std::move(spec);
      }(),
                 parent)
{
}

void StatsWindow::makePeriodPickers()
{
    const QDate today = Clock::current().today();
    m_from = new CheckedDateEdit(this);
    m_from->setObjectName(QStringLiteral("dtpFromDate"));
    // Defaults to the first day of the current month through today, by the application's clock.
    m_from->setDate(QDate(today.year(), today.month(), 1));
    m_to = new CheckedDateEdit(this);
    m_to->setObjectName(QStringLiteral("dtpToDate"));
    m_to->setDate(today);
}

void StatsWindow::addPeriodPickers(const QString &fromLabel, const QString &toLabel)
{
    makePeriodPickers();
    queryBar()->addWidget(new QLabel(fromLabel, this));
    queryBar()->addWidget(m_from);
    queryBar()->addWidget(new QLabel(toLabel, this));
    queryBar()->addWidget(m_to);
}

void StatsWindow::addPeriodFilter(const QString &fromLabel, const QString &toLabel)
{
    makePeriodPickers();
    auto *both = new QWidget(this);
    auto *row = new QHBoxLayout(both);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_from, 1);
    row->addWidget(new QLabel(toLabel, this));
    row->addWidget(m_to, 1);
    // Unlike addPeriodPickers, both pickers share one filter two places wide, the to label between
    // them.
    addFilter(fromLabel, both, 2);
}

// Without pickers both bounds are empty, so the period has no limit.
std::optional<QDate> StatsWindow::fromBound() const { return m_from ? m_from->bound() : std::nullopt; }

std::optional<QDate> StatsWindow::toBound() const { return m_to ? m_to->bound() : std::nullopt; }

QString StatsWindow::periodCaption(const QString &title) const { return PeriodCaption(fromBound(), toBound(), title); }

void StatsWindow::addFilter(const QString &label, QWidget *control, int places)
{
    if (!m_filters) {
        m_filters = new QGridLayout;
        m_filters->setHorizontalSpacing(6);
        m_filters->setVerticalSpacing(4);
        queryBar()->addLayout(m_filters, 1);
    }
    // A filter that does not fit in the rest of the row starts the next one. With 3 places per
    // row, m_place 5 and places 2: 5 % 3 + 2 = 4 > 3, so m_place becomes 6, giving row 2, grid
    // column 0, the control spanning 3 grid columns, and m_place 8 afterwards.
    if (m_place % m_perRow + places > m_perRow)
        m_place += m_perRow - m_place % m_perRow;
    const int row = m_place / m_perRow;
    // Each place takes two grid columns, the label's then the control's.
    const int column = (m_place % m_perRow) * 2;
    auto *caption = new QLabel(label, this);
    caption->setBuddy(control);
    m_filters->addWidget(caption, row, column, Qt::AlignRight);
    m_filters->addWidget(control, row, column + 1, 1, places * 2 - 1);
    m_filters->setColumnStretch(column + 1, 1);
    m_place += places;
}

QLineEdit *StatsWindow::addTextFilter(const char *name, const QString &label, const QString &table, const QString &field)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    // The label goes to limitToField without spaces or the full-width colon.
    limitToField(box, table, field, label.simplified().remove(QLatin1Char(' ')).remove(QStringLiteral("：")));
    addFilter(label, box);
    return box;
}

SuggestionBox *StatsWindow::addChoiceFilter(const char *name, const QString &label, std::function<QStringList()> values)
{
    auto *box = new SuggestionBox(QString::fromLatin1(name), std::move(values), this);
    // The box starts with empty edit text, so the filter begins blank.
    box->setEditText(QString());
    addFilter(label, box);
    return box;
}

void StatsWindow::addEmployeeFilter(EmployeePicker picker, const QString &codeLabel, const QString &nameLabel)
{
    auto *codeHost = new QWidget(this);
    auto *row = new QHBoxLayout(codeHost);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    m_empCode = new QLineEdit(this);
    m_empCode->setObjectName(QStringLiteral("edtEmpCode"));
    limitToField(m_empCode, QStringLiteral("t_employee"), QStringLiteral("F_Code"), QStringLiteral("员工工号"));
    auto *pick = new QToolButton(this);
    pick->setObjectName(QStringLiteral("SpeedButton1"));
    pick->setText(QStringLiteral("…"));
    pick->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_empCode, 1);
    row->addWidget(pick);
    addFilter(codeLabel, codeHost);
    m_empName = new QLineEdit(this);
    m_empName->setObjectName(QStringLiteral("edtEmpName"));
    limitToField(m_empName, QStringLiteral("t_employee"), QStringLiteral("F_Name"), QStringLiteral("姓名"));
    addFilter(nameLabel, m_empName);
    connect(pick, &QToolButton::clicked, this, [this, picker = std::move(picker)] { pickEmployee(picker); });
}

void StatsWindow::pickEmployee(const EmployeePicker &picker)
{
    // The picker gets the code typed so far; an empty answer means nothing was picked and both
    // boxes stay.
    const QString code = picker(m_empCode->text());
    if (code.isEmpty())
        return;
    // The code as the employee file has it and the name beside it; a code
    // no employee has empties both boxes.
    RowSet found;
    TdmData::instance().OpenQuery(QStringLiteral("select F_Code, F_Name from t_employee where F_Code = :code"),
                                  {{QStringLiteral("code"), code}}, found);
    m_empCode->setText(found.text(0, QStringLiteral("F_Code")));
    m_empName->setText(found.text(0, QStringLiteral("F_Name")));
}

QString StatsWindow::filterText(const QWidget *box)
{
    // Trimmed text of a line edit or combo box; any other widget gives an empty string.
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text().trimmed();
    if (const auto *combo = qobject_cast<const QComboBox *>(box))
        return combo->currentText().trimmed();
    return {};
}

void StatsWindow::printReport(const QString &templateName, const RowSet &rows, const MoreVariables &more)
{
    // The scope lives until the function returns, so memoDate and the extra names answer while the
    // report runs.
    ReportVariableScope variables(periodAnswerer(more), QStringList{QStringLiteral("memoDate")} + more.names);
    PrintReport(templateName, rows);
}

void StatsWindow::designReport(const QString &templateName, const RowSet &rows, const MoreVariables &more)
{
    ReportVariableScope variables(periodAnswerer(more), QStringList{QStringLiteral("memoDate")} + more.names);
    DesignReport(templateName, rows);
}

std::function<QVariant(const QString &)> StatsWindow::periodAnswerer(const MoreVariables &more) const
{
    // The caption is captured when the answerer is made; memoDate gets it, any other name goes to
    // more.answer, or gets a null QVariant without one.
    return [period = periodCaption(), answer = more.answer](const QString &name) {
        if (name == QLatin1String("memoDate"))
            return QVariant(period);
        return answer ? answer(name) : QVariant();
    };
}

void StatsWindow::printGrid(const QString &title, bool withPeriod)
{
    ::PrintGrid(grid(), title, withPeriod ? periodCaption() : QString(), QStringLiteral("date"), 0);
}
