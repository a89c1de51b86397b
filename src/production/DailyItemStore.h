#pragma once

#include "app/Money.h"
#include "app/RowSet.h"
#include "production/DailyItemKind.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class TdmData;
struct EmployeeRef;

// One daily addition or deduction as the entry dialog holds it.
struct DailyItem
{
    qint64 id = 0;
    QDate makeDate;
    QString code;
    QString name;
    QString itemCode;   // the wage column the amount goes to; empty: none
    QString itemName;
    QString type;
    Money price;
    QString maker;
    QString mem;

    static DailyItem fromRow(const RowSet &rows, int row);
};

// What the list window asks for.
struct DailyItemFilter
{
    enum class Type { None = -1, Code = 0, Name, ItemName, ItemType, Maker, Mem };

    std::optional<QDate> from; // both ends inclusive; none: no bound
    std::optional<QDate> to;
    Type type = Type::None;
    QString value;
};

// The daily additions or deductions of one kind: the list query, the
// suggestions, the item code of an item name, saving with its checks and
// deleting. Every statement keeps to the kind's own rows.
class DailyItemStore
{
public:
    enum class SaveResult { Saved, EmptyCode, ZeroAmount, TooLong, ItemNotPlaced, Failed };

    DailyItemStore(TdmData &dm, const DailyItemKind &kind);

    const DailyItemKind &kind() const { return m_kind; }

    // The query types of the list window, in the order of its box.
    static QStringList queryTypeNames();
    // The field a query type searches (empty for none).
    static QString queryField(DailyItemFilter::Type type);
    // Whether the type's value is picked from the values in use (ComboBox2).
    static bool choosesValue(DailyItemFilter::Type type);
    // How the dialog labels a field of wg_EnterOut.
    QString fieldLabel(const QString &field) const;

    // The list statement: the kind's rows in the period, item names and
    // types matching from the start, the other texts anywhere, all as typed;
    // an empty value adds no condition. Ordered by date and employee code.
    QString listStatement(const DailyItemFilter &filter, QVariantMap *params) const;
    bool list(const DailyItemFilter &filter, RowSet &rows);

    // The item names or types in use among the kind's rows.
    QStringList queryChoices(DailyItemFilter::Type type);
    // The enabled master wage items of the kind, for the item box.
    QStringList itemNames();
    // The types in use among the kind's rows, for the type box.
    QStringList types();
    // The wage column of the kind's master item with that name; empty when
    // the kind has no such item (an item of the other kind included, and the
    // piece-rate total, which only the piece counts fill).
    QString itemCodeOf(const QString &itemName);

    std::optional<EmployeeRef> findEmployee(const QString &code);

    // The question asked before an amount is saved that no wage column takes.
    QString notPlacedQuestion(const QString &itemName) const;

    // Adds (adding) or changes the row item.id. Trims the texts as the
    // dialog does; refuses an empty code, a zero amount and a text longer
    // than its field; asks before saving an amount without an item code.
    // A change keeps the row's kind. *savedId is the row written.
    SaveResult save(DailyItem item, bool adding, qint64 *savedId = nullptr);

    static QString deleteQuestion(const QString &name);
    // Asks, then deletes; true when the row was deleted.
    bool confirmAndDelete(qint64 id, const QString &name);

private:
    QString itemsOfTheKind(QVariantMap &params) const;

    TdmData &m_dm;
    const DailyItemKind &m_kind;
};
