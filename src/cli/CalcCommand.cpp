// varnel-tool calc <db> <yyyyMM>: 刷新重新计算 of a month, without windows.

#include "cli/Commands.h"

#include "app/Database.h"
#include "payroll/WageCalculation.h"
#include "payroll/MonthSheetStore.h"

#include <QTextStream>

int calcCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 2 || !MonthSheetStore::isMonthKey(args.at(1))) {
        err << "用法：varnel-tool calc <数据库文件> <年月yyyyMM>\n";
        return 2;
    }
    Database db(QStringLiteral("calc"));
    if (!db.open(args.at(0))) {
        err << "无法打开数据库：" << args.at(0) << "（" << db.errorText() << "）\n";
        return 1;
    }
    const WageCalculation::Outcome outcome = WageCalculation(db).run(args.at(1));
    if (!outcome.ok()) {
        err << outcome.message << '\n';
        return 1;
    }
    out << MonthSheetStore::sheetTitle(args.at(1)) << "已计算：共 " << outcome.rows << " 人，" << outcome.changed
        << " 人的工资有变动。\n";
    return 0;
}
