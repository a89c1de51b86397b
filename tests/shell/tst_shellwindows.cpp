// The login dialog and the operator windows bound to their rules.

#include "support/TestProgram.h"
#include "support/WindowDriving.h"

#include "app/AppInfo.h"
#include "app/PasswordScrambler.h"
#include "app/ui/DataGrid.h"
#include "shell/OperatorStore.h"
#include "shell/TFrmLimitGl.h"
#include "shell/TFrmMain.h"
#include "shell/TfrmModPass.h"
#include "shell/TfrmOperGl.h"
#include "shell/TfrmOperLogin.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QAction>

namespace {

// Clicks a push button found by its object name.
void press(QWidget *w, const char *button) { child<QPushButton>(w, button)->click(); }

// Saves through OperatorStore in add mode. On any result other than Saved, QCOMPARE fails the test
// but returns only from this helper, so the calling test continues to its next line before the
// failure is reported.
void addOperator(TdmData &dm, const QString &name, const QString &password, const QStringList &permissions = {})
{
    Operator op;
    op.name = name;
    op.password = op.repeated = password;
    op.permissions = permissions;
    QCOMPARE(OperatorStore(dm).save(op, true), OperatorStore::SaveResult::Saved);
}

} // namespace

// The first group drives the login dialog, the second the operator list, its permission dialog and
// the own-password dialog. Each test opens its own TestProgram.
class TstShellWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loginTextsAndOrder();
    void loginByKeyboard();
    void loginCannotBeLeftByKeys();
    void loginEndings_data();
    void loginEndings();
    void reloginKeepsTheOldOperatorWhenCancelled();

    void operatorList();
    void addingSeveralOperatorsInARow();
    void changingAnOperator();
    void ownPasswordDialog();
};

void TstShellWindows::loginTextsAndOrder()
{
    TestProgram program;
    TdmData &dm = program.connect();
    addOperator(dm, QStringLiteral("wang"), QString());
    // CurOperName in the config preselects the last operator, which is why the name box shows
    // "wang". The box holds two names, admin and wang.
    dm.config().writeString(QStringLiteral("Config"), QStringLiteral("CurOperName"), QStringLiteral("wang"));
    TfrmOperLogin login(LoginRules::Mode::Startup, nullptr);
    login.show();
    QVERIFY(QTest::qWaitForWindowActive(&login));
    QCOMPARE(login.windowTitle(), QStringLiteral("登录窗口"));
    // The login has no close button, so it can only be left through its own buttons.
    QVERIFY(!(login.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(child<QLabel>(&login, "Label3")->text(),
             QStringLiteral("请输入正确的操作员编号及密码，系统超级用户“admin”，系统初始密码为空："));
    auto *name = child<QComboBox>(&login, "cbbOperName");
    auto *password = child<QLineEdit>(&login, "edtPassWord");
    QVERIFY(name->isEditable());
    QCOMPARE(name->currentText(), QStringLiteral("wang"));
    QCOMPARE(name->count(), 2);
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QCOMPARE(child<QPushButton>(&login, "btnOk")->text(), QStringLiteral("确定"));
    QCOMPARE(child<QPushButton>(&login, "btnCancel")->text(), QStringLiteral("取消"));

    // Tab order: name, password, 确定, 取消, and round again.
    QStringList order;
    name->setFocus();
    for (int i = 0; i < 5; ++i) {
        QWidget *focus = QApplication::focusWidget();
        while (focus && focus->objectName().isEmpty())
            focus = focus->parentWidget();
        order.append(focus ? focus->objectName() : QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(order, (QStringList{QStringLiteral("cbbOperName"), QStringLiteral("edtPassWord"), QStringLiteral("btnOk"),
                                 QStringLiteral("btnCancel"), QStringLiteral("cbbOperName")}));
}

void TstShellWindows::loginByKeyboard()
{
    TestProgram program;
    TdmData &dm = program.connect();
    addOperator(dm, QStringLiteral("wang"), QStringLiteral("pw"));
    TfrmOperLogin login(LoginRules::Mode::Startup, nullptr);
    login.show();
    QVERIFY(QTest::qWaitForWindowActive(&login));
    auto *name = child<QComboBox>(&login, "cbbOperName");
    auto *password = child<QLineEdit>(&login, "edtPassWord");
    // With no CurOperName stored, the name box gets the focus first.
    QVERIFY(name->hasFocus()); // nobody logged in here before

    // A wrong password: the box is emptied and keeps the focus for the next try.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("wang"));
    // Return in the name box moves the focus to the password instead of submitting the login.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(password->hasFocus());
    QTest::keyClicks(password, QStringLiteral("px"));
    QTest::keyClick(password, Qt::Key_Return);
    QVERIFY(login.isVisible());
    QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("用户名或密码不正确，请重新输入！")});
    // attempts counts wrong passwords only; it is still 1 after the successful try.
    QCOMPARE(login.rules().attempts(), 1);
    QCOMPARE(password->text(), QString());
    QVERIFY(password->hasFocus());

    QTest::keyClicks(password, QStringLiteral("pw"));
    QTest::keyClick(password, Qt::Key_Return);
    QVERIFY(!login.isVisible());
    QCOMPARE(login.result(), int(QDialog::Accepted));
    QCOMPARE(login.outcome(), LoginRules::Outcome::LoggedIn);
    QCOMPARE(CurrentOperator(), QStringLiteral("wang"));
    QCOMPARE(login.rules().attempts(), 1);
}

void TstShellWindows::loginCannotBeLeftByKeys()
{
    TestProgram program;
    program.connect();
    TfrmOperLogin login(LoginRules::Mode::Startup, nullptr);
    login.show();
    QVERIFY(QTest::qWaitForWindowActive(&login));
    // Alt+F4 and Escape both leave the dialog open with outcome Stay, and no prompt is shown.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(login.isVisible());
    QCOMPARE(login.outcome(), LoginRules::Outcome::Stay);
    QVERIFY(program.prompter.prompts.isEmpty());
}

// A row gives the mode and how many wrong passwords to enter; zero means Cancel is pressed
// instead. After four wrong passwords the dialog closes itself with the same ending Cancel gives
// in that mode.
void TstShellWindows::loginEndings_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("wrongPasswords");
    QTest::addColumn<int>("outcome");
    QTest::newRow("cancel at start-up ends the program") << int(LoginRules::Mode::Startup) << 0 << int(LoginRules::Outcome::EndProgram);
    QTest::newRow("cancel of a change") << int(LoginRules::Mode::ChangeOperator) << 0 << int(LoginRules::Outcome::Cancelled);
    QTest::newRow("four wrong at start-up") << int(LoginRules::Mode::Startup) << 4 << int(LoginRules::Outcome::EndProgram);
    QTest::newRow("four wrong in a change") << int(LoginRules::Mode::ChangeOperator) << 4 << int(LoginRules::Outcome::Cancelled);
}

void TstShellWindows::loginEndings()
{
    QFETCH(int, mode);
    QFETCH(int, wrongPasswords);
    QFETCH(int, outcome);
    TestProgram program;
    program.connect();
    TfrmOperLogin login(static_cast<LoginRules::Mode>(mode), nullptr);
    login.show();
    // Only admin exists and its password is empty, so "x" is always wrong.
    child<QComboBox>(&login, "cbbOperName")->setEditText(QStringLiteral("admin"));
    for (int i = 0; i < wrongPasswords; ++i) {
        QVERIFY(login.isVisible());
        child<QLineEdit>(&login, "edtPassWord")->setText(QStringLiteral("x")); // each wrong one is cleared
        press(&login, "btnOk");
    }
    if (wrongPasswords == 0)
        press(&login, "btnCancel");
    QVERIFY(!login.isVisible());
    QCOMPARE(login.result(), int(QDialog::Rejected));
    QCOMPARE(int(login.outcome()), outcome);
}

void TstShellWindows::reloginKeepsTheOldOperatorWhenCancelled()
{
    TestProgram program;
    TdmData &dm = program.connect();
    addOperator(dm, QStringLiteral("li"), QString(), {QStringLiteral("数据备份恢复")});
    TFrmMain w;
    {
        TfrmOperLogin login(LoginRules::Mode::Startup, &w);
        login.show();
        child<QComboBox>(&login, "cbbOperName")->setEditText(QStringLiteral("admin"));
        press(&login, "btnOk");
        QCOMPARE(login.outcome(), LoginRules::Outcome::LoggedIn);
    }
    // Status panel 1 shows the operator's name after a leading blank.
    QCOMPARE(w.statusPanel(1)->text(), QStringLiteral(" admin"));
    QVERIFY(w.action(QStringLiteral("Action101"))->isVisible());

    // The handler is registered before the click that shows the login dialog, so it can drive that
    // dialog while it is open.
    whenShown<TfrmOperLogin>([](TfrmOperLogin *login) { press(login, "btnCancel"); });
    child<QToolButton>(&w, "ToolButton1")->click();
    QCOMPARE(CurrentOperator(), QStringLiteral("admin"));
    QCOMPARE(w.statusPanel(1)->text(), QStringLiteral(" admin"));
    QVERIFY(w.action(QStringLiteral("Action101"))->isVisible());

    whenShown<TfrmOperLogin>([](TfrmOperLogin *login) {
        child<QComboBox>(login, "cbbOperName")->setEditText(QStringLiteral("li"));
        press(login, "btnOk");
    });
    child<QToolButton>(&w, "ToolButton1")->click();
    // Logging in as li replaces admin's gating: Action101 is hidden and Action402 appears.
    QCOMPARE(CurrentOperator(), QStringLiteral("li"));
    QCOMPARE(w.statusPanel(1)->text(), QStringLiteral(" li"));
    QVERIFY(!w.action(QStringLiteral("Action101"))->isVisible());
    QVERIFY(w.action(QStringLiteral("Action402"))->isVisible());
}

void TstShellWindows::operatorList()
{
    TestProgram program;
    TdmData &dm = program.connect();
    addOperator(dm, QStringLiteral("wang"), QString());
    QVERIFY(dm.ExecSql(QStringLiteral("update OperList set F_Mem = '车间主任' where F_Name = 'wang'")));
    // zhao is inserted directly with F_Flag 1, the flag a disabled save writes, so the list starts
    // with only admin and wang.
    QVERIFY(dm.ExecSql(QStringLiteral("insert into OperList(F_Name, F_PassWord, F_Flag) values('zhao', '', 1)")));
    TfrmOperGl list;
    list.show();
    QCOMPARE(list.windowTitle(), QStringLiteral("操作员权限管理"));
    QCOMPARE(list.grid()->columns().size(), 1);
    QCOMPARE(list.grid()->columns().first().title, QStringLiteral("操作员"));
    QCOMPARE(list.grid()->rowCount(), 2);
    // The memo box follows the current row, starting at admin, and cannot be edited.
    QCOMPARE(child<QPlainTextEdit>(&list, "DBMemo1")->toPlainText(), QStringLiteral("系统超级用户"));
    QVERIFY(child<QPlainTextEdit>(&list, "DBMemo1")->isReadOnly());

    press(&list, "Button2"); // 修改 on admin
    press(&list, "Button3"); // 删除 on admin
    QCOMPARE(program.prompter.texts(QStringLiteral("error")),
             (QStringList{QStringLiteral("此用户为系统默认用户，不能修改和编辑！"), QStringLiteral("此用户为系统默认用户，不能删除！")}));

    list.grid()->setCurrentRow(1);
    QCOMPARE(child<QPlainTextEdit>(&list, "DBMemo1")->toPlainText(), QStringLiteral("车间主任"));
    // Ticking CheckBox1 includes disabled operators, so zhao makes three rows.
    child<QCheckBox>(&list, "CheckBox1")->click();
    QCOMPARE(list.grid()->rowCount(), 3);

    program.prompter.clear();
    // Row 1 is selected again after the reload so that the delete targets wang.
    list.grid()->setCurrentRow(1);
    press(&list, "Button3");
    QCOMPARE(program.prompter.texts(QStringLiteral("question")), QStringList{QStringLiteral("真的要删除当前操作员 \"wang\" 吗？")});
    QCOMPARE(list.grid()->rowCount(), 2);

    // Button4 closes the list window.
    press(&list, "Button4");
    QVERIFY(!list.isVisible());
}

void TstShellWindows::addingSeveralOperatorsInARow()
{
    TestProgram program;
    TdmData &dm = program.connect();
    // The employees seeded here are what the name box of the permission dialog offers.
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code, F_Name) values('01', '王小明'), ('02', '李红')")));
    TfrmOperGl list;
    list.show();
    whenShown<TFrmLimitGl>([&list](TFrmLimitGl *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("操作员"));
        QListWidget *permissions = dialog->permissionList();
        QCOMPARE(permissions->count(), 26);
        // Two columns: the fourteenth permission stands beside the first.
        const QRect first = permissions->visualItemRect(permissions->item(0));
        const QRect fourteenth = permissions->visualItemRect(permissions->item(13));
        QCOMPARE(fourteenth.top(), first.top());
        QVERIFY(fourteenth.left() >= permissions->viewport()->width() / 2 - 2);
        QVERIFY(fourteenth.right() <= permissions->viewport()->width());
        // Each line fills its row, its check box in the middle, and the
        // first one clear of the frame.
        const QRect second = permissions->visualItemRect(permissions->item(1));
        // Row height equals the distance between rows, so there are no gaps. Each row is at least
        // six pixels taller than the style's check indicator.
        QCOMPARE(first.height(), second.top() - first.top());
        const int indicator = permissions->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, permissions);
        QVERIFY(first.top() >= 0);
        QVERIFY(first.height() >= indicator + 6);

        // The name box offers the employees when it gets the focus.
        auto *name = child<QComboBox>(dialog, "cbbName");
        name->setFocus();
        QCOMPARE(name->count(), 2);
        QCOMPARE(name->currentText(), QString());

        QVERIFY(pickWithMouse(name, QStringLiteral("王小明")));
        QCOMPARE(name->currentText(), QStringLiteral("王小明"));
        child<QLineEdit>(dialog, "edtPassWord")->setText(QStringLiteral("1"));
        child<QLineEdit>(dialog, "edtRepPass")->setText(QStringLiteral("1"));
        press(dialog, "Button1"); // 全选
        // After a save in add mode the dialog stays open for the next operator, with the name and
        // every permission cleared. The list's current row moves to the operator just saved.
        press(dialog, "BitBtn1");
        QVERIFY(dialog->isVisible());
        QCOMPARE(name->currentText(), QString());
        QCOMPARE(dialog->entries().permissions, QStringList{});
        QCOMPARE(list.grid()->rows().text(list.grid()->currentRow(), QStringLiteral("F_Name")), QStringLiteral("王小明"));

        name->setEditText(QStringLiteral("李红"));
        permissions->item(3)->setCheckState(Qt::Checked);
        press(dialog, "BitBtn1");
        QVERIFY(dialog->isVisible());
        name->setEditText(QStringLiteral("李红"));
        // The second save of the same name is refused, and the typed name is kept so it can be
        // corrected.
        press(dialog, "BitBtn1"); // now a duplicate
        QCOMPARE(child<QComboBox>(dialog, "cbbName")->currentText(), QStringLiteral("李红"));
        press(dialog, "BitBtn2");
    });
    press(&list, "Button1");
    // Three rows: admin and the two employees added. Only the single duplicate prompt appeared;
    // the first operator got all 26 permissions and the second only item 3.
    QCOMPARE(list.grid()->rowCount(), 3);
    QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("操作员名称重复，请重新输入！")});
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from OperLimit where F_OperName = '王小明'")), 26);
    QCOMPARE(dm.QueryString(QStringLiteral("select F_lmtName from OperLimit where F_OperName = '李红'")), QStringLiteral("人事档案管理"));
}

void TstShellWindows::changingAnOperator()
{
    TestProgram program;
    TdmData &dm = program.connect();
    addOperator(dm, QStringLiteral("wang"), QStringLiteral("abc"), {QStringLiteral("更改密码"), QStringLiteral("权限管理")});
    TfrmOperGl list;
    list.show();
    list.grid()->setCurrentRow(1);
    whenShown<TFrmLimitGl>([](TFrmLimitGl *dialog) {
        QCOMPARE(child<QComboBox>(dialog, "cbbName")->currentText(), QStringLiteral("wang"));
        QCOMPARE(child<QLineEdit>(dialog, "edtPassWord")->text(), QStringLiteral("abc"));
        QCOMPARE(child<QLineEdit>(dialog, "edtRepPass")->text(), QStringLiteral("abc"));
        // The dialog opens filled from the selected row, with the stored password in both boxes
        // and the saved permissions ticked.
        QCOMPARE(dialog->entries().permissions, (QStringList{QStringLiteral("更改密码"), QStringLiteral("权限管理")}));
        press(dialog, "Button2"); // 清除
        QCOMPARE(dialog->entries().permissions, QStringList{});
        child<QLineEdit>(dialog, "edtRepPass")->setText(QStringLiteral("abd"));
        press(dialog, "BitBtn1");
        QVERIFY(dialog->isVisible());
        // A mismatch keeps the dialog open and puts the focus in the confirmation box.
        QCOMPARE(dialog->focusWidget(), child<QLineEdit>(dialog, "edtRepPass"));
        child<QLineEdit>(dialog, "edtRepPass")->setText(QStringLiteral("abc"));
        child<QCheckBox>(dialog, "CheckBox1")->setChecked(true);
        press(dialog, "BitBtn1");
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    });
    // A double click on the row opens the change dialog that the handler drives.
    list.grid()->rowDoubleClicked(1);
    QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("验正码不正确，请重新确认输入！")});
    // No permissions remain because all were cleared before the save.
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from OperLimit")), 0);
    // Disabled now: gone from the list until it shows the disabled.
    QCOMPARE(list.grid()->rowCount(), 1);
}

void TstShellWindows::ownPasswordDialog()
{
    TestProgram program;
    TdmData &dm = program.connect();
    setCurrentOperator(QStringLiteral("admin"));
    TfrmModPass dialog;
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("更改密码"));
    // The label ends with a blank after the operator's name.
    QCOMPARE(child<QLabel>(&dialog, "Label4")->text(), QStringLiteral("当前操作员：admin "));
    QCOMPARE(child<QPushButton>(&dialog, "BitBtn1")->text(), QStringLiteral("确定(&O)"));
    auto *fresh = child<QLineEdit>(&dialog, "edtNewPass");
    auto *again = child<QLineEdit>(&dialog, "edtAdjustPass");
    fresh->setText(QStringLiteral("abc"));
    again->setText(QStringLiteral("abx"));
    press(&dialog, "BitBtn1");
    QVERIFY(dialog.isVisible());
    // A mismatch clears both boxes rather than only the confirmation.
    QCOMPARE(fresh->text(), QString());
    QCOMPARE(again->text(), QString());
    fresh->setText(QStringLiteral(" abc"));
    again->setText(QStringLiteral("abc"));
    press(&dialog, "BitBtn1");
    QVERIFY(!dialog.isVisible());
    QCOMPARE(program.prompter.texts(),
             (QStringList{QStringLiteral("新口令错误，不能更改！"), QStringLiteral("更改口令成功！")}));
    // The confirmation is compared trimmed, but the new password is stored as typed, with its
    // leading blank.
    QCOMPARE(DecodePassword(dm.QueryString(QStringLiteral("select F_PassWord from OperList where F_Name = 'admin'"))),
             QStringLiteral(" abc"));

    TfrmModPass second;
    second.show();
    // Escape closes the dialog without saving.
    QTest::keyClick(&second, Qt::Key_Escape);
    QVERIFY(!second.isVisible());
}

// QTEST_MAIN creates a QApplication here, since the tests show widgets.
QTEST_MAIN(TstShellWindows)
#include "tst_shellwindows.moc"
