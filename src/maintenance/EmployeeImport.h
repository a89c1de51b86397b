#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TdmData;
class WorkbookReader;

// One importable field of the target table (a row of cfg_import).
struct ImportMapping
{
    QString field;   // S_Field: the table's field
    QString caption; // F_FieldName: how the operator knows it
    QString column;  // F_Field: the sheet's heading that feeds it; empty = not imported
};

// A sheet as the wizard shows it: the first row's headings, then the rows
// with their numbers in the sheet (the first data row is row 2).
struct ImportSheet
{
    QStringList headings;
    QList<QStringList> rows;
    QList<int> rowNumbers;
};

// A row of the preview: one value per mapping, and where it came from.
struct ImportRow
{
    int sheetRow = 0;
    QStringList values;
};

// The import wizard's decisions for one target table: the stored mapping,
// the preview built from a sheet, the checks of every row before anything
// is written, and the write of all rows in one transaction.
class EmployeeImport
{
public:
    explicit EmployeeImport(TdmData &dm, QString table = QStringLiteral("t_employee"));

    const QString &table() const { return m_table; }

    // The offered fields (F_iFlag = 1) in stored order, the fields checked
    // against the table's own columns. The stored mapping is never changed.
    QList<ImportMapping> loadMapping();

    // The cells of a sheet as a person sees them.
    static ImportSheet sheetOf(const WorkbookReader &book, int sheet);

    // A preview row per sheet row when at least one field is mapped (none
    // otherwise). A mapped heading the sheet does not have stops the preview
    // with the error "字段“…”出错，导入失败！"; the rows built so far stay.
    static bool buildPreview(const ImportSheet &sheet, const QList<ImportMapping> &mapping, QList<ImportRow> &rows);

    // What keeps rows from being written, by sheet row: an empty code or
    // name, a code twice in the list or already in the register (without
    // regard to case), a text too long for its field. Empty when all is well.
    QStringList problems(const QList<ImportMapping> &mapping, const QList<ImportRow> &rows);

    // 完成: checks every row, then writes all of them in one transaction or
    // none, and says which. True when written.
    bool write(const QList<ImportMapping> &mapping, const QList<ImportRow> &rows);

    static QString sampleFileName(); // sample.xlsx beside the program

private:
    TdmData &m_dm;
    QString m_table;
};
