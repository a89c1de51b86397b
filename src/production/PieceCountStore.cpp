/*
 * Keeps the piece-count records in wg_ShengChanRec: listing through PieceCountQuery, lookups of
 * employees and steps, saving with its checks, deleting, and re-pricing against the steps' current
 * prices. PieceEntry carries one record between the dialog and the store; setEmployee and setStep
 * copy a found employee or step into it. save and reprice each write inside one transaction. Every
 * message to the user comes only after the transaction has closed, and reprice calls its
 * afterWrite callback before its report is shown.
 */
#include "production/PieceCountStore.h"

#include "app/FieldSizes.h"
#include "app/Prompter.h"
#include "app/TdmData.h"

#include <QHash>

// The total is always derived from price and amount, never stored in the entry.
Money PieceEntry::total() const { return PieceCountStore::total(price, amount); }

void PieceEntry::setEmployee(const EmployeeRef &employee)
{
    empCode = employee.code;
    empName = employee.name;
    dept = employee.dept;
}

// A default-built EmployeeRef overwrites code, name and department at once.
void PieceEntry::clearEmployee() { setEmployee({}); }

void PieceEntry::setStep(const StepRef &step)
{
    stepId = step.id;
    stepCode = step.code;
    stepName = step.name;
    product = step.product;
    type = step.type;
    spec = step.spec;
    unit = step.unit;
    price = step.price;
}

// Clearing the step clears its price too.
void PieceEntry::clearStep() { setStep({}); }

PieceEntry PieceEntry::fromRow(const RowSet &rows, int row)
{
    auto text = [&](const char *field) { return rows.text(row, QString::fromLatin1(field)); };
    PieceEntry e;
    e.id = rows.value(row, QStringLiteral("F_ID")).toLongLong();
    // Only the first ten characters are read, so a stamp with a time of day still gives its date.
    e.date = QDate::fromString(text("F_DateTime").left(10), QStringLiteral("yyyy-MM-dd"));
    e.orderNo = text("F_ShengChanCode");
    e.empCode = text("F_EmpCode");
    e.empName = text("F_EmpName");
    e.dept = text("F_Dept");
    e.stepId = rows.value(row, QStringLiteral("F_gxID")).toLongLong();
    e.stepCode = text("F_gxCode");
    e.stepName = text("F_Name");
    e.product = text("F_goodName");
    e.type = text("F_type");
    e.spec = text("F_spec");
    e.unit = text("F_unit");
    e.price = Money::fromDouble(rows.value(row, QStringLiteral("F_Price")).toDouble());
    // The amount is a plain double, and may carry a fraction.
    e.amount = rows.value(row, QStringLiteral("F_Amount")).toDouble();
    e.mem = text("F_Mem");
    return e;
}

PieceCountStore::PieceCountStore(TdmData &dm) : m_dm(dm) {}

// Example: a price of 1.20 times an amount of 50 gives 60.00.
Money PieceCountStore::total(Money price, double amount) { return price.times(amount); }

// The next entry starts as a default PieceEntry dated today; amount and memo are never carried
// over.
PieceEntry PieceCountStore::nextEntry(const PieceEntry &saved, KeepFields keep, const QDate &today)
{
    PieceEntry next;
    next.date = today;
    if (keep.orderNo)
        next.orderNo = saved.orderNo;
    if (keep.employee) {
        next.empCode = saved.empCode;
        next.empName = saved.empName;
        next.dept = saved.dept;
    }
    // A kept step keeps its price too, overtyped or not; a step that is not
    // kept leaves nothing behind that the next record could be saved with.
    if (keep.step) {
        next.stepId = saved.stepId;
        next.stepCode = saved.stepCode;
        next.stepName = saved.stepName;
        next.product = saved.product;
        next.type = saved.type;
        next.spec = saved.spec;
        next.unit = saved.unit;
        next.price = saved.price;
    }
    return next;
}

QString PieceCountStore::fieldLabel(const QString &field)
{
    // Keys are lower case and the lookup lowers the field, so any spelling of a name matches; an
    // unknown field comes back unchanged.
    static const QHash<QString, QString> labels{
        {QStringLiteral("f_shengchancode"), QStringLiteral("生产单号")},
        {QStringLiteral("f_empcode"), QStringLiteral("员工工号")},
        {QStringLiteral("f_empname"), QStringLiteral("员工姓名")},
        {QStringLiteral("f_dept"), QStringLiteral("部门")},
        {QStringLiteral("f_mem"), QStringLiteral("备注")}};
    return labels.value(field.toLower(), field);
}

bool PieceCountStore::list(const PieceCountQuery &query, RowSet &rows)
{
    // params() has to come from the same query object as the statement, so the placeholders line
    // up.
    return m_dm.OpenQuery(query.listStatement(), query.params(), rows);
}

QStringList PieceCountStore::queryChoices(PieceCountQuery::Type type)
{
    const QString sql = PieceCountQuery::choiceStatement(type);
    // Typed query types run no query.
    return sql.isEmpty() ? QStringList() : m_dm.FillComboBox(sql);
}

std::optional<EmployeeRef> PieceCountStore::findEmployee(const QString &code)
{
    return EmployeeStore(m_dm).findByCode(code.trimmed());
}

std::optional<StepRef> PieceCountStore::findStepWhere(const QString &condition, const QVariantMap &params)
{
    RowSet rows;
    // The condition is joined into the text as given; both callers pass fixed conditions and bind
    // their values. "limit 1" with "order by F_ID" takes the lowest id, and a failed query or no
    // row gives nullopt.
    if (!m_dm.OpenQuery(QStringLiteral("select F_ID, F_gxCode, F_Name, F_GoodName, F_type, F_spec, F_unit, F_Price "
                                       "from wg_WorkingProduct where ")
                            + condition + QStringLiteral(" order by F_ID limit 1"),
                        params, rows)
        || rows.isEmpty())
        return std::nullopt;
    StepRef step;
    step.id = rows.value(0, QStringLiteral("F_ID")).toLongLong();
    step.code = rows.text(0, QStringLiteral("F_gxCode"));
    step.name = rows.text(0, QStringLiteral("F_Name"));
    step.product = rows.text(0, QStringLiteral("F_GoodName"));
    step.type = rows.text(0, QStringLiteral("F_type"));
    step.spec = rows.text(0, QStringLiteral("F_spec"));
    step.unit = rows.text(0, QStringLiteral("F_unit"));
    step.price = Money::fromDouble(rows.value(0, QStringLiteral("F_Price")).toDouble());
    return step;
}

std::optional<StepRef> PieceCountStore::findStepByCode(const QString &code)
{
    const QString trimmed = code.trimmed();
    // A blank code gives nullopt without a query.
    if (trimmed.isEmpty())
        return std::nullopt;
    return findStepWhere(QStringLiteral("F_gxCode = :code"), {{QStringLiteral("code"), trimmed}});
}

std::optional<StepRef> PieceCountStore::findStep(qint64 id)
{
    // Ids of zero or below give nullopt without a query.
    if (id <= 0)
        return std::nullopt;
    return findStepWhere(QStringLiteral("F_ID = :id"), {{QStringLiteral("id"), id}});
}

PieceCountStore::SaveResult PieceCountStore::save(const PieceEntry &entry, bool adding, const QDate &today,
                                                  qint64 *savedId)
{
    // Name and step are checked in that order, each stopping with its message. The step is checked
    // by its name only.
    if (entry.empName.trimmed().isEmpty()) {
        ShowMsg(QStringLiteral("员工姓名不能为空，请输入！"), MsgInformation);
        return SaveResult::NoEmployee;
    }
    if (entry.stepName.trimmed().isEmpty()) {
        ShowMsg(QStringLiteral("工序名称不能为空，请输入！"), MsgInformation);
        return SaveResult::NoStep;
    }
    // The trimmed code is used for the length check, the write and the department lookup alike.
    const QString empCode = entry.empCode.trimmed();
    auto text = [](const char *field, const QString &value) -> FieldSizes::Text {
        const QString name = QString::fromLatin1(field);
        return {name, fieldLabel(name), value};
    };
    // Only order number, employee code, employee name and memo are checked for length, against
    // wg_ShengChanRec.
    if (FieldSizes::refuseTooLong(QStringLiteral("wg_ShengChanRec"),
                                  {text("F_ShengChanCode", entry.orderNo.trimmed()), text("F_EmpCode", empCode),
                                   text("F_EmpName", entry.empName.trimmed()), text("F_Mem", entry.mem)})
        >= 0)
        return SaveResult::TooLong;

    // :dept is still missing here; it is added inside the transaction.
    QVariantMap params{{QStringLiteral("datetime"), entry.date},
                       {QStringLiteral("shengchancode"), entry.orderNo.trimmed()},
                       {QStringLiteral("empCode"), empCode},
                       {QStringLiteral("empName"), entry.empName.trimmed()},
                       {QStringLiteral("gxID"), entry.stepId},
                       {QStringLiteral("price"), entry.price.toDouble()},
                       {QStringLiteral("amount"), entry.amount},
                       {QStringLiteral("totalPrice"), entry.total().toDouble()},
                       {QStringLiteral("editDate"), today},
                       {QStringLiteral("mem"), entry.mem}};
    const QString sql = adding
        ? QStringLiteral("insert into wg_ShengChanRec(F_DateTime, F_ShengChanCode, F_EmpCode, F_EmpName, F_gxID, "
                         "F_Price, F_Amount, F_TotalPrice, F_Dept, F_EditDate, F_Mem) values(:datetime, "
                         ":shengchancode, :empCode, :empName, :gxID, :price, :amount, :totalPrice, :dept, :editDate, :mem)")
        : QStringLiteral("update wg_ShengChanRec set F_DateTime = :datetime, F_ShengChanCode = :shengchancode, "
                         "F_EmpCode = :empCode, F_EmpName = :empName, F_gxID = :gxID, F_Price = :price, "
                         "F_Amount = :amount, F_TotalPrice = :totalPrice, F_Dept = :dept, F_EditDate = :editDate, "
                         "F_Mem = :mem where F_ID = :id");
    if (!adding)
        params.insert(QStringLiteral("id"), entry.id);
    Database &db = m_dm.ADOcnn();
    bool written = false;
    qint64 id = entry.id;
    {
        Transaction transaction(db);
        // If no transaction is active, written stays false and the failure is reported.
        if (transaction.isActive()) {
            // The department as the employee has it now, not as the dialog showed it.
            const QVariant dept = db.firstValue(QStringLiteral("select F_Dept from t_employee where F_Code = :code"),
                                                {{QStringLiteral("code"), empCode}});
            // An employee not found, or one without a department, gets an empty department.
            params.insert(QStringLiteral("dept"), dept.isNull() ? QString() : dept.toString());
            // A failed department read stops the write before exec.
            written = db.failure() == Database::Failure::None && db.exec(sql, params)
                && (adding || db.rowsAffected() == 1);
            // The new id is read inside the transaction, before the commit.
            if (written && adding)
                id = db.lastInsertId().toLongLong();
            written = written && transaction.commit();
        }
    } // the write lock is given back before anybody is told anything
    // saveFailureText is shown as an error only after the transaction's scope has closed.
    if (!written) {
        ShowMsg(saveFailureText(), MsgError);
        return SaveResult::Failed;
    }
    // savedId is set only on success; for a change it is the entry's own id.
    if (savedId)
        *savedId = id;
    return SaveResult::Saved;
}

QString PieceCountStore::deleteQuestion(const QString &empName, const QString &stepName)
{
    return QStringLiteral("真的要删除员工\"") + empName + QStringLiteral("\"的当前计件记录\"") + stepName
        + QStringLiteral("\"吗？");
}

bool PieceCountStore::confirmAndDelete(qint64 id, const QString &empName, const QString &stepName)
{
    // Any answer but MsgOk leaves the record.
    if (ShowMsg(deleteQuestion(empName, stepName), MsgQuestion) != MsgOk)
        return false;
    return m_dm.DeleteRecordById(QStringLiteral("wg_ShengChanRec"), id);
}

PieceCountStore::RepriceResult PieceCountStore::reprice(const PieceCountQuery &query, const std::function<void()> &afterWrite)
{
    // The records as the list selects them, each beside the step it was
    // counted for (by its F_ID, which stays when a product is renamed):
    // read under the write lock, so nothing changes between reading a
    // record and writing it back.
    const QString read = QStringLiteral(
        "select r.F_ID, r.F_Price, r.F_Amount, p.F_Price as F_StepPrice from wg_ShengChanRec r "
        "left join wg_WorkingProduct p on p.F_ID = r.F_gxID "
        "where r.F_ID in (select F_ID from ShengChanREC where (1=1) %1)")
                             .arg(query.conditions());
    // The counts start at zero; a failure returns a default result instead of them.
    RepriceResult result;
    Database &db = m_dm.ADOcnn();
    {
        Transaction transaction(db);
        RowSet rows;
        if (transaction.isActive() && db.select(read, query.params(), &rows)) {
            // The columns are looked up by name once, and each row is then read by index.
            const int id = rows.fieldIndex(QStringLiteral("F_ID"));
            const int price = rows.fieldIndex(QStringLiteral("F_Price"));
            const int amount = rows.fieldIndex(QStringLiteral("F_Amount"));
            const int stepPrice = rows.fieldIndex(QStringLiteral("F_StepPrice"));
            QList<QVariantMap> changes;
            for (const QVariantList &row : rows.rows()) {
                // A null step price, as when no step has that F_ID any more, leaves the record as
                // it is and is counted.
                if (row.at(stepPrice).isNull()) {
                    ++result.stepMissing;
                    continue;
                }
                const Money now = Money::fromDouble(row.at(stepPrice).toDouble());
                // Prices are compared as Money, not as raw doubles; an unchanged price writes
                // nothing.
                if (now == Money::fromDouble(row.at(price).toDouble()))
                    continue;
                // Example: a step now priced 1.20 over a record at 1.00 with amount 50 writes
                // price 1.20 and total 60.00.
                changes.append({{QStringLiteral("id"), row.at(id)},
                                {QStringLiteral("price"), now.toDouble()},
                                {QStringLiteral("total"), total(now, row.at(amount).toDouble()).toDouble()}});
            }
            // repriced counts the planned updates. Every update and the commit must succeed for
            // written to be true.
            result.repriced = int(changes.size());
            result.written = db.execEach(QStringLiteral("update wg_ShengChanRec set F_Price = :price, "
                                                        "F_TotalPrice = :total where F_ID = :id"),
                                         changes)
                && transaction.commit();
        }
    } // the write lock is given back before anybody is told anything
    // On failure the error is shown and a default RepriceResult is returned, so the caller sees no
    // counts.
    if (!result.written) {
        ShowMsg(saveFailureText(), MsgError);
        return {};
    }
    // afterWrite runs only after a successful commit, and before the report is shown.
    if (afterWrite)
        afterWrite();
    const QString report = repriceReport(result.repriced, result.stepMissing);
    if (!report.isEmpty())
        ShowMsg(report, MsgInformation);
    return result;
}

// Either part may stand alone, and both are joined when both apply; with both counts zero the text
// is empty and reprice shows no message.
QString PieceCountStore::repriceReport(int repriced, int stepMissing)
{
    QString text;
    if (repriced > 0)
        text = QStringLiteral("已按工序的现行单价重新计价 %1 条计件记录。").arg(repriced);
    if (stepMissing > 0)
        text += QStringLiteral("%1 条计件记录的工序已不存在，保留原单价和金额。").arg(stepMissing);
    return text;
}
