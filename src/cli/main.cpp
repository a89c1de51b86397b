// The companion program: database work without windows. <db> is a
// database file or a server address (postgresql://host:port/db?user=name).
//   varnel-tool create-db <folder>   a fresh delivered salary.mdb in the folder, or the tables on an empty server database
//   varnel-tool check-db <db>      is the file (or server database) a sound database of ours?
//   varnel-tool check-formulas <db> does every master wage formula pass its check?
//   varnel-tool payout <db> <yyyyMM>   a month's notes and coins as CSV
//   varnel-tool create-month ...     a month's wage sheet (Commands.h)
//   varnel-tool calc <db> <yyyyMM>  calculates a month's wage sheet, [--later] with the later months of the year
//   varnel-tool sheet <db> <yyyyMM> a month's wage sheet as CSV
//   varnel-tool payslips <db> <yyyyMM> <pdf>  a month's payslips as PDF
//   varnel-tool backup <db> <folder> / restore <db> <backup>  backup copies
//   varnel-tool copy-db <from> <to> [--replace]  a file or server database copied whole into another
//   varnel-tool bank-file <db> <yyyyMM> <xlsx|csv>  the bank's payroll file of a month
//   varnel-tool copy-steps <db> <product> <new product>  a product's steps copied
//   varnel-tool import-employees <db> <workbook> [sheet] / clear <db> <group>...  maintenance

#include "app/AppInfo.h"
#include "app/Database.h"
#include "app/DeliveredDatabase.h"
#include "app/SqlDialect.h"
#include "app/TdmData.h"
#include "cli/Commands.h"
#include "payroll/WageFormulas.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <memory>

bool openCommandDatabase(Database &db, const QString &path, QTextStream &err)
{
    if (db.open(path))
        return true;
    err << "无法打开数据库：" << path << "（" << db.errorText() << "）\n";
    return false;
}

bool openCommandData(TdmData &dm, const QString &path, QTextStream &err)
{
    if (!openCommandDatabase(dm.ADOcnn(), path, err))
        return false;
    dm.setConnected(true);
    setCurrentOperator(QStringLiteral("varnel-tool"));
    err.flush();
    return true;
}

namespace {

int usage(QTextStream &err)
{
    err << "用法：\n"
           "  varnel-tool create-db <文件夹>   在文件夹中创建新的 salary.mdb（已有文件不会被覆盖）\n"
           "  varnel-tool create-db postgresql://主机:端口/数据库?user=用户名   在服务器的空数据库中建表\n"
           "  varnel-tool check-db <文件或服务器地址> 检查数据库是否完好（表、字段、索引）\n"
           "  varnel-tool check-formulas <文件或服务器地址> 检查工资项目的每个计算工式\n"
           "  varnel-tool payout <文件或服务器地址> <yyyyMM>   按月输出工资零币发放表（CSV）\n"
           "  varnel-tool calc <文件或服务器地址> <yyyyMM> [--later] 计算该月工资表（刷新重新计算；--later 同时按月重算本年以后月份）\n"
           "  varnel-tool sheet <文件或服务器地址> <yyyyMM> 以 CSV 输出该月工资表\n"
           "  varnel-tool payslips <文件或服务器地址> <yyyyMM> <PDF文件> 输出该月工资条\n"
           "  varnel-tool backup <文件或服务器地址> <备份文件夹> [--replace]  备份数据库（dp+日期.back）\n"
           "  varnel-tool restore <文件或服务器地址> <备份文件>  从备份恢复（先把当前数据备份到备份文件旁）\n"
           "  varnel-tool copy-db <源> <目标> [--replace]  把整个数据库复制到另一个（文件或服务器地址；目标已有数据时须加 --replace）\n"
           "  varnel-tool bank-file <文件或服务器地址> <yyyyMM> <xlsx或csv文件> [--without-missing] 写出该月代发工资文件\n"
           "  varnel-tool copy-steps <文件或服务器地址> <产品> <新产品> 复制产品的全部工序到新产品\n"
           "  varnel-tool import-employees <文件或服务器地址> <xlsx、xls或csv文件> [第几个工作表] 按导入设置导入员工\n"
           "  varnel-tool clear <文件或服务器地址> <数据类别>... 清除所选类别的数据（如 人事档案资料）\n"
         << createMonthUsage();
    return 2;
}

// Formulas saved before they were checked may still be in an office's
// database: list each with its verdict, so they can be mended before a
// calculation needs them.
int checkFormulas(const QString &file, QTextStream &out, QTextStream &err)
{
    Database db(QStringLiteral("check-formulas"));
    if (!openCommandDatabase(db, file, err))
        return 1;
    QList<WageFormulas::Verdict> verdicts;
    QString error;
    if (!WageFormulas::checkMaster(db, verdicts, &error)) {
        err << "无法读取工资项目：" << error << '\n';
        return 1;
    }
    int failed = 0;
    for (const WageFormulas::Verdict &v : verdicts) {
        out << v.code << "  " << (v.name.isEmpty() ? QStringLiteral("（无名称）") : v.name)
            << (v.enabled ? "  有效" : "  未启用") << "  " << (v.error.isEmpty() ? "正确" : "有误") << '\n'
            << "    " << v.formula << '\n';
        if (!v.error.isEmpty()) {
            out << "    " << v.error << '\n';
            ++failed;
        }
    }
    if (failed == 0)
        out << "共 " << verdicts.size() << " 个计算工式，全部正确。\n";
    else
        out << "共 " << verdicts.size() << " 个计算工式，其中 " << failed << " 个有误。\n";
    return failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Payslips are laid out in text, and fonts come only with a GUI
    // application; it needs no window system.
    const bool laysOutText = argc > 1 && qstrcmp(argv[1], "payslips") == 0;
    if (laysOutText && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app(laysOutText ? new QGuiApplication(argc, argv) : new QCoreApplication(argc, argv));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app->arguments().mid(1);
    const QString command = args.value(0);
    armStatementKill();
    if (command == QStringLiteral("copy-steps"))
        return copyStepsCommand(args.mid(1), out, err);
    if (command == QStringLiteral("payout"))
        return payoutCommand(args.mid(1), out, err);
    if (command == QStringLiteral("create-month"))
        return createMonthCommand(args.mid(1), out, err);
    if (command == QStringLiteral("calc"))
        return calcCommand(args.mid(1), out, err);
    if (command == QStringLiteral("sheet"))
        return sheetCommand(args.mid(1), out, err);
    if (command == QStringLiteral("payslips"))
        return payslipsCommand(args.mid(1), out, err);
    if (command == QStringLiteral("backup"))
        return backupCommand(args.mid(1), out, err);
    if (command == QStringLiteral("restore"))
        return restoreCommand(args.mid(1), out, err);
    if (command == QStringLiteral("copy-db"))
        return copyDbCommand(args.mid(1), out, err);
    if (command == QStringLiteral("bank-file"))
        return bankFileCommand(args.mid(1), out, err);
    if (command == QStringLiteral("import-employees"))
        return importEmployeesCommand(args.mid(1), out, err);
    if (command == QStringLiteral("clear"))
        return clearCommand(args.mid(1), out, err);
    if (args.size() != 2)
        return usage(err);

    if (command == QStringLiteral("create-db")) {
        const bool server = ServerAddress::isServerAddress(args.at(1));
        const QString error = server ? DeliveredDatabase::createOnServer(args.at(1)) : DeliveredDatabase::create(args.at(1));
        if (!error.isEmpty()) {
            err << error << '\n';
            return 1;
        }
        out << "已创建：" << (server ? args.at(1) : args.at(1) + QLatin1Char('/') + DeliveredDatabase::fileName()) << '\n';
        return 0;
    }
    if (command == QStringLiteral("check-db")) {
        const QStringList problems = DeliveredDatabase::check(args.at(1));
        if (problems.isEmpty()) {
            out << "数据库完好：" << args.at(1) << '\n';
            return 0;
        }
        for (const QString &problem : problems)
            err << problem << '\n';
        return 1;
    }
    if (command == QStringLiteral("check-formulas"))
        return checkFormulas(args.at(1), out, err);
    return usage(err);
}
