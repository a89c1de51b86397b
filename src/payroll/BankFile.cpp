/*
 * Builds the bank's wage-payment file for one month. read gathers each employee's paid-out amount
 * and account from the database into a Payment. write renders a list of payees by a Layout, as an
 * xlsx workbook or as a GBK or UTF-8 CSV, and writeWithPrompts drives load, read and write with
 * the user's answers in between. The Layout lives in cfg_bankfile as one format row at F_Order 0
 * followed by the columns in order, and loadLayout and saveLayout read and replace all of it
 * together. The six source labels below are the shared keys between stored columns, cell() and
 * write().
 */
#include "payroll/BankFile.h"

#include "app/AppPaths.h"
#include "app/Database.h"
#include "app/DisplayFormat.h"
#include "app/FieldSizes.h"
#include "app/Prompter.h"
#include "app/RowSet.h"
#include "app/TdmData.h"
#include "app/WorkbookWriter.h"
#include "app/report/DocumentExporter.h"
#include "payroll/MonthSheetStore.h"

#include <QDir>
#include <QHash>
#include <QSaveFile>
#include <QStringEncoder>
#include <QUrl>

namespace {

// These labels are both what sources() offers and what cell() and write() compare column sources
// against. A stored source must match one exactly to be filled from the payee, so changing a label
// turns every stored column of the old text into fixed text.
const QString account = QStringLiteral("银行账号");
const QString name = QStringLiteral("姓名");
const QString amount = QStringLiteral("实发金额");
const QString code = QStringLiteral("员工编号");
const QString dept = QStringLiteral("部门");
const QString month = QStringLiteral("月份");

// The stored format names, never shown.
const char *const formatKeys[] = {"xlsx", "csv-gbk", "csv-utf8"};

// Picks the payee's value by exact comparison of the source with the labels. The month column gets
// the key passed in, and a source matching none is returned itself: a column whose source is 工资
// prints 工资 on every row.
QString cell(const BankFile::Column &column, const BankFile::Payee &payee, const QString &key)
{
    if (column.source == account)
        return payee.account;
    if (column.source == name)
        return payee.name;
    if (column.source == amount)
        return payee.amount.toPlainString(2);
    if (column.source == code)
        return payee.code;
    if (column.source == dept)
        return payee.dept;
    if (column.source == month)
        return key;
    return column.source;
}

// Rounded to the fen first, so the shown figure is the exact one.
QString money(Money value) { return DisplayFormat::formatNumber(value.rounded(2).toDouble(), QStringLiteral("￥,0.00;-￥,0.00")); }

} // namespace

BankFile::BankFile(Database &db) : m_db(db) {}

QStringList BankFile::sources() { return {account, name, amount, code, dept, month}; }

QStringList BankFile::formatNames()
{
    // Entry i here must describe Format(i) and formatKeys[i]; the three lists are kept parallel by
    // position only.
    return {QStringLiteral("Excel 工作簿（.xlsx）"), QStringLiteral("CSV 文本，GBK 编码（.csv）"), QStringLiteral("CSV 文本，UTF-8 编码（.csv）")};
}

// Both CSV formats share the csv suffix; only their encoding differs.
QString BankFile::suffixOf(Format format) { return format == Format::Xlsx ? QStringLiteral("xlsx") : QStringLiteral("csv"); }

BankFile::Layout BankFile::defaultLayout()
{
    // Account, name and amount as an xlsx workbook, which also meets saveLayout's need for an
    // account and an amount column.
    return {{{account, QStringLiteral("账号")}, {name, QStringLiteral("户名")}, {amount, QStringLiteral("金额")}}, Format::Xlsx};
}

bool BankFile::loadLayout(Layout &layout)
{
    RowSet rows;
    // Ordering by F_Order puts the format row first and the columns in saved order, with F_ID
    // breaking ties. On failure nothing is put into any message, so the caller must supply one.
    if (!m_db.select(QStringLiteral("select F_Order, F_Source, F_Heading from cfg_bankfile order by F_Order, F_ID"), {}, &rows))
        return false;
    // An empty table means nothing was ever saved, which is not an error.
    if (rows.isEmpty()) {
        layout = defaultLayout();
        return true;
    }
    // Reset so the columns are not appended to what the caller passed in; the format stays Xlsx
    // unless a format row names a known key.
    layout = Layout();
    for (int r = 0; r < rows.rowCount(); ++r) {
        // The row before the columns names the file's format.
        if (rows.value(r, QStringLiteral("F_Order")).toInt() == 0) {
            // The key's position in formatKeys becomes the Format value; an unknown key leaves the
            // format unchanged.
            for (int f = 0; f < 3; ++f)
                if (rows.text(r, QStringLiteral("F_Source")) == QLatin1String(formatKeys[f]))
                    layout.format = Format(f);
            continue;
        }
        layout.columns.append({rows.text(r, QStringLiteral("F_Source")), rows.text(r, QStringLiteral("F_Heading"))});
    }
    return true;
}

bool BankFile::saveLayout(const Layout &layout, QString *why)
{
    QStringList used;
    for (const Column &column : layout.columns)
        used.append(column.source);
    // Only presence is checked, so duplicate sources, such as two account columns, pass.
    if (!used.contains(account) || !used.contains(amount)) {
        *why = QStringLiteral("代发工资文件至少要有“%1”和“%2”两栏。").arg(account, amount);
        return false;
    }
    // Every column is checked against the field sizes before anything is deleted, so a too-long
    // heading leaves the stored layout untouched.
    for (const Column &column : layout.columns) {
        const int refused = FieldSizes::refuseTooLong(QStringLiteral("cfg_bankfile"),
                                                      {{QStringLiteral("F_Source"), QStringLiteral("内容"), column.source},
                                                       {QStringLiteral("F_Heading"), QStringLiteral("标题"), column.heading}});
        if (refused >= 0) {
            *why = QString(); // already said
            return false;
        }
    }
    const QString insert = QStringLiteral("insert into cfg_bankfile(F_Order, F_Source, F_Heading) values(:order, :source, :heading)");
    bool written = false;
    {
        Transaction transaction(m_db);
        // Delete, then insert the format row at order 0 with an empty heading, the row loadLayout
        // reads as the format. Each step runs only if the earlier ones succeeded, and the commit
        // only after all of them did.
        written = transaction.isActive() && m_db.exec(QStringLiteral("delete from cfg_bankfile"))
            && m_db.exec(insert, {{QStringLiteral("order"), 0},
                                  {QStringLiteral("source"), QString::fromLatin1(formatKeys[int(layout.format)])},
                                  {QStringLiteral("heading"), QString(QLatin1String(""))}});
        // Columns take orders 1 to n in list order, which is how loadLayout rebuilds them.
        for (int c = 0; written && c < layout.columns.size(); ++c)
            written = m_db.exec(insert, {{QStringLiteral("order"), c + 1},
                                         {QStringLiteral("source"), layout.columns.at(c).source},
                                         {QStringLiteral("heading"), layout.columns.at(c).heading}});
        written = written && transaction.commit();
    }
    // One message covers a failed start, delete, insert or commit.
    if (!written)
        *why = connectionFailureText() + QStringLiteral("（%1）").arg(m_db.errorText());
    return written;
}

bool BankFile::read(const QString &key, Payment &payment, QString *why)
{
    // Cleared first so a failed or repeated call keeps no payees from an earlier month.
    payment = Payment();
    // Two rows of one employee (two departments) are paid as one.
    RowSet rows;
    RowSet register_;
    const QVariantMap bound{{QStringLiteral("month"), key}};
    // Amounts are summed per employee code as integer ten-thousandths, so rows in two departments
    // make one payee and the sum carries no floating-point drift. For example, 1000.5 and 2000.25
    // give 10005000 + 20002500 = 30007500 units, 3000.75. Name, department and bank come from
    // max() over those rows.
    if (!m_db.select(QStringLiteral("select F_Code, max(F_Name) as F_Name, max(F_Dept) as F_Dept, max(F_Bank) as F_Bank, "
                                    "sum(cast(round(F_gz115 * 10000) as bigint)) as F_Units from wg_salaryREC "
                                    "where F_Month = :month group by F_Code order by F_Code"),
                     bound, &rows)
        || !m_db.select(QStringLiteral("select e.F_Code, max(e.F_bank) from t_employee e where e.F_Code in "
                                       "(select s.F_Code from wg_salaryREC s where s.F_Month = :month) group by e.F_Code"),
                        bound, &register_)) {
        *why = connectionFailureText() + QStringLiteral("（%1）").arg(m_db.errorText());
        return false;
    }
    // Register accounts are keyed by case-folded code, and wage codes are folded the same way at
    // lookup, so E03 and e03 match.
    QHash<QString, QString> accounts;
    for (const QVariantList &row : register_.rows())
        accounts.insert(row.at(0).toString().toCaseFolded(), row.at(1).toString().trimmed());
    for (int r = 0; r < rows.rowCount(); ++r) {
        const Money stored = Money::fromUnits(rows.value(r, QStringLiteral("F_Units")).toLongLong());
        // The month total takes every grouped row, including zero, negative and account-less ones,
        // before any row is skipped.
        payment.payoutTotal = payment.payoutTotal + stored;
        // The amount is rounded to the fen before the test, so an employee whose sum rounds to
        // 0.00 or less is left out of both lists.
        const Money paid = stored.rounded(2);
        if (paid.units() <= 0)
            continue;
        Payee payee{rows.text(r, QStringLiteral("F_Code")), rows.text(r, QStringLiteral("F_Name")).trimmed(),
                    rows.text(r, QStringLiteral("F_Dept")).trimmed(), accounts.value(rows.text(r, QStringLiteral("F_Code")).toCaseFolded()),
                    paid};
        // The register's account wins; the wage row's F_Bank is used only when the register's is
        // missing or blank.
        if (payee.account.isEmpty())
            payee.account = rows.text(r, QStringLiteral("F_Bank")).trimmed();
        // These are kept apart for the question in writeWithPrompts and add nothing to total,
        // which covers only the file's rows.
        if (payee.account.isEmpty()) {
            payment.withoutAccount.append(payee);
            continue;
        }
        payment.total = payment.total + paid;
        payment.payees.append(payee);
    }
    return true;
}

bool BankFile::write(const QString &path, const QString &key, const Layout &layout, const QList<Payee> &payees, QString *why)
{
    // Every failure returns through this, putting the path in native separators and the reason
    // into *why.
    const auto cannot = [&](const QString &detail) {
        *why = QStringLiteral("无法写入文件 %1：%2").arg(QDir::toNativeSeparators(path), detail);
        return false;
    };
    if (layout.format == Format::Xlsx) {
        WorkbookWriter book(path);
        if (!book.isOpen() || !book.addSheet(QStringLiteral("代发工资")))
            return cannot(book.errorText());
        for (int c = 0; c < layout.columns.size(); ++c) {
            const Column &column = layout.columns.at(c);
            // Account columns are wider (24) than the rest (14). Headings are on row 0 and payee r
            // goes on row r + 1.
            book.setColumnWidth(c, column.source == account ? 24 : 14);
            book.writeText(0, c, column.heading, QStringLiteral("@"), true);
            for (int r = 0; r < payees.size(); ++r) {
                // Accounts stay text: a long number would lose its last digits.
                if (column.source == amount)
                    book.writeNumber(r + 1, c, payees.at(r).amount.toDouble(), QStringLiteral("0.00"));
                else
                    book.writeText(r + 1, c, cell(column, payees.at(r), key));
            }
        }
        // The workbook counts as written only when close succeeds; otherwise its error text is
        // reported.
        return book.close() || cannot(book.errorText());
    }

    // The whole CSV is built in memory first: headings, then one line per payee, each field
    // through csvField and each line ended by CRLF. Nothing reaches the disk until encoding has
    // succeeded.
    QString text;
    QStringList line;
    for (const Column &column : layout.columns)
        line.append(DocumentExporter::csvField(column.heading));
    text += line.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const Payee &payee : payees) {
        line.clear();
        for (const Column &column : layout.columns)
            line.append(DocumentExporter::csvField(cell(column, payee, key)));
        text += line.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    QStringEncoder encoder(layout.format == Format::CsvGbk ? "GBK" : "UTF-8");
    if (!encoder.isValid())
        return cannot(QStringLiteral("本机不支持 GBK 编码"));
    const QByteArray bytes = encoder.encode(text);
    // A character with no form in the target encoding stops the write instead of being replaced.
    if (encoder.hasError())
        return cannot(QStringLiteral("有文字无法用 GBK 编码写出"));
    // QSaveFile writes a temporary file and replaces the target only on commit, so a failure
    // midway leaves any existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return cannot(file.errorString());
    return true;
}

// Code and name for each payee, joined by the Chinese enumeration comma, for use inside a message.
QString BankFile::listed(const QList<Payee> &payees)
{
    QStringList shown;
    for (const Payee &payee : payees)
        shown.append(payee.code + QLatin1Char(' ') + payee.name);
    return shown.join(QStringLiteral("、"));
}

// payoutTotal can differ from total because it also holds account-less employees and unrounded
// amounts, so any gap shows the user what the file leaves out.
QString BankFile::totalsText(const Payment &payment)
{
    return QStringLiteral("代发工资文件：%1 人，合计 %2；本月实发工资合计 %3。")
        .arg(payment.payees.size())
        .arg(money(payment.total), money(payment.payoutTotal));
}

bool BankFile::writeWithPrompts(const QString &key)
{
    Layout layout;
    Payment payment;
    QString why;
    // loadLayout gives no reason on failure, so an empty why falls back to the connection message.
    if (!loadLayout(layout) || !read(key, payment, &why)) {
        ShowMsg(why.isEmpty() ? connectionFailureText() : why, MsgError);
        return false;
    }
    // Nobody has a positive amount, with or without an account, so no file is made.
    if (payment.payees.isEmpty() && payment.withoutAccount.isEmpty()) {
        ShowMsg(MonthSheetStore::sheetTitle(key) + QStringLiteral("中没有实发工资大于 0 的员工，无需代发。"), MsgInformation);
        return false;
    }
    // The user must agree to leave out the employees without an account; any answer but OK stops
    // here.
    if (!payment.withoutAccount.isEmpty()
        && ShowMsg(QStringLiteral("以下员工有实发工资但没有银行账号：\n%1\n\n是否不含这些员工写出代发工资文件？")
                       .arg(listed(payment.withoutAccount)),
                   MsgQuestion)
            != MsgOk)
        return false;
    // Reached when every employee with a positive amount lacked an account and the user agreed to
    // go on.
    if (payment.payees.isEmpty()) {
        ShowMsg(QStringLiteral("没有可以代发的员工。"), MsgInformation);
        return false;
    }
    const QString suffix = suffixOf(layout.format);
    // The offered name joins the month key and the suffix: key 202403 in xlsx gives
    // 代发工资202403.xlsx.
    const QString path = Prompter::current().saveFileName(
        {QStringLiteral("保存代发工资文件"), AppPaths::exportFolder(),
         (suffix == QLatin1String("xlsx") ? QStringLiteral("Excel 工作簿|*.xlsx") : QStringLiteral("CSV 文件|*.csv")),
         QStringLiteral("代发工资%1.%2").arg(key, suffix)});
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return false;
    if (!write(path, key, layout, payment.payees, &why)) {
        ShowMsg(why, MsgError);
        return false;
    }
    // Declining to open the file still counts as written, and a failure to open only informs,
    // since the file is already saved.
    if (ShowMsg(totalsText(payment) + QStringLiteral("\n已写入 %1。\n是否现在打开这个文件？").arg(QDir::toNativeSeparators(path)),
                MsgQuestion)
            == MsgOk
        && !Prompter::current().openWithSystem(QUrl::fromLocalFile(path)))
        ShowMsg(QStringLiteral("没有找到可以打开这个文件的程序，文件已保存到：") + QDir::toNativeSeparators(path), MsgInformation);
    return true;
}
