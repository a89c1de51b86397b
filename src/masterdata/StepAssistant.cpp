/*
 * Copies existing process steps to a new product name, one source step at a time. tempWageItem
 * keeps the ids of the source steps already copied, as text in its F_Code column. The list
 * statement leaves those ids out, so a step is offered once per session. start empties the table
 * and is meant to come before list and add. add reads the source row, checks lengths and
 * duplicates with ProductStore's key rules, and then, in one transaction, inserts the copy and
 * records the source id.
 */
#include "masterdata/StepAssistant.h"

#include "app/Database.h"
#include "app/FieldSizes.h"
#include "app/LikePattern.h"
#include "app/Prompter.h"
#include "app/TdmData.h"
#include "masterdata/ProductStore.h"

StepAssistant::StepAssistant(TdmData &dm) : m_dm(dm) {}

// Empties the record of copied steps, so every step is offered again.
bool StepAssistant::start() { return m_dm.ExecSql(QStringLiteral("delete from tempWageItem")); }

QStringList StepAssistant::productNames()
{
    // Empty product names are left out of the box.
    return m_dm.FillComboBox(
        QStringLiteral("select distinct F_GoodName from wg_WorkingProduct where F_GoodName <> '' order by F_GoodName"));
}

QStringList StepAssistant::types()
{
    return m_dm.FillComboBox(QStringLiteral("select distinct F_type from wg_WorkingProduct where F_type <> '' order by F_type"));
}

QString StepAssistant::listStatement(const QString &code, const QString &product, const QString &type, QVariantMap *params)
{
    params->clear();
    // tempWageItem stores the ids as text, so they are cast to integer to compare with F_ID; null
    // entries are skipped, since a null in a not in list would let no row through.
    QString sql = QStringLiteral("select * from wg_WorkingProduct where F_ID not in "
                                 "(select cast(F_Code as integer) from tempWageItem where F_Code is not null) ");
    // The box is labelled as the step code: it matches the code, not the key,
    // which starts with the product name.
    if (!code.trimmed().isEmpty()) {
        sql += QStringLiteral("and ") + LikePattern::match(QStringLiteral("F_gxCode"), QStringLiteral("code"));
        // The code is trimmed and matched from its start, e.g. "0" finds "01" and "05".
        params->insert(QStringLiteral("code"), LikePattern::startsWith(code.trimmed()));
    }
    if (!product.trimmed().isEmpty()) {
        // The product must match exactly, not as a pattern.
        sql += QStringLiteral("and F_GoodName = :product ");
        params->insert(QStringLiteral("product"), product);
    }
    if (!type.trimmed().isEmpty()) {
        sql += QStringLiteral("and ") + LikePattern::match(QStringLiteral("F_type"), QStringLiteral("type"));
        params->insert(QStringLiteral("type"), LikePattern::startsWith(type));
    }
    // Ordering by the key sorts by product name, then by step code.
    return sql + QStringLiteral("order by F_Code");
}

bool StepAssistant::list(const QString &code, const QString &product, const QString &type, RowSet &rows)
{
    QVariantMap params;
    // listStatement clears params before filling it, so the caller's map holds only this query's
    // parameters.
    const QString sql = listStatement(code, product, type, &params);
    return m_dm.OpenQuery(sql, params, rows);
}

StepAssistant::Result StepAssistant::add(qint64 sourceId, const QString &target, qint64 *newId)
{
    const QString name = target.trimmed();
    if (name.isEmpty()) {
        // The target name is trimmed before this check, so a name of blanks only is refused.
        ShowMsg(QStringLiteral("新产品名称不能为空，请输入！"), MsgError);
        return Result::EmptyTarget;
    }
    RowSet source;
    if (!m_dm.OpenQuery(QStringLiteral("select * from wg_WorkingProduct where F_ID = :id"), {{QStringLiteral("id"), sourceId}},
                        source))
        return Result::Failed;
    // No row means the source step no longer exists, and the copy is refused as a failed save.
    if (source.isEmpty()) {
        ShowMsg(saveFailureText(), MsgError);
        return Result::Failed;
    }
    const QString code = source.text(0, QStringLiteral("F_gxCode")).trimmed();
    // The copy keeps the source's step code under the new product, e.g. code "03" copied to
    // "Jacket" gives the key "Jacket03".
    const QString key = ProductStore::stepKey(name, code);
    const QString productField = QStringLiteral("F_GoodName");
    // Only the new product name and the new key are checked; the other texts come from a row that
    // already fits the same table.
    if (FieldSizes::refuseTooLong(QStringLiteral("wg_WorkingProduct"),
                                  {{productField, ProductStore::fieldLabel(productField), name},
                                   ProductStore::keyText(name, code)})
        >= 0)
        return Result::TooLong;
    const QString duplicateText = QStringLiteral("工序编号重复！");
    Database &db = m_dm.ADOcnn();
    bool duplicate = false;
    bool written = false;
    qint64 id = 0;
    {
        Transaction transaction(db);
        // The same code twice in one product, or a key in use, is refused
        // before anything is written; looked up inside the transaction, so
        // another workstation's step of a moment ago counts too.
        duplicate = transaction.isActive()
            && db.firstValue(QStringLiteral("select F_ID from wg_WorkingProduct "
                                            "where F_Code = :key or (F_GoodName = :product and F_gxCode = :code)"),
                             {{QStringLiteral("key"), key},
                              {QStringLiteral("product"), name},
                              {QStringLiteral("code"), code}})
                   .isValid();
        // The copy takes name, spec, type, unit and price from the source; the remark and the use
        // flag are not copied.
        written = transaction.isActive() && !duplicate
            && db.exec(QStringLiteral("insert into wg_WorkingProduct(F_Code, F_Name, F_GoodName, F_gxCode, F_spec, "
                                      "F_type, F_unit, F_Price) "
                                      "values(:key, :name, :product, :code, :spec, :type, :unit, :price)"),
                       {{QStringLiteral("key"), key},
                        {QStringLiteral("name"), source.text(0, QStringLiteral("F_Name"))},
                        {QStringLiteral("product"), name},
                        {QStringLiteral("code"), code},
                        {QStringLiteral("spec"), source.text(0, QStringLiteral("F_spec"))},
                        {QStringLiteral("type"), source.text(0, QStringLiteral("F_type"))},
                        {QStringLiteral("unit"), source.text(0, QStringLiteral("F_unit"))},
                        {QStringLiteral("price"), source.value(0, QStringLiteral("F_Price")).toDouble()}});
        if (written)
            id = db.lastInsertId().toLongLong();
        // Records the source id in the same transaction, so a failed commit neither keeps the copy
        // nor hides the source from the list.
        written = written
            && db.exec(QStringLiteral("insert into tempWageItem(F_Code) values(:id)"),
                       {{QStringLiteral("id"), QString::number(sourceId)}})
            && transaction.commit();
    }
    if (!written)
        return m_dm.ReportSaveFailure(duplicate, duplicateText, MsgError) ? Result::DuplicateCode : Result::Failed;
    // newId is only set once the copy is committed.
    if (newId)
        *newId = id;
    return Result::Added;
}
