/*
 * Reads and writes the employee table through the shared TdmData. It builds list statements and
 * parameters per query type, looks employees up by code, lists distinct departments and duties,
 * saves, deletes after a question and copies photos into the images folder. In save, the fields
 * are trimmed and length-checked first. Then, inside one transaction, it checks for a duplicate
 * code, stores the photo, runs the insert or update and commits. Only after the transaction ends
 * does it remove a photo it copied and report failures. Photos are matched by SHA-256 of their
 * content, so one picture can be shared by several employees.
 */
#include "masterdata/EmployeeStore.h"

#include "app/AppPaths.h"
#include "app/FieldSizes.h"
#include "app/LikePattern.h"
#include "app/Prompter.h"
#include "app/TdmData.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

// Streams the whole file into the hash; an unreadable file gives an empty array, which callers
// treat as failure.
QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

} // namespace

Employee Employee::fromRow(const RowSet &rows, int row)
{
    Employee e;
    e.id = rows.value(row, QStringLiteral("F_ID")).toLongLong();
    e.code = rows.text(row, QStringLiteral("F_Code"));
    e.name = rows.text(row, QStringLiteral("F_Name"));
    e.sex = rows.text(row, QStringLiteral("F_Sex"));
    e.dept = rows.text(row, QStringLiteral("F_Dept"));
    e.duty = rows.text(row, QStringLiteral("F_Duty"));
    e.phone = rows.text(row, QStringLiteral("F_Phone"));
    e.bank = rows.text(row, QStringLiteral("F_bank"));
    e.mem = rows.text(row, QStringLiteral("F_Mem"));
    // A non-zero F_Flag marks an employee who left; listings of those in service filter on F_Flag
    // = 0.
    e.left = rows.value(row, QStringLiteral("F_Flag")).toBool();
    e.imagePath = rows.text(row, QStringLiteral("F_ImagePath"));
    return e;
}

EmployeeStore::EmployeeStore(TdmData &dm) : m_dm(dm) {}

QStringList EmployeeStore::queryTypeNames()
{
    return {QStringLiteral("编    号"), QStringLiteral("姓    名"), QStringLiteral("性    别"), QStringLiteral("部    门"),
            QStringLiteral("职    务")};
}

QString EmployeeStore::fieldLabel(const QString &field)
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("f_code"), QStringLiteral("员工编号")}, {QStringLiteral("f_name"), QStringLiteral("员工姓名")},
        {QStringLiteral("f_sex"), QStringLiteral("性别")},      {QStringLiteral("f_duty"), QStringLiteral("职务")},
        {QStringLiteral("f_dept"), QStringLiteral("部门")},     {QStringLiteral("f_phone"), QStringLiteral("电话")},
        {QStringLiteral("f_bank"), QStringLiteral("银行帐号")}};
    // Keys are lower case, so "F_Code" and "f_code" both find 员工编号; an unknown field comes back as
    // given.
    return labels.value(field.toLower(), field);
}

QString EmployeeStore::queryField(QueryType type)
{
    switch (type) {
    case QueryType::Code: return QStringLiteral("F_Code");
    case QueryType::Name: return QStringLiteral("F_Name");
    case QueryType::Sex: return QStringLiteral("F_Sex");
    case QueryType::Dept: return QStringLiteral("F_Dept");
    case QueryType::Duty: return QStringLiteral("F_Duty");
    case QueryType::None: break;
    }
    // QueryType::None has no field and yields an empty string.
    return {};
}

QString EmployeeStore::listStatement(QueryType type, bool includeLeft)
{
    QString sql = QStringLiteral("select * from t_employee where (1=1) ");
    // Code and name are matched with LIKE, while sex, department and duty must match exactly. For
    // example, (Dept, false) gives "... where (1=1) and F_Dept = :value and F_Flag = 0 order by
    // F_Code".
    if (type == QueryType::Code || type == QueryType::Name)
        sql += QStringLiteral("and ") + LikePattern::match(queryField(type), QStringLiteral("value"));
    else if (type != QueryType::None)
        sql += QStringLiteral("and ") + queryField(type) + QStringLiteral(" = :value ");
    if (!includeLeft)
        sql += QStringLiteral("and F_Flag = 0 ");
    return sql + QStringLiteral("order by F_Code");
}

QVariantMap EmployeeStore::listParams(QueryType type, const QString &value)
{
    switch (type) {
    case QueryType::None: return {};
    // The value is trimmed for every type; codes match from the start and names anywhere.
    case QueryType::Code: return {{QStringLiteral("value"), LikePattern::startsWith(value.trimmed())}};
    case QueryType::Name: return {{QStringLiteral("value"), LikePattern::contains(value.trimmed())}};
    default: return {{QStringLiteral("value"), value.trimmed()}};
    }
}

bool EmployeeStore::list(QueryType type, const QString &value, bool includeLeft, RowSet &rows)
{
    return m_dm.OpenQuery(listStatement(type, includeLeft), listParams(type, value), rows);
}

std::optional<EmployeeRef> EmployeeStore::findByCode(const QString &code)
{
    RowSet rows;
    // An empty code returns nothing without querying; a failed query or no match does too.
    if (code.isEmpty()
        || !m_dm.OpenQuery(QStringLiteral("select F_Code, F_Name, F_Dept from t_employee where F_Code = :code"),
                           {{QStringLiteral("code"), code}}, rows)
        || rows.rowCount() == 0)
        return std::nullopt;
    // Only the first matching row is used.
    return EmployeeRef{rows.text(0, QStringLiteral("F_Code")), rows.text(0, QStringLiteral("F_Name")),
                       rows.text(0, QStringLiteral("F_Dept"))};
}

QStringList EmployeeStore::departments()
{
    return m_dm.FillComboBox(QStringLiteral("select distinct F_Dept from t_employee where F_Dept <> '' order by F_Dept"));
}

QStringList EmployeeStore::duties()
{
    return m_dm.FillComboBox(QStringLiteral("select distinct F_Duty from t_employee where F_Duty <> '' order by F_Duty"));
}

QStringList EmployeeStore::queryChoices(QueryType type)
{
    switch (type) {
    case QueryType::Sex: return {QStringLiteral("男"), QStringLiteral("女")};
    case QueryType::Dept: return departments();
    case QueryType::Duty: return duties();
    default: return {};
    }
}

QString EmployeeStore::storePhoto(const QString &picked, QString *error, bool *copied)
{
    auto failed = [error](const QString &why) {
        if (error)
            *error = why;
        return QString();
    };
    // copied is reset first, so the caller can rely on it on every return path.
    if (copied)
        *copied = false;
    // A blank pick returns an empty path without setting an error.
    if (picked.trimmed().isEmpty())
        return {};
    const QDir images(AppPaths::imagesFolder());
    const QFileInfo source(picked);
    // A photo already in the folder stays where it is.
    if (QFileInfo(source.absolutePath()) == QFileInfo(images.absolutePath()) && source.isFile())
        return source.absoluteFilePath();
    // The hash is read before the folder is created, so an unreadable source creates nothing.
    const QByteArray hash = fileHash(picked);
    if (hash.isEmpty())
        return failed(QStringLiteral("无法读取文件 ") + picked);
    if (!QDir().mkpath(images.absolutePath()))
        return failed(QStringLiteral("无法创建文件夹 ") + images.absolutePath());
    const QString base = source.completeBaseName();
    const QString suffix = source.suffix().isEmpty() ? QString() : QLatin1Char('.') + source.suffix();
    const int pathSize = FieldSizes::maxLength(QStringLiteral("t_employee"), QStringLiteral("F_ImagePath"));
    // Tries the original name first, then "name(2).ext", "name(3).ext" and so on. For example, if
    // photo.jpg holds another picture and photo(2).jpg is free, the file is copied to
    // photo(2).jpg.
    for (int n = 1;; ++n) {
        // One arg() for all parts: a name holding "%1" stays as it is.
        const QString name =
            n == 1 ? source.fileName() : QStringLiteral("%1(%2)%3").arg(base, QString::number(n), suffix);
        const QString target = images.absoluteFilePath(name);
        if (!QFileInfo::exists(target)) {
            // Only a new target is length-checked; a pathSize of 0 or less means no limit is
            // applied.
            if (pathSize > 0 && FieldSizes::length(target) > pathSize)
                return failed(QStringLiteral("保存位置超过%1个字 %2").arg(QString::number(pathSize), target));
            if (!QFile::copy(picked, target))
                return failed(QStringLiteral("无法写入 ") + target);
            if (copied)
                *copied = true;
            return target;
        }
        // Reusing a file leaves copied false, so a failed save never deletes a shared photo.
        if (fileHash(target) == hash)
            return target; // the same picture: share the file
    }
}

EmployeeStore::SaveResult EmployeeStore::save(Employee e, bool adding)
{
    // The code is trimmed before every check, the duplicate lookup and the write.
    e.code = e.code.trimmed();
    if (e.code.isEmpty()) {
        ShowMsg(QStringLiteral("当前员工编号不能为空！"), MsgInformation);
        return SaveResult::EmptyCode;
    }
    const QString table = QStringLiteral("t_employee");
    auto text = [](const char *field, const QString &value) -> FieldSizes::Text {
        const QString name = QString::fromLatin1(field);
        return {name, fieldLabel(name), value};
    };
    // A non-negative result from refuseTooLong means a field was refused, and the save stops
    // before any database work.
    if (FieldSizes::refuseTooLong(table, {text("F_Code", e.code), text("F_Name", e.name.trimmed()),
                                          text("F_Sex", e.sex.trimmed()), text("F_Duty", e.duty.trimmed()),
                                          text("F_Dept", e.dept.trimmed()), text("F_Phone", e.phone.trimmed()),
                                          text("F_bank", e.bank.trimmed())})
        >= 0)
        return SaveResult::TooLong;
    // Every text except the memo is trimmed; flag is 1 for an employee who left.
    QVariantMap params{{QStringLiteral("code"), e.code},
                       {QStringLiteral("name"), e.name.trimmed()},
                       {QStringLiteral("sex"), e.sex.trimmed()},
                       {QStringLiteral("dept"), e.dept.trimmed()},
                       {QStringLiteral("phone"), e.phone.trimmed()},
                       {QStringLiteral("bank"), e.bank.trimmed()},
                       {QStringLiteral("duty"), e.duty.trimmed()},
                       {QStringLiteral("mem"), e.mem},
                       {QStringLiteral("flag"), e.left ? 1 : 0}};
    const QString sql = adding
        ? QStringLiteral("insert into t_employee(F_Code, F_Name, F_Sex, F_Dept, F_Phone, F_bank, F_Duty, F_Mem, F_Flag, F_ImagePath) "
                         "values(:code, :name, :sex, :dept, :phone, :bank, :duty, :mem, :flag, :image)")
        : QStringLiteral("update t_employee set F_Code = :code, F_Name = :name, F_Sex = :sex, F_Dept = :dept, "
                         "F_Phone = :phone, F_bank = :bank, F_Duty = :duty, F_Mem = :mem, F_Flag = :flag, "
                         "F_ImagePath = :image where F_ID = :id");
    // Only the update binds :id.
    if (!adding)
        params.insert(QStringLiteral("id"), e.id);
    // The stored photo path is kept unless a new photo was picked.
    QString photo = e.imagePath.trimmed();
    QString photoError;
    bool copied = false;
    bool duplicate = false;
    bool written = false;
    Database &db = m_dm.ADOcnn();
    {
        Transaction transaction(db);
        // Looked up inside the transaction, so a code that another
        // workstation saved a moment ago is seen here.
        duplicate = transaction.isActive()
            && db.firstValue(QStringLiteral("select F_ID from t_employee where F_Code = :code and F_ID <> :id"),
                             {{QStringLiteral("code"), e.code}, {QStringLiteral("id"), adding ? 0 : e.id}})
                   .isValid();
        // The photo is copied only after the duplicate check passes, so a refused code leaves no
        // new file behind.
        if (transaction.isActive() && !duplicate) {
            if (!e.newPhoto.trimmed().isEmpty())
                photo = storePhoto(e.newPhoto, &photoError, &copied);
            params.insert(QStringLiteral("image"), photo);
            // The steps stop at the first failure in order: a photo error skips the write, an
            // update must change exactly one row, and commit comes last.
            written = photoError.isEmpty() && db.exec(sql, params) && (adding || db.rowsAffected() == 1)
                && transaction.commit();
        }
    } // the write lock is given back before anybody is told anything
    if (written)
        return SaveResult::Saved;
    // A photo copied for a save that did not go through is removed; reused or existing files are
    // not touched.
    if (copied)
        QFile::remove(photo);
    if (!photoError.isEmpty()) {
        ShowMsg(QStringLiteral("照片复制失败：") + photoError, MsgError);
        return SaveResult::Failed;
    }
    // ReportSaveFailure gets the duplicate flag; a true answer maps to DuplicateCode, anything
    // else to Failed.
    return m_dm.ReportSaveFailure(duplicate, QStringLiteral("员工编号重复，请重新输入！")) ? SaveResult::DuplicateCode
                                                                                         : SaveResult::Failed;
}

QString EmployeeStore::deleteQuestion(const QString &name)
{
    return QStringLiteral("真的要删除员工 \"") + name + QStringLiteral("\" 的资料吗？");
}

bool EmployeeStore::confirmAndDelete(qint64 id, const QString &name)
{
    // Only an Ok answer deletes; any other answer returns false without touching the table.
    if (Prompter::current().showTitledMsg(QStringLiteral("系统提示"), deleteQuestion(name), MsgQuestion) != MsgOk)
        return false;
    return m_dm.DeleteRecordById(QStringLiteral("t_employee"), id);
}
