// varnel-tool copy-db <from> <to> [--replace]: the whole of one database
// copied into another, each a file or a server address. An office moves to
// a server by copying its file (or its latest backup) there, and back the
// same way. A target that already holds an office's data is replaced only
// when asked to; a new file, or an empty server database, gets the delivered
// schema first.

#include "cli/Commands.h"

#include "app/Database.h"
#include "app/DeliveredDatabase.h"
#include "app/SqlDialect.h"
#include "maintenance/BackupFiles.h"
#include "maintenance/DatabaseCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Opens the target, giving an empty server database the delivered schema.
bool openTarget(Database &db, const QString &to, QTextStream &err)
{
    if (db.open(to))
        return true;
    if (ServerAddress::isServerAddress(to) && DeliveredDatabase::createOnServer(to).isEmpty() && db.open(to))
        return true;
    return openCommandDatabase(db, to, err);
}

} // namespace

int copyDbCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const bool replace = args.contains(QStringLiteral("--replace"));
    QStringList rest = args;
    rest.removeAll(QStringLiteral("--replace"));
    if (rest.size() != 2) {
        err << "用法：varnel-tool copy-db <源数据库> <目标数据库> [--replace]（文件或 postgresql:// 服务器地址）\n";
        return 2;
    }
    const QString from = rest.at(0);
    const QString to = rest.at(1);
    const bool fromServer = ServerAddress::isServerAddress(from);
    const bool toFile = !ServerAddress::isServerAddress(to);
    if (from.trimmed() == to.trimmed() || (!fromServer && toFile && QFileInfo(from) == QFileInfo(to))) {
        err << "源数据库与目标数据库相同：" << to << '\n';
        return 1;
    }
    if (!fromServer) {
        const QStringList problems = BackupFiles::problems(from);
        if (!problems.isEmpty()) {
            err << "源数据库不是本系统完好的数据库：" << problems.join(QStringLiteral("；")) << '\n';
            return 1;
        }
    }
    Database source(QStringLiteral("copy-from"));
    if (!openCommandDatabase(source, from, err))
        return 1;

    // A new file is built under a name of its own and renamed when complete.
    const bool newFile = toFile && !QFileInfo::exists(to);
    const QString written = newFile ? to + QStringLiteral(".new") : to;
    if (newFile) {
        QDir().mkpath(QFileInfo(to).absolutePath());
        QFile::remove(written);
        const QString made = DeliveredDatabase::createFile(written);
        if (!made.isEmpty()) {
            err << made << '\n';
            return 1;
        }
    }
    bool done = false;
    {
        Database target(QStringLiteral("copy-to"));
        if (openTarget(target, written, err)) {
            if (!replace && DatabaseCopy::holdsData(target)) {
                err << "目标数据库已有数据，没有复制：" << to << "（加 --replace 替换）\n";
            } else {
                QString error;
                done = DatabaseCopy::copy(source, target, &error);
                if (!done)
                    err << "复制失败，目标数据库没有改变：" << error.replace(QLatin1Char('\n'), QStringLiteral("；")) << '\n';
            }
        }
    }
    if (newFile && (!done || !QFile::rename(written, to))) {
        if (done)
            err << "无法写入：" << to << '\n';
        QFile::remove(written);
        return 1;
    }
    if (!done)
        return 1;
    out << "数据库已复制：" << from << " → " << to << '\n';
    return 0;
}
