// varnel-tool bank-file <db> <yyyyMM> <file> [--without-missing]: the bank's
// payroll file of a month, in the columns the office set up.

#include "cli/Commands.h"

#include "app/Database.h"
#include "payroll/BankFile.h"
#include "payroll/MonthSheetStore.h"

#include <QFileInfo>
#include <QTextStream>

int bankFileCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList args = arguments;
    // Employees without an account are left out only when the caller says so.
    const bool withoutMissing = args.removeAll(QStringLiteral("--without-missing")) > 0;
    if (args.size() != 3 || !MonthSheetStore::isMonthKey(args.at(1))) {
        err << "用法：varnel-tool bank-file <数据库文件或服务器地址> <年月yyyyMM> <文件.xlsx|文件.csv> [--without-missing]\n";
        return 2;
    }
    Database db(QStringLiteral("bank-file"));
    if (!openCommandDatabase(db, args.at(0), err))
        return 1;
    BankFile bank(db);
    BankFile::Layout layout;
    BankFile::Payment payment;
    QString why;
    if (!bank.loadLayout(layout) || !bank.read(args.at(1), payment, &why)) {
        err << (why.isEmpty() ? db.errorText() : why) << '\n';
        return 1;
    }
    if (!payment.withoutAccount.isEmpty() && !withoutMissing) {
        err << "以下员工有实发工资但没有银行账号：" << BankFile::listed(payment.withoutAccount)
            << "。未写出文件；加 --without-missing 可不含这些员工写出。\n";
        return 1;
    }
    if (payment.payees.isEmpty()) {
        err << MonthSheetStore::sheetTitle(args.at(1)) << "中没有可以代发的员工，未写出文件。\n";
        return 1;
    }
    // The file's suffix decides between a workbook and a text; a text keeps
    // the encoding the office set up.
    const bool workbook = QFileInfo(args.at(2)).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0;
    if (workbook)
        layout.format = BankFile::Format::Xlsx;
    else if (layout.format == BankFile::Format::Xlsx)
        layout.format = BankFile::Format::CsvGbk;
    if (!BankFile::write(args.at(2), args.at(1), layout, payment.payees, &why)) {
        err << why << '\n';
        return 1;
    }
    if (!payment.withoutAccount.isEmpty())
        out << "未含没有银行账号的员工：" << BankFile::listed(payment.withoutAccount) << '\n';
    out << BankFile::totalsText(payment) << '\n';
    return 0;
}
