/*
 * The data module: the most recently constructed TdmData becomes the instance the rest of the
 * program reaches through instance(), and it owns the config file and the Database connection. Its
 * statement wrappers log a failure and show it in a message box, so callers only check the result
 * where they act on it. The free text functions pick that message by Database::lastFailure():
 * another workstation's lock, a refused disk write, or the caller's own connection text.
 */
#include "app/TdmData.h"

#include "app/SqlDialect.h"

#include "app/AppInfo.h"
#include "app/AppPaths.h"
#include "app/Clock.h"
#include "app/Prompter.h"
#include "maintenance/BackupFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// Set by the constructor and cleared by the destructor only while it still points at that module,
// so destroying an older module keeps a newer one current.
TdmData *currentModule = nullptr;
} // namespace

// A file that another workstation holds is no lost connection: the user
// waits and tries again, and what was typed is still in the window.
QString busyText() { return QStringLiteral("数据正被另一台电脑使用，请稍后再试！"); }

QString busySaveText()
{
    return QStringLiteral("数据正被另一台电脑使用，本次没有保存。输入的内容仍然保留，请稍后再保存！");
}

QString storageText()
{
    return QStringLiteral("数据无法写入磁盘（磁盘已满或文件夹只读），本次操作没有完成，数据保持原样！");
}

QString failureTextOr(const QString &connectionText)
{
    switch (Database::lastFailure()) {
    case Database::Failure::Busy: return busyText();
    case Database::Failure::Storage: return storageText();
    default: return connectionText;
    }
}

QString connectionFailureText() { return failureTextOr(QStringLiteral("操作失败，请检查数据连接... ")); }

// A lock on saving gets its own text, telling the user the typed input is still there.
QString saveFailureText()
{
    return Database::lastFailure() == Database::Failure::Busy ? busySaveText()
                                                              : failureTextOr(QStringLiteral("保存失败，请检测数据库连接！"));
}

TdmData::TdmData() : m_config(std::make_unique<IniFile>(AppPaths::configFile()))
{
    currentModule = this;
}

TdmData::~TdmData()
{
    if (currentModule == this)
        currentModule = nullptr;
}

// exists() lets a caller check first; the assertion only catches a missing module in debug builds.
TdmData &TdmData::instance()
{
    Q_ASSERT(currentModule);
    return *currentModule;
}

bool TdmData::exists() { return currentModule != nullptr; }

bool TdmData::ExecSql(const QString &sql, const QVariantMap &params)
{
    if (m_db.exec(sql, params))
        return true;
    qWarning("statement failed: %s", qPrintable(m_db.errorText()));
    // The failing statement itself is shown first, in a plain box, then the reason.
    ShowMsg(sql, MsgPlain);
    ShowMsg(connectionFailureText(), MsgError);
    return false;
}

QVariant TdmData::firstValue(const QString &sql, const QVariantMap &params)
{
    RowSet rows;
    if (!m_db.select(sql, params, &rows)) {
        qWarning("query failed: %s", qPrintable(m_db.errorText()));
        ShowMsg(connectionFailureText(), MsgError);
        return {};
    }
    return rows.value(0, 0);
}

QString TdmData::QueryString(const QString &sql, const QVariantMap &params)
{
    const QVariant value = firstValue(sql, params);
    // A NULL value gives an empty string rather than a converted one.
    return value.isNull() ? QString() : value.toString();
}

double TdmData::QueryFloat(const QString &sql, const QVariantMap &params)
{
    return firstValue(sql, params).toDouble();
}

int TdmData::QueryInteger(const QString &sql, const QVariantMap &params)
{
    const QVariant value = firstValue(sql, params);
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? int(number) : 0;
}

bool TdmData::OpenQuery(const QString &sql, const QVariantMap &params, RowSet &rows)
{
    if (m_db.select(sql, params, &rows))
        return true;
    qWarning("query failed: %s", qPrintable(m_db.errorText()));
    // Cleared so a caller never works on rows from an earlier or partial read.
    rows = RowSet();
    ShowMsg(failureTextOr(QStringLiteral("打开操作失败，请检查数据连接... ")), MsgError);
    return false;
}

// The first column's values in the select's order; values that are blank after trimming are
// skipped, and a failed select gives an empty list.
QStringList TdmData::FillComboBox(const QString &sql, const QVariantMap &params)
{
    RowSet rows;
    QStringList values;
    if (!m_db.select(sql, params, &rows)) {
        ShowMsg(connectionFailureText(), MsgError);
        return values;
    }
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString value = rows.value(r, 0).toString();
        if (!value.trimmed().isEmpty())
            values.append(value);
    }
    return values;
}

bool TdmData::DeleteRecordById(const QString &table, qint64 id)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // The table name cannot be bound: it must be one of the database's own.
    RowSet tables;
    // The name is interpolated into the statement only after it passes as a plain identifier and a
    // table of the database without case; the catalog select is not run when the pattern fails. An
    // unknown table and a failed delete show the same message; deleting no rows still returns
    // true.
    const bool known = identifier.match(table).hasMatch()
        && m_db.select(m_db.dialect().tableNamedSql(), {{QStringLiteral("t"), table}}, &tables)
        && !tables.isEmpty();
    if (!known
        || !m_db.exec(QStringLiteral("delete from %1 where F_ID = :id").arg(table), {{QStringLiteral("id"), id}})) {
        ShowMsg(failureTextOr(QStringLiteral("删除操作失败，请检查数据连接... ")), MsgError);
        return false;
    }
    return true;
}

// True when the failure was a duplicate, shown with the caller's own text and kind; false for any
// other failure, shown as a save failure.
bool TdmData::ReportSaveFailure(bool duplicateFound, const QString &duplicateText, int duplicateKind)
{
    if (duplicateFound || m_db.failure() == Database::Failure::Duplicate) {
        ShowMsg(duplicateText, duplicateKind);
        return true;
    }
    qWarning("saving failed: %s", qPrintable(m_db.errorText()));
    ShowMsg(saveFailureText(), MsgError);
    return false;
}

// Date and time go to separate text columns; a failed insert is neither logged nor shown.
void TdmData::WriteLog(const QString &what)
{
    const QDateTime now = Clock::current().now();
    // The log never complains about itself.
    m_db.exec(QStringLiteral("insert into T_LogRec(F_EmpName,F_OperType,F_OperDate,F_OperTime) "
                             "values(:EmpName,:OperType,:OperDate,:OperTime)"),
              {{QStringLiteral("EmpName"), CurrentOperator()},
               {QStringLiteral("OperType"), what},
               {QStringLiteral("OperDate"), now.toString(QStringLiteral("yyyy-MM-dd"))},
               {QStringLiteral("OperTime"), now.toString(QStringLiteral("hh:mm:ss"))}});
}

bool TdmData::HasPermission(const QString &code)
{
    // A row exists only when the operator has a limit whose Limits entry carries the code; a
    // failed query reads as 0 and so as no permission.
    return QueryInteger(QStringLiteral("select o.F_ID from OperLimit as o left join Limits as l "
                                       "on o.F_lmtName = l.F_name "
                                       "where (o.F_OperName = :Oper) and (l.F_code = :Code)"),
                        {{QStringLiteral("Oper"), CurrentOperator()}, {QStringLiteral("Code"), code}})
        > 0;
}

QString TdmData::backupFileName(const QString &folder, const QDate &day)
{
    // The folder's path plus "dp", eight digits of year, month and day, and ".back".
    return QDir(folder).filePath(QStringLiteral("dp") + day.toString(QStringLiteral("yyyyMMdd"))
                                 + QStringLiteral(".back"));
}

void TdmData::AutoBackup()
{
    // A missing or empty folder first asks whether to create it; an empty setting still asks, then
    // reports that creation failed.
    const QString folder = QueryString(QStringLiteral("select f_BakPath from sysInfo")).trimmed();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        if (ShowMsg(QStringLiteral("当前目录") + folder + QStringLiteral(" 不存在，是否创建！"), MsgQuestion) != MsgOk)
            return;
        if (folder.isEmpty() || !QDir().mkpath(folder)) {
            ShowMsg(QStringLiteral("目录") + folder + QStringLiteral(" 创建失败,请检测路径是否合法!"), MsgError);
            return;
        }
    }
    // One automatic copy a day, never replaced.
    const QString target = backupFileName(folder, Clock::current().today());
    // The day's copy exists already, so nothing is copied again.
    if (QFileInfo::exists(target))
        return;
    QString error;
    if (!BackupFiles::make(m_db.filePath(), target, false, &error)) {
        qWarning("backup failed: %s", qPrintable(error));
        ShowMsg(QStringLiteral("数据备份失败！"), MsgError);
    }
}
