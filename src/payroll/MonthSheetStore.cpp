/*
 * Creates and extends monthly wage sheets across three tables: wg_Month holds the header,
 * Sys_wgcols the sheet's own copy of the wage items, and wg_salaryREC one row per employee. create
 * checks the request through wageColumns and refusal, and asks about an existing sheet before any
 * transaction starts. writeSheet then checks again under a write lock, clears what is left under
 * the key, writes the header, copies the items from the 'sys' set and inserts the rows that
 * rowsStatement builds. Every column name in the generated SQL comes from wageColumns, and
 * appendEmployee adds a single row inside its own transaction.
 */
#include "payroll/MonthSheetStore.h"

#include "app/AppInfo.h"
#include "app/Clock.h"
#include "app/Database.h"
#include "app/Prompter.h"
#include "app/TdmData.h"
#include "payroll/WageSheet.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>

namespace {

// Read only for its field list in wageColumns; the statements name wg_salaryREC directly.
const QString salaryTable = QStringLiteral("wg_salaryREC");
// Shared by monthExists and appendEmployee; both bind it with the month parameter.
const QString sheetCount = QStringLiteral("select count(*) from wg_Month where F_TableName = :month");

// The columns of a wage row that are not wage values.
const QStringList rowColumns = {QStringLiteral("F_ID"),   QStringLiteral("F_Month"), QStringLiteral("F_Code"),
                                QStringLiteral("F_Name"), QStringLiteral("F_Dept"),  QStringLiteral("F_Bank")};

// Takes the first four and the next two characters without checking them, so "200405" gives
// "2004年05月".
QString monthText(const QString &month) { return month.left(4) + QStringLiteral("年") + month.mid(4, 2) + QStringLiteral("月"); }

} // namespace

MonthSheetStore::MonthSheetStore(Database &db) : m_db(db) {}

// A date of 2004-05-17 gives "200405"; the day is dropped.
QString MonthSheetStore::monthKey(const QDate &month) { return month.toString(QStringLiteral("yyyyMM")); }

bool MonthSheetStore::isMonthKey(const QString &text)
{
    // Static, so it is compiled once. "200405" matches, while "200413", "20045" and "2004051" do
    // not.
    static const QRegularExpression key(QStringLiteral("^\\d{4}(0[1-9]|1[0-2])$"));
    return key.match(text).hasMatch();
}

QString MonthSheetStore::sheetTitle(const QString &month) { return monthText(month) + QStringLiteral("工资表"); }

// A first of 2004-05-01 gives 2004-05-31, because the next month's same day minus one day is the
// last day of this period.
QDate MonthSheetStore::periodEnd(const QDate &first) { return first.addMonths(1).addDays(-1); }

QString MonthSheetStore::replaceQuestion(const QString &month)
{
    return QStringLiteral("警告！") + monthText(month) + QStringLiteral("的工资表已经存在，是否要删除它并开始重建？");
}

QString MonthSheetStore::failureText() { return failureTextOr(QStringLiteral("创建失败，请检查数据连接......")); }

bool MonthSheetStore::monthExists(const QString &month)
{
    // A missing or unreadable count converts to 0, so a failed read answers false.
    return m_db.firstValue(sheetCount, monthParams(month)).toInt() > 0;
}

QString MonthSheetStore::sheetTitleOf(const QString &month)
{
    return m_db.firstValue(QStringLiteral("select F_CnTitle from wg_Month where F_TableName = :month"), monthParams(month)).toString();
}

// Every field outside rowColumns counts as a wage column, matched case-insensitively and kept in
// the table's own order; a column is marked text only when its type is QString. If no fields can
// be read the list is empty, and create treats that as a failure.
QList<MonthSheetStore::WageColumn> MonthSheetStore::wageColumns() const
{
    QList<WageColumn> columns;
    const QSqlRecord record = m_db.tableFields(salaryTable);
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        if (!rowColumns.contains(field.name(), Qt::CaseInsensitive))
            columns.append({field.name(), field.metaType().id() == QMetaType::QString});
    }
    return columns;
}

// Leaves the statement open after the column list so that a select can follow. That select must
// give month, code, name, dept and bank first, and then one value per column in the same order as
// columns.
QString MonthSheetStore::insertStatement(const QList<WageColumn> &columns)
{
    QStringList names;
    for (const WageColumn &c : columns)
        names.append(c.name);
    return QStringLiteral("insert into wg_salaryREC(F_Month, F_Code, F_Name, F_Dept, F_Bank, ") + names.join(QStringLiteral(", "))
        + QStringLiteral(") ");
}

// With columns F_a (number), F_b (text) and F_c (in copied), this returns "0, '', F_c". A copied
// column is written as its bare name, so the select reads it from the template row.
QString MonthSheetStore::startValues(const QList<WageColumn> &columns, const QSet<QString> &copied)
{
    // 0 and empty text, so formulas never meet a null; a copied column
    // takes the template's value.
    QStringList values;
    for (const WageColumn &c : columns)
        values.append(copied.contains(c.name) ? c.name : c.text ? QStringLiteral("''") : QStringLiteral("0"));
    return values.join(QStringLiteral(", "));
}

QString MonthSheetStore::refusal(const SheetRequest &request, const QList<WageColumn> &columns)
{
    // The checks run in a fixed order: month key, then period dates, then the template checks. The
    // first one that fails is the only message shown.
    if (!isMonthKey(request.month))
        return QStringLiteral("工资表月份“") + request.month + QStringLiteral("”无效，应为年月六位数字（如200405）！");
    if (!request.from.isValid() || !request.to.isValid())
        return QStringLiteral("请填写计件工资统计时段！");
    if (request.from > request.to)
        return QStringLiteral("计件工资统计时段的开始日期不能晚于结束日期！");
    // The other sources, and a template request with no template month (an empty sheet), need none
    // of the checks below.
    if (request.source != SheetSource::Template || request.templateMonth.isEmpty())
        return {};
    // Re-creating a month deletes its rows first: as its own template it
    // would copy nothing.
    if (request.templateMonth.compare(request.month, Qt::CaseInsensitive) == 0)
        return QStringLiteral("不能用要创建的工资表本身作为模板，请选择其他月份的工资表！");
    if (!monthExists(request.templateMonth))
        return QStringLiteral("模板工资表“") + request.templateMonth + QStringLiteral("”不存在！");
    // Each kept item has to name a wage column, compared case-insensitively; it is not checked
    // against the enabled master items.
    for (const QString &item : request.keep)
        if (std::none_of(columns.begin(), columns.end(),
                         [&](const WageColumn &c) { return c.name.compare(item, Qt::CaseInsensitive) == 0; }))
            return QStringLiteral("“") + item + QStringLiteral("”不是工资表的工资项目！");
    return {};
}

MonthSheetStore::Outcome MonthSheetStore::create(const SheetRequest &request, Existing existing)
{
    // Read once here and handed to refusal and writeSheet, so both work from the same column list.
    const QList<WageColumn> columns = wageColumns();
    if (columns.isEmpty()) {
        ShowMsg(failureText(), MsgError);
        return Outcome::Failed;
    }
    if (const QString why = refusal(request, columns); !why.isEmpty()) {
        ShowMsg(why, MsgWarning);
        return Outcome::Refused;
    }
    // Asked before the write lock is taken: no other workstation waits on
    // a question box.
    bool replacing = existing == Existing::Replace;
    if (existing == Existing::Ask && monthExists(request.month)) {
        if (Prompter::current().showTitledMsg(QStringLiteral("系统警告"), replaceQuestion(request.month), MsgQuestion) != MsgOk)
            return Outcome::Declined;
        replacing = true;
    }
    // Only writeSheet sets this. It separates "the sheet is already there" (Refused) from a
    // database failure (Failed).
    bool existed = false;
    if (writeSheet(request, replacing, columns, &existed))
        return Outcome::Created;
    if (existed) {
        ShowMsg(monthText(request.month) + QStringLiteral("的工资表已经存在，未作任何改动！"), MsgWarning);
        return Outcome::Refused;
    }
    ShowMsg(failureText(), MsgError);
    return Outcome::Failed;
}

bool MonthSheetStore::writeSheet(const SheetRequest &request, bool replacing, const QList<WageColumn> &columns, bool *existed)
{
    const QVariantMap month = monthParams(request.month);
    // Every early return below leaves the transaction uncommitted; only the final commit makes the
    // sheet visible.
    Transaction transaction(m_db);
    if (!transaction.isActive())
        return false;
    // Checked again under the write lock: another workstation may have made
    // the month since the question, or be calculating it (the header row
    // is taken, so a re-creation waits for that calculation to end).
    QString error;
    // A non-empty error means the header could not be read at all. That is told apart from a
    // header that simply is not there.
    const bool found = WageSheet::header(m_db, request.month, &error, WageSheet::Lock::ForWriting).has_value();
    if (!error.isEmpty())
        return false;
    if (found && !replacing) {
        *existed = true;
        return false;
    }
    // Whatever is left under the key goes, even without a header: an item
    // copy added to an old one would show every column twice.
    if (!m_db.exec(QStringLiteral("delete from wg_salaryREC where F_Month = :month"), month)
        || !m_db.exec(QStringLiteral("delete from Sys_wgcols where F_tblName = :month"), month)
        || !m_db.exec(QStringLiteral("delete from wg_Month where F_TableName = :month"), month))
        return false;

    // The header reuses the month parameter and adds its parts, so "200405" gives year 2004 and
    // monthNo 5.
    QVariantMap header = month;
    header.insert(QStringLiteral("year"), request.month.left(4).toInt());
    header.insert(QStringLiteral("monthNo"), request.month.mid(4, 2).toInt());
    header.insert(QStringLiteral("title"), sheetTitle(request.month));
    header.insert(QStringLiteral("createTime"), Clock::current().now());
    header.insert(QStringLiteral("creater"), CurrentOperator());
    header.insert(QStringLiteral("from"), request.from);
    header.insert(QStringLiteral("to"), request.to);
    if (!m_db.exec(QStringLiteral("insert into wg_Month(F_Year, F_Month, F_TableName, F_CnTitle, F_CreateTime, F_Creater, "
                                  "F_begDate, F_endDate) "
                                  "values(:year, :monthNo, :month, :title, :createTime, :creater, :from, :to)"),
                   header)) {
        // Another workstation made the month a moment ago.
        *existed = m_db.failure() == Database::Failure::Duplicate && !replacing;
        return false;
    }
    // The sheet keeps the items as they are today; later changes of the
    // master set do not reach its columns.
    if (!m_db.exec(QStringLiteral("insert into Sys_wgcols(F_tblName, F_Code, F_Name, F_Flag, F_Expression, F_Width, "
                                  "F_ReadOnly, F_Order, F_Alignment, F_i, F_CaluOrder) "
                                  "select :month, F_Code, F_Name, F_Flag, F_Expression, F_Width, F_ReadOnly, F_Order, "
                                  "F_Alignment, F_i, F_CaluOrder from Sys_wgcols where F_tblName = 'sys' order by F_ID"),
                   month))
        return false;

    // An empty statement means a template request without a template month: the sheet is committed
    // with its header and items but no rows.
    QString rows;
    QVariantMap params;
    if (!rowsStatement(request, columns, &rows, &params) || (!rows.isEmpty() && !m_db.exec(rows, params)))
        return false;
    return transaction.commit();
}

bool MonthSheetStore::rowsStatement(const SheetRequest &request, const QList<WageColumn> &columns, QString *sql,
                                    QVariantMap *params)
{
    // Set for every source, because each row statement selects :month as the F_Month of the new
    // rows.
    params->insert(QStringLiteral("month"), request.month);
    switch (request.source) {
    case SheetSource::PieceCounts:
        params->insert(QStringLiteral("from"), request.from);
        // The end is exclusive and one day later, so piece counts at any time on the last day
        // still count; for example, a period ending 2004-05-31 takes F_DateTime < 2004-06-01.
        params->insert(QStringLiteral("dayAfter"), request.to.addDays(1));
        // One row per employee code, however many departments his piece
        // counts name: the register says who he is and where he is paid; his
        // latest piece count of the period does for someone not in it.
        *sql = insertStatement(columns)
            + QStringLiteral("select :month, p.F_EmpCode, "
                             "case when e.F_ID is null then p.F_EmpName else e.F_Name end, "
                             "case when e.F_ID is null then p.F_Dept else e.F_Dept end, "
                             "case when e.F_ID is null then p.F_Bank else e.F_bank end, ")
            + startValues(columns)
            + QStringLiteral(" from (select F_EmpCode, F_EmpName, F_Dept, F_Bank, "
                             "row_number() over (partition by F_EmpCode order by F_DateTime desc, F_ID desc) as F_Latest "
                             "from wg_ShengChanRec "
                             "where F_DateTime >= :from and F_DateTime < :dayAfter and F_EmpCode <> '') p "
                             "left join t_employee e on e.F_Code = p.F_EmpCode "
                             "where p.F_Latest = 1 order by p.F_EmpCode");
        return true;
    // Takes the register rows with F_Flag = 0, ordered by code.
    case SheetSource::Employees:
        *sql = insertStatement(columns) + QStringLiteral("select :month, F_Code, F_Name, F_Dept, F_bank, ")
            + startValues(columns) + QStringLiteral(" from t_employee where F_Flag = 0 order by F_Code");
        return true;
    case SheetSource::Template:
        break;
    }
    // No template month means no rows to copy; success with sql left empty.
    if (request.templateMonth.isEmpty())
        return true;
    // The copy keeps the values of the items ticked and of the items not in
    // use; the other items start afresh.
    RowSet enabled;
    if (!m_db.select(QStringLiteral("select F_Code from Sys_wgcols where F_tblName = 'sys' and F_Flag <> 0"), {}, &enabled))
        return false;
    QSet<QString> cleared;
    for (int r = 0; r < enabled.rowCount(); ++r)
        cleared.insert(enabled.text(r, QStringLiteral("F_Code")).trimmed().toLower());
    for (const QString &item : request.keep)
        cleared.remove(item.trimmed().toLower());
    QSet<QString> copied;
    // Stores the column's own spelling, because startValues looks the names up exactly as
    // wageColumns gives them.
    for (const WageColumn &c : columns)
        if (!cleared.contains(c.name.toLower()))
            copied.insert(c.name);
    // The copy reads the template's rows in F_ID order and takes their code, name, department and
    // bank as they stood in that sheet.
    params->insert(QStringLiteral("template"), request.templateMonth);
    *sql = insertStatement(columns) + QStringLiteral("select :month, F_Code, F_Name, F_Dept, F_Bank, ")
        + startValues(columns, copied) + QStringLiteral(" from wg_salaryREC where F_Month = :template order by F_ID");
    return true;
}

// Refills tempWageItem inside a committed transaction and then reads it back. A failure at any
// step shows the connection message and returns an empty RowSet.
RowSet MonthSheetStore::itemChoices()
{
    RowSet rows;
    Transaction transaction(m_db);
    if (m_db.exec(QStringLiteral("delete from tempWageItem"))
        && m_db.exec(QStringLiteral("insert into tempWageItem(F_Check, F_Code, F_Name) "
                                    "select 0, F_Code, F_Name from Sys_wgcols "
                                    "where F_Flag <> 0 and F_tblName = 'sys' order by F_CaluOrder, F_ID"))
        && transaction.commit()
        && m_db.select(QStringLiteral("select * from tempWageItem order by F_ID"), {}, &rows))
        return rows;
    ShowMsg(connectionFailureText(), MsgError);
    return {};
}

QString MonthSheetStore::employeesToAddStatement()
{
    // The "is not null" inside the subquery matters: one null F_Code would make NOT IN match no
    // employee at all.
    return QStringLiteral("select * from t_employee where F_Flag = 0 "
                          "and F_Code not in (select F_Code from wg_salaryREC where F_Month = :month and F_Code is not null) "
                          "order by F_Code");
}

// Column names are read before the transaction opens. Reading the sheet count and the employee
// count inside it keeps the checks and the insert in the same unit of work.
bool MonthSheetStore::appendEmployee(const QString &month, const QString &code)
{
    const QList<WageColumn> columns = wageColumns();
    QVariantMap params = monthParams(month);
    params.insert(QStringLiteral("code"), code);
    QString refused;
    {
        Transaction transaction(m_db);
        const QVariant sheets = m_db.firstValue(sheetCount, params);
        const QVariant onSheet = m_db.firstValue(
            QStringLiteral("select count(*) from wg_salaryREC where F_Month = :month and F_Code = :code"), params);
        // An unreadable count, an inactive transaction or an empty column list skips the insert
        // and ends in the save-failure message.
        if (transaction.isActive() && !columns.isEmpty() && sheets.isValid() && onSheet.isValid()) {
            if (sheets.toInt() == 0)
                refused = monthText(month) + QStringLiteral("的工资表不存在！");
            else if (onSheet.toInt() > 0)
                refused = QStringLiteral("员工“") + code + QStringLiteral("”已经在") + sheetTitle(month)
                    + QStringLiteral("中，不能重复添加！");
            else if (m_db.exec(insertStatement(columns) + QStringLiteral("select :month, F_Code, F_Name, F_Dept, F_bank, ")
                                   + startValues(columns) + QStringLiteral(" from t_employee where F_Code = :code"),
                               params)
                     && m_db.rowsAffected() == 1 && transaction.commit())
                return true;
        }
    }
    // An empty refusal means the database failed, shown as an error; otherwise the reason is shown
    // as a warning.
    if (refused.isEmpty())
        ShowMsg(saveFailureText(), MsgError);
    else
        ShowMsg(refused, MsgWarning);
    return false;
}
