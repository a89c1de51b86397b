// varnel-tool payslips <db> <yyyyMM> <file.pdf>: a month's payslips through
// the payslip template, as PDF, without windows.

#include "cli/Commands.h"

#include "app/TdmData.h"
#include "payroll/MonthSheetStore.h"
#include "payroll/WageSheetStore.h"

#include <QTextStream>

int payslipsCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 3 || !MonthSheetStore::isMonthKey(args.at(1))) {
        err << "用法：varnel-tool payslips <数据库文件或服务器地址> <年月yyyyMM> <PDF文件>\n";
        return 2;
    }
    // The data module, so the payslips carry the company's name as printed ones do.
    TdmData dm;
    if (!openCommandDatabase(dm.ADOcnn(), args.at(0), err))
        return 1;
    dm.setConnected(true);
    QString error;
    if (!WageSheetStore(dm).writePayslips(args.at(1), args.at(2), &error)) {
        err << error << '\n';
        return 1;
    }
    out << "工资条已写入：" << args.at(2) << '\n';
    return 0;
}
