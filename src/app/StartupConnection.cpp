#include "app/StartupConnection.h"

#include "app/AppPaths.h"
#include "app/DeliveredDatabase.h"
#include "app/Prompter.h"
#include "app/SqlDialect.h"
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

// The server wants a password that no password file holds, or refused the
// one typed: ask for it, masked, for this run only (config.ini never holds
// it). False when the user would rather not give one.
bool askPassword(TdmData &dm, const QString &server)
{
    const ServerAddress address = ServerAddress::parse(server);
    const QString user = address.user.isEmpty() ? QStringLiteral("（默认用户）") : address.user;
    const QString label = address.hasPasswordForThisRun()
        ? QStringLiteral("服务器拒绝了密码：\n%1\n\n请重新输入用户 %2 的密码：").arg(dm.ADOcnn().errorText().trimmed(), user)
        : QStringLiteral("连接数据库服务器 %1 需要密码。\n请输入用户 %2 的密码：").arg(server, user);
    QString password;
    if (!Prompter::current().inputPassword(QStringLiteral("数据库服务器密码"), label, password) || password.isEmpty())
        return false;
    address.setPasswordForThisRun(password);
    return true;
}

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
    if (dm.ADOcnn().needsPassword() && askPassword(dm, server)) {
        splash.recreate();
        return ServerAnswer::Retry;
    }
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
