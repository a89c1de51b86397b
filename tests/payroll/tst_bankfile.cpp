// The bank's payroll file: who is paid and how much, the office's column
// set-up kept in the database, the file in each format, the question for
// employees without an account, and the companion's bank-file command.

#include "support/CompanionRun.h"
#include "support/TestProgram.h"
#include "support/WindowDriving.h"
#include "WageSheetFixture.h"

#include "app/WorkbookReader.h"
#include "payroll/BankFile.h"
#include "payroll/TFrmMonthWageGl.h"
#include "payroll/TFrmWagePutOutGl.h"

#include <QFile>
#include <QStringDecoder>
#include <QTest>
#include <QToolButton>

using namespace WageSheetFixture;

namespace {

// Month key of the bank-file tests; buildMarch gives it the period 1 to 31 March 2026.
const QString march = QStringLiteral("202603");

// A register row with F_Flag 0 and the account in F_bank.
bool addEmployee(Database &db, const QString &code, const QString &name, const QString &account)
{
    return db.exec(QStringLiteral("insert into t_employee(F_Code, F_Name, F_bank, F_Flag) values(:code, :name, :bank, 0)"),
                   {{QStringLiteral("code"), code}, {QStringLiteral("name"), name}, {QStringLiteral("bank"), account}});
}

// E01 4 decimals, E02 nothing to pay, E03 a negative amount, E04 no account
// anywhere, E05 an account only in the register (the sheet row has none),
// E06 two rows (two departments), e07 an account in the register that wins
// over the sheet's.
void buildMarch(Database &db)
{
    // addRow gives each row the account "6222" followed by its code unless F_Bank is overridden.
    // E01 therefore pays to 6222E01, and E04 and E05 are written with empty text instead.
    QVERIFY(createMonth(db, march, QDate(2026, 3, 1), QDate(2026, 3, 31)));
    QVERIFY(addRow(db, march, QStringLiteral("E01"), QStringLiteral("张三"), QStringLiteral("一车间"), {{QStringLiteral("F_gz115"), 1234.565}}));
    QVERIFY(addRow(db, march, QStringLiteral("E02"), QStringLiteral("李四"), QStringLiteral("一车间"), {{QStringLiteral("F_gz115"), 0}}));
    QVERIFY(addRow(db, march, QStringLiteral("E03"), QStringLiteral("王五"), QStringLiteral("一车间"), {{QStringLiteral("F_gz115"), -20}}));
    QVERIFY(addRow(db, march, QStringLiteral("E04"), QStringLiteral("赵六"), QStringLiteral("二车间"),
                   {{QStringLiteral("F_gz115"), 500}, {QStringLiteral("F_Bank"), QString(QLatin1String(""))}}));
    QVERIFY(addRow(db, march, QStringLiteral("E05"), QStringLiteral("钱七"), QStringLiteral("二车间"),
                   {{QStringLiteral("F_gz115"), 800}, {QStringLiteral("F_Bank"), QString(QLatin1String(""))}}));
    QVERIFY(addRow(db, march, QStringLiteral("E06"), QStringLiteral("孙八"), QStringLiteral("一车间"), {{QStringLiteral("F_gz115"), 100.1}}));
    // A second row for E06 in another department; expectedLines shows one payee of 100.1 + 200.2 =
    // 300.30.
    QVERIFY(addRow(db, march, QStringLiteral("E06"), QStringLiteral("孙八"), QStringLiteral("二车间"), {{QStringLiteral("F_gz115"), 200.2}}));
    // The sheet code is lower case while the register row below is E07. The expected output pairs
    // e07 with E07's register account, so the lookup the tests expect ignores letter case.
    QVERIFY(addRow(db, march, QStringLiteral("e07"), QStringLiteral("周\"九,"), QStringLiteral("一车间"), {{QStringLiteral("F_gz115"), 66}}));
    QVERIFY(addEmployee(db, QStringLiteral("E05"), QStringLiteral("钱七"), QStringLiteral("6217000000000000005")));
    QVERIFY(addEmployee(db, QStringLiteral("E07"), QStringLiteral("周九"), QStringLiteral("6217000000000000007")));
    // E04 is in the register with no account either, so the tests expect it among those without an
    // account.
    QVERIFY(addEmployee(db, QStringLiteral("E04"), QStringLiteral("赵六"), QString()));
}

// The office's own bank: code first, a fixed remark, in GBK.
BankFile::Layout officeLayout(BankFile::Format format)
{
    // Each pair is a source and the heading written for it. "工资" names no field and shows up as
    // fixed text in every row of expectedLines.
    return {{{QStringLiteral("员工编号"), QStringLiteral("工号")},
             {QStringLiteral("银行账号"), QStringLiteral("卡号")},
             {QStringLiteral("姓名"), QStringLiteral("姓名")},
             {QStringLiteral("实发金额"), QStringLiteral("金额")},
             {QStringLiteral("工资"), QStringLiteral("用途")}},
            format};
}

// Absent are E02 (0), E03 (-20) and E04 (no account). 1234.565 is rounded to 1234.57, and the name
// with a quote and a comma is wrapped in quotes with the inner quote doubled.
const QStringList expectedLines{
    QStringLiteral("工号,卡号,姓名,金额,用途"),
    QStringLiteral("E01,6222E01,张三,1234.57,工资"),
    QStringLiteral("E05,6217000000000000005,钱七,800.00,工资"),
    QStringLiteral("E06,6222E06,孙八,300.30,工资"),
    QStringLiteral("e07,6217000000000000007,\"周\"\"九,\",66.00,工资"),
};

} // namespace

// init runs before each test function and each data row, so every case starts from a fresh program
// and buildMarch's data.
class TstBankFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void payeesAndTotals();
    void layoutKeptInTheDatabase();
    void layoutRefused_data();
    void layoutRefused();
    void csvInEachEncoding_data();
    void csvInEachEncoding();
    void workbook();
    void questionForMissingAccounts_data();
    void questionForMissingAccounts();
    void companion();
    void anOlderDatabaseGetsTheTable();
    void theWindowsButton_data();
    void theWindowsButton();

private:
    std::unique_ptr<TestProgram> m_program;
};

void TstBankFile::init()
{
    // buildMarch writes through the Database that connect() exposes as ADOcnn().
    m_program = std::make_unique<TestProgram>();
    buildMarch(m_program->connect().ADOcnn());
}

void TstBankFile::cleanup() { m_program.reset(); }

void TstBankFile::payeesAndTotals()
{
    BankFile::Payment payment;
    QString why;
    // read fills the payees, those without an account and both totals for the month.
    QVERIFY(BankFile(m_program->db()).read(march, payment, &why));
    QStringList payees;
    for (const BankFile::Payee &payee : payment.payees)
        payees.append(QStringLiteral("%1 %2 %3").arg(payee.code, payee.account, payee.amount.toPlainString(2)));
    QCOMPARE(payees, (QStringList{"E01 6222E01 1234.57", "E05 6217000000000000005 800.00", "E06 6222E06 300.30",
                                  "e07 6217000000000000007 66.00"}));
    QCOMPARE(BankFile::listed(payment.withoutAccount), QStringLiteral("E04 赵六"));
    // 1234.565 + 800 + 300.3 + 66 = 2400.865, shown with two decimals as 2400.87.
    QCOMPARE(payment.total.toPlainString(2), QStringLiteral("2400.87"));
    // Every row of the month, as the payout totals it: 1234.565 + 0 - 20 + 500 + 800 + 300.3 + 66.
    QCOMPARE(payment.payoutTotal.toPlainString(4), QStringLiteral("2880.8650"));
    QCOMPARE(BankFile::totalsText(payment), QStringLiteral("代发工资文件：4 人，合计 ￥2,400.87；本月实发工资合计 ￥2,880.87。"));
}

void TstBankFile::layoutKeptInTheDatabase()
{
    BankFile bank(m_program->db());
    BankFile::Layout layout;
    // With nothing saved yet, loading gives as many columns as the default layout.
    QVERIFY(bank.loadLayout(layout));
    QCOMPARE(layout.columns.size(), BankFile::defaultLayout().columns.size());
    QString why;
    QVERIFY(bank.saveLayout(officeLayout(BankFile::Format::CsvUtf8), &why));
    QVERIFY(bank.loadLayout(layout));
    QCOMPARE(int(layout.format), int(BankFile::Format::CsvUtf8));
    QStringList columns;
    for (const BankFile::Column &column : layout.columns)
        columns.append(column.source + QLatin1Char('=') + column.heading);
    QCOMPARE(columns, (QStringList{"员工编号=工号", "银行账号=卡号", "姓名=姓名", "实发金额=金额", "工资=用途"}));
}

void TstBankFile::layoutRefused_data()
{
    QTest::addColumn<int>("drop");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("message");
    // drop is the index of the removed column: 1 removes the account column and 3 removes the
    // amount. With -1 nothing is removed and the first heading becomes 51 characters instead.
    QTest::newRow("no account") << 1 << "" << "至少要有“银行账号”和“实发金额”";
    QTest::newRow("no amount") << 3 << "" << "至少要有“银行账号”和“实发金额”";
    QTest::newRow("heading too long") << -1 << QString(51, QLatin1Char('x')) << "最多只能填写50个字";
}

void TstBankFile::layoutRefused()
{
    QFETCH(int, drop);
    QFETCH(QString, heading);
    QFETCH(QString, message);
    BankFile bank(m_program->db());
    QString why;
    QVERIFY(bank.saveLayout(officeLayout(BankFile::Format::CsvGbk), &why));
    BankFile::Layout layout = officeLayout(BankFile::Format::Xlsx);
    if (drop >= 0)
        layout.columns.removeAt(drop);
    else
        layout.columns[0].heading = heading;
    QVERIFY(!bank.saveLayout(layout, &why));
    // The refusal text may come back through why or through the prompter, so both are searched.
    QVERIFY2((why + m_program->prompter.texts().join(QString())).contains(message), qPrintable(why));
    // The set-up stored before stays.
    BankFile::Layout stored;
    // The CsvGbk set-up saved at the start is read back unchanged, with its 5 columns.
    QVERIFY(bank.loadLayout(stored));
    QCOMPARE(int(stored.format), int(BankFile::Format::CsvGbk));
    QCOMPARE(stored.columns.size(), 5);
}

void TstBankFile::csvInEachEncoding_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("encoding");
    QTest::newRow("GBK") << int(BankFile::Format::CsvGbk) << QByteArray("GBK");
    QTest::newRow("UTF-8") << int(BankFile::Format::CsvUtf8) << QByteArray("UTF-8");
}

void TstBankFile::csvInEachEncoding()
{
    QFETCH(int, format);
    QFETCH(QByteArray, encoding);
    BankFile::Payment payment;
    QString why;
    QVERIFY(BankFile(m_program->db()).read(march, payment, &why));
    const QString path = m_program->path(QStringLiteral("bank.csv"));
    QVERIFY2(BankFile::write(path, march, officeLayout(BankFile::Format(format)), payment.payees, &why), qPrintable(why));
    const QByteArray bytes = readFile(path);
    QStringDecoder decoder(encoding.constData());
    const QString text = decoder.decode(bytes);
    QVERIFY(!decoder.hasError());
    // Lines end with CRLF, the last one included.
    QCOMPARE(text, expectedLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // GBK writes each Chinese character in two bytes, UTF-8 in three.
    QCOMPARE(bytes.indexOf("E01,6222E01,") + 12 + (encoding == "GBK" ? 4 : 6) + 1, bytes.indexOf("1234.57"));
}

void TstBankFile::workbook()
{
    BankFile::Payment payment;
    QString why;
    QVERIFY(BankFile(m_program->db()).read(march, payment, &why));
    const QString path = m_program->path(QStringLiteral("bank.xlsx"));
    QVERIFY2(BankFile::write(path, march, officeLayout(BankFile::Format::Xlsx), payment.payees, &why), qPrintable(why));
    WorkbookReader book;
    QVERIFY2(book.open(path), qPrintable(book.errorText()));
    const QList<WorkbookReader::Row> rows = book.rows(0);
    // One heading row plus the four payees.
    QCOMPARE(rows.size(), 5);
    QCOMPARE(book.textRows(0).at(0), (QStringList{"工号", "卡号", "姓名", "金额", "用途"}));
    // The account is stored as a text cell, so its 19 digits are kept as written; the amount is a
    // number with format "0.00".
    QCOMPARE(rows.at(2).at(1).type, WorkbookReader::Cell::Text);
    QCOMPARE(rows.at(2).at(1).text, QStringLiteral("6217000000000000005"));
    QCOMPARE(rows.at(1).at(3).type, WorkbookReader::Cell::Number);
    QCOMPARE(rows.at(1).at(3).text, QStringLiteral("1234.57"));
    QCOMPARE(rows.at(1).at(3).numberFormat, QStringLiteral("0.00"));
    // Row 4 is e07, whose name keeps its quote and comma inside the cell.
    QCOMPARE(rows.at(4).at(2).text, QStringLiteral("周\"九,"));
}

void TstBankFile::questionForMissingAccounts_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("written without them") << int(MsgOk);
    QTest::newRow("refused: nothing written") << int(MsgCancel);
}

void TstBankFile::questionForMissingAccounts()
{
    QFETCH(int, answer);
    QString why;
    QVERIFY(BankFile(m_program->db()).saveLayout(officeLayout(BankFile::Format::CsvGbk), &why));
    const QString path = m_program->path(QStringLiteral("代发.csv"));
    ScriptedPrompter &prompter = m_program->prompter;
    // Answers are used in order: the missing-account question gets the given answer, the later
    // question (totals and whether to open) gets MsgCancel, and the file dialog gets the path.
    prompter.questionAnswers.enqueue(answer);
    prompter.questionAnswers.enqueue(MsgCancel);
    prompter.fileAnswers.enqueue(path);
    // writeWithPrompts reports true only when a file was written.
    QCOMPARE(BankFile(m_program->db()).writeWithPrompts(march), answer == MsgOk);
    const QStringList questions = prompter.texts(QStringLiteral("question"));
    QVERIFY(questions.first().contains(QStringLiteral("没有银行账号：\nE04 赵六\n")));
    if (answer != MsgOk) {
        // On cancel there is just the one question, no file dialog and nothing on disk.
        QCOMPARE(questions.size(), 1);
        QVERIFY(prompter.fileRequests.isEmpty());
        QVERIFY(!QFile::exists(path));
        return;
    }
    QCOMPARE(prompter.fileRequests.size(), 1);
    // The suggested name is "代发工资" followed by the month key and ".csv".
    QCOMPARE(prompter.fileRequests.first().fileName, QStringLiteral("代发工资202603.csv"));
    // Decoded as GBK because that is the format saved at the start of this test.
    QCOMPARE(QString(QStringDecoder("GBK").decode(readFile(path))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), expectedLines);
    // The totals beside the payout's, then whether to open it: not asked for, not opened.
    QCOMPARE(questions.size(), 2);
    QVERIFY(questions.at(1).startsWith(QStringLiteral("代发工资文件：4 人，合计 ￥2,400.87；本月实发工资合计 ￥2,880.87。")));
    QVERIFY(prompter.texts(QStringLiteral("open")).isEmpty());
}

void TstBankFile::companion()
{
    QString why;
    QVERIFY(BankFile(m_program->db()).saveLayout(officeLayout(BankFile::Format::CsvUtf8), &why));
    const QString path = m_program->path(QStringLiteral("march.csv"));
    const QString tool = QStringLiteral(VARNEL_TOOL);
    // Arguments are the command, database address, month and output path. Without
    // --without-missing the run exits with 1, lists E04 in its error output, names the option and
    // writes nothing.
    CompanionRun run = runCompanion(tool, {QStringLiteral("bank-file"), m_program->databaseAddress(), march, path});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("E04 赵六")) && run.err.contains(QStringLiteral("--without-missing")), qPrintable(run.err));
    QVERIFY(!QFile::exists(path));

    run = runCompanion(tool, {QStringLiteral("bank-file"), m_program->databaseAddress(), march, path, QStringLiteral("--without-missing")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.outLines(), (QStringList{QStringLiteral("未含没有银行账号的员工：E04 赵六"),
                                          QStringLiteral("代发工资文件：4 人，合计 ￥2,400.87；本月实发工资合计 ￥2,880.87。")}));
    // UTF-8 here because the saved set-up is CsvUtf8.
    QCOMPARE(QString::fromUtf8(readFile(path)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), expectedLines);

    // A workbook when the name asks for one, whatever the set-up's format.
    const QString workbook = m_program->path(QStringLiteral("march.xlsx"));
    // The .xlsx name alone makes a workbook, although the saved format is CsvUtf8.
    run = runCompanion(tool, {QStringLiteral("bank-file"), m_program->databaseAddress(), march, workbook, QStringLiteral("--without-missing")});
    QCOMPARE(run.exitCode, 0);
    WorkbookReader book;
    QVERIFY(book.open(workbook));
    QCOMPARE(book.textRows(0).size(), 5);
}

void TstBankFile::anOlderDatabaseGetsTheTable()
{
    // Only file databases can lack the table, so the case is skipped on a server.
    if (TestProgram::onServer())
        QSKIP("a server database is created whole from the schema; only older files lack the table");
    Database &db = m_program->db();
    // The table is dropped and the database reopened; loading and saving a layout must still
    // succeed after that.
    QVERIFY(db.exec(QStringLiteral("drop table cfg_bankfile")));
    QVERIFY(db.open(m_program->databaseAddress()));
    BankFile::Layout layout;
    QVERIFY(BankFile(db).loadLayout(layout));
    QString why;
    QVERIFY2(BankFile(db).saveLayout(officeLayout(BankFile::Format::CsvGbk), &why), qPrintable(why));
}

void TstBankFile::theWindowsButton_data()
{
    QTest::addColumn<bool>("payout");
    QTest::newRow("payout window") << true;
    QTest::newRow("wage sheet window") << false;
}

void TstBankFile::theWindowsButton()
{
    QFETCH(bool, payout);
    const QString path = m_program->path(QStringLiteral("march.xlsx"));
    ScriptedPrompter &prompter = m_program->prompter;
    // Answers in order: write without the missing accounts, the save path, then yes to opening the
    // file.
    prompter.questionAnswers.enqueue(MsgOk);
    prompter.fileAnswers.enqueue(path);
    prompter.questionAnswers.enqueue(MsgOk); // and open it
    // A desktop without a program for the file: it says where the file is.
    prompter.openSucceeds = payout;
    std::unique_ptr<QWidget> window;
    if (payout) {
        auto *w = new TFrmWagePutOutGl;
        window.reset(w);
        // Only the payout window's openMonth result is checked.
        QVERIFY(w->openMonth(march));
    } else {
        auto *w = new TFrmMonthWageGl;
        window.reset(w);
        w->openMonth(march);
    }
    // child finds the button by its object name "tbBankFile" and clicks it.
    child<QToolButton>(window.get(), "tbBankFile")->click();
    QCOMPARE(prompter.texts(QStringLiteral("question")).size(), 2);
    QCOMPARE(prompter.texts(QStringLiteral("open")).size(), 1);
    QCOMPARE(prompter.texts(QStringLiteral("information")),
             payout ? QStringList() : QStringList{QStringLiteral("没有找到可以打开这个文件的程序，文件已保存到：") + path});
    WorkbookReader book;
    QVERIFY(book.open(path));
    // No layout is saved in this test, so the headings expected are the default ones, above four
    // payee rows.
    QCOMPARE(book.textRows(0).at(0), (QStringList{"账号", "户名", "金额"}));
    QCOMPARE(book.textRows(0).size(), 5);
}

QTEST_MAIN(TstBankFile)
#include "tst_bankfile.moc"
