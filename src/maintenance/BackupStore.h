#pragma once

#include <QString>
#include <QStringList>

class TdmData;

// The backup window's decisions: the two settings (the backup folder in
// SysInfo, the automatic backup mode in config.ini), a backup now, and a
// restore. Everything works on the database the program is connected to.
class BackupStore
{
public:
    explicit BackupStore(TdmData &dm);

    static QString restorePassword(); // "472583"
    static QStringList modeCaptions(); // "不备份" … "每月一号备份", in the order of their values
    static QString backupFilter();

    QString savedFolder();
    int mode();

    // 确定: creates a missing folder after asking, then stores both settings.
    // False when the window should stay open.
    bool saveSettings(const QString &folderText, int mode);

    // 备份 into the folder as typed (saved or not); true when a backup was made.
    bool backup(const QString &folderText);

    // Asks for the restore password; true when it was typed exactly.
    bool askRestorePassword();

    enum class RestoreOutcome { NotDone, Restored, EndProgram };
    // The rest of 恢复: the file dialog in the folder, the question, then the
    // restore itself; with Restored the program goes on with the restored data.
    RestoreOutcome restoreChosenFile(const QString &folderText);

private:
    // A missing folder is offered for creation; false when there is none
    // afterwards. The two windows' failure texts differ by a blank before 创建.
    bool ensureFolder(const QString &folder, const QString &beforeCreate);

    TdmData &m_dm;
};
