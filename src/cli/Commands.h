#pragma once

#include <QStringList>

class QTextStream;

// The companion's commands beyond creating and checking a database. Each
// takes the arguments after its name, writes its result to `out` and one
// line saying what went wrong to `err`, and returns the exit code.

// payout <database file> <yyyyMM>: the month's cash payout as CSV.
int payoutCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
