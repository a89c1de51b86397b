/*
 * Keeps the operator records of OperList and their permission rows in OperLimit, together with the
 * checks the operator windows run before anything is written. Operator::fromRow turns a list row
 * into the dialog's struct and decodes the stored password. save() runs its checks in a fixed
 * order and stops at the first failure; only then does it write the row and replace the permission
 * rows inside one transaction. Passwords are stored encoded and compared through PasswordMatches,
 * and the length limits come from the field sizes of OperList.
 */
#include "shell/OperatorStore.h"

#include "app/AppInfo.h"
#include "app/FieldSizes.h"
#include "app/PasswordScrambler.h"
#include "app/Prompter.h"
#include "app/TdmData.h"

namespace {

// The size of F_PassWord in OperList, which both the refusal check and passwordMaxLength measure
// against.
int passwordFieldSize() { return FieldSizes::maxLength(QStringLiteral("OperList"), QStringLiteral("F_PassWord")); }

// A password that could not be stored as typed is refused, after saying why.
bool refusePassword(const QString &password)
{
    // An empty problem text means the password is acceptable; any other text is shown as the
    // reason for refusing it.
    const QString problem = PasswordProblem(password, passwordFieldSize());
    if (problem.isEmpty())
        return false;
    ShowMsg(problem, MsgInformation);
    return true;
}

} // namespace

Operator Operator::fromRow(const RowSet &rows, int row)
{
    Operator op;
    op.id = rows.value(row, QStringLiteral("F_ID")).toLongLong();
    op.name = rows.text(row, QStringLiteral("F_Name"));
    op.password = DecodePassword(rows.text(row, QStringLiteral("F_PassWord")));
    // Filling the confirmation with the same password lets an edit that leaves the password alone
    // pass save()'s mismatch check.
    op.repeated = op.password;
    op.mem = rows.text(row, QStringLiteral("F_Mem"));
    // F_Flag is read as a bool, so any nonzero flag marks him disabled, which matches the list
    // filter keeping only F_flag = 0.
    op.disabled = rows.value(row, QStringLiteral("F_Flag")).toBool();
    return op;
}

OperatorStore::OperatorStore(TdmData &dm) : m_dm(dm) {}

int OperatorStore::passwordMaxLength() { return PasswordMaxBytes(passwordFieldSize()); }

// The name is lowercased first, so "Admin" and "ADMIN" are the system user as well.
bool OperatorStore::isSystemUser(const QString &name) { return name.toLower() == QLatin1String("admin"); }

QString OperatorStore::listStatement(bool showDisabled)
{
    // The always-true (1=1) lets the optional filter start with "and"; with showDisabled false,
    // the statement becomes "select * from OperList where (1=1) and F_flag = 0 order by F_ID".
    QString sql = QStringLiteral("select * from OperList where (1=1) ");
    if (!showDisabled)
        sql += QStringLiteral("and F_flag = 0 ");
    return sql + QStringLiteral("order by F_ID");
}

bool OperatorStore::list(bool showDisabled, RowSet &rows) { return m_dm.OpenQuery(listStatement(showDisabled), rows); }

bool OperatorStore::refuseChange(const RowSet &rows, int row)
{
    // Row -1 from an empty list, or any row past the end, is refused before the name is read.
    if (row < 0 || row >= rows.rowCount()) {
        ShowMsg(QStringLiteral("此表为空，没有记录需要修改！"), MsgError);
        return true;
    }
    if (isSystemUser(rows.text(row, QStringLiteral("F_Name")))) {
        ShowMsg(QStringLiteral("此用户为系统默认用户，不能修改和编辑！"), MsgError);
        return true;
    }
    return false;
}

bool OperatorStore::refuseDelete(const RowSet &rows, int row)
{
    // Nobody to delete: refused like a change, instead of a question naming nobody.
    if (row < 0 || row >= rows.rowCount()) {
        ShowMsg(QStringLiteral("此表为空，没有记录需要删除！"), MsgError);
        return true;
    }
    if (isSystemUser(rows.text(row, QStringLiteral("F_Name")))) {
        ShowMsg(QStringLiteral("此用户为系统默认用户，不能删除！"), MsgError);
        return true;
    }
    return false;
}

QString OperatorStore::deleteQuestion(const QString &name)
{
    return QStringLiteral("真的要删除当前操作员 \"") + name + QStringLiteral("\" 吗？");
}

bool OperatorStore::confirmAndDelete(const RowSet &rows, int row)
{
    if (refuseDelete(rows, row))
        return false;
    // Any answer other than MsgOk leaves the row in place and returns false; otherwise the result
    // is whether DeleteRecordById succeeded.
    if (ShowMsg(deleteQuestion(rows.text(row, QStringLiteral("F_Name"))), MsgQuestion) != MsgOk)
        return false;
    return m_dm.DeleteRecordById(QStringLiteral("OperList"), rows.value(row, QStringLiteral("F_ID")).toLongLong());
}

QStringList OperatorStore::offeredPermissions()
{
    return m_dm.FillComboBox(QStringLiteral("select F_name from Limits where F_flag = 1 order by F_ID"));
}

QStringList OperatorStore::permissionsOf(const QString &name)
{
    return m_dm.FillComboBox(QStringLiteral("select F_lmtName from OperLimit where F_OperName = :Name order by F_ID"),
                             {{QStringLiteral("Name"), name}});
}

QStringList OperatorStore::employeeNames()
{
    return m_dm.FillComboBox(QStringLiteral("select F_Name from t_employee order by F_Code"));
}

OperatorStore::SaveResult OperatorStore::save(const Operator &op, bool adding)
{
    // The trimmed name is what gets checked and stored, so " Wang " is saved as "Wang".
    const QString name = op.name.trimmed();
    if (name.isEmpty()) {
        ShowMsg(QStringLiteral("操作员名称不能为空！"), MsgInformation);
        return SaveResult::EmptyName;
    }
    if (op.password != op.repeated) {
        ShowMsg(QStringLiteral("验正码不正确，请重新确认输入！"), MsgInformation);
        return SaveResult::PasswordMismatch;
    }
    // A non-negative result means refuseTooLong refused the name, and the save stops before
    // touching the database.
    if (FieldSizes::refuseTooLong(QStringLiteral("OperList"), {{QStringLiteral("F_Name"), QStringLiteral("用户名称"), name}})
        >= 0)
        return SaveResult::TooLong;
    if (refusePassword(op.password))
        return SaveResult::BadPassword;

    Database &db = m_dm.ADOcnn();
    bool duplicate = false;
    bool saved = false;
    {
        Transaction transaction(db);
        // Names compare without case: "Wang" and "wang" are one operator.
        // Looked up inside the transaction, so a name another workstation
        // saved a moment ago counts too.
        duplicate = transaction.isActive()
            && db.firstValue(QStringLiteral("select F_ID from OperList where F_Name = :Name and F_ID <> :ID"),
                             {{QStringLiteral("Name"), name}, {QStringLiteral("ID"), adding ? 0 : op.id}})
                   .isValid();
        QVariantMap values{{QStringLiteral("fName"), name},
                           {QStringLiteral("fPassword"), EncodePassword(op.password)},
                           {QStringLiteral("mem"), op.mem},
                           {QStringLiteral("fFlag"), op.disabled}};
        const QVariantMap byName{{QStringLiteral("fName"), name}};
        // If the transaction did not start or the name is a duplicate, every write below is
        // skipped, so nothing changes and saved stays false.
        bool ok = transaction.isActive() && !duplicate;
        if (ok && adding)
            ok = db.exec(QStringLiteral("insert into OperList(F_Name,F_password,F_mem,F_flag) "
                                        "values(:fName,:fPassword,:mem,:fFlag)"),
                         values);
        else if (ok) {
            values.insert(QStringLiteral("iID"), op.id);
            // rowsAffected must be exactly 1: an id whose row no longer exists updates nothing and
            // fails the save.
            ok = db.exec(QStringLiteral("update OperList set F_Name = :fName, F_Password = :fPassword, "
                                        "F_mem = :mem, F_Flag = :fFlag where F_ID = :iID"),
                         values)
                && db.rowsAffected() == 1;
        }
        // A renamed operator's rows under his old name stay; the new name gets the ticked ones.
        ok = ok && db.exec(QStringLiteral("delete from OperLimit where F_OperName = :fName"), byName);
        // Permission rows are inserted in the struct's order; the first failed insert stops the
        // loop and leaves ok false for the commit check.
        for (const QString &permission : op.permissions) {
            if (!ok)
                break;
            ok = db.exec(QStringLiteral("insert into OperLimit(F_OperName,F_lmtName) values(:fName,:lmtName)"),
                         {{QStringLiteral("fName"), name}, {QStringLiteral("lmtName"), permission}});
        }
        saved = ok && transaction.commit();
    } // rolled back here unless committed, before anybody is asked anything
    // The duplicate flag found inside the transaction is passed to ReportSaveFailure, and its
    // answer picks DuplicateName or Failed.
    if (!saved)
        return m_dm.ReportSaveFailure(duplicate, QStringLiteral("操作员名称重复，请重新输入！")) ? SaveResult::DuplicateName
                                                                                               : SaveResult::Failed;
    return SaveResult::Saved;
}

OperatorStore::PasswordResult OperatorStore::changePassword(const QString &oldPassword, const QString &newPassword,
                                                            const QString &repeated)
{
    RowSet rows;
    // The row is found by the logged-in operator's name; a failed query or no matching row returns
    // NoOperator without a message.
    if (!m_dm.OpenQuery(QStringLiteral("select F_ID, F_PassWord from OperList where (F_Name = :Name)"),
                        {{QStringLiteral("Name"), CurrentOperator()}}, rows)
        || rows.isEmpty())
        return PasswordResult::NoOperator;
    if (!PasswordMatches(rows.text(0, QStringLiteral("F_PassWord")), oldPassword)) {
        ShowMsg(QStringLiteral("旧口令输入错误，不能更改！"), MsgWarning);
        return PasswordResult::WrongOld;
    }
    if (newPassword.trimmed() != repeated.trimmed()) {
        ShowMsg(QStringLiteral("新口令错误，不能更改！"), MsgInformation);
        return PasswordResult::Mismatch;
    }
    if (refusePassword(newPassword))
        return PasswordResult::BadPassword;
    Database &db = m_dm.ADOcnn();
    // The update uses the id read above rather than the name, and it counts as done only if it
    // changes exactly one row.
    if (!db.exec(QStringLiteral("update OperList set F_PassWord = :Password where F_ID = :ID"),
                 {{QStringLiteral("Password"), EncodePassword(newPassword)},
                  {QStringLiteral("ID"), rows.value(0, QStringLiteral("F_ID"))}})
        || db.rowsAffected() != 1) {
        ShowMsg(saveFailureText(), MsgError);
        return PasswordResult::Failed;
    }
    ShowMsg(QStringLiteral("更改口令成功！"), MsgInformation);
    return PasswordResult::Changed;
}
