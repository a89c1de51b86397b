// varnel-tool copy-steps <db> <product> <new product>: every step of a
// product copied to a new product, by the rules of the copy dialog.

#include "cli/Commands.h"

#include "app/TdmData.h"
#include "masterdata/StepCopy.h"

#include <QTextStream>

int copyStepsCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 3) {
        err << "用法：varnel-tool copy-steps <数据库文件或服务器地址> <产品名称> <新产品名称>\n";
        return 2;
    }
    TdmData dm;
    if (!openCommandData(dm, args.at(0), err))
        return 1;
    StepCopy copy(dm);
    RowSet rows;
    if (!copy.loadSource(args.at(1), rows))
        return 1;
    if (copy.copy(rows, args.at(2)) != StepCopy::Result::Copied)
        return 1;
    out << "已复制 " << rows.rowCount() << " 道工序到产品“" << args.at(2).trimmed() << "”\n";
    return 0;
}
