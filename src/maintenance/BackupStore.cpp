/*
 * Handles the backup and restore windows' work on the connection that TdmData holds open. The
 * backup mode is kept in the config and the folder in SysInfo. A backup is a dated file written by
 * BackupFiles::make, with compaction offered after it. A restore asks for a password, then
 * restoreChosenFile checks the chosen file and closes the connection before BackupFiles::restore
 * writes into the database. It reopens the connection on failure, or when the program keeps
 * running. Every question and message goes through ShowMsg or the current Prompter.
 */
#include "maintenance/BackupStore.h"

#include "app/Clock.h"
#include "app/FieldSizes.h"
#include "app/Prompter.h"
#include "app/TdmData.h"
#include "maintenance/BackupFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString refusedText() { return QStringLiteral("所选文件不是本系统完好的备份文件，不能恢复！当前数据没有改变。"); }

} // namespace

BackupStore::BackupStore(TdmData &dm) : m_dm(dm) {}

QString BackupStore::restorePassword() { return QStringLiteral("472583"); }

QStringList BackupStore::modeCaptions()
{
    return {QStringLiteral("不备份"), QStringLiteral("每次系统启动备份"), QStringLiteral("每周星期一备份"),
            QStringLiteral("每月一号备份")};
}

// The dialog shows each pattern after its name: 备份文件 (*.back), 所有文件 (*.*).
QString BackupStore::backupFilter() { return QStringLiteral("备份文件|*.back|所有文件|*.*"); }

QString BackupStore::savedFolder() { return m_dm.QueryString(QStringLiteral("select F_BakPath from SysInfo")); }

int BackupStore::mode()
{
    // A stored value outside the captions' range, such as 7 or -1, reads as 0, the first caption.
    const int value = m_dm.config().readInteger(QStringLiteral("config"), QStringLiteral("ibak"), 0);
    return value >= 0 && value < modeCaptions().size() ? value : 0;
}

bool BackupStore::ensureFolder(const QString &folder, const QString &beforeCreate)
{
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return true;
    // An empty or missing folder is offered for creation. Declining returns false with no further
    // message, and beforeCreate is placed between the folder and the failure text.
    if (ShowMsg(QStringLiteral("当前目录") + folder + QStringLiteral(" 不存在，是否创建！"), MsgQuestion) != MsgOk)
        return false;
    // An all-blank folder is refused even after the user agrees to create it.
    if (folder.trimmed().isEmpty() || !QDir().mkpath(folder)) {
        ShowMsg(QStringLiteral("目录") + folder + beforeCreate + QStringLiteral("创建失败,请检测路径是否合法!"), MsgError);
        return false;
    }
    return true;
}

bool BackupStore::saveSettings(const QString &folderText, int mode)
{
    // A path the field cannot hold is refused before a folder is made for it.
    if (FieldSizes::refuseTooLong(QStringLiteral("SysInfo"),
                                  {{QStringLiteral("F_BakPath"), QStringLiteral("备份路径"), folderText}})
        >= 0)
        return false;
    if (!ensureFolder(folderText, QString()))
        return false;
    // The mode is written before the folder update, so a failed SQL update still leaves the new
    // mode stored. The result reports only the update.
    m_dm.config().writeInteger(QStringLiteral("config"), QStringLiteral("ibak"), mode);
    return m_dm.ExecSql(QStringLiteral("update SysInfo set F_BakPath = :Path"), {{QStringLiteral("Path"), folderText}});
}

bool BackupStore::backup(const QString &folderText)
{
    // The folder is trimmed here, while saveSettings checks and stores the text as typed.
    const QString folder = folderText.trimmed();
    if (!ensureFolder(folder, QStringLiteral(" ")))
        return false;
    const QString target = TdmData::backupFileName(folder, Clock::current().today());
    // exists is passed to make as replace, so a file the user agreed to overwrite is replaced only
    // by a complete, checked copy. Without it, make would refuse the existing target.
    const bool exists = QFileInfo::exists(target);
    if (exists
        && ShowMsg(QStringLiteral("备份文件 \"") + QDir::toNativeSeparators(target) + QStringLiteral("\" 已经存在，\n")
                       + QStringLiteral("真的要复盖当前备份吗？"),
                   MsgQuestion)
               != MsgOk)
        return false;
    Database &db = m_dm.ADOcnn();
    QString error;
    if (!BackupFiles::make(db.filePath(), target, exists, &error)) {
        qWarning("backup failed: %s", qPrintable(error));
        ShowMsg(QStringLiteral("数据备份失败！"), MsgError);
        return false;
    }
    // Compaction is offered only after a successful backup. Its failure is only logged, and the
    // backup still reports success.
    if (ShowMsg(QStringLiteral("是否需要压缩当前数据库！"), MsgQuestion) == MsgOk && !BackupFiles::compact(db, &error))
        qWarning("compaction failed: %s", qPrintable(error));
    ShowMsg(QStringLiteral("数据备份成功！"), MsgInformation);
    return true;
}

bool BackupStore::askRestorePassword()
{
    QString typed;
    // Cancelling the prompt returns false with no message; only a wrong entry shows the error.
    if (!Prompter::current().inputText(QStringLiteral("密码提示"), QStringLiteral("请输入恢复密码"), typed))
        return false;
    if (typed != restorePassword()) {
        ShowMsg(QStringLiteral("对不起,恢复密码错误，你没有恢复数据的权限！"), MsgError);
        return false;
    }
    return true;
}

BackupStore::RestoreOutcome BackupStore::restoreChosenFile(const QString &folderText)
{
    FileRequest request;
    request.folder = folderText.trimmed();
    request.filter = backupFilter();
    const QString file = Prompter::current().openFileName(request);
    if (file.isEmpty())
        return RestoreOutcome::NotDone;
    // An unsound file is refused before the data-loss question is asked. BackupFiles::restore
    // checks the file again.
    if (!BackupFiles::problems(file).isEmpty()) {
        ShowMsg(refusedText(), MsgError);
        return RestoreOutcome::NotDone;
    }
    if (ShowMsg(QStringLiteral("此操作将使上次备份以来的所有数据丢失，是否继续？"), MsgQuestion) != MsgOk)
        return RestoreOutcome::NotDone;

    // The data in use are kept beside the backups, so the restore can be undone.
    const QString folder = QFileInfo(request.folder).isDir() ? request.folder : QFileInfo(file).absolutePath();
    Database &db = m_dm.ADOcnn();
    const QString path = db.filePath();
    // The connection stays closed during the restore. Every path that keeps using it reopens it
    // with ensureOpen.
    db.close();
    QString error;
    const BackupFiles::Restore result = BackupFiles::restore(path, file, folder, Clock::current().now(), nullptr, &error);
    if (result != BackupFiles::Restore::Done) {
        qWarning("restore failed: %s", qPrintable(error));
        // On any failure the connection is reopened before the messages, so the program continues
        // on the unchanged data. The last two branches ask isServer only after that reopening.
        db.ensureOpen();
        if (result == BackupFiles::Restore::Unsound)
            ShowMsg(refusedText(), MsgError);
        else if (result == BackupFiles::Restore::NotSaved)
            ShowMsg(QStringLiteral("无法先备份当前数据，恢复已取消！当前数据没有改变。"), MsgError);
        else if (db.isServer()) {
            ShowMsg(QStringLiteral("恢复失败！服务器上的数据没有改变。\n") + error, MsgError);
        } else {
            ShowMsg(QStringLiteral("数据库正在被使用！请确定已关闭其它使用该数据库程序！"), MsgWarning);
            ShowMsg(QStringLiteral("恢复失败！"), MsgError);
        }
        return RestoreOutcome::NotDone;
    }
    // With EndProgram the connection is left closed, and ending the program is up to the caller.
    // Otherwise the connection is reopened on the restored data. A failure to open is reported as
    // a damaged file, yet the outcome is still Restored.
    if (ShowMsg(QStringLiteral("数据恢复成功,重新启动当前程序吗？"), MsgQuestion) == MsgOk)
        return RestoreOutcome::EndProgram;
    if (!db.ensureOpen())
        ShowMsg(QStringLiteral("恢复失败,数据文件已破坏，请联系技术人员处理..."), MsgError);
    return RestoreOutcome::Restored;
}
