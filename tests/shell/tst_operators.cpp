// Operators and their permissions, as the store keeps them.

#include "support/OtherWorkstation.h"
#include "support/TestProgram.h"

#include "app/AppInfo.h"
#include "app/PasswordScrambler.h"
#include "shell/LoginRules.h"
#include "shell/OperatorStore.h"

#include <QTest>

namespace {

using SaveResult = OperatorStore::SaveResult;
using PasswordResult = OperatorStore::PasswordResult;

// Returns an Operator whose confirmation equals its password, so a save built from it cannot fail
// on a mismatch. Tests that need a mismatch overwrite repeated afterwards.
Operator makeOperator(const QString &name, const QString &password, const QStringList &permissions = {})
{
    Operator op;
    op.name = name;
    op.password = password;
    op.repeated = password;
    op.permissions = permissions;
    return op;
}

// Reads every OperList row ordered by F_ID, so row 0 is the oldest row. Tests rely on this to find
// the super user at row 0, and to compare whole tables before and after a refused save.
RowSet operators(TdmData &dm)
{
    RowSet rows;
    dm.OpenQuery(QStringLiteral("select * from OperList order by F_ID"), rows);
    return rows;
}

// Searches linearly for an exact, case-sensitive match on F_Name and returns -1 when no row
// matches. Callers either check the result with QVERIFY or pass it on as an invalid row.
int rowOf(const RowSet &rows, const QString &name)
{
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.text(r, QStringLiteral("F_Name")) == name)
            return r;
    return -1;
}

// Flattens OperLimit into "operator:permission" strings in F_ID order. A comparison against this
// list therefore checks both the pairs and the order in which they were inserted.
QStringList permissionRows(TdmData &dm)
{
    RowSet rows;
    dm.OpenQuery(QStringLiteral("select F_OperName, F_lmtName from OperLimit order by F_ID"), rows);
    QStringList result;
    for (int r = 0; r < rows.rowCount(); ++r)
        result.append(rows.text(r, QStringLiteral("F_OperName")) + QLatin1Char(':') + rows.text(r, QStringLiteral("F_lmtName")));
    return result;
}

// Reads the scrambled F_PassWord column through a bound parameter and decodes it, so assertions
// compare plain text rather than the stored form.
QString storedPassword(TdmData &dm, const QString &name)
{
    return DecodePassword(dm.QueryString(QStringLiteral("select F_PassWord from OperList where F_Name = :n"),
                                         {{QStringLiteral("n"), name}}));
}

} // namespace

// Each slot builds its own TestProgram and connection, so no database state carries from one test
// to the next. Qt Test pairs every slot ending in _data with the slot of the same name and runs it
// once per row.
class TstOperators : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusedSaves_data();
    void refusedSaves();
    void savingWritesTheOperatorAndHisPermissions();
    void renamingKeepsTheOldRows();
    void aFailedSaveWritesNothing();
    void savedPermissionsTakeEffectAtTheNextLogin();
    void superUserCannotBeChangedOrDeleted_data();
    void superUserCannotBeChangedOrDeleted();
    void deletingAsksAndKeepsThePermissionRows();
    void listHidesDisabledOperators();
    void changingTheOwnPassword_data();
    void changingTheOwnPassword();
    void aNameSavedMeanwhileElsewhereIsADuplicate();
    void aPasswordStoredAlteredStillLogsIn();
};

// Each row is a save that must be refused. adding selects insert or change, result is the expected
// SaveResult as an int, and message is the only information prompt expected. Names are compared
// trimmed and without regard to case against "wang", "li" and the super user, so both "WANG" and "
// Admin " count as duplicates.
void TstOperators::refusedSaves_data()
{
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("repeated");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty name") << true << QString() << QString() << QString() << int(SaveResult::EmptyName)
                                << QStringLiteral("操作员名称不能为空！");
    QTest::newRow("blank name") << true << QStringLiteral("   ") << QString() << QString() << int(SaveResult::EmptyName)
                                << QStringLiteral("操作员名称不能为空！");
    QTest::newRow("confirmation differs by a blank")
        << true << QStringLiteral("zhang") << QStringLiteral("abc") << QStringLiteral("abc ")
        << int(SaveResult::PasswordMismatch) << QStringLiteral("验正码不正确，请重新确认输入！");
    QTest::newRow("confirmation differs in case")
        << true << QStringLiteral("zhang") << QStringLiteral("abc") << QStringLiteral("ABC")
        << int(SaveResult::PasswordMismatch) << QStringLiteral("验正码不正确，请重新确认输入！");
    QTest::newRow("a name that differs only in case")
        << true << QStringLiteral("WANG") << QString() << QString() << int(SaveResult::DuplicateName)
        << QStringLiteral("操作员名称重复，请重新输入！");
    QTest::newRow("the super user's name in capitals")
        << true << QStringLiteral(" Admin ") << QString() << QString() << int(SaveResult::DuplicateName)
        << QStringLiteral("操作员名称重复，请重新输入！");
    QTest::newRow("renaming onto another operator")
        << false << QStringLiteral("Wang") << QString() << QString() << int(SaveResult::DuplicateName)
        << QStringLiteral("操作员名称重复，请重新输入！");
    // 51 copies of one CJK character, one more than the 50 the message allows. The limit is
    // counted in characters here, not bytes.
    QTest::newRow("a name longer than its field")
        << true << QString(51, QChar(0x738B)) << QString() << QString() << int(SaveResult::TooLong)
        << QStringLiteral("“用户名称”最多只能填写50个字，请删减后再保存！");
    QTest::newRow("a password with a character GBK lacks")
        << true << QStringLiteral("zhang") << QStringLiteral("pw😀") << QStringLiteral("pw😀") << int(SaveResult::BadPassword)
        << QStringLiteral("密码中不能使用这些字符：😀，请换用其他字符！");
    // 64 ASCII letters, one more than the 63 that the expected message names as the limit.
    QTest::newRow("a password too long to store")
        << true << QStringLiteral("zhang") << QString(64, QLatin1Char('p')) << QString(64, QLatin1Char('p'))
        << int(SaveResult::BadPassword)
        << QStringLiteral("密码最多只能填写63个字母或数字（一个汉字算两个），请删减后再保存！");
}

// The fixture seeds "wang" and "li" beside the super user, then snapshots OperList. After the
// refused save the table must match the snapshot row for row and OperLimit must still be empty, so
// validation has to finish before anything is written.
void TstOperators::refusedSaves()
{
    QFETCH(bool, adding);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, repeated);
    QFETCH(int, result);
    QFETCH(QString, message);

    TestProgram program;
    TdmData &dm = program.connect();
    OperatorStore store(dm);
    QCOMPARE(store.save(makeOperator(QStringLiteral("wang"), QString()), true), SaveResult::Saved);
    QCOMPARE(store.save(makeOperator(QStringLiteral("li"), QString()), true), SaveResult::Saved);
    const RowSet before = operators(dm);

    // The permission is there so that a save which wrongly went ahead would leave an OperLimit row
    // for permissionRows to catch.
    Operator op = makeOperator(name, password, {QStringLiteral("公司信息")});
    op.repeated = repeated;
    // In change mode the operator takes li's id, so renaming li onto "Wang" collides with a
    // different operator rather than with itself.
    if (!adding)
        op.id = before.value(rowOf(before, QStringLiteral("li")), QStringLiteral("F_ID")).toLongLong();
    QCOMPARE(int(store.save(op, adding)), result);
    QCOMPARE(program.prompter.texts(QStringLiteral("information")), QStringList{message});
    QCOMPARE(operators(dm).rows(), before.rows());
    QVERIFY(permissionRows(dm).isEmpty());
}

void TstOperators::savingWritesTheOperatorAndHisPermissions()
{
    TestProgram program;
    TdmData &dm = program.connect();
    OperatorStore store(dm);
    // The store offers 26 permission names. Only the count, the first and the last are pinned
    // here.
    const QStringList offered = store.offeredPermissions();
    QCOMPARE(offered.size(), 26);
    QCOMPARE(offered.first(), QStringLiteral("公司信息"));
    QCOMPARE(offered.last(), QStringLiteral("部门工资台帐汇总"));

    // The name is padded with blanks and the password starts with one. The row is later found as
    // "zhang" while the password keeps its blank, so only the name is trimmed before storing.
    Operator op = makeOperator(QStringLiteral("  zhang  "), QStringLiteral(" abc"),
                               {QStringLiteral("数据备份恢复"), QStringLiteral("公司信息")});
    // The single quotes in the memo check that text reaches the database as data; a query built by
    // pasting it in would break or alter the row.
    op.mem = QStringLiteral("仓库 '主管'");
    op.disabled = true;
    QCOMPARE(store.save(op, true), SaveResult::Saved);
    const RowSet rows = operators(dm);
    const int r = rowOf(rows, QStringLiteral("zhang"));
    QVERIFY(r >= 0);
    QCOMPARE(rows.text(r, QStringLiteral("F_Mem")), QStringLiteral("仓库 '主管'"));
    QCOMPARE(rows.value(r, QStringLiteral("F_Flag")).toBool(), true);
    QCOMPARE(storedPassword(dm, QStringLiteral("zhang")), QStringLiteral(" abc"));
    // Permissions are stored in the order the operator lists them, not in the order the store
    // offers them.
    QCOMPARE(permissionRows(dm), (QStringList{QStringLiteral("zhang:数据备份恢复"), QStringLiteral("zhang:公司信息")}));

    // Change mode rewrites his rows: only what is ticked now remains.
    Operator changed = Operator::fromRow(rows, r);
    QCOMPARE(changed.password, QStringLiteral(" abc"));
    QCOMPARE(changed.repeated, QStringLiteral(" abc"));
    // Saving with an empty password leaves the column empty both decoded and raw. An empty
    // password is therefore stored as an empty string, not as a scrambled value.
    changed.password = changed.repeated = QString();
    changed.disabled = false;
    changed.permissions = {QStringLiteral("权限管理")};
    QCOMPARE(store.save(changed, false), SaveResult::Saved);
    QCOMPARE(permissionRows(dm), QStringList{QStringLiteral("zhang:权限管理")});
    QCOMPARE(storedPassword(dm, QStringLiteral("zhang")), QString());
    QCOMPARE(dm.QueryString(QStringLiteral("select F_PassWord from OperList where F_Name = 'zhang'")), QString());
    // A successful save shows no prompt of any kind.
    QVERIFY(program.prompter.prompts.isEmpty());
}

// The rename keeps the old name's OperLimit row and writes the new set under the new name.
// OperList still holds two rows, admin and wang2, so the existing row was updated in place; an
// insert would have left three.
void TstOperators::renamingKeepsTheOldRows()
{
    TestProgram program;
    TdmData &dm = program.connect();
    OperatorStore store(dm);
    QCOMPARE(store.save(makeOperator(QStringLiteral("wang"), QString(), {QStringLiteral("公司信息")}), true), SaveResult::Saved);
    const RowSet rows = operators(dm);
    Operator op = Operator::fromRow(rows, rowOf(rows, QStringLiteral("wang")));
    op.name = QStringLiteral("wang2");
    op.permissions = {QStringLiteral("更改密码")};
    QCOMPARE(store.save(op, false), SaveResult::Saved);
    QCOMPARE(permissionRows(dm), (QStringList{QStringLiteral("wang:公司信息"), QStringLiteral("wang2:更改密码")}));
    QCOMPARE(operators(dm).rowCount(), 2);

    // Keeping his own name is no duplicate, in whatever case it is typed.
    Operator same = Operator::fromRow(operators(dm), 1);
    same.name = QStringLiteral("WANG2");
    QCOMPARE(store.save(same, false), SaveResult::Saved);
}

void TstOperators::aFailedSaveWritesNothing()
{
    TestProgram program;
    TdmData &dm = program.connect();
    OperatorStore store(dm);
    // The second permission is too long for its field: the insert of the
    // operator and of the first permission go back with it.
    const Operator op = makeOperator(QStringLiteral("zhang"), QString(), {QStringLiteral("公司信息"), QString(60, QLatin1Char('x'))});
    QCOMPARE(store.save(op, true), SaveResult::Failed);
    QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("保存失败，请检测数据库连接！")});
    // Only the super user is left, so the operator insert was rolled back together with the failed
    // permission insert.
    QCOMPARE(operators(dm).rowCount(), 1);
    QVERIFY(permissionRows(dm).isEmpty());
    // The transaction must be closed after the rollback; the save that follows relies on it.
    QVERIFY(!dm.ADOcnn().inTransaction());
    // The connection is usable afterwards.
    QCOMPARE(store.save(makeOperator(QStringLiteral("zhang"), QString()), true), SaveResult::Saved);
}

void TstOperators::savedPermissionsTakeEffectAtTheNextLogin()
{
    TestProgram program;
    TdmData &dm = program.connect();
    OperatorStore store(dm);
    QCOMPARE(store.save(makeOperator(QStringLiteral("li"), QString(), {QStringLiteral("数据备份恢复")}), true), SaveResult::Saved);

    // Target only records the gating that LoginRules hands over. showLogin is left empty because
    // only the permissions matter here.
    class Target : public LoginTarget
    {
    public:
        void applyGating(const Gating &g) override { gating = g; }
        void showLogin(const QString &, const QDateTime &) override {}
        Gating gating;
    } target;
    // An operator saved with an empty password logs in with an empty box.
    LoginRules login(dm, LoginRules::Mode::Startup, &target);
    QCOMPARE(login.confirm(QStringLiteral("li"), QString()).outcome, LoginRules::Outcome::LoggedIn);
    // The single permission saved for li yields exactly these two visible actions, read from
    // OperLimit at login.
    QCOMPARE(target.gating.visibleActions, (QSet<QString>{QStringLiteral("Action402"), QStringLiteral("Action406")}));
}

void TstOperators::superUserCannotBeChangedOrDeleted_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("admin") << QStringLiteral("admin");
    QTest::newRow("in capitals") << QStringLiteral("ADMIN");
}

// The update has no where clause, so it renames every row; in a fresh program that is just the
// super user, as the final row count of 1 confirms. Protection therefore goes by name without
// regard to case, not by id. confirmAndDelete refuses with its own error without asking first,
// which is why three errors appear and no question.
void TstOperators::superUserCannotBeChangedOrDeleted()
{
    QFETCH(QString, name);
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(dm.ExecSql(QStringLiteral("update OperList set F_Name = :n"), {{QStringLiteral("n"), name}}));
    OperatorStore store(dm);
    const RowSet rows = operators(dm);
    QVERIFY(store.refuseChange(rows, 0));
    QVERIFY(store.refuseDelete(rows, 0));
    QVERIFY(!store.confirmAndDelete(rows, 0));
    QCOMPARE(program.prompter.texts(QStringLiteral("error")),
             (QStringList{QStringLiteral("此用户为系统默认用户，不能修改和编辑！"), QStringLiteral("此用户为系统默认用户，不能删除！"),
                          QStringLiteral("此用户为系统默认用户，不能删除！")}));
    // Nothing was deleted.
    QCOMPARE(operators(dm).rowCount(), 1);
}

void TstOperators::deletingAsksAndKeepsThePermissionRows()
{
    TestProgram program;
    TdmData &dm = program.connect();
    OperatorStore store(dm);
    QCOMPARE(store.save(makeOperator(QStringLiteral("wang"), QString(), {QStringLiteral("公司信息")}), true), SaveResult::Saved);

    // Nothing to act on in an empty list: refused like a change.
    QVERIFY(store.refuseChange(RowSet(), -1));
    QVERIFY(!store.confirmAndDelete(RowSet(), -1));
    QCOMPARE(program.prompter.texts(QStringLiteral("error")),
             (QStringList{QStringLiteral("此表为空，没有记录需要修改！"), QStringLiteral("此表为空，没有记录需要删除！")}));

    program.prompter.clear();
    // The queued answers are used in order. The first delete gets Cancel and removes nothing; the
    // second gets Ok. Each delete asks the same question once.
    program.prompter.questionAnswers.enqueue(MsgCancel);
    program.prompter.questionAnswers.enqueue(MsgOk);
    RowSet rows = operators(dm);
    const int r = rowOf(rows, QStringLiteral("wang"));
    QVERIFY(!store.refuseChange(rows, r));
    QVERIFY(!store.confirmAndDelete(rows, r));
    QCOMPARE(operators(dm).rowCount(), 2);
    // The snapshot read before the cancelled attempt is reused, since the cancel changed nothing.
    QVERIFY(store.confirmAndDelete(rows, r));
    QCOMPARE(program.prompter.texts(QStringLiteral("question")),
             QStringList(2, QStringLiteral("真的要删除当前操作员 \"wang\" 吗？")));
    QCOMPARE(operators(dm).rowCount(), 1);
    // Deleting removes the OperList row but leaves its OperLimit row in place.
    QCOMPARE(permissionRows(dm), QStringList{QStringLiteral("wang:公司信息")});
}

void TstOperators::listHidesDisabledOperators()
{
    TestProgram program;
    TdmData &dm = program.connect();
    OperatorStore store(dm);
    Operator off = makeOperator(QStringLiteral("zhao"), QString());
    off.disabled = true;
    QCOMPARE(store.save(makeOperator(QStringLiteral("wang"), QString()), true), SaveResult::Saved);
    QCOMPARE(store.save(off, true), SaveResult::Saved);
    RowSet rows;
    // Without disabled operators only admin and wang are listed. With them, zhao is added as the
    // third row, so the list keeps the order of insertion.
    QVERIFY(store.list(false, rows));
    QCOMPARE(rows.rowCount(), 2);
    QCOMPARE(rows.text(1, QStringLiteral("F_Name")), QStringLiteral("wang"));
    QVERIFY(store.list(true, rows));
    QCOMPARE(rows.rowCount(), 3);
    QCOMPARE(rows.text(2, QStringLiteral("F_Name")), QStringLiteral("zhao"));
}

// Columns: the current operator's name, the three typed passwords, the expected PasswordResult,
// every prompt as "kind: text", and the password stored for that name afterwards.
void TstOperators::changingTheOwnPassword_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("repeated");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QString>("stored");

    QTest::newRow("the super user changes his own") << QStringLiteral("admin") << QString() << QStringLiteral("起步 1")
                                                    << QStringLiteral("起步 1") << int(PasswordResult::Changed)
                                                    << QStringList{QStringLiteral("information: 更改口令成功！")}
                                                    << QStringLiteral("起步 1");
    QTest::newRow("the repetition is compared trimmed, the new one stored as typed")
        << QStringLiteral("wang") << QStringLiteral("old") << QStringLiteral(" abc") << QStringLiteral("abc")
        << int(PasswordResult::Changed) << QStringList{QStringLiteral("information: 更改口令成功！")} << QStringLiteral(" abc");
    // "Old" against the stored "old": the old password is compared case-sensitively, and the
    // stored value stays as it was.
    QTest::newRow("wrong old password") << QStringLiteral("wang") << QStringLiteral("Old") << QStringLiteral("x")
                                        << QStringLiteral("x") << int(PasswordResult::WrongOld)
                                        << QStringList{QStringLiteral("warning: 旧口令输入错误，不能更改！")}
                                        << QStringLiteral("old");
    QTest::newRow("repetition differs") << QStringLiteral("wang") << QStringLiteral("old") << QStringLiteral("abc")
                                        << QStringLiteral("abd") << int(PasswordResult::Mismatch)
                                        << QStringList{QStringLiteral("information: 新口令错误，不能更改！")}
                                        << QStringLiteral("old");
    QTest::newRow("a new password with a character GBK lacks")
        << QStringLiteral("admin") << QString() << QStringLiteral("pw😀") << QStringLiteral("pw😀")
        << int(PasswordResult::BadPassword)
        << QStringList{QStringLiteral("information: 密码中不能使用这些字符：😀，请换用其他字符！")} << QString();
    // No operator has this name, so no prompt appears and the expected stored value is empty.
    QTest::newRow("nobody of that name") << QStringLiteral("ghost") << QString() << QStringLiteral("x")
                                         << QStringLiteral("x") << int(PasswordResult::NoOperator) << QStringList{}
                                         << QString();
}

void TstOperators::changingTheOwnPassword()
{
    QFETCH(QString, operatorName);
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, repeated);
    QFETCH(int, result);
    QFETCH(QStringList, prompts);
    QFETCH(QString, stored);

    TestProgram program;
    TdmData &dm = program.connect();
    OperatorStore store(dm);
    // wang is saved with "old" first, so rows acting as wang have a known old password to check
    // against.
    QCOMPARE(store.save(makeOperator(QStringLiteral("wang"), QStringLiteral("old")), true), SaveResult::Saved);
    // changePassword acts on the operator set here as current. It takes no name of its own.
    setCurrentOperator(operatorName);
    QCOMPARE(int(store.changePassword(oldPassword, newPassword, repeated)), result);
    QStringList seen;
    for (const auto &p : program.prompter.prompts)
        seen.append(p.kind + QStringLiteral(": ") + p.text);
    QCOMPARE(seen, prompts);
    QCOMPARE(storedPassword(dm, operatorName), stored);
}

void TstOperators::aNameSavedMeanwhileElsewhereIsADuplicate()
{
    TestProgram program;
    TdmData &dm = program.connect();
    OperatorStore store(dm);
    // Another workstation is saving "zhao" while this one saves "ZHAO".
    OtherWorkstation other(program.databasePath());
    QVERIFY(other.beginWriting(QStringLiteral("insert into OperList(F_Name) values('zhao');")));
    other.commitAfter(300);
    QCOMPARE(store.save(makeOperator(QStringLiteral("ZHAO"), QString()), true), SaveResult::DuplicateName);
    QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("操作员名称重复，请重新输入！")});
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from OperList where F_Name = 'zhao'")), 1);
}

void TstOperators::aPasswordStoredAlteredStillLogsIn()
{
    TestProgram program;
    TdmData &dm = program.connect();
    // Saved before such passwords were refused: GBK turned the emoji into "?".
    QVERIFY(dm.ExecSql(QStringLiteral("update OperList set F_PassWord = :p where F_Name = 'admin'"),
                       {{QStringLiteral("p"), EncodePassword(QStringLiteral("pw😀"))}}));
    LoginRules login(dm, LoginRules::Mode::Startup, nullptr);
    // Login with the emoji password succeeds against the altered stored form. changePassword then
    // accepts it as the old password and stores a new password that GBK can represent.
    QCOMPARE(login.confirm(QStringLiteral("admin"), QStringLiteral("pw😀")).outcome, LoginRules::Outcome::LoggedIn);
    OperatorStore store(dm);
    QCOMPARE(store.changePassword(QStringLiteral("pw😀"), QStringLiteral("新密码"), QStringLiteral("新密码")),
             PasswordResult::Changed);
    QCOMPARE(storedPassword(dm, QStringLiteral("admin")), QStringLiteral("新密码"));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, since no windows are used here.
QTEST_GUILESS_MAIN(TstOperators)
#include "tst_operators.moc"
