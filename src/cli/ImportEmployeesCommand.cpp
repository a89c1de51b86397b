// varnel-tool import-employees <db> <workbook> [sheet]: the employees of a
// workbook (.xlsx, .xls, .csv) added to the register with the stored import
// mapping, by the same checks and the same single write as the wizard.

#include "cli/Commands.h"

#include "app/TdmData.h"
#include "app/WorkbookReader.h"
#include "maintenance/EmployeeImport.h"

#include <QTextStream>

int importEmployeesCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    bool sheetGiven = args.size() == 3;
    const int sheet = sheetGiven ? args.at(2).toInt(&sheetGiven) - 1 : 0;
    if ((args.size() != 2 && !sheetGiven) || sheet < 0) {
        err << "用法：varnel-tool import-employees <数据库文件或服务器地址> <xlsx、xls或csv文件> [第几个工作表]\n";
        return 2;
    }
    WorkbookReader book;
    if (!book.open(args.at(1))) {
        err << book.errorText() << '\n'; // names the file
        return 1;
    }
    if (sheet >= book.sheetNames().size()) {
        err << "文件中没有第 " << sheet + 1 << " 个工作表：" << args.at(1) << '\n';
        return 1;
    }
    TdmData dm;
    if (!openCommandData(dm, args.at(0), err))
        return 1;
    EmployeeImport import(dm);
    const QList<ImportMapping> mapping = import.loadMapping();
    QList<ImportRow> rows;
    if (!EmployeeImport::buildPreview(EmployeeImport::sheetOf(book, sheet), mapping, rows))
        return 1;
    if (rows.isEmpty()) {
        err << "没有可导入的行（导入设置中没有对应的列或工作表为空）。\n";
        return 1;
    }
    if (!import.write(mapping, rows))
        return 1;
    out << "已导入 " << rows.size() << " 名员工。\n";
    return 0;
}
