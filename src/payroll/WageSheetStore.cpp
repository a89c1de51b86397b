/*
 * Serves the monthly wage sheet window: finding months and departments, reading a month's rows,
 * and building its grid columns from the month's own item copy in Sys_wgcols. It also recomputes
 * dependent cells while typing, saves one row, runs the calculation, deletes a row or a whole
 * month, and prints payslips to PDF. A column is shown or saved only when the item copy names a
 * wage column that this database's wg_salaryREC really has. writePayslips checks the month, builds
 * the columns and loads every row. While its template is built, it gives the report the column
 * titles through named variables.
 */
#include "payroll/WageSheetStore.h"

#include "app/DisplayFormat.h"
#include "app/FieldSizes.h"
#include "app/LikePattern.h"
#include "app/SqlDialect.h"
#include "app/Money.h"
#include "app/TdmData.h"
#include "app/report/DocumentExporter.h"
#include "app/report/PrintDocument.h"
#include "app/report/ReportService.h"
#include "app/report/ReportTemplates.h"
#include "app/report/ReportVariableScope.h"
#include "payroll/MonthSheetStore.h"
#include "payroll/Decimal.h"
#include "payroll/WageCalculation.h"
#include "payroll/WageColumns.h"
#include "payroll/WageSheet.h"

namespace {

const QString salaryTable = QStringLiteral("wg_salaryREC");

QVariantMap monthParams(const QString &month) { return {{QStringLiteral("month"), month}}; }

// Anything that does not read as a number counts as 0.
Money moneyOf(const QVariant &value) { return Money::fromDouble(DisplayFormat::toNumber(value).value_or(0.0)); }

// A column the item copy names that the sheet can show: a wage column the
// rows of this database have.
bool isSheetColumn(const QString &code, const QHash<QString, QString> &fields)
{
    // Category 0 means the code is not a wage column. The lower-case lookup matches the keys of
    // rowFields.
    return WageColumns::categoryOf(code) > 0 && fields.contains(code.toLower());
}

} // namespace

WageSheetStore::WageSheetStore(TdmData &dm) : m_dm(dm) {}

QString WageSheetStore::caption() { return QStringLiteral("月工资核算管理"); }

QString WageSheetStore::title(const QString &month)
{
    // The month key is read as year then month: "200405" gives "2004年05月份工资汇总表".
    return month.left(4) + QStringLiteral("年") + month.mid(4, 2) + QStringLiteral("月份工资汇总表");
}

QString WageSheetStore::headcountText(int rows) { return QStringLiteral("总人数：") + QString::number(rows); }

QString WageSheetStore::moneyFormat() { return QStringLiteral("0.00##"); }

bool WageSheetStore::monthExists(const QString &month) { return WageSheet::header(m_dm.ADOcnn(), month).has_value(); }

// True when any month header exists at all.
bool WageSheetStore::anyMonth() { return m_dm.QueryInteger(QStringLiteral("select count(*) from wg_Month")) > 0; }

bool WageSheetStore::loadRows(const QString &month, const QString &department, RowSet &rows)
{
    QString sql = QStringLiteral("select * from wg_salaryREC where F_Month = :month ");
    QVariantMap params = monthParams(month);
    // A blank department means every row. Otherwise F_Dept must start with the trimmed department
    // text.
    if (!department.trimmed().isEmpty()) {
        sql += QStringLiteral("and ") + LikePattern::match(QStringLiteral("F_Dept"), QStringLiteral("dept"));
        params.insert(QStringLiteral("dept"), LikePattern::startsWith(department.trimmed()));
    }
    return m_dm.OpenQuery(sql + QStringLiteral("order by F_Code, F_ID"), params, rows);
}

QStringList WageSheetStore::departments(const QString &month)
{
    return m_dm.FillComboBox(QStringLiteral("select distinct F_Dept from wg_salaryREC where F_Month = :month order by F_Dept"),
                             monthParams(month));
}

WageSheetStore::Columns WageSheetStore::sheetColumns(const QString &month, GridColumns &columns)
{
    RowSet items;
    // Only items with F_Flag = 1 in this month's copy are shown, in display order with F_ID
    // breaking ties.
    if (!m_dm.ADOcnn().select(QStringLiteral("select F_Code, F_Name, F_Width, F_Alignment from Sys_wgcols "
                                             "where F_tblName = :month and F_Flag = 1 order by F_Order, F_ID"),
                              monthParams(month), &items)) {
        ShowMsg(connectionFailureText(), MsgError);
        return Columns::Failed;
    }
    // None lets the caller tell a month with no shown items from a failed read. In that case
    // columns is left as it was.
    if (items.isEmpty())
        return Columns::None;
    const QHash<QString, QString> fields = WageSheet::rowFields(m_dm.ADOcnn());
    // The three identity columns come first and are locked. The department column is hidden, and
    // the code column carries the footer label.
    columns = {GridColumn::text(QStringLiteral("F_Code"), QStringLiteral("员工编码"), 60).locked().withFooterText(QStringLiteral("合计")),
               GridColumn::text(QStringLiteral("F_Name"), QStringLiteral("员工姓名"), 60).locked(),
               GridColumn::text(QStringLiteral("F_Dept"), QStringLiteral("所属部门"), 60).locked().hidden()};
    for (int r = 0; r < items.rowCount(); ++r) {
        const QString code = items.text(r, QStringLiteral("F_Code")).trimmed();
        if (!isSheetColumn(code, fields))
            continue;
        // Category 4 columns are text. Every other wage column is money, with a footer sum.
        const bool text = WageColumns::categoryOf(code) == 4;
        GridColumn column = text ? GridColumn::text(code, items.text(r, QStringLiteral("F_Name")))
                                 : GridColumn::number(code, items.text(r, QStringLiteral("F_Name")), moneyFormat()).withSum();
        column.width = items.value(r, QStringLiteral("F_Width")).toInt();
        const int alignment = items.value(r, QStringLiteral("F_Alignment")).toInt();
        // An alignment outside the known range keeps the column's default.
        if (alignment >= GridColumn::Left && alignment <= GridColumn::Right)
            column.alignment = alignment;
        columns.append(column);
    }
    return Columns::Built;
}

QList<std::pair<QString, QVariant>> WageSheetStore::liveRules(const QString &field, const RowValue &value)
{
    // The product is worked in Decimal and rounded into Money once. One that overflows Money gives
    // 0; for example 12.5 × 8 gives 100.
    const auto product = [&value](const char *a, const char *b) {
        const Decimal exact = Decimal::fromMoney(moneyOf(value(QString::fromLatin1(a))))
            * Decimal::fromMoney(moneyOf(value(QString::fromLatin1(b))));
        return QVariant(exact.toMoney().value_or(Money()).toDouble());
    };
    const QString f = field.toLower();
    // Typing either factor recomputes its product: F_gz100 × F_gz101 into F_gz206, and F_gz102 ×
    // F_gz103 into F_gz207.
    if (f == u"f_gz100" || f == u"f_gz101")
        return {{QStringLiteral("F_gz206"), product("F_gz100", "F_gz101")}};
    if (f == u"f_gz102" || f == u"f_gz103")
        return {{QStringLiteral("F_gz207"), product("F_gz102", "F_gz103")}};
    // F_gz116 becomes the sum of F_gz200 to F_gz219 less F_gz300 to F_gz319. Here only F_gz200
    // triggers it, and any field not named gives no change.
    if (f == u"f_gz200") {
        Money gross;
        for (int i = 0; i < 20; ++i)
            gross += moneyOf(value(QStringLiteral("F_gz%1").arg(200 + i))) - moneyOf(value(QStringLiteral("F_gz%1").arg(300 + i)));
        return {{QStringLiteral("F_gz116"), gross.toDouble()}};
    }
    return {};
}

WageSheetStore::Saved WageSheetStore::saveRow(qint64 id, const QList<Typed> &typed)
{
    // Fields that are not sheet columns are dropped. Parameters are named v0, v1 and so on, in SET
    // order.
    const QHash<QString, QString> fields = WageSheet::rowFields(m_dm.ADOcnn());
    QList<FieldSizes::Text> texts;
    QStringList sets;
    QVariantMap params{{QStringLiteral("id"), id}};
    for (const Typed &t : typed) {
        if (!isSheetColumn(t.field, fields))
            continue;
        const QString param = QStringLiteral("v%1").arg(sets.size());
        sets.append(fields.value(t.field.toLower()) + QStringLiteral(" = :") + param);
        if (WageColumns::categoryOf(t.field) == 4) {
            texts.append({fields.value(t.field.toLower()), t.title, t.value.toString()});
            params.insert(param, t.value.toString());
        } else {
            params.insert(param, m_dm.ADOcnn().dialect().money(moneyOf(t.value)));
        }
    }
    // When nothing typed can be written, the row counts as written without touching the database.
    if (sets.isEmpty())
        return Saved::Written;
    // Text values are checked against the table's field sizes first. A non-negative result refuses
    // the save, and nothing is written.
    if (FieldSizes::refuseTooLong(salaryTable, texts) >= 0)
        return Saved::Refused;
    Database &db = m_dm.ADOcnn();
    if (!db.exec(QStringLiteral("update wg_salaryREC set ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" where F_ID = :id"),
                 params)) {
        ShowMsg(saveFailureText(), MsgError);
        return Saved::Failed;
    }
    // No row matched this F_ID, so nothing was stored.
    if (db.rowsAffected() == 0) {
        ShowMsg(QStringLiteral("这条工资记录已被删除，输入的数据未能保存！"), MsgWarning);
        return Saved::Gone;
    }
    return Saved::Written;
}

QString WageSheetStore::unsavedQuestion() { return QStringLiteral("输入的工资数据未能保存，仍要关闭吗？"); }

bool WageSheetStore::calculate(const QString &month)
{
    WageCalculation calculation(m_dm.ADOcnn());
    WageCalculation::Outcome outcome = calculation.run(month);
    // The first run may stop because later months exist. The question decides whether to run again
    // and recalculate them, and declining returns false with no error shown.
    if (outcome.status == WageCalculation::Outcome::Status::LaterMonths) {
        if (ShowMsg(WageCalculation::laterMonthsQuestion(month, outcome.laterMonths), MsgQuestion) != MsgOk)
            return false;
        outcome = calculation.run(month, WageCalculation::LaterMonths::Recalculate);
    }
    // Only a failure shows its message. Any other outcome that is not ok returns false quietly.
    if (outcome.status == WageCalculation::Outcome::Status::Failed)
        ShowMsg(outcome.message, MsgError);
    return outcome.ok();
}

bool WageSheetStore::deleteRow(qint64 id, const QString &name)
{
    // Only Cancel stops the delete.
    if (ShowMsg(QStringLiteral("真的要删除员工") + name + QStringLiteral("的工资记录吗？"), MsgQuestion) == MsgCancel)
        return false;
    if (!m_dm.ADOcnn().exec(QStringLiteral("delete from wg_salaryREC where F_ID = :id"), {{QStringLiteral("id"), id}})) {
        ShowMsg(connectionFailureText(), MsgError);
        return false;
    }
    return true;
}

bool WageSheetStore::deleteMonth(const QString &month)
{
    if (ShowMsg(QStringLiteral("真的要删除") + month.left(4) + QStringLiteral("年") + month.mid(4, 2) + QStringLiteral("月的工资表吗？"),
                MsgQuestion)
        == MsgCancel)
        return false;
    Database &db = m_dm.ADOcnn();
    {
        Transaction transaction(db);
        const QVariantMap params = monthParams(month);
        // Taken like a calculation takes it, so one running waits to finish
        // instead of the two locking each other's rows.
        QString error;
        WageSheet::header(db, month, &error, WageSheet::Lock::ForWriting);
        // The three deletes and the commit run only if the transaction started and the header read
        // did not fail. A month without a header still has its rows and item copy deleted.
        if (transaction.isActive() && error.isEmpty()
            && db.exec(QStringLiteral("delete from wg_salaryREC where F_Month = :month"), params)
            && db.exec(QStringLiteral("delete from wg_Month where F_TableName = :month"), params)
            && db.exec(QStringLiteral("delete from Sys_wgcols where F_tblName = :month"), params) && transaction.commit())
            return true;
    }
    // This is reached when a step or the commit failed.
    ShowMsg(connectionFailureText(), MsgError);
    return false;
}

QStringList WageSheetStore::reportVariables()
{
    QStringList names{QStringLiteral("MemCaption")};
    // The first four characters of each item code are dropped: "f_gz200" gives "sGZ200".
    for (const QString &code : WageColumns::itemCodes())
        names.append(QStringLiteral("sGZ") + code.mid(4).toUpper());
    return names;
}

QVariant WageSheetStore::reportValue(const QString &name, const QString &title, const GridColumns &columns)
{
    if (name.compare(QStringLiteral("MemCaption"), Qt::CaseInsensitive) == 0)
        return title;
    if (!name.startsWith(QStringLiteral("sGZ"), Qt::CaseInsensitive))
        return {};
    // This reverses the naming: "sGZ200" gives "f_gz200". A name that is not a wage column gives
    // an empty QVariant.
    const QString field = QStringLiteral("f_gz") + name.mid(3).toLower();
    if (WageColumns::categoryOf(field) == 0)
        return {};
    const int column = columnOfField(columns, field);
    // A wage column missing from the grid gives an empty string.
    return column < 0 ? QString() : columns.at(column).title;
}

bool WageSheetStore::writePayslips(const QString &month, const QString &path, QString *error)
{
    const auto failed = [error](const QString &why) {
        *error = why;
        return false;
    };
    if (!monthExists(month))
        return failed(WageSheet::missingText(month));
    GridColumns columns;
    RowSet rows;
    // A month with no shown items still prints, with every item title empty.
    if (sheetColumns(month, columns) == Columns::Failed || !loadRows(month, QString(), rows))
        return failed(connectionFailureText());
    if (rows.isEmpty())
        return failed(MonthSheetStore::sheetTitle(month) + QStringLiteral("中没有员工，没有工资条可打印。"));
    const QString sheetTitle = title(month);
    // The lambda captures sheetTitle and columns by reference. Both are declared before the scope,
    // so they outlive it.
    const ReportVariableScope variables([&](const QString &name) { return reportValue(name, sheetTitle, columns); },
                                        reportVariables());
    QString why;
    const std::unique_ptr<PrintDocument> payslips = BuildReport(payslipTemplate(), rows, std::nullopt, &why);
    if (!payslips)
        return failed(why);
    // The PDF is written only after the whole report has been built.
    if (!DocumentExporter::writePdf(*payslips, path))
        return failed(QStringLiteral("无法写入文件：") + path);
    return true;
}
