/*
 * Copies every step of one product into a new product under a name the operator types.
 * sourceProducts and loadSource fill the dialog's product box and its editable rows, while
 * appendEmptyRow and the message builders serve the dialog's own editing. copy checks the name and
 * every row in memory first, then inserts all rows through one transaction on the TdmData
 * connection, repeating the existence check there. The outcome is shown only after that
 * transaction's scope has closed.
 */
#include "masterdata/StepCopy.h"

#include "app/Database.h"
#include "app/FieldSizes.h"
#include "app/Prompter.h"
#include "app/TdmData.h"
#include "masterdata/ProductStore.h"

#include <QHash>

StepCopy::StepCopy(TdmData &dm) : m_dm(dm) {}

QStringList StepCopy::sourceProducts()
{
    // Distinct, non-empty product names in sorted order, offered as the sources to copy from.
    return m_dm.FillComboBox(
        QStringLiteral("select distinct F_GoodName from wg_WorkingProduct where F_GoodName <> '' order by F_GoodName"));
}

bool StepCopy::loadSource(const QString &product, RowSet &rows)
{
    // The name is trimmed before binding, so a combo text with surrounding blanks still matches
    // the stored product name exactly.
    return m_dm.OpenQuery(QStringLiteral("select * from wg_WorkingProduct where F_GoodName = :product order by F_Code"),
                          {{QStringLiteral("product"), product.trimmed()}}, rows);
}

void StepCopy::appendEmptyRow(RowSet &rows)
{
    // A RowSet without columns, such as the grid's before any product is chosen, first gets the
    // eleven step fields, so the new row has columns to live in.
    if (rows.columnCount() == 0)
        rows = RowSet({QStringLiteral("F_ID"), QStringLiteral("F_Code"), QStringLiteral("F_Name"), QStringLiteral("F_GoodName"),
                       QStringLiteral("F_gxCode"), QStringLiteral("F_spec"), QStringLiteral("F_type"),
                       QStringLiteral("F_Price"), QStringLiteral("F_unit"), QStringLiteral("F_Mem"),
                       QStringLiteral("F_UseFlag")},
                      {});
    // The new row holds one null QVariant per column, so its width always equals columnCount().
    rows.rows().append(QVariantList(rows.columnCount()));
}

QString StepCopy::deleteQuestion(const QString &stepName)
{
    return QStringLiteral("真的要删除当前工序 \"") + stepName + QStringLiteral("\" 吗？");
}

QString StepCopy::duplicateMessage(const QString &stepCode)
{
    return QStringLiteral("工序编号\"") + stepCode + QStringLiteral("\"重复，工序编号不能重复！");
}

QString StepCopy::keyTakenMessage(const QString &stepCode, const QString &key, const QString &holderProduct,
                                  const QString &holderStep)
{
    // The four-argument arg fills %1 to %4 in a single pass, so a "%" inside a step code or
    // product name is not expanded again.
    return QStringLiteral("工序编号\"%1\"生成的工序编码\"%2\"已被产品\"%3\"的工序\"%4\"使用，请修改工序编号！")
        .arg(stepCode, key, holderProduct, holderStep);
}

StepCopy::Result StepCopy::copy(const RowSet &rows, const QString &newName, int *problemRow)
{
    int ignored = -1;
    // problem aliases the caller's int or a local one, so the later assignments need no null
    // checks. Resetting it to -1 makes any refusal about the name report no row.
    int &problem = problemRow ? *problemRow : ignored;
    problem = -1;
    const QString name = newName.trimmed();
    if (name.isEmpty()) {
        ShowMsg(QStringLiteral("请填写新的产品名称！"), MsgInformation);
        return Result::EmptyName;
    }
    const QString table = QStringLiteral("wg_WorkingProduct");
    const QString productField = QStringLiteral("F_GoodName");
    // A non-negative return from refuseTooLong means a text was refused; the name is measured
    // before any query runs.
    if (FieldSizes::refuseTooLong(table, {{productField, ProductStore::fieldLabel(productField), name}}) >= 0)
        return Result::TooLong;
    Database &db = m_dm.ADOcnn();
    // Reused before the rows are checked and again inside the transaction; firstValue gives an
    // invalid QVariant when no row has the name.
    auto productExists = [&db, &name] {
        return db.firstValue(QStringLiteral("select F_ID from wg_WorkingProduct where F_GoodName = :name"),
                             {{QStringLiteral("name"), name}})
            .isValid();
    };
    const QString existingText = QStringLiteral("该产品已经存在，请重新输入！");
    // Asked before the rows are, and again inside the write transaction.
    if (productExists()) {
        ShowMsg(existingText, MsgWarning);
        return Result::ExistingProduct;
    }
    if (rows.isEmpty()) {
        ShowMsg(QStringLiteral("没有要复制的工序！"), MsgInformation);
        return Result::NoSteps;
    }
    // Every row is checked before anything is written, so a copy never stops
    // half way on a row that could have been refused at the start.
    QHash<QString, int> seen;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString code = rows.text(r, QStringLiteral("F_gxCode")).trimmed();
        if (code.isEmpty()) {
            problem = r;
            ShowMsg(QStringLiteral("当前工序编号不能为空！"), MsgInformation);
            return Result::EmptyStepCode;
        }
        // Codes compare as the database compares them: without case.
        const QString folded = code.toCaseFolded();
        // For example, "B01" and "b01" fold to the same key, and the second of them is refused
        // with its own row index.
        if (seen.contains(folded)) {
            problem = r;
            ShowMsg(duplicateMessage(code), MsgInformation);
            return Result::DuplicateStepCode;
        }
        seen.insert(folded, r);
        QList<FieldSizes::Text> texts;
        for (const char *field : {"F_gxCode", "F_Name", "F_spec", "F_type", "F_unit", "F_Mem"}) {
            const QString f = QString::fromLatin1(field);
            texts.append({f, ProductStore::fieldLabel(f), rows.text(r, f)});
        }
        // The key built from the new name and this code is measured together with the row's own
        // texts.
        texts.append(ProductStore::keyText(name, code));
        // The first row with a refused text becomes the problem row, and nothing has been written
        // yet.
        if (FieldSizes::refuseTooLong(table, texts) >= 0) {
            problem = r;
            return Result::TooLong;
        }
    }
    Result result = Result::Failed;
    RowSet holder; // the step that holds a row's key already
    {
        // When the transaction does not start, written stays false: nothing is inserted and result
        // stays Failed.
        Transaction transaction(db);
        bool written = transaction.isActive();
        // Between the first check and this point another workstation may have created the product,
        // so the check is repeated under the transaction.
        if (written && productExists()) {
            result = Result::ExistingProduct;
            written = false;
        }
        // The loop stops at the first row that fails, because written turns false.
        for (int r = 0; written && r < rows.rowCount(); ++r) {
            const QString code = rows.text(r, QStringLiteral("F_gxCode")).trimmed();
            const QString key = ProductStore::stepKey(name, code);
            // "A" with step "B01" makes the key of product "AB" step "01".
            if (!db.select(QStringLiteral("select F_GoodName, F_gxCode from wg_WorkingProduct where F_Code = :key"),
                           {{QStringLiteral("key"), key}}, &holder)
                || !holder.isEmpty()) {
                problem = r;
                if (!holder.isEmpty())
                    result = Result::KeyTaken;
                written = false;
                break;
            }
            // F_ID and F_UseFlag are not in the column list, so the new steps take the table's
            // defaults for them; the price is stored rounded by roundedPrice.
            written = db.exec(QStringLiteral("insert into wg_WorkingProduct(F_Code, F_Name, F_GoodName, F_gxCode, "
                                             "F_spec, F_type, F_unit, F_Price, F_Mem) "
                                             "values(:key, :name, :product, :code, :spec, :type, :unit, :price, :mem)"),
                              {{QStringLiteral("key"), key},
                               {QStringLiteral("name"), rows.text(r, QStringLiteral("F_Name"))},
                               {QStringLiteral("product"), name},
                               {QStringLiteral("code"), code},
                               {QStringLiteral("spec"), rows.text(r, QStringLiteral("F_spec"))},
                               {QStringLiteral("type"), rows.text(r, QStringLiteral("F_type"))},
                               {QStringLiteral("unit"), rows.text(r, QStringLiteral("F_unit"))},
                               {QStringLiteral("price"),
                                ProductStore::roundedPrice(rows.value(r, QStringLiteral("F_Price")).toDouble())},
                               {QStringLiteral("mem"), rows.text(r, QStringLiteral("F_Mem"))}});
            // A failed insert marks its row while result stays Failed, which leads to the default
            // branch below.
            if (!written)
                problem = r;
        }
        // Copied is set only when every insert and the commit succeed.
        if (written && transaction.commit())
            result = Result::Copied;
    } // the write lock is given back before anybody is told anything
    switch (result) {
    case Result::Copied: break;
    case Result::ExistingProduct: ShowMsg(existingText, MsgWarning); break;
    case Result::KeyTaken: {
        // The code is recomputed from the refused row; holder's first row names the product and
        // step that already own the key.
        const QString code = rows.text(problem, QStringLiteral("F_gxCode")).trimmed();
        ShowMsg(keyTakenMessage(code, ProductStore::stepKey(name, code), holder.text(0, QStringLiteral("F_GoodName")),
                                holder.text(0, QStringLiteral("F_gxCode"))),
                MsgInformation);
        break;
    }
    default:
        // Another workstation's step of the same product and code.
        if (m_dm.ReportSaveFailure(false, duplicateMessage(rows.text(problem, QStringLiteral("F_gxCode")).trimmed())))
            result = Result::DuplicateStepCode;
        break;
    }
    return result;
}
