#pragma once

#include <QStringList>

class QTextStream;
class Database;
class TdmData;

// Opens the database a command names; when it cannot, says so on standard error.
bool openCommandDatabase(Database &db, const QString &path, QTextStream &err);
// The same for the data module, for rules that work through it, as the
// companion's operator; what they say through the prompter follows what the
// command wrote to standard error so far.
bool openCommandData(TdmData &dm, const QString &path, QTextStream &err);

// The companion's commands beyond creating and checking a database. Each
// takes the arguments after its name, writes its result to `out` and one
// line saying what went wrong to `err`, and returns the exit code.

// payout <database file> <yyyyMM>: the month's cash payout as CSV.
int payoutCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

// create-month <db> <yyyyMM> (--from-piece-counts | --from-employees |
//   --copy <yyyyMM> [--keep f_gz200,...]) [--period <from> <to>] [--replace]
int createMonthCommand(const QStringList &args, QTextStream &out, QTextStream &err);
QString createMonthUsage();

int calcCommand(const QStringList &args, QTextStream &out, QTextStream &err);     // calc <db> <yyyyMM> [--later]
int sheetCommand(const QStringList &args, QTextStream &out, QTextStream &err);    // sheet <db> <yyyyMM>
int payslipsCommand(const QStringList &args, QTextStream &out, QTextStream &err); // payslips <db> <yyyyMM> <file.pdf>

// backup <db> <folder> [--replace]: the day's backup copy, checked before it counts.
int backupCommand(const QStringList &args, QTextStream &out, QTextStream &err);
// restore <db> <backup file>: a sound backup written into the database, the data in use kept first.
int restoreCommand(const QStringList &args, QTextStream &out, QTextStream &err);
// copy-db <from> <to> [--replace]: one database copied whole into another, file or server.
int copyDbCommand(const QStringList &args, QTextStream &out, QTextStream &err);
// bank-file <db> <yyyyMM> <file.xlsx|file.csv> [--without-missing]
int bankFileCommand(const QStringList &args, QTextStream &out, QTextStream &err);
// copy-steps <db> <product> <new product>: a product's steps under a new product.
int copyStepsCommand(const QStringList &args, QTextStream &out, QTextStream &err);
// import-employees <db> <workbook> [sheet]: employees added with the stored import mapping.
int importEmployeesCommand(const QStringList &args, QTextStream &out, QTextStream &err);
// clear <db> <group>...: groups of tables emptied, as the data clearing window does.
int clearCommand(const QStringList &args, QTextStream &out, QTextStream &err);
// Reads VARNEL_KILL_AT_STATEMENT (StatementKill.cpp); call before any connection opens.
void armStatementKill();
