/*
 * Keeps the catalogue of process steps in wg_WorkingProduct, where each row is one step of one
 * product and F_Code holds a key made from the product name and the step code. The list, print and
 * choice methods hand statements from StepQuery to TdmData and return its rows. Saving a step,
 * changing a cell of the step list and deleting each run inside a Transaction on the shared
 * Database and show their own messages. Save and changeCell check text lengths first, then look up
 * duplicates with keyTaken inside the same transaction before writing.
 */
#include "masterdata/ProductStore.h"

#include "app/Database.h"
#include "app/Money.h"
#include "app/Prompter.h"
#include "app/TdmData.h"

#include <QHash>

namespace {

// The table name FieldSizes checks the lengths against; the statements below name the table
// directly.
const QString table = QStringLiteral("wg_WorkingProduct");
// Shared by save and changeCell, which both refuse an empty step code with this message.
const QString emptyCode = QStringLiteral("当前工序编码不能为空！");
const QString duplicateCode = QStringLiteral("工序编码重复，请重新输入！");

// Inside a write transaction: does a step other than `id` hold the key, or
// the step code within the product? Both are unique in the table.
bool keyTaken(Database &db, const QString &key, const QString &product, const QString &code, qint64 id)
{
    // Matches a row holding the same key, or a row of the same product with the same step code,
    // and leaves out the row being changed. save passes 0 when adding, and changeCell passes the
    // step's own id, so that step never counts against itself.
    return db.firstValue(QStringLiteral("select F_ID from wg_WorkingProduct "
                                        "where (F_Code = :key or (F_GoodName = :product and F_gxCode = :code)) "
                                        "and F_ID <> :id"),
                         {{QStringLiteral("key"), key},
                          {QStringLiteral("product"), product},
                          {QStringLiteral("code"), code},
                          {QStringLiteral("id"), id}})
        .isValid();
}

// Turns a null variant into an empty string, so a cell cleared in the grid is stored as text
// rather than as NULL.
QString text(const QVariant &value) { return value.isNull() ? QString(QLatin1String("")) : value.toString(); }

} // namespace

// A row outside the set gives a default Step with id 0, so a caller can test the id instead of the
// row number.
Step Step::fromRow(const RowSet &rows, int row)
{
    Step s;
    if (row < 0 || row >= rows.rowCount())
        return s;
    s.id = rows.value(row, QStringLiteral("F_ID")).toLongLong();
    s.code = rows.text(row, QStringLiteral("F_gxCode"));
    s.name = rows.text(row, QStringLiteral("F_Name"));
    s.product = rows.text(row, QStringLiteral("F_GoodName"));
    s.spec = rows.text(row, QStringLiteral("F_spec"));
    s.type = rows.text(row, QStringLiteral("F_type"));
    s.unit = rows.text(row, QStringLiteral("F_unit"));
    s.price = rows.value(row, QStringLiteral("F_Price")).toDouble();
    s.mem = rows.text(row, QStringLiteral("F_Mem"));
    // A true F_UseFlag means the step is no longer in use; save writes it back as 1 or 0.
    s.disabled = rows.value(row, QStringLiteral("F_UseFlag")).toBool();
    return s;
}

ProductStore::ProductStore(TdmData &dm) : m_dm(dm) {}

// Trims both parts and joins them with nothing between, e.g. product "Coat " and code " 03" give
// "Coat03".
QString ProductStore::stepKey(const QString &product, const QString &code) { return product.trimmed() + code.trimmed(); }

FieldSizes::Text ProductStore::keyText(const QString &product, const QString &code)
{
    // The label names both parts, so a key that does not fit F_Code is reported as product name
    // plus step code.
    return {QStringLiteral("F_Code"), QStringLiteral("产品名称＋工序编号"), stepKey(product, code)};
}

QString ProductStore::fieldLabel(const QString &field)
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("f_gxcode"), QStringLiteral("工序编号")}, {QStringLiteral("f_name"), QStringLiteral("工序名称")},
        {QStringLiteral("f_goodname"), QStringLiteral("产品名称")}, {QStringLiteral("f_type"), QStringLiteral("类型")},
        {QStringLiteral("f_spec"), QStringLiteral("规格")},        {QStringLiteral("f_unit"), QStringLiteral("计量单位")},
        {QStringLiteral("f_mem"), QStringLiteral("备注信息")}};
    // Looks the field up in lower case, so "F_GoodName" and "f_goodname" get the same label; an
    // unknown field is returned unchanged as its own label.
    return labels.value(field.toLower(), field);
}

double ProductStore::roundedPrice(double price) { return Money::fromDouble(price).toDouble(); }

bool ProductStore::listProducts(const StepQuery &query, RowSet &rows)
{
    return m_dm.OpenQuery(query.productStatement(), query.params(), rows);
}

bool ProductStore::listSteps(const StepQuery &query, const QString &product, RowSet &rows)
{
    QVariantMap params = query.params();
    // The step statement needs the product as an extra parameter besides the query's own ones.
    params.insert(QStringLiteral("F_goodname"), product);
    return m_dm.OpenQuery(query.stepStatement(), params, rows);
}

bool ProductStore::printData(const StepQuery &query, ProductPrintData &data)
{
    // Reset first, so a failed load leaves no rows from an earlier call; the steps are only loaded
    // when the product list succeeded.
    data = ProductPrintData();
    return listProducts(query, data.products) && m_dm.OpenQuery(query.allStepsStatement(), query.params(), data.steps);
}

QStringList ProductStore::queryChoices(StepQuery::Type type)
{
    const QString sql = StepQuery::choiceStatement(type);
    // A type with no choice statement offers nothing, and no query is run for it.
    return sql.isEmpty() ? QStringList() : m_dm.FillComboBox(sql);
}

QStringList ProductStore::productNames()
{
    return m_dm.FillComboBox(QStringLiteral("select distinct F_GoodName from wg_WorkingProduct order by F_GoodName"));
}

QStringList ProductStore::types()
{
    return m_dm.FillComboBox(QStringLiteral("select distinct F_type from wg_WorkingProduct order by F_type"));
}

QStringList ProductStore::specs()
{
    return m_dm.FillComboBox(QStringLiteral("select distinct F_spec from wg_WorkingProduct order by F_spec"));
}

QStringList ProductStore::units()
{
    return m_dm.FillComboBox(QStringLiteral("select distinct F_unit from wg_WorkingProduct order by F_unit"));
}

ProductStore::SaveResult ProductStore::save(const Step &step, bool adding, qint64 *savedId)
{
    const QString code = step.code.trimmed();
    const QString product = step.product.trimmed();
    // The code and the product are checked before anything else, so the length check never sees an
    // empty key.
    if (code.isEmpty()) {
        ShowMsg(emptyCode, MsgInformation);
        return SaveResult::EmptyCode;
    }
    if (product.isEmpty()) {
        ShowMsg(QStringLiteral("当前产品名称不能为空！"), MsgInformation);
        return SaveResult::EmptyProduct;
    }
    const QString key = stepKey(product, code);
    auto text = [](const char *field, const QString &value) -> FieldSizes::Text {
        const QString name = QString::fromLatin1(field);
        return {name, fieldLabel(name), value};
    };
    // refuseTooLong returns 0 or more when a text is too long; the check includes the combined
    // key, which can overflow F_Code even when the code and the product each fit their own fields.
    if (FieldSizes::refuseTooLong(table, {text("F_gxCode", code), text("F_Name", step.name.trimmed()),
                                          text("F_GoodName", product), text("F_type", step.type.trimmed()),
                                          text("F_spec", step.spec.trimmed()), text("F_unit", step.unit.trimmed()),
                                          text("F_Mem", step.mem), keyText(product, code)})
        >= 0)
        return SaveResult::TooLong;
    QVariantMap params{{QStringLiteral("key"), key},
                       {QStringLiteral("name"), step.name.trimmed()},
                       {QStringLiteral("product"), product},
                       {QStringLiteral("spec"), step.spec.trimmed()},
                       {QStringLiteral("type"), step.type.trimmed()},
                       {QStringLiteral("unit"), step.unit.trimmed()},
                       {QStringLiteral("price"), roundedPrice(step.price)},
                       {QStringLiteral("mem"), step.mem},
                       {QStringLiteral("disabled"), step.disabled ? 1 : 0}};
    QString sql;
    if (adding) {
        // Only an insert writes the step code; an update leaves F_gxCode as it is, though the key
        // is rebuilt from the possibly new product name.
        params.insert(QStringLiteral("code"), code);
        sql = QStringLiteral("insert into wg_WorkingProduct(F_Code, F_Name, F_GoodName, F_gxCode, F_spec, F_type, "
                             "F_unit, F_Price, F_Mem, F_UseFlag) "
                             "values(:key, :name, :product, :code, :spec, :type, :unit, :price, :mem, :disabled)");
    } else {
        // The step code itself stays: the dialog shows it read-only.
        params.insert(QStringLiteral("id"), step.id);
        sql = QStringLiteral("update wg_WorkingProduct set F_Code = :key, F_Name = :name, F_GoodName = :product, "
                             "F_spec = :spec, F_type = :type, F_unit = :unit, F_Price = :price, F_Mem = :mem, "
                             "F_UseFlag = :disabled where F_ID = :id");
    }
    Database &db = m_dm.ADOcnn();
    bool duplicate = false;
    bool written = false;
    qint64 id = step.id;
    {
        Transaction transaction(db);
        // The duplicate check and the write share one transaction, so a step written by another
        // workstation just before still counts.
        duplicate = transaction.isActive() && keyTaken(db, key, product, code, adding ? 0 : step.id);
        // A change of a step that is no longer there writes nothing: that is no success.
        written = transaction.isActive() && !duplicate && db.exec(sql, params) && db.rowsAffected() == 1;
        // The new id is read straight after the insert, before commit, while the same connection
        // still has it.
        if (written && adding)
            id = db.lastInsertId().toLongLong();
        // Only a successful commit counts as written. The block ends the transaction object's life
        // before any message is shown.
        written = written && transaction.commit();
    }
    if (!written)
        return m_dm.ReportSaveFailure(duplicate, duplicateCode) ? SaveResult::DuplicateCode : SaveResult::Failed;
    // savedId is only set on success; when changing, it is the step's own id.
    if (savedId)
        *savedId = id;
    return SaveResult::Saved;
}

QStringList ProductStore::editableFields()
{
    return {QStringLiteral("F_gxCode"), QStringLiteral("F_Name"), QStringLiteral("F_spec"), QStringLiteral("F_type"),
            QStringLiteral("F_unit"),   QStringLiteral("F_Price"), QStringLiteral("F_Mem")};
}

bool ProductStore::changeCell(qint64 id, const QString &field, const QVariant &value, QVariant *stored)
{
    // The column name cannot be bound: it must be one of the editable ones.
    QString column;
    // No break is needed: each name in editableFields differs, so at most one of them matches, and
    // column keeps its stored spelling.
    for (const QString &f : editableFields())
        if (f.compare(field, Qt::CaseInsensitive) == 0)
            column = f;
    if (column.isEmpty()) {
        // Any other column, such as F_GoodName or F_UseFlag, is refused with only a warning in the
        // log.
        qWarning("the column %s is not changed in place", qPrintable(field));
        return false;
    }
    QVariant newValue;
    QVariantMap params{{QStringLiteral("id"), id}};
    QString sql;
    QString product; // a changed step code re-keys the step within it
    QList<FieldSizes::Text> texts;
    if (column == QLatin1String("F_Price")) {
        bool ok = false;
        // A cleared price is stored as 0; text that is not a number is refused before anything is
        // written.
        const double price = value.isNull() ? 0.0 : value.toDouble(&ok);
        if (!value.isNull() && !ok)
            return false;
        newValue = roundedPrice(price);
        sql = QStringLiteral("update wg_WorkingProduct set F_Price = :value where F_ID = :id");
    } else if (column == QLatin1String("F_gxCode")) {
        const QString code = text(value).trimmed();
        if (code.isEmpty()) {
            ShowMsg(emptyCode, MsgInformation);
            return false;
        }
        // The step's product is read from the database, since the key must be rebuilt from that
        // product name and the new code.
        product = m_dm.QueryString(QStringLiteral("select F_GoodName from wg_WorkingProduct where F_ID = :id"),
                                   {{QStringLiteral("id"), id}});
        newValue = code;
        // Both the code and the rebuilt key are length-checked, as in save.
        texts = {{column, fieldLabel(column), code}, keyText(product, code)};
        params.insert(QStringLiteral("key"), stepKey(product, code));
        sql = QStringLiteral("update wg_WorkingProduct set F_gxCode = :value, F_Code = :key where F_ID = :id");
    } else {
        // Remarks are kept as typed, like the step dialog keeps them.
        newValue = column == QLatin1String("F_Mem") ? text(value) : text(value).trimmed();
        texts = {{column, fieldLabel(column), newValue.toString()}};
        // The column named here is always one of editableFields, the only text placed into the
        // statement itself.
        sql = QStringLiteral("update wg_WorkingProduct set %1 = :value where F_ID = :id").arg(column);
    }
    if (FieldSizes::refuseTooLong(table, texts) >= 0)
        return false;
    params.insert(QStringLiteral("value"), newValue);
    Database &db = m_dm.ADOcnn();
    bool duplicate = false;
    bool written = false;
    {
        Transaction transaction(db);
        // Only a change of the step code puts a key into the parameters, so only then is the key
        // checked for duplicates.
        duplicate = transaction.isActive() && params.contains(QStringLiteral("key"))
            && keyTaken(db, params.value(QStringLiteral("key")).toString(), product, newValue.toString(), id);
        // A row count other than one means the step is gone, and the change is reported as a
        // failure.
        written = transaction.isActive() && !duplicate && db.exec(sql, params) && db.rowsAffected() == 1
            && transaction.commit();
    }
    if (!written) {
        m_dm.ReportSaveFailure(duplicate, duplicateCode);
        return false;
    }
    // stored gets the value as written: the rounded price or the trimmed text, so the grid can
    // show what was saved.
    if (stored)
        *stored = newValue;
    return true;
}

QString ProductStore::deleteQuestion(const QString &product, const QString &stepName)
{
    // Puts the product name and the step name in quotes in the question.
    return QStringLiteral("删除当前产品，将同时删除当前产品\"") + product + QStringLiteral("\"下的工序\"") + stepName
        + QStringLiteral("\"吗？");
}

bool ProductStore::confirmAndDelete(qint64 id, const QString &product, const QString &stepName)
{
    // Any answer other than MsgOk leaves the step in place.
    if (ShowMsg(deleteQuestion(product, stepName), MsgQuestion) != MsgOk)
        return false;
    Database &db = m_dm.ADOcnn();
    // Only the row with this id is deleted; other steps of the same product stay.
    Transaction transaction(db);
    if (!transaction.isActive()
        || !db.exec(QStringLiteral("delete from wg_WorkingProduct where F_ID = :id"), {{QStringLiteral("id"), id}})
        || !transaction.commit()) {
        // The database error goes to the log, and the user is shown failureTextOr's text.
        qWarning("deleting step %lld failed: %s", id, qPrintable(db.errorText()));
        ShowMsg(failureTextOr(QStringLiteral("操作失败，请检查数据连接...")), MsgError);
        return false;
    }
    return true;
}
