#include "app/StartupConnection.h"

#include "app/AppPaths.h"
#include "app/DeliveredDatabase.h"
#include "app/Prompter.h"
#include "app/TdmData.h"

QString configuredDataFolder(TdmData &dm)
{
    const QString ds = dm.config().readString(QStringLiteral("config"), QStringLiteral("ds"));
    return ds.trimmed().isEmpty() ? AppPaths::defaultDataFolder() : ds;
}

QString configuredServer(TdmData &dm)
{
    return dm.config().readString(QStringLiteral("config"), QStringLiteral("server")).trimmed();
}

namespace {

enum class ServerAnswer { Connected, Retry, Quit };

// One attempt at the server of config.ini; when it fails, the server's
// own reason and the choice to try again, to name another server (an empty
// address goes back to the file of the data folder) or to quit.
ServerAnswer connectServer(TdmData &dm, StartupSplash &splash, const QString &server)
{
    splash.setText(QStringLiteral("正在连接数据库服务器 ....."));
    if (dm.ADOcnn().open(server)) {
        dm.setConnected(true);
        splash.setText(QStringLiteral("连接成功，正在登录 ..."));
        return ServerAnswer::Connected;
    }
    dm.setConnected(false);
    splash.destroy();
    Prompter &prompter = Prompter::current();
    const int answer = prompter.askYesNoCancel(
        QStringLiteral("无法连接数据库服务器 %1：\n%2\n\n重试请按“是”，更改服务器请按“否”，退出请按“取消”。")
            .arg(server, dm.ADOcnn().errorText().trimmed()));
    if (answer == MsgNo) {
        QString address = server;
        if (prompter.inputText(QStringLiteral("数据库服务器"),
                               QStringLiteral("服务器地址（postgresql://主机:端口/数据库?user=用户名，空白为本机数据文件）："),
                               address))
            dm.config().writeString(QStringLiteral("config"), QStringLiteral("server"), address.trimmed());
    } else if (answer != MsgOk) {
        return ServerAnswer::Quit;
    }
    splash.recreate();
    return ServerAnswer::Retry;
}

} // namespace

bool connectAtStartup(TdmData &dm, StartupSplash &splash)
{
    for (;;) {
        if (const QString server = configuredServer(dm); !server.isEmpty()) {
            const ServerAnswer answer = connectServer(dm, splash, server);
            if (answer == ServerAnswer::Retry)
                continue;
            return answer == ServerAnswer::Connected;
        }
        // The folder is taken as written: without its final separator the
        // file name runs into it and the file is not found.
        const QString path = configuredDataFolder(dm) + DeliveredDatabase::fileName();
        splash.setText(QStringLiteral("正在连接数据库 ....."));
        if (dm.ADOcnn().open(path)) {
            dm.setConnected(true);
            splash.setText(QStringLiteral("连接成功，正在登录 ..."));
            return true;
        }
        qWarning("cannot open %s: %s", qPrintable(path), qPrintable(dm.ADOcnn().errorText()));
        dm.setConnected(false);
        splash.destroy();
        const QString picked = Prompter::current().openFileName({QString(), AppPaths::programDir(), QString(), {}});
        if (picked.isEmpty())
            return false;
        dm.config().writeString(QStringLiteral("config"), QStringLiteral("ds"), AppPaths::folderWithSeparator(picked));
        splash.recreate();
    }
}
