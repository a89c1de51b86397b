/*
 * Reads the enabled items of the master set ('sys') and writes back their calculation and display
 * orders. save, applyReferenceOrders and close all end in write. write first checks that both
 * orders of every edited row are whole numbers. It then keeps only the rows whose orders differ
 * from the loaded copy, asks if told to, and updates those rows by F_ID in one transaction. Loaded
 * and edited rows are matched by position, so both must hold the same rows in the same order.
 */
#include "payroll/WageOrderStore.h"

#include "app/Database.h"
#include "app/Prompter.h"
#include "app/TdmData.h"
#include "payroll/ReferenceWageItems.h"
#include "payroll/WageItemStore.h"

#include <QHash>
#include <limits>

namespace {

const QString orderField = QStringLiteral("F_Order");
const QString calculationField = QStringLiteral("F_CaluOrder");

// An order as typed: a whole number, or nothing.
std::optional<int> wholeNumber(const QVariant &value)
{
    bool ok = false;
    // The value is read as text, so " 12 " and "12.0" give 12, while "12.5" (12.5 differs from 12
    // after the qint64 round trip), an empty cell and anything beyond int range give nothing.
    const double number = value.toString().trimmed().toDouble(&ok);
    if (!ok || number != double(qint64(number)) || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(number);
}

} // namespace

WageOrderStore::WageOrderStore(TdmData &dm) : m_dm(dm) {}

bool WageOrderStore::load(RowSet &rows)
{
    // Ties in F_Order are broken by F_Code, so the listing keeps a stable order.
    return m_dm.OpenQuery(
        QStringLiteral("select * from Sys_wgcols where F_tblName = 'sys' and F_Flag <> 0 order by F_Order, F_Code"), rows);
}

bool WageOrderStore::write(const RowSet &loaded, const RowSet &edited, bool ask, Fault *fault)
{
    // Each entry is a row index with its new (calculation, display) pair.
    QList<std::pair<int, std::pair<int, int>>> changes;
    // Rows past the end of the shorter set are ignored.
    for (int r = 0; r < edited.rowCount() && r < loaded.rowCount(); ++r) {
        std::optional<int> orders[2];
        const QString fields[2] = {calculationField, orderField};
        for (int f = 0; f < 2; ++f) {
            orders[f] = wholeNumber(edited.value(r, fields[f]));
            // The first bad value stops the whole write before anything is asked or written.
            // Calculation order is checked before display order in each row.
            if (!orders[f]) {
                if (fault)
                    *fault = {r, fields[f]};
                ShowMsg(QStringLiteral("“%1”应为整数，请重新输入！").arg(f == 0 ? QStringLiteral("计算顺序") : QStringLiteral("显示顺序")),
                        MsgInformation);
                return false;
            }
        }
        // A loaded value that is not a whole number compares as nothing, so any valid value typed
        // over it counts as a change.
        if (orders[0] != wholeNumber(loaded.value(r, calculationField)) || orders[1] != wholeNumber(loaded.value(r, orderField)))
            changes.append({r, {*orders[0], *orders[1]}});
    }
    // The question comes after the checks, so a refused edit is reported without asking. Declining
    // writes nothing and returns false without a failure report.
    if (ask && ShowMsg(QStringLiteral("工资表显示顺序真的要启用此设置吗？"), MsgQuestion) != MsgOk)
        return false;
    Database &db = m_dm.ADOcnn();
    bool written = false;
    {
        Transaction transaction(db);
        // If the transaction did not start, no update runs and the failure is reported. With no
        // changes, an active transaction is simply committed.
        written = transaction.isActive();
        for (const auto &[r, orders] : changes) {
            if (!written)
                break;
            written = db.exec(QStringLiteral("update Sys_wgcols set F_CaluOrder = :calculation, F_Order = :display "
                                             "where F_ID = :id and F_tblName = 'sys'"),
                              {{QStringLiteral("calculation"), orders.first},
                               {QStringLiteral("display"), orders.second},
                               {QStringLiteral("id"), edited.value(r, QStringLiteral("F_ID"))}});
        }
        // The commit is tried only when every update succeeded.
        written = written && transaction.commit();
    }
    if (!written)
        m_dm.ReportSaveFailure(false, QString());
    return written;
}

bool WageOrderStore::save(const RowSet &loaded, const RowSet &edited, Fault *fault)
{
    if (!write(loaded, edited, true, fault))
        return false;
    ShowMsg(WageItemStore::savedText(), MsgInformation);
    return true;
}

bool WageOrderStore::applyReferenceOrders(const RowSet &loaded, RowSet &edited, Fault *fault)
{
    QHash<QString, int> reference;
    // A code listed twice keeps its later order.
    for (const ReferenceWageItems::Order &order : ReferenceWageItems::orders())
        reference.insert(order.code, order.order);
    const int code = edited.fieldIndex(QStringLiteral("F_Code"));
    const int display = edited.fieldIndex(orderField);
    const int calculation = edited.fieldIndex(calculationField);
    // Only rows whose code matches a reference code exactly, case included, are changed, and both
    // orders take the same reference number. Every other row keeps its held edits.
    for (QVariantList &row : edited.rows()) {
        const auto found = reference.constFind(row.at(code).toString());
        if (found == reference.cend())
            continue;
        row[display] = *found;
        row[calculation] = *found;
    }
    // No question is asked. The edited rows already hold the reference orders, so a fault in any
    // row still leaves them changed in the window.
    if (!write(loaded, edited, false, fault))
        return false;
    ShowMsg(WageItemStore::savedText(), MsgInformation);
    return true;
}

bool WageOrderStore::close(bool editOpen, const RowSet &loaded, const RowSet &edited, Fault *fault)
{
    // Declining the question also closes and drops the held edits. Only a refused or failed write
    // returns false.
    if (!editOpen)
        return true;
    if (ShowMsg(QStringLiteral("当前设置已更改，是否保存当前设置？"), MsgQuestion) != MsgOk)
        return true;
    return write(loaded, edited, false, fault);
}
