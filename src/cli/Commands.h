#pragma once

#include <QStringList>

class QTextStream;

// Companion commands that live in files of their own. Each takes the
// arguments after its name and returns the exit code.

// create-month <db> <yyyyMM> (--from-piece-counts | --from-employees |
//   --copy <yyyyMM> [--keep f_gz200,...]) [--period <from> <to>] [--replace]
int createMonthCommand(const QStringList &args, QTextStream &out, QTextStream &err);
QString createMonthUsage();
