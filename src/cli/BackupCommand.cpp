/*
 * Makes today's backup copy of a database file or server database in a folder, from the command
 * line. `--replace` may appear anywhere among the arguments, and exactly two others must remain. A
 * usage error exits with 2 and any other failure with 1. The target's name comes from the folder
 * and today's date, and an existing copy is overwritten only with `--replace`.
 */
#include "app/Clock.h"
#include "app/SqlDialect.h"
#include "app/TdmData.h"
#include "cli/Commands.h"
#include "maintenance/BackupFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

int backupCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const bool replace = args.contains(QStringLiteral("--replace"));
    QStringList rest = args;
    rest.removeAll(QStringLiteral("--replace"));
    if (rest.size() != 2) {
        err << "用法：varnel-tool backup <数据库文件或服务器地址> <备份文件夹> [--replace]\n";
        return 2;
    }
    const QString database = rest.at(0);
    const QString folder = rest.at(1);
    if (!ServerAddress::isServerAddress(database) && !QFileInfo(database).isFile()) {
        err << "数据库文件不存在：" << database << '\n';
        return 1;
    }
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        err << "目录" << folder << " 创建失败,请检测路径是否合法!\n";
        return 1;
    }
    const QString target = TdmData::backupFileName(folder, Clock::current().today());
    if (QFileInfo::exists(target) && !replace) {
        err << "备份文件 \"" << QDir::toNativeSeparators(target) << "\" 已经存在（加 --replace 替换）\n";
        return 1;
    }
    QString error;
    if (!BackupFiles::make(database, target, replace, &error)) {
        // Newlines in the error become full-width semicolons, so a failure stays on one line of
        // standard error.
        err << "数据备份失败！" << error.replace(QLatin1Char('\n'), QStringLiteral("；")) << '\n';
        return 1;
    }
    out << "数据备份成功！" << QDir::toNativeSeparators(target) << '\n';
    return 0;
}
