/*
 * Serves the import wizard for one table. loadMapping reads the offered fields from cfg_import,
 * sheetOf turns a workbook sheet into headings and numbered rows, buildPreview takes each mapped
 * field's cell out of those rows, and write checks the rows and inserts them. Each ImportRow's
 * values are indexed like the mapping list, so the mapping and the rows must come from the same
 * loadMapping result. The checks run inside the write transaction, and any problem stops the whole
 * import with a list of the offending sheet rows.
 */
#include "maintenance/EmployeeImport.h"

#include "app/AppPaths.h"
#include "app/FieldSizes.h"
#include "app/Prompter.h"
#include "app/TdmData.h"
#include "app/WorkbookReader.h"

#include <QDir>
#include <QHash>

namespace {

// Codes compare without case, as the register's unique index does.
QString codeKey(const QString &code) { return code.trimmed().toCaseFolded(); }

// Returns the first mapping whose field matches without regard to case, or -1 when the mapping
// does not offer that field.
int indexOfField(const QList<ImportMapping> &mapping, const QString &field)
{
    for (int i = 0; i < mapping.size(); ++i)
        if (mapping.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString rowText(int row) { return QStringLiteral("第%1行：").arg(row); }

// How many offending rows the message lists before it only counts the rest.
constexpr int listedProblems = 20;

} // namespace

EmployeeImport::EmployeeImport(TdmData &dm, QString table) : m_dm(dm), m_table(std::move(table)) {}

QString EmployeeImport::sampleFileName() { return QDir(AppPaths::programDir()).filePath(QStringLiteral("sample.xlsx")); }

QList<ImportMapping> EmployeeImport::loadMapping()
{
    // Field names go into the insert statement, so only the table's own are kept.
    QHash<QString, QString> known;
    // Lower-cased names map to the table's own spelling. A stored field written in any case
    // therefore comes back as the real column name, and names the table lacks are dropped.
    for (const QString &column : m_dm.ADOcnn().columnNames(m_table))
        known.insert(column.toLower(), column);
    RowSet rows;
    QList<ImportMapping> mapping;
    // A failed query returns an empty mapping. buildPreview then builds no rows, and write inserts
    // nothing.
    if (!m_dm.OpenQuery(QStringLiteral("select S_Field, F_FieldName, F_Field from cfg_import "
                                       "where (F_tablename = :t) and (F_iFlag = 1) order by F_ID"),
                        {{QStringLiteral("t"), m_table}}, rows))
        return mapping;
    for (const QVariantList &row : rows.rows()) {
        const QString field = known.value(row.value(0).toString().trimmed().toLower());
        if (!field.isEmpty())
            mapping.append({field, row.value(1).toString(), row.value(2).toString().trimmed()});
    }
    return mapping;
}

ImportSheet EmployeeImport::sheetOf(const WorkbookReader &book, int sheet)
{
    ImportSheet result;
    QList<QStringList> rows = book.displayRows(sheet);
    auto blank = [](const QStringList &row) {
        return std::all_of(row.cbegin(), row.cend(), [](const QString &t) { return t.trimmed().isEmpty(); });
    };
    // Trailing rows whose cells are all blank are dropped, so formatting below the data gives no
    // empty preview rows. Blank rows in the middle stay.
    while (!rows.isEmpty() && blank(rows.last()))
        rows.removeLast();
    if (rows.isEmpty())
        return result;
    for (const QString &heading : rows.first())
        result.headings.append(heading.trimmed());
    for (int i = 1; i < rows.size(); ++i) {
        QStringList row = rows.at(i);
        // Short rows are padded to the heading count, so every row has a cell for every heading.
        while (row.size() < result.headings.size())
            row.append(QString());
        result.rows.append(row);
        // List index 1 is the first row below the headings, which is sheet row 2.
        result.rowNumbers.append(i + 1);
    }
    return result;
}

bool EmployeeImport::buildPreview(const ImportSheet &sheet, const QList<ImportMapping> &mapping, QList<ImportRow> &rows)
{
    rows.clear();
    QList<int> sources;
    bool anyMapped = false;
    for (const ImportMapping &m : mapping) {
        int source = -1;
        if (!m.column.isEmpty()) {
            anyMapped = true;
            // Headings match the stored column without regard to case, and the first match wins. A
            // source of -1 means the sheet lacks that heading.
            for (int c = 0; c < sheet.headings.size() && source < 0; ++c)
                if (sheet.headings.at(c).compare(m.column, Qt::CaseInsensitive) == 0)
                    source = c;
        }
        sources.append(source);
    }
    if (!anyMapped)
        return true;
    for (int r = 0; r < sheet.rows.size(); ++r) {
        ImportRow row;
        // Falls back to r + 2 when rowNumbers is shorter, which is the same numbering sheetOf
        // gives.
        row.sheetRow = sheet.rowNumbers.value(r, r + 2);
        for (int i = 0; i < mapping.size(); ++i) {
            // Unmapped fields still take an empty value, so values stays indexed like mapping.
            if (mapping.at(i).column.isEmpty()) {
                row.values.append(QString());
                continue;
            }
            if (sources.at(i) < 0) {
                ShowMsg(QStringLiteral("字段“") + mapping.at(i).column + QStringLiteral("”出错，导入失败！"), MsgError);
                return false;
            }
            row.values.append(sheet.rows.at(r).value(sources.at(i)));
        }
        rows.append(row);
    }
    return true;
}

QStringList EmployeeImport::problems(const QList<ImportMapping> &mapping, const QList<ImportRow> &rows)
{
    const int code = indexOfField(mapping, QStringLiteral("F_Code"));
    const int name = indexOfField(mapping, QStringLiteral("F_Name"));
    const QString codeLabel = code >= 0 ? mapping.at(code).caption : QStringLiteral("员工编号");
    const QString nameLabel = name >= 0 ? mapping.at(name).caption : QStringLiteral("员工姓名");
    // Holds the register's codes, folded, so that sheet codes already stored can be found.
    QHash<QString, int> existing; // folded code -> 0
    RowSet stored;
    m_dm.ADOcnn().select(QStringLiteral("select F_Code from t_employee"), {}, &stored);
    for (const QVariantList &row : stored.rows())
        existing.insert(codeKey(row.value(0).toString()), 0);
    QList<int> sizes;
    for (const ImportMapping &m : mapping)
        sizes.append(FieldSizes::maxLength(m_table, m.field));

    QStringList found;
    QHash<QString, int> seen; // folded code -> first sheet row
    for (const ImportRow &row : rows) {
        const QString prefix = rowText(row.sheetRow);
        // Without an F_Code or F_Name mapping, every row reports that field as empty under the
        // default caption.
        const QString value = code >= 0 ? row.values.value(code).trimmed() : QString();
        if (value.isEmpty())
            found.append(prefix + codeLabel + QStringLiteral("为空"));
        if ((name >= 0 ? row.values.value(name).trimmed() : QString()).isEmpty())
            found.append(prefix + nameLabel + QStringLiteral("为空"));
        if (!value.isEmpty()) {
            const QString key = codeKey(value);
            // A repeat names the first sheet row with the same folded code. For example, A7 on row
            // 2 and a7 on row 5 give row 5 a message pointing to row 2.
            if (seen.contains(key))
                found.append(prefix + codeLabel + QStringLiteral("“%1”与第%2行重复").arg(value).arg(seen.value(key)));
            else
                seen.insert(key, row.sheetRow);
            if (existing.contains(key))
                found.append(prefix + codeLabel + QStringLiteral("“%1”已存在").arg(value));
        }
        for (int i = 0; i < mapping.size(); ++i)
            if (sizes.at(i) > 0 && FieldSizes::length(row.values.value(i).trimmed()) > sizes.at(i))
                found.append(prefix + FieldSizes::limitText(mapping.at(i).caption, sizes.at(i)));
    }
    return found;
}

bool EmployeeImport::write(const QList<ImportMapping> &mapping, const QList<ImportRow> &rows)
{
    // Having nothing to write counts as success and does not touch the database.
    if (mapping.isEmpty() || rows.isEmpty())
        return true;
    QStringList fields;
    QStringList params;
    for (int i = 0; i < mapping.size(); ++i) {
        fields.append(mapping.at(i).field);
        params.append(QStringLiteral(":v%1").arg(i));
    }
    QList<QVariantMap> values;
    values.reserve(rows.size());
    for (const ImportRow &row : rows) {
        QVariantMap v;
        for (int i = 0; i < mapping.size(); ++i)
            v.insert(QStringLiteral("v%1").arg(i), row.values.value(i).trimmed());
        values.append(v);
    }
    Database &db = m_dm.ADOcnn();
    QStringList found;
    bool written = false;
    {
        // The register is read inside the write transaction, so a code that
        // another workstation adds meanwhile is found as well.
        Transaction transaction(db);
        if (transaction.isActive()) {
            found = problems(mapping, rows);
            // The insert runs only when the checks found nothing, and the commit only when every
            // row was inserted.
            written = found.isEmpty()
                && db.execEach(QStringLiteral("insert into %1(%2) values(%3)")
                                   .arg(m_table, fields.join(QLatin1Char(',')), params.join(QLatin1Char(','))),
                               values)
                && transaction.commit();
        }
    }
    if (!found.isEmpty()) {
        // Lists at most 20 problems and adds the total. For example, 25 problems show the first 20
        // followed by ……共25处.
        QStringList listed = found.mid(0, listedProblems);
        if (found.size() > listedProblems)
            listed.append(QStringLiteral("……共%1处").arg(found.size()));
        ShowMsg(QStringLiteral("以下各行不能导入，请修改或删除后再点“完成”：\n") + listed.join(QLatin1Char('\n')),
                MsgInformation);
        return false;
    }
    if (!written) {
        qWarning("import failed: %s", qPrintable(db.errorText()));
        ShowMsg(QStringLiteral("导入失败，请联系管理人员....."), MsgError);
        return false;
    }
    ShowMsg(QStringLiteral("导入非常成功，请检查资料表核对！"), MsgInformation);
    return true;
}
