/*
 * Edits the master wage item set: the Sys_wgcols rows with F_tblName 'sys'. save compares the
 * loaded and edited copies row by row and checks the changed formulas against the item names as
 * they will be after the save. It then asks for confirmation and writes the changed rows in one
 * transaction. restoreDefaults and loadCumulativeTax each overwrite rows from their reference
 * lists in one transaction. Each entry point asks and reports through ShowMsg itself and returns
 * only a result.
 */
#include "payroll/WageItemStore.h"

#include "app/Database.h"
#include "app/FieldSizes.h"
#include "app/Prompter.h"
#include "app/TdmData.h"
#include "payroll/CumulativeTax.h"
#include "payroll/ReferenceWageItems.h"
#include "payroll/WageFormulas.h"

#include <QHash>

namespace {

const QString nameField = QStringLiteral("F_Name");
const QString flagField = QStringLiteral("F_Flag");
const QString formulaField = QStringLiteral("F_Expression");
const QString codeField = QStringLiteral("F_Code");

// A formula of blanks is no formula.
QString storedFormula(const QString &typed) { return typed.trimmed().isEmpty() ? QString(QLatin1String("")) : typed; }

bool changed(const RowSet &loaded, const RowSet &edited, int row)
{
    // Rows are matched by position, so both sets must be in the same order. The name is compared
    // exactly, the flag as a bool and the formula after blanking.
    return loaded.text(row, nameField) != edited.text(row, nameField)
        || loaded.value(row, flagField).toBool() != edited.value(row, flagField).toBool()
        || storedFormula(loaded.text(row, formulaField)) != storedFormula(edited.text(row, formulaField));
}

QString faultText(const QString &name, const QString &code, const QString &formula, const QString &why)
{
    // An item without a name is named by its code.
    const QString item = name.trimmed().isEmpty() ? QStringLiteral("项目 %1 ").arg(code)
                                                  : QStringLiteral("项目“%1”（%2）").arg(name.trimmed(), code);
    return QStringLiteral("%1的计算工式有误：\n%2\n%3").arg(item, formula, why);
}

} // namespace

WageItemStore::WageItemStore(TdmData &dm) : m_dm(dm) {}

QStringList WageItemStore::categoryCaptions()
{
    return {QStringLiteral("应发项目    +"), QStringLiteral("应扣项目    -"), QStringLiteral("不直接加减项目"),
            QStringLiteral("说明性文字项目")};
}

int WageItemStore::categoryOf(int radioIndex)
{
    static const int categories[] = {2, 3, 1, 4};
    // Radio index 0 maps to category 2, 1 to 3, 2 to 1 and 3 to 4, the same order as
    // categoryCaptions. An out-of-range index falls back to 2.
    return radioIndex >= 0 && radioIndex < 4 ? categories[radioIndex] : 2;
}

QString WageItemStore::savedText() { return QStringLiteral("工资项目更改设置成功！"); }

bool WageItemStore::loadCategory(int radioIndex, RowSet &rows)
{
    return m_dm.OpenQuery(QStringLiteral("select * from Sys_wgcols where F_i = :category and F_tblName = 'sys' order by F_Code"),
                          {{QStringLiteral("category"), categoryOf(radioIndex)}}, rows);
}

WageItemStore::SaveResult WageItemStore::save(const RowSet &loaded, const RowSet &edited, Fault *fault)
{
    Fault ignored;
    // fault may be null. It is reset first, so a caller that passes one sees an empty Fault unless
    // a check fails.
    Fault &at = fault ? *fault : ignored;
    at = Fault();
    QList<int> rows;
    // Rows beyond the shorter of the two sets are ignored.
    for (int r = 0; r < edited.rowCount() && r < loaded.rowCount(); ++r)
        if (changed(loaded, edited, r))
            rows.append(r);

    // Formulas are checked against the names as they will be after the save.
    Formula::Environment names = WageFormulas::masterNames(m_dm.ADOcnn());
    // Keyed by code, so if two edited rows share a code, the later one's name wins.
    QHash<QString, QString> newNames;
    for (int r : rows)
        newNames.insert(edited.text(r, codeField), edited.text(r, nameField).trimmed());
    // The edited items' old names are removed and their non-empty new names added. A formula can
    // then use a name given in this same save, and a name just cleared no longer resolves.
    names.itemNames.removeIf([&newNames](const Formula::ItemName &item) { return newNames.contains(item.code); });
    for (auto it = newNames.cbegin(); it != newNames.cend(); ++it)
        if (!it.value().isEmpty())
            names.itemNames.append({it.value(), it.key()});

    for (int r : rows) {
        const QString code = edited.text(r, codeField);
        const QString formula = storedFormula(edited.text(r, formulaField));
        if (!formula.isEmpty()) {
            const WageFormulas::Checked checked = WageFormulas::forItem(code, formula, names);
            if (!checked.ok()) {
                // The row, field and formula position let the caller put the cursor on the fault.
                // The message is shown here.
                at = {r, formulaField, checked.position};
                ShowMsg(faultText(edited.text(r, nameField), code, formula, checked.error), MsgInformation);
                return SaveResult::Refused;
            }
        }
        // A non-negative answer means the name is too long for its field, and the fault points at
        // the name.
        if (FieldSizes::refuseTooLong(QStringLiteral("Sys_wgcols"),
                                      {{nameField, QStringLiteral("项目名称"), edited.text(r, nameField)}}) >= 0) {
            at = {r, nameField, 0};
            return SaveResult::Refused;
        }
    }

    // The question comes only after every changed row has passed its checks.
    if (ShowMsg(QStringLiteral("工资表计算真的要启用此设置吗？"), MsgQuestion) != MsgOk)
        return SaveResult::Cancelled;

    Database &db = m_dm.ADOcnn();
    bool written = false;
    {
        Transaction transaction(db);
        // The loop stops at the first failed update, and a false written skips the commit.
        written = transaction.isActive();
        for (int r : rows) {
            if (!written)
                break;
            // The formula is written blanked, as it was compared.
            written = db.exec(QStringLiteral("update Sys_wgcols set F_Name = :name, F_Flag = :flag, F_Expression = :formula "
                                             "where F_ID = :id and F_tblName = 'sys'"),
                              {{QStringLiteral("name"), edited.text(r, nameField)},
                               {QStringLiteral("flag"), edited.value(r, flagField).toBool() ? 1 : 0},
                               {QStringLiteral("formula"), storedFormula(edited.text(r, formulaField))},
                               {QStringLiteral("id"), edited.value(r, QStringLiteral("F_ID"))}});
        }
        written = written && transaction.commit();
    }
    if (!written) {
        m_dm.ReportSaveFailure(false, QString());
        return SaveResult::Failed;
    }
    ShowMsg(savedText(), MsgInformation);
    return SaveResult::Saved;
}

bool WageItemStore::restoreDefaults()
{
    if (ShowMsg(QStringLiteral("启用默认设置，你所做的工资项目修改将丢失，真的\n要重新设置吗？"), MsgQuestion) == MsgCancel)
        return false;
    // Reference items are looked up by code exactly as written.
    QHash<QString, const ReferenceWageItems::Item *> reference;
    for (const ReferenceWageItems::Item &item : ReferenceWageItems::items())
        reference.insert(item.code, &item);

    Database &db = m_dm.ADOcnn();
    bool written = false;
    {
        Transaction transaction(db);
        RowSet rows;
        written = transaction.isActive()
            && db.select(QStringLiteral("select F_ID, F_Code, F_Flag from Sys_wgcols where F_tblName = 'sys' order by F_Order"),
                         {}, &rows);
        for (int r = 0; written && r < rows.rowCount(); ++r) {
            // Codes match as written: a row whose code differs in case keeps its values.
            const ReferenceWageItems::Item *item = reference.value(rows.text(r, codeField));
            if (!item)
                continue;
            // A negative enabled value keeps the row's current flag; 1 enables the item and any
            // other value disables it.
            const bool enabled = item->enabled < 0 ? rows.value(r, flagField).toBool() : item->enabled == 1;
            // Rows without a reference item are left untouched. F_CaluOrder is not written here,
            // unlike in loadCumulativeTax.
            written = db.exec(QStringLiteral("update Sys_wgcols set F_Name = :name, F_Flag = :flag, F_Expression = :formula, "
                                             "F_Order = :order where F_ID = :id"),
                              {{QStringLiteral("name"), item->name},
                               {QStringLiteral("flag"), enabled ? 1 : 0},
                               {QStringLiteral("formula"), item->formula},
                               {QStringLiteral("order"), item->order},
                               {QStringLiteral("id"), rows.value(r, QStringLiteral("F_ID"))}});
        }
        written = written && transaction.commit();
    }
    if (!written) {
        qWarning("restoring the wage items failed: %s", qPrintable(db.errorText()));
        ShowMsg(failureTextOr(QStringLiteral("操作失败，请检查数据连接...")), MsgError);
        return false;
    }
    ShowMsg(savedText(), MsgInformation);
    return true;
}

bool WageItemStore::loadCumulativeTax()
{
    if (ShowMsg(CumulativeTax::helpText() + QStringLiteral("\n\n载入后以上栏目原有的名称、计算工式和顺序将被改写，真的要载入吗？"),
                MsgQuestion)
        != MsgOk)
        return false;
    Database &db = m_dm.ADOcnn();
    bool written = false;
    {
        Transaction transaction(db);
        written = transaction.isActive();
        for (const CumulativeTax::Item &item : CumulativeTax::items()) {
            // Every item must land on its row, or the set would calculate half a tax.
            written = written
                && db.firstValue(QStringLiteral("select count(*) from Sys_wgcols where F_tblName = 'sys' and F_Code = :code"),
                                 {{QStringLiteral("code"), item.code}})
                           .toInt()
                       == 1
                && db.exec(QStringLiteral("update Sys_wgcols set F_Name = :name, F_Flag = 1, F_Expression = :formula, "
                                          "F_Order = :order, F_CaluOrder = :order where F_tblName = 'sys' and F_Code = :code"),
                           {{QStringLiteral("name"), item.name},
                            {QStringLiteral("formula"), item.formula},
                            {QStringLiteral("order"), item.order},
                            {QStringLiteral("code"), item.code}});
        }
        written = written && transaction.commit();
    }
    if (!written) {
        qWarning("loading the cumulative tax items failed: %s", qPrintable(db.errorText()));
        ShowMsg(QStringLiteral("操作失败，请检查数据连接..."), MsgError);
        return false;
    }
    ShowMsg(savedText(), MsgInformation);
    return true;
}

void WageItemStore::showCumulativeTaxHelp()
{
    ShowMsg(CumulativeTax::helpText(), MsgInformation);
}

bool WageItemStore::printRows(RowSet &rows)
{
    // Only enabled items are printed, in display order.
    return m_dm.OpenQuery(
        QStringLiteral("select * from Sys_wgcols where F_tblName = 'sys' and F_Flag <> 0 order by F_Order, F_Code"), rows);
}

GridModel::RowStyle WageItemStore::rowStyle()
{
    return [](const RowSet &rows, int row) -> std::optional<GridModel::RowColours> {
        // Disabled rows return no colours. f_gz205 and f_gz208 get one colour pair and every other
        // enabled row gets another.
        if (!rows.value(row, flagField).toBool())
            return std::nullopt;
        const QString code = rows.text(row, codeField);
        const bool filledByProgram = code.compare(QLatin1String("f_gz205"), Qt::CaseInsensitive) == 0
            || code.compare(QLatin1String("f_gz208"), Qt::CaseInsensitive) == 0;
        return GridModel::RowColours{filledByProgram ? QColor(128, 128, 192) : QColor(Qt::red), QColor(240, 240, 240)};
    };
}
