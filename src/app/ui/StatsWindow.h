#pragma once

#include "app/ui/WorkWindow.h"

#include <QDate>
#include <functional>
#include <optional>

class CheckedDateEdit;
class QGridLayout;
class QLineEdit;
class SuggestionBox;

// Statistics windows: result buttons grey until the first query, the period
// pickers from the first of this month to today, and a filter panel of
// labelled boxes. A window adds its filters, declares its columns and runs
// its statement; printing with the period comes from here.
class StatsWindow : public WorkWindow
{
    Q_OBJECT
public:
    explicit StatsWindow(WindowSpec spec, QWidget *parent = nullptr);

    CheckedDateEdit *fromDate() const { return m_from; }
    CheckedDateEdit *toDate() const { return m_to; }
    QLineEdit *empCodeBox() const { return m_empCode; }
    QLineEdit *empNameBox() const { return m_empName; }

    // The ticked bounds of the period pickers.
    std::optional<QDate> fromBound() const;
    std::optional<QDate> toBound() const;
    // "统计日期：自 … 至 …" of the pickers (the title replaces 统计).
    QString periodCaption(const QString &title = QString()) const;

    // Picks an employee from the typed code; the code given back when the
    // pick is cancelled (PickEmployee).
    using EmployeePicker = std::function<QString(const QString &typed)>;

protected:
    // Puts dtpFromDate and dtpToDate with their labels into the query bar.
    void addPeriodPickers(const QString &fromLabel = QStringLiteral("日期从："),
                          const QString &toLabel = QStringLiteral("至"));
    // The same pickers as the next filter of the panel, in two places.
    void addPeriodFilter(const QString &fromLabel, const QString &toLabel = QStringLiteral("至"));

    // The filter panel: labelled controls left to right, a new row after
    // every `perRow` places; a control may take several places.
    void addFilter(const QString &label, QWidget *control, int places = 1);
    void setFiltersPerRow(int perRow) { m_perRow = perRow; }
    // A text box limited to the field it searches.
    QLineEdit *addTextFilter(const char *name, const QString &label, const QString &table, const QString &field);
    // A box that offers the values in use, refilled whenever it is entered.
    SuggestionBox *addChoiceFilter(const char *name, const QString &label, std::function<QStringList()> values);
    // edtEmpCode with the picker button SpeedButton1, then edtEmpName. The
    // picked code fills both boxes from the employee file, or empties both
    // when no employee has it.
    void addEmployeeFilter(EmployeePicker picker, const QString &codeLabel = QStringLiteral("员工工号："),
                           const QString &nameLabel = QStringLiteral("姓    名："));
    // The text of a filter box, trimmed.
    static QString filterText(const QWidget *box);

    // Other report variables a window answers besides the period.
    struct MoreVariables
    {
        QStringList names;
        std::function<QVariant(const QString &)> answer;
    };
    // Prints or designs the template over the rows, "memoDate" answered with
    // the period.
    void printReport(const QString &templateName, const RowSet &rows, const MoreVariables &more = {});
    void designReport(const QString &templateName, const RowSet &rows, const MoreVariables &more = {});
    // Prints the grid as shown, fitted to the page, the print date in the
    // footer and, when asked, the period in the page header.
    void printGrid(const QString &title, bool withPeriod);

private:
    void makePeriodPickers();
    std::function<QVariant(const QString &)> periodAnswerer(const MoreVariables &more) const;
    void pickEmployee(const EmployeePicker &picker);

    CheckedDateEdit *m_from = nullptr;
    CheckedDateEdit *m_to = nullptr;
    QLineEdit *m_empCode = nullptr;
    QLineEdit *m_empName = nullptr;
    QGridLayout *m_filters = nullptr;
    int m_perRow = 4;
    int m_place = 0;
};
