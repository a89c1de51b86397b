// varnel-tool payout <file> <yyyyMM>: the notes and coins of a month's
// payout as CSV, worked out by the same rules as the payout window.

#include "cli/Commands.h"

#include "app/Database.h"
#include "app/DisplayFormat.h"
#include "app/report/DocumentExporter.h"
#include "payroll/PayoutSplit.h"
#include "payroll/PayoutStore.h"

#include <QStringList>
#include <QTextStream>

namespace {

// Builds one CSV record, passing every cell through DocumentExporter::csvField before joining with
// commas.
QString csvLine(const QStringList &cells)
{
    QStringList fields;
    for (const QString &cell : cells)
        fields.append(DocumentExporter::csvField(cell));
    return fields.join(QLatin1Char(','));
}

} // namespace

int payoutCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.size() != 2) {
        err << "用法：varnel-tool payout <数据库文件或服务器地址> <年月yyyyMM>\n";
        return 2;
    }
    const QString &path = arguments.at(0);
    const QString &month = arguments.at(1);
    // A malformed month is a usage error (exit 2) and is caught before any database is opened. A
    // month with no sheet, or a read failure, exits with 1.
    if (!PayoutStore::isMonthKey(month)) {
        err << "月份应写作六位数字 yyyyMM（例如 202403）：" << month << '\n';
        return 2;
    }
    Database db(QStringLiteral("payout"));
    if (!openCommandDatabase(db, path, err))
        return 1;
    PayoutStore store(db);
    RowSet rows;
    if (!store.sheetExists(month)) {
        err << "数据库中没有 " << month << " 的工资表\n";
        return 1;
    }
    // The month's rows are refilled before they are listed; if either step fails, the store's
    // error text ends the command with no CSV written.
    if (!store.refill(month) || !store.list(QString(), rows)) {
        err << "读取 " << month << " 的工资表失败：" << store.errorText() << '\n';
        return 1;
    }

    // Three fixed columns, then one per denomination. The row loop below walks the same list, so
    // its fields line up under these titles.
    QStringList header{QStringLiteral("员工编号"), QStringLiteral("员工姓名"), QStringLiteral("实发金额")};
    for (const Denomination &d : PayoutSplit::denominations())
        header.append(QString::fromUtf8(d.title));
    out << csvLine(header) << '\n';
    for (int r = 0; r < rows.rowCount(); ++r) {
        // The amount as stored, with its third and fourth decimals when it has them.
        QStringList cells{rows.text(r, QStringLiteral("F_Code")), rows.text(r, QStringLiteral("F_Name")),
                          DisplayFormat::formatValue(rows.value(r, QStringLiteral("F_Price")),
                                                     QStringLiteral("0.00##"))};
        for (const Denomination &d : PayoutSplit::denominations())
            cells.append(rows.text(r, QString::fromLatin1(d.field)));
        out << csvLine(cells) << '\n';
    }
    return 0;
}
