/*
 * Restores a database file or server database from a backup file, from the command line. Before
 * writing, BackupFiles::restore keeps the data in use in the backup's folder, named after the
 * current time, and reports that path. The switch turns each result into its message. Done exits
 * 0; every other result exits 1, with Failed reaching the general message after the switch.
 */
#include "app/Clock.h"
#include "app/SqlDialect.h"
#include "cli/Commands.h"
#include "maintenance/BackupFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

int restoreCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 2) {
        err << "用法：varnel-tool restore <数据库文件或服务器地址> <备份文件>\n";
        return 2;
    }
    const QString database = args.at(0);
    const QString backup = args.at(1);
    if (!ServerAddress::isServerAddress(database) && !QFileInfo(database).isFile()) {
        err << "数据库文件不存在：" << database << '\n';
        return 1;
    }
    // The data in use are kept beside the backup, so the restore can be undone.
    QString savedTo;
    QString error;
    const BackupFiles::Restore result = BackupFiles::restore(database, backup, QFileInfo(backup).absolutePath(),
                                                             Clock::current().now(), &savedTo, &error);
    error.replace(QLatin1Char('\n'), QStringLiteral("；"));
    switch (result) {
    case BackupFiles::Restore::Done:
        out << "数据恢复成功！恢复前的数据已备份为 " << QDir::toNativeSeparators(savedTo) << '\n';
        return 0;
    case BackupFiles::Restore::Unsound:
        err << "不是本系统完好的备份文件，没有恢复：" << error << '\n';
        return 1;
    case BackupFiles::Restore::NotSaved:
        err << "无法先备份当前数据，没有恢复：" << error << '\n';
        return 1;
    case BackupFiles::Restore::Failed:
        break;
    }
    err << "恢复失败！数据库正在被使用或无法写入：" << error << '\n';
    return 1;
}
