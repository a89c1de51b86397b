// Creates a month's wage sheet from the command line, by the same rules as
// the new-sheet dialog: all or nothing, one line on failure.

#include "cli/Commands.h"

#include "app/AppInfo.h"
#include "app/Database.h"
#include "payroll/MonthSheetStore.h"

#include <QTextStream>

namespace {

// Holds what parse gathers: the database, the sheet request, whether a source option was already
// seen so a second one can be refused, and whether an existing sheet is rebuilt.
struct Options
{
    QString database;
    SheetRequest request;
    bool sourceGiven = false;
    bool replace = false;
};

// Accepts only the yyyy-MM-dd form; any other text gives an invalid QDate, which parse reports.
QDate dayOf(const QString &text) { return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")); }

// An empty text when the arguments make a request; otherwise what is wrong.
QString parse(const QStringList &args, Options *o)
{
    if (args.size() < 2)
        return QStringLiteral("缺少数据库或月份");
    o->database = args.at(0);
    o->request.month = args.at(1);
    // The month with "01" appended is read as its first day, so 202403 gives 2024-03-01. The
    // default period runs from that day to MonthSheetStore::periodEnd of it, unless --period
    // replaces both ends.
    const QDate first = QDate::fromString(o->request.month + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    o->request.from = first;
    o->request.to = MonthSheetStore::periodEnd(first);
    // Accepts the first source option and rejects every later one, even a repeat of the same
    // option. This makes --from-piece-counts, --from-employees and --copy exclusive.
    const auto setSource = [o](SheetSource source) {
        if (o->sourceGiven)
            return false;
        o->sourceGiven = true;
        o->request.source = source;
        return true;
    };
    for (qsizetype i = 2; i < args.size(); ++i) {
        const QString &option = args.at(i);
        // True when at least count arguments follow position i. With five arguments and --period
        // at i = 3, 3 + 2 is not below 5, so the missing dates are reported before ++i reads past
        // the end.
        const auto valueCount = [&](qsizetype count) { return i + count < args.size(); };
        if (option == QStringLiteral("--from-piece-counts") || option == QStringLiteral("--from-employees")) {
            if (!setSource(option == QStringLiteral("--from-employees") ? SheetSource::Employees : SheetSource::PieceCounts))
                return QStringLiteral("只能选择一种员工名单来源");
        } else if (option == QStringLiteral("--copy")) {
            if (!valueCount(1))
                return QStringLiteral("--copy 后缺少模板月份");
            if (!setSource(SheetSource::Template))
                return QStringLiteral("只能选择一种员工名单来源");
            o->request.templateMonth = args.at(++i);
        } else if (option == QStringLiteral("--keep")) {
            if (!valueCount(1))
                return QStringLiteral("--keep 后缺少工资项目");
            // --keep may be repeated; each comma list is appended with empty pieces dropped, so
            // "f_gz200,,f_gz201" adds two items.
            o->request.keep.append(args.at(++i).split(QLatin1Char(','), Qt::SkipEmptyParts));
        } else if (option == QStringLiteral("--period")) {
            if (!valueCount(2))
                return QStringLiteral("--period 后应为开始和结束日期（yyyy-MM-dd）");
            o->request.from = dayOf(args.at(++i));
            o->request.to = dayOf(args.at(++i));
            // Both dates are consumed before the check, so the message quotes the texts at i - 1
            // and i whichever one is wrong.
            if (!o->request.from.isValid() || !o->request.to.isValid())
                return QStringLiteral("日期应写作 yyyy-MM-dd：") + args.at(i - 1) + QLatin1Char(' ') + args.at(i);
        } else if (option == QStringLiteral("--replace")) {
            o->replace = true;
        } else {
            return QStringLiteral("未知的选项：") + option;
        }
    }
    // These checks come after the loop because options may come in any order, e.g. --keep before
    // --copy.
    if (!o->sourceGiven)
        return QStringLiteral("请选择 --from-piece-counts、--from-employees 或 --copy <yyyyMM>");
    if (!o->request.keep.isEmpty() && o->request.source != SheetSource::Template)
        return QStringLiteral("--keep 只用于 --copy");
    return {};
}

} // namespace

QString createMonthUsage()
{
    return QStringLiteral("  varnel-tool create-month <文件或服务器地址> <yyyyMM> (--from-piece-counts | --from-employees | --copy <yyyyMM> "
                          "[--keep f_gz200,...]) [--period <开始> <结束>] [--replace]\n"
                          "                                   创建该月工资表（已有的工资表只在 --replace 时重建）\n");
}

int createMonthCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    Options options;
    if (const QString wrong = parse(args, &options); !wrong.isEmpty()) {
        err << wrong << '\n';
        return 2;
    }
    Database db(QStringLiteral("create-month"));
    if (!openCommandDatabase(db, options.database, err))
        return 1;
    setCurrentOperator(QStringLiteral("varnel-tool"));
    // The store says why it refused or failed through the prompter, which
    // writes to standard error here.
    err.flush();
    MonthSheetStore store(db);
    const auto outcome = store.create(options.request, options.replace ? MonthSheetStore::Existing::Replace
                                                                       : MonthSheetStore::Existing::Refuse);
    // Any outcome other than Created exits with 1; the store has already reported why through the
    // prompter.
    if (outcome != MonthSheetStore::Outcome::Created)
        return 1;
    // The number of employees reported is counted from the month's rows after the sheet was
    // written.
    const int rows = db.firstValue(QStringLiteral("select count(*) from wg_salaryREC where F_Month = :month"),
                                   MonthSheetStore::monthParams(options.request.month))
                         .toInt();
    out << "已创建" << MonthSheetStore::sheetTitle(options.request.month) << "：" << rows << " 名员工\n";
    return 0;
}
