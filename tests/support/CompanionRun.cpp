/*
 * Runs a program without display or platform variables and collects its output, leaving exitCode
 * at -1 when it crashes or takes more than thirty seconds.
 */
#include "support/CompanionRun.h"

#include <QProcess>

CompanionRun runCompanion(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    tool.setProcessEnvironment(env);
    tool.start(program, arguments);
    CompanionRun run;
    // A run still going after 30 s returns the defaults and is ended with the QProcess.
    if (!tool.waitForFinished(30000))
        return run;
    run.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.out = QString::fromUtf8(tool.readAllStandardOutput());
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}
