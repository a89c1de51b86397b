// varnel-tool calc <db> <yyyyMM> [--later]: 刷新重新计算 of a month, without windows.

#include "cli/Commands.h"

#include "app/Database.h"
#include "payroll/WageCalculation.h"
#include "payroll/MonthSheetStore.h"

#include <QTextStream>

int calcCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList args = arguments;
    // Later months of the year whose year-to-date figures change with this
    // one are calculated only when asked for; without it nothing is.
    const bool later = args.removeAll(QStringLiteral("--later")) > 0;
    if (args.size() != 2 || !MonthSheetStore::isMonthKey(args.at(1))) {
        err << "用法：varnel-tool calc <数据库文件或服务器地址> <年月yyyyMM> [--later]\n";
        return 2;
    }
    Database db(QStringLiteral("calc"));
    if (!openCommandDatabase(db, args.at(0), err))
        return 1;
    const WageCalculation::Outcome outcome = WageCalculation(db).run(
        args.at(1), later ? WageCalculation::LaterMonths::Recalculate : WageCalculation::LaterMonths::Refuse);
    if (!outcome.ok()) {
        err << outcome.message;
        if (outcome.status == WageCalculation::Outcome::Status::LaterMonths)
            err << "加 --later 可一并计算。";
        err << '\n';
        return 1;
    }
    out << MonthSheetStore::sheetTitle(args.at(1)) << "已计算：共 " << outcome.rows << " 人，" << outcome.changed
        << " 人的工资有变动。\n";
    for (const QString &month : outcome.laterMonths)
        out << MonthSheetStore::sheetTitle(month) << "已随之重新计算。\n";
    return 0;
}
