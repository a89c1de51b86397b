#pragma once

#include "app/RowSet.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class TdmData;

// One employee as the edit dialog holds it.
struct Employee
{
    qint64 id = 0;
    QString code;
    QString name;
    QString sex;
    QString dept;
    QString duty;
    QString phone;
    QString bank;
    QString mem;
    bool left = false;   // 停用: the employee has left
    // The stored path of the photo, kept as it is (the file may be missing on
    // this workstation: photos live beside each workstation's program while
    // the database is shared) unless a new photo replaces it or it is removed.
    QString imagePath;
    QString newPhoto;    // a picture picked in the dialog: copied into images/ when saved

    static Employee fromRow(const RowSet &rows, int row);
};

// An employee as the daily entry dialogs look him up by his code.
struct EmployeeRef
{
    QString code;   // as stored (codes compare without case)
    QString name;
    QString dept;
};

// The employee records: the list query, saving with its checks, photos,
// deleting. Messages are shown here; the windows only bind to it.
class EmployeeStore
{
public:
    enum class QueryType { None = -1, Code = 0, Name, Sex, Dept, Duty };
    enum class SaveResult { Saved, EmptyCode, TooLong, DuplicateCode, Failed };

    explicit EmployeeStore(TdmData &dm);

    // The query types of the list window, in the order of its box.
    static QStringList queryTypeNames();
    // How the edit dialog labels a field of t_employee.
    static QString fieldLabel(const QString &field);
    // The field a query type searches (empty for none).
    static QString queryField(QueryType type);

    // The list statement for a query type and value: codes match from the
    // start, names anywhere, the rest exactly, all as typed (a "%" is a
    // percent sign); an empty value still filters.
    static QString listStatement(QueryType type, bool includeLeft);
    static QVariantMap listParams(QueryType type, const QString &value);
    bool list(QueryType type, const QString &value, bool includeLeft, RowSet &rows);

    // What the value box offers for a query type (empty for code and name).
    QStringList queryChoices(QueryType type);
    // The employee with exactly this code, left or in service; nullopt when
    // there is none (or the look-up failed, which the data services report).
    std::optional<EmployeeRef> findByCode(const QString &code);

    QStringList departments();
    QStringList duties();

    // Adds (id 0 and adding) or changes the employee with the id. Trims the
    // fields as the dialog does and refuses a text longer than its field;
    // the code is checked for duplicates inside the write transaction. A new
    // photo is copied into images/ and removed again when the save fails.
    SaveResult save(Employee employee, bool adding);

    // Where a picked photo is kept: in the images folder, under its own name,
    // or under a name of its own when a different picture already has it.
    // Picking the stored file again reuses it. Empty on failure (*error says
    // why); *copied tells whether a file was written into the folder.
    static QString storePhoto(const QString &picked, QString *error = nullptr, bool *copied = nullptr);

    static QString deleteQuestion(const QString &name);
    // Asks, then deletes; true when the employee was deleted.
    bool confirmAndDelete(qint64 id, const QString &name);

private:
    TdmData &m_dm;
};
