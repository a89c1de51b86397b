#include "app/AppInfo.h"
#include "app/StartupConnection.h"
#include "app/TdmData.h"
#include "app/report/ui/WidgetReportViewer.h"
#include "app/ui/ChineseLocale.h"
#include "app/ui/TfrmSplash.h"
#include "app/ui/WidgetPrompter.h"
#include "shell/TFrmMain.h"
#include "shell/TfrmOperLogin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTimer>
#include <memory>

// How long start-up takes, step by step:
// QT_LOGGING_RULES="varnel.startup.debug=true" varnel
Q_LOGGING_CATEGORY(lcStartup, "varnel.startup", QtWarningMsg)

namespace {

// The splash window as the connection step sees it. It stays exactly as long
// as the connection and the main window take to be ready, not a moment more.
class SplashWindow : public StartupSplash
{
public:
    SplashWindow() { recreate(); }
    void setText(const QString &text) override
    {
        if (m_window)
            m_window->setStatus(text);
    }
    void destroy() override { m_window.reset(); }
    void recreate() override
    {
        m_window = std::make_unique<TfrmSplash>();
        m_window->show();
        m_window->repaint();
        QApplication::processEvents();
    }

private:
    std::unique_ptr<TfrmSplash> m_window;
};

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    auto milestone = [&sinceStart](const char *what) { qCDebug(lcStartup, "%s: %lld ms", what, sinceStart.elapsed()); };

    QApplication app(argc, argv);
    QApplication::setApplicationName(AppInfo::applicationTitle());
    installChineseLocale();
    WidgetPrompter prompter;
    Prompter::install(&prompter);
    WidgetReportViewer reportViewer;
    ReportViewer::install(&reportViewer);
    milestone("application");

    SplashWindow splash;
    milestone("splash shown");
    TdmData dmData;
    if (!connectAtStartup(dmData, splash))
        return 0;
    milestone("connected");

    splash.setText(QStringLiteral("连接成功，正在登录 ....."));
    TFrmMain mainWindow;
    milestone("main window created");
    // The status line repaints at once: no pause is needed for it to show.
    splash.setText(QStringLiteral("连接成功，正在登录 ..."));
    splash.setText(QStringLiteral("连接成功，正在登录 ....."));
    splash.destroy();

    // Nobody gets to the main window without logging in.
    QTimer::singleShot(0, [&milestone] { milestone("login window shown"); });
    if (TfrmOperLogin::run(LoginRules::Mode::Startup, &mainWindow) != LoginRules::Outcome::LoggedIn)
        return 0;
    mainWindow.show();
    return app.exec();
}
