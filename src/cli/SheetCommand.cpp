// varnel-tool sheet <db> <yyyyMM>: a month's wage sheet as CSV on standard output.

#include "cli/Commands.h"

#include "app/Database.h"
#include "payroll/MonthSheetStore.h"
#include "payroll/WageSheet.h"

#include <QTextStream>

// Exit code 2 marks wrong usage: exactly a database and a month key that
// MonthSheetStore::isMonthKey accepts.
int sheetCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 2 || !MonthSheetStore::isMonthKey(args.at(1))) {
        err << "用法：varnel-tool sheet <数据库文件或服务器地址> <年月yyyyMM>\n";
        return 2;
    }
    Database db(QStringLiteral("sheet"));
    if (!openCommandDatabase(db, args.at(0), err))
        return 1;
    QString csv;
    QString error;
    // The whole sheet is built into csv first, so a failure leaves standard output empty.
    if (!WageSheet::csv(db, args.at(1), csv, &error)) {
        err << error << '\n';
        return 1;
    }
    out << csv;
    return 0;
}
