// 系统备份及恢复, driven as an operator drives it.

#include "support/TestProgram.h"
#include "support/WindowDriving.h"

#include "app/Clock.h"
#include "maintenance/TDlgSelectPath.h"
#include "maintenance/TFrmDataBack.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

// Clicks with the left button the QPushButton that child finds under name in window, as an
// operator would.
void press(QWidget *window, const char *name) { QTest::mouseClick(child<QPushButton>(window, name), Qt::LeftButton); }

} // namespace

// init and cleanup bracket every test function, so Clock reports m_clock's fixed time only while a
// test runs.
class TstDataBackWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Clock::install(&m_clock); }
    // Installing nullptr after each test drops the pointer to this object's clock before teardown.
    void cleanup() { Clock::install(nullptr); }
    void showsAndSavesTheSettings();
    void backupChangeRestore();
    void aTextFileIsRefused();
    void folderDialogKeepsTheTextOnCancel();

private:
    // backupChangeRestore expects the backup under a name built from this clock's day, so its file
    // answer can be spelled out in advance.
    FixedClock m_clock{QDateTime(QDate(2026, 12, 7), QTime(10, 0))};
};

void TstDataBackWindow::showsAndSavesTheSettings()
{
    TestProgram program;
    TdmData &dm = program.connect();
    // The stored ibak picks the radio button: 3 must show RadioGroup1_3 checked, and choosing
    // RadioGroup1_1 below must store 1.
    dm.config().writeInteger(QStringLiteral("config"), QStringLiteral("ibak"), 3);
    QVERIFY(dm.ExecSql(QStringLiteral("update SysInfo set F_BakPath = :p"), {{QStringLiteral("p"), program.dir()}}));
    TFrmDataBack window;
    QCOMPARE(window.windowTitle(), QStringLiteral("系统备份及恢复"));
    QCOMPARE(child<QLineEdit>(&window, "edtBackPath")->text(), program.dir());
    QVERIFY(child<QRadioButton>(&window, "RadioGroup1_3")->isChecked());
    QCOMPARE(child<QRadioButton>(&window, "RadioGroup1_3")->text(), QStringLiteral("每月一号备份"));

    // A folder with a space in its name that does not exist yet, so saving must ask whether to
    // create it.
    const QString folder = program.path(QStringLiteral("备份 目录"));
    child<QLineEdit>(&window, "edtBackPath")->setText(folder);
    QTest::mouseClick(child<QRadioButton>(&window, "RadioGroup1_1"), Qt::LeftButton);
    // Button1 saves: the only message is the create-folder question naming the typed folder, then
    // the window closes accepted with both settings written.
    press(&window, "Button1");
    QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("当前目录") + folder + QStringLiteral(" 不存在，是否创建！")});
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(dm.QueryString(QStringLiteral("select F_BakPath from SysInfo")), folder);
    QCOMPARE(dm.config().readInteger(QStringLiteral("config"), QStringLiteral("ibak")), 1);
}

void TstDataBackWindow::backupChangeRestore()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code, F_Name) values('0012', '张三')")));
    const QString folder = program.path(QStringLiteral("bak"));
    TFrmDataBack window;
    child<QLineEdit>(&window, "edtBackPath")->setText(folder);
    program.prompter.questionAnswers.append({MsgOk, MsgCancel}); // create the folder, no compaction
    press(&window, "BackData");
    QCOMPARE(program.prompter.texts().last(), QStringLiteral("数据备份成功！"));

    QVERIFY(dm.ExecSql(QStringLiteral("update t_employee set F_Name = '李四'")));
    program.prompter.clear();
    // Restore takes one input answer and one file answer; the file is the backup just written
    // above.
    program.prompter.inputAnswers.enqueue(QStringLiteral("472583"));
    program.prompter.fileAnswers.enqueue(folder + QStringLiteral("/dp20261207.back"));
    program.prompter.questionAnswers.append({MsgOk, MsgCancel}); // lose the changes, go on
    press(&window, "RecoverData");
    QCOMPARE(program.prompter.texts().last(), QStringLiteral("数据恢复成功,重新启动当前程序吗？"));
    // The earlier name is back, so the backup held the data as it was before the update.
    QCOMPARE(dm.QueryString(QStringLiteral("select F_Name from t_employee")), QStringLiteral("张三"));
    QCOMPARE(window.windowTitle(), QStringLiteral("数据备份及恢复"));
    QVERIFY(child<QPushButton>(&window, "RecoverData")->isEnabled());
}

void TstDataBackWindow::aTextFileIsRefused()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code, F_Name) values('0012', '张三')")));
    const QString text = program.path(QStringLiteral("说明.txt"));
    // A text file with content that is not a backup, offered below as the file to restore.
    writeFile(text, "这不是备份");
    TFrmDataBack window;
    program.prompter.inputAnswers.enqueue(QStringLiteral("472583"));
    program.prompter.fileAnswers.enqueue(text);
    press(&window, "RecoverData");
    // The message says the current data is unchanged, and the name query and the still-enabled
    // button confirm it.
    QCOMPARE(program.prompter.texts().last(), QStringLiteral("所选文件不是本系统完好的备份文件，不能恢复！当前数据没有改变。"));
    QCOMPARE(dm.QueryString(QStringLiteral("select F_Name from t_employee")), QStringLiteral("张三"));
    QVERIFY(child<QPushButton>(&window, "RecoverData")->isEnabled());
}

void TstDataBackWindow::folderDialogKeepsTheTextOnCancel()
{
    TestProgram program;
    program.connect();
    TFrmDataBack window;
    auto *edit = child<QLineEdit>(&window, "edtBackPath");
    edit->setText(program.dir());
    // whenShown registers the handler before the click that opens the dialog, so it is ready to
    // answer the dialog when it appears.
    whenShown<TDlgSelectPath>([&](TDlgSelectPath *d) {
        QCOMPARE(child<QLabel>(d, "Label3")->text(), QDir::toNativeSeparators(program.dir()));
        QTest::mouseClick(child<QPushButton>(d, "btnCancel"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QToolButton>(&window, "SpeedButton1"), Qt::LeftButton);
    QCOMPARE(edit->text(), program.dir());

    const QString other = program.path(QStringLiteral("data"));
    edit->setText(other);
    whenShown<TDlgSelectPath>([](TDlgSelectPath *d) { QTest::mouseClick(child<QPushButton>(d, "btnOK"), Qt::LeftButton); });
    QTest::mouseClick(child<QToolButton>(&window, "SpeedButton1"), Qt::LeftButton);
    // Confirming writes the folder back with native separators: on Windows a typed C:/x/data comes
    // back as C:\x\data.
    QCOMPARE(edit->text(), QDir::toNativeSeparators(other));
}

QTEST_MAIN(TstDataBackWindow)
#include "tst_databackwindow.moc"
