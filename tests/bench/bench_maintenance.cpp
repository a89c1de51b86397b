// How long the data maintenance takes on a large office:
//   importing 10,000 employees from an .xlsx (target: under 2 s from 完成 to
//   the message), against a plain prepared insert of the same rows;
//   a backup of a 200 MB database (target: under 5 s), against a plain file copy.
// Run by hand: build/tests/bench_maintenance [megabytes]

#include "app/AppPaths.h"
#include "app/DeliveredDatabase.h"
#include "app/Prompter.h"
#include "app/TdmData.h"
#include "app/WorkbookReader.h"
#include "app/WorkbookWriter.h"
#include "maintenance/BackupFiles.h"
#include "maintenance/EmployeeImport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdio>

namespace {

// Says yes to every question and records the last message.
class QuietPrompter : public Prompter
{
public:
    // Holds the text of the most recent showMsg call. It is printed after the import, so the run
    // shows which message the import finished with.
    QString last;
    // Returns MsgOk whatever button set is passed in. Any question the import or backup asks
    // therefore goes ahead with no one at the keyboard.
    int showMsg(const QString &text, int) override
    {
        last = text;
        return MsgOk;
    }
    // Every file, folder, text and program request answers empty or false, as if cancelled.
    QString openFileName(const FileRequest &) override { return {}; }
    QString saveFileName(const FileRequest &) override { return {}; }
    QString existingFolder(const FileRequest &) override { return {}; }
    bool inputText(const QString &, const QString &, QString &) override { return false; }
    bool openWithSystem(const QUrl &) override { return false; }
    bool startProgram(const QString &, const QStringList &) override { return false; }
    bool printerSetup() override { return false; }
};

// Writes one sheet whose row 0 holds the eight headings. Rows 1 to count each hold one employee,
// with one column per heading.
void writeEmployees(const QString &path, int count)
{
    WorkbookWriter book(path);
    book.addSheet(QStringLiteral("员工资料"));
    const QStringList headings{QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("性别"), QStringLiteral("部门"),
                               QStringLiteral("职务"), QStringLiteral("联系电话"), QStringLiteral("银行帐号"), QStringLiteral("备注")};
    for (int c = 0; c < headings.size(); ++c)
        book.writeText(0, c, headings.at(c));
    for (int i = 1; i <= count; ++i) {
        // The code is i padded with zeros to six digits, so row 42 gives "000042". The codes are
        // unique and sort in row order.
        book.writeText(i, 0, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
        book.writeText(i, 1, QStringLiteral("员工%1").arg(i));
        // Odd rows get the first value and even rows the second.
        book.writeText(i, 2, i % 2 ? QStringLiteral("男") : QStringLiteral("女"));
        // The department cycles through twelve names by i % 12.
        book.writeText(i, 3, QStringLiteral("车间%1").arg(i % 12));
        book.writeText(i, 4, QStringLiteral("车工"));
        // The phone is written as a number, not as text, so row 1 holds 13800000001. The import
        // has to cope with a numeric cell in a text column.
        book.writeNumber(i, 5, 13800000000.0 + i, QStringLiteral("General"));
        // The account is a fixed prefix followed by i padded to seven digits.
        book.writeText(i, 6, QStringLiteral("622202020000%1").arg(i, 7, 10, QLatin1Char('0')));
        // The last column is written empty for every row.
        book.writeText(i, 7, QString());
    }
    book.close();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Sets the size of the database to back up, in megabytes, with 200 when no argument is given.
    // A non-numeric argument becomes 0, so no filler rows are added.
    const int megabytes = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
    QuietPrompter prompter;
    // Installed before any import or backup runs, so all their messages reach QuietPrompter.
    Prompter::install(&prompter);
    QTemporaryDir dir;
    // The program folder is the temporary folder, so the database and backups are removed with it
    // at exit.
    AppPaths::setProgramDir(dir.path());
    // create returns an error text, and an empty text means success. ok then carries every step's
    // result through &&, so after a failure the later steps are skipped and the run ends with
    // FAILED.
    bool ok = DeliveredDatabase::create(dir.filePath(QStringLiteral("data"))).isEmpty();
    const QString database = dir.filePath(QStringLiteral("data/salary.mdb"));

    // Import.
    const int count = 10000;
    const QString workbook = dir.filePath(QStringLiteral("employees.xlsx"));
    writeEmployees(workbook, count);
    TdmData dm;
    ok = ok && dm.ADOcnn().open(database);
    QElapsedTimer timer;
    // This span covers opening the workbook, reading sheet 0 and building the preview. restart
    // returns it and starts the write span.
    timer.start();
    WorkbookReader book;
    ok = ok && book.open(workbook);
    const ImportSheet sheet = EmployeeImport::sheetOf(book, 0);
    EmployeeImport import(dm);
    const QList<ImportMapping> mapping = import.loadMapping();
    QList<ImportRow> rows;
    ok = ok && EmployeeImport::buildPreview(sheet, mapping, rows);
    const qint64 readMs = timer.restart();
    ok = ok && import.write(mapping, rows);
    const qint64 writeMs = timer.elapsed();
    // The stored count must equal count exactly, so a write that loses or duplicates rows fails
    // the run.
    ok = ok && dm.QueryInteger(QStringLiteral("select count(*) from t_employee")) == count;
    std::printf("import %d employees: reading and preview %lld ms; from 完成 to the message %lld ms (target < 2000) [%s]\n",
                count, readMs, writeMs, qPrintable(prompter.last));

    // Baseline: the same rows through one prepared insert, no checks.
    ok = ok && dm.ExecSql(QStringLiteral("delete from t_employee"));
    // The i-th mapped value of each row is bound to :vi, which is the i-th column of the insert
    // below.
    QList<QVariantMap> values;
    for (const ImportRow &row : rows) {
        QVariantMap v;
        for (int i = 0; i < mapping.size(); ++i)
            v.insert(QStringLiteral("v%1").arg(i), row.values.value(i));
        values.append(v);
    }
    timer.restart();
    {
        // The transaction is scoped to this block, so the commit falls inside the timed span.
        Transaction transaction(dm.ADOcnn());
        ok = ok
            && dm.ADOcnn().execEach(QStringLiteral("insert into t_employee(F_Code,F_Name,F_Sex,F_Dept,F_Duty,F_Phone,F_bank,F_Mem) "
                                                   "values(:v0,:v1,:v2,:v3,:v4,:v5,:v6,:v7)"),
                                    values)
            && transaction.commit();
    }
    std::printf("baseline: plain prepared insert of the same rows %lld ms\n", timer.elapsed());

    // Backup: grow the database to the size asked for.
    const qint64 wanted = qint64(megabytes) * 1024 * 1024;
    {
        Transaction transaction(dm.ADOcnn());
        QList<QVariantMap> filler;
        // Adds one row per 4096 bytes wanted, which is 51,200 rows for 200 MB. The update then
        // fills each row with 3800 hex characters from 1900 random bytes, so the file grows near
        // the asked size.
        for (int i = 0; i < int(wanted / 4096); ++i)
            filler.append({{QStringLiteral("c"), QStringLiteral("F%1").arg(i)}});
        ok = ok
            && dm.ADOcnn().execEach(QStringLiteral("insert into wg_ShengChanRec(F_EmpCode, F_Mem) values(:c, null)"), filler)
            && dm.ExecSql(QStringLiteral("update wg_ShengChanRec set F_EditDate = hex(randomblob(1900))"))
            && transaction.commit();
    }
    // The printed size is the real file size after growth, not the size asked for.
    const qint64 size = QFileInfo(database).size();
    const QString target = dir.filePath(QStringLiteral("bak/dp20261207.back"));
    // The backup target sits in this folder, so it must exist first.
    QDir().mkpath(dir.filePath(QStringLiteral("bak")));
    timer.restart();
    QString error;
    ok = ok && BackupFiles::make(database, target, true, &error);
    const qint64 backupMs = timer.elapsed();
    std::printf("backup of a %lld MB database (online copy, integrity check, rename): %lld ms (target < 5000) %s\n",
                size / 1024 / 1024, backupMs, qPrintable(error));
    timer.restart();
    // The plain copy goes to another name in the same folder, so it does not collide with the
    // backup.
    ok = ok && QFile::copy(database, dir.filePath(QStringLiteral("bak/plain.copy")));
    std::printf("baseline: plain file copy %lld ms\n", timer.elapsed());
    std::printf("%s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
