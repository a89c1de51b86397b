#pragma once

#include "app/Money.h"
#include "app/RowSet.h"
#include "masterdata/EmployeeStore.h"
#include "production/PieceCountQuery.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class TdmData;

// A process step as a piece count takes it over.
struct StepRef
{
    qint64 id = 0;
    QString code;    // F_gxCode: the code within its product
    QString name;
    QString product;
    QString type;
    QString spec;
    QString unit;
    Money price;
};

// One piece-count record as the entry dialog holds it. The record keeps its
// own copies of the employee's name and department and of the step's price.
struct PieceEntry
{
    qint64 id = 0;
    QDate date;
    QString orderNo; // 生产单号
    QString empCode;
    QString empName;
    QString dept;
    qint64 stepId = 0; // what is saved; the step fields beside it are for the eye
    QString stepCode;
    QString stepName;
    QString product;
    QString type;
    QString spec;
    QString unit;
    Money price;
    double amount = 0; // quantity, two decimals
    QString mem;

    Money total() const;
    void setEmployee(const EmployeeRef &employee);
    void clearEmployee();
    void setStep(const StepRef &step);
    void clearStep();

    // A row of the list (the columns of ShengChanREC).
    static PieceEntry fromRow(const RowSet &rows, int row);
};

// Which parts of a record the entry dialog keeps for the next one.
struct KeepFields
{
    bool orderNo = false;  // cbCode
    bool employee = false; // cbEmpcode
    bool step = false;     // cbgxcode
};

// The piece-count records: the list, the look-ups of the entry dialog,
// saving with its checks, deleting, re-pricing from the present step prices.
// Messages are shown here; the windows only bind to it.
class PieceCountStore
{
public:
    enum class SaveResult { Saved, NoEmployee, NoStep, TooLong, Failed };

    struct RepriceResult
    {
        bool written = false;
        int repriced = 0;    // records that took their step's new price
        int stepMissing = 0; // records left as they were: their step is gone
    };

    explicit PieceCountStore(TdmData &dm);

    // Price times quantity, rounded to four decimals, half away from zero.
    static Money total(Money price, double amount);
    // The record that follows a saved one: what the keep boxes keep, the
    // date back on today, no quantity and no remark.
    static PieceEntry nextEntry(const PieceEntry &saved, KeepFields keep, const QDate &today);
    // How the entry dialog labels a field of wg_ShengChanRec.
    static QString fieldLabel(const QString &field);

    bool list(const PieceCountQuery &query, RowSet &rows);
    QStringList queryChoices(PieceCountQuery::Type type);

    // The employee with exactly this code (trimmed), in service or not.
    std::optional<EmployeeRef> findEmployee(const QString &code);
    // The step with this code within its product (trimmed). Two products
    // may both have it: the step entered first (lowest F_ID) is taken, and
    // the picker is the way to the other.
    std::optional<StepRef> findStepByCode(const QString &code);
    std::optional<StepRef> findStep(qint64 id);

    // Adds the record (adding) or changes the one with its id, in one
    // transaction. A record needs an employee name and a step name; texts
    // longer than their fields are refused; the department is the employee's
    // as the database knows it when saving; the total is computed here.
    SaveResult save(const PieceEntry &entry, bool adding, const QDate &today, qint64 *savedId = nullptr);

    static QString deleteQuestion(const QString &empName, const QString &stepName);
    // Asks, then deletes; true when the record was deleted.
    bool confirmAndDelete(qint64 id, const QString &empName, const QString &stepName);

    // Gives the records of the query the present price of their step and
    // the amount that follows from it, all in one transaction. A record whose
    // step no longer exists keeps its price and amount. Once written,
    // `afterWrite` runs (the list shows the new amounts) before the report of
    // what was done.
    RepriceResult reprice(const PieceCountQuery &query, const std::function<void()> &afterWrite = {});
    // What reprice() says; empty when nothing changed and nothing was left.
    static QString repriceReport(int repriced, int stepMissing);

private:
    std::optional<StepRef> findStepWhere(const QString &condition, const QVariantMap &params);

    TdmData &m_dm;
};
