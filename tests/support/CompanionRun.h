#pragma once

#include <QString>
#include <QStringList>

// What a run of the companion printed and how it ended.
struct CompanionRun
{
    int exitCode = -1; // -1: it crashed or did not finish
    QString out;
    QString err;

    QStringList outLines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    QStringList errLines() const { return err.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

// Runs the companion at `program` with the arguments as a script on a
// machine without a window system would: no display, no platform chosen.
CompanionRun runCompanion(const QString &program, const QStringList &arguments);
