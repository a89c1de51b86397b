#pragma once

#include <QStringList>

class QTextStream;

// The companion's commands that live in files of their own. Each takes the
// arguments after its name, writes its result to out and a failure, in one
// line, to err, and returns the exit code: 0 done, 1 failed, 2 wrong use.

// create-month <db> <yyyyMM> (--from-piece-counts | --from-employees |
//   --copy <yyyyMM> [--keep f_gz200,...]) [--period <from> <to>] [--replace]
int createMonthCommand(const QStringList &args, QTextStream &out, QTextStream &err);
QString createMonthUsage();

int runCalc(const QStringList &args, QTextStream &out, QTextStream &err);     // calc <db> <yyyyMM>
int runSheet(const QStringList &args, QTextStream &out, QTextStream &err);    // sheet <db> <yyyyMM>
int runPayslips(const QStringList &args, QTextStream &out, QTextStream &err); // payslips <db> <yyyyMM> <file.pdf>
