// Hostile text in every box of every dialog that saves, through its rules
// class: quotes, wildcards, comment marks, a backslash, Chinese, a text of
// 10,000 characters, nothing, and blanks around. Each save either stores
// the text (trimmed where the dialog trims) and reads it back, or refuses
// it with a message naming the field; nothing fails in the database and
// nothing but the saved row changes.

#include "KillHarness.h"
#include "support/TestProgram.h"

#include "app/Clock.h"
#include "app/FieldSizes.h"
#include "maintenance/BackupFiles.h"
#include "maintenance/BackupStore.h"
#include "maintenance/EmployeeImport.h"
#include "masterdata/EmployeeStore.h"
#include "masterdata/ProductStore.h"
#include "masterdata/StepCopy.h"
#include "misc/CompanyInfoStore.h"
#include "payroll/BankFile.h"
#include "payroll/WageItemStore.h"
#include "production/DailyItemKind.h"
#include "production/DailyItemStore.h"
#include "production/PieceCountStore.h"
#include "shell/OperatorStore.h"

#include <QDir>
#include <QTest>

namespace {

// One test text and the tag that names its rows in the data table.
struct Hostile
{
    const char *tag;
    QString text;
};

// Ten texts, each tried in every box: quotes and a statement, % and _ that are LIKE wildcards, a
// backslash, full-width brackets, 10,000 copies of one character to pass any field limit, an empty
// text, and blanks around that a trimming save removes.
QList<Hostile> hostileTexts()
{
    return {{"quote", QStringLiteral("O'Neil \"引号\"")},
            {"percent", QStringLiteral("100%")},
            {"underscore", QStringLiteral("a_b")},
            {"comment", QStringLiteral("x';-- ")},
            {"injection", QStringLiteral("'); delete from t_employee; --")},
            {"backslash", QStringLiteral("C:\\路径\\")},
            {"chinese", QStringLiteral("张三丰（车间）")},
            {"long", QString(10000, QChar(0x957F))},
            {"empty", QString()},
            {"blanks", QStringLiteral("  前后空格  ")}};
}

// Where a store writes a box: its table and field, the label its message
// uses, and whether an empty box is refused.
struct Box
{
    QString store;
    QString table;
    QString field;
    QString label;
    bool required = false;
};

} // namespace

// Registers Box as a metatype so QTest can carry it in a data column.
Q_DECLARE_METATYPE(Box)

class tst_HostileInput : public QObject
{
    Q_OBJECT

private slots:
    // Inserts the employee and step that several boxes depend on.
    void initTestCase();
    void everyBoxTakesHostileText_data();
    void everyBoxTakesHostileText();
    // Reports how many saves were tried and how many returned 0, i.e. were refused.
    void cleanupTestCase() { qInfo("hostile input: %d saves tried, %d refused with a message", m_tried, m_refused); }

private:
    // Saves a valid record with the box holding `text`; the id of the row
    // written (0 when the store refused), or -1 for the one company row.
    qint64 save(const Box &box, const QString &text, int serial);
    // Reads the saved field back straight from the database, bypassing the store that wrote it.
    QString readBack(const Box &box, qint64 id);

    // One program and database for the whole case, so rows saved by one data row remain for the
    // next; save() keeps codes unique by serial and deletes earlier rows where a text is reused as
    // a key.
    TestProgram m_program;
    // Also the serial for each save, since it is incremented just before save is called.
    int m_tried = 0;
    int m_refused = 0;
};

// Employee 01 is what piece counts and daily items attach to, and step 02 of product 衬衫 is what
// piece counts use and what step copy copies.
void tst_HostileInput::initTestCase()
{
    TdmData &dm = m_program.connect();
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code, F_Name, F_Dept) values('01', '王小明', '缝纫')")));
    QVERIFY(dm.ExecSql(QStringLiteral("insert into wg_WorkingProduct(F_Code, F_Name, F_GoodName, F_gxCode, F_Price) "
                                      "values('衬衫02', '缝合', '衬衫', '02', 1.2)")));
}

// Builds one row per box and hostile text. Labels come from each store's own fieldLabel where it
// has one, so the message checks match the text the store shows; boxes without one use a literal
// label.
void tst_HostileInput::everyBoxTakesHostileText_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<QString>("text");
    TdmData &dm = m_program.dm();
    DailyItemStore daily(dm, DailyItemKind::additions());
    QList<Box> boxes;
    // Employee boxes: only the code is required.
    for (const char *f : {"F_Code", "F_Name", "F_Sex", "F_Dept", "F_Duty", "F_Phone", "F_bank", "F_Mem"})
        boxes.append({QStringLiteral("employee"), QStringLiteral("t_employee"), QString::fromLatin1(f),
                      EmployeeStore::fieldLabel(QString::fromLatin1(f)), qstrcmp(f, "F_Code") == 0});
    // Step boxes: the step code and product name are required.
    for (const char *f : {"F_gxCode", "F_Name", "F_GoodName", "F_spec", "F_type", "F_unit", "F_Mem"})
        boxes.append({QStringLiteral("step"), QStringLiteral("wg_WorkingProduct"), QString::fromLatin1(f),
                      ProductStore::fieldLabel(QString::fromLatin1(f)),
                      qstrcmp(f, "F_gxCode") == 0 || qstrcmp(f, "F_GoodName") == 0});
    boxes.append({QStringLiteral("step copy"), QStringLiteral("wg_WorkingProduct"), QStringLiteral("F_GoodName"),
                  ProductStore::fieldLabel(QStringLiteral("F_GoodName")), true});
    for (const char *f : {"F_Name", "F_Mem"})
        boxes.append({QStringLiteral("operator"), QStringLiteral("OperList"), QString::fromLatin1(f),
                      QStringLiteral("用户名称"), qstrcmp(f, "F_Name") == 0});
    // One box per company field, none required.
    for (const CompanyInfoStore::Field &f : CompanyInfoStore::fields())
        boxes.append({QStringLiteral("company"), QStringLiteral("SysInfo"), f.name, f.label, false});
    for (const char *f : {"F_ShengChanCode", "F_Mem"})
        boxes.append({QStringLiteral("piece count"), QStringLiteral("wg_ShengChanRec"), QString::fromLatin1(f),
                      PieceCountStore::fieldLabel(QString::fromLatin1(f)), false});
    for (const char *f : {"F_Code", "F_ItemName", "F_Type", "F_Maker", "F_Mem"})
        boxes.append({QStringLiteral("daily item"), QStringLiteral("wg_EnterOut"), QString::fromLatin1(f),
                      daily.fieldLabel(QString::fromLatin1(f)), qstrcmp(f, "F_Code") == 0});
    boxes.append({QStringLiteral("wage item"), QStringLiteral("Sys_wgcols"), QStringLiteral("F_Name"),
                  QStringLiteral("项目名称"), false});
    // A cell of an imported list, in each field the stored mapping fills.
    for (const ImportMapping &m : EmployeeImport(dm).loadMapping())
        boxes.append({QStringLiteral("import"), QStringLiteral("t_employee"), m.field, m.caption,
                      m.field == QLatin1String("F_Code") || m.field == QLatin1String("F_Name")});
    boxes.append({QStringLiteral("bank file"), QStringLiteral("cfg_bankfile"), QStringLiteral("F_Heading"),
                  QStringLiteral("标题"), false});
    boxes.append({QStringLiteral("bank file"), QStringLiteral("cfg_bankfile"), QStringLiteral("F_Source"),
                  QStringLiteral("内容"), false});
    boxes.append({QStringLiteral("backup folder"), QStringLiteral("SysInfo"), QStringLiteral("F_BakPath"),
                  QStringLiteral("备份路径"), false});
    // Cross product: each box with each of the ten texts, tagged by store, field and text tag.
    for (const Box &box : boxes)
        for (const Hostile &h : hostileTexts())
            QTest::addRow("%s %s %s", qPrintable(box.store), qPrintable(box.field), h.tag) << box << h.text;
}

// Dispatches on box.store; each branch fills a valid record with the text in the box's field and
// defaults elsewhere. Most branches take the id as max(F_ID) after the save, which relies on
// nothing else inserting into that table in between. Company and backup folder return -1 for their
// single row; the last branch, wage item, returns the id of the row it edits.
qint64 tst_HostileInput::save(const Box &box, const QString &text, int serial)
{
    TdmData &dm = m_program.dm();
    // E.g. "H7" for the seventh save; it fills the code when the box is another field, so codes
    // never clash across rows.
    const QString unique = QStringLiteral("H%1").arg(serial);
    // The hostile text for the box's own field, the given default for every other field.
    const auto with = [&](const char *field, const QString &otherwise) {
        return box.field == QLatin1String(field) ? text : otherwise;
    };
    if (box.store == QLatin1String("employee")) {
        Employee e;
        e.code = with("F_Code", unique);
        e.name = with("F_Name", QStringLiteral("某人"));
        e.sex = with("F_Sex", {});
        e.dept = with("F_Dept", {});
        e.duty = with("F_Duty", {});
        e.phone = with("F_Phone", {});
        e.bank = with("F_bank", {});
        e.mem = with("F_Mem", {});
        if (EmployeeStore(dm).save(e, true) != EmployeeStore::SaveResult::Saved)
            return 0;
        return dm.ADOcnn().firstValue(QStringLiteral("select max(F_ID) from t_employee")).toLongLong();
    }
    if (box.store == QLatin1String("step")) {
        Step s;
        s.code = with("F_gxCode", unique);
        s.name = with("F_Name", QStringLiteral("工序"));
        s.product = with("F_GoodName", QStringLiteral("产品") + unique);
        s.spec = with("F_spec", {});
        s.type = with("F_type", {});
        s.unit = with("F_unit", {});
        s.mem = with("F_Mem", {});
        qint64 id = 0;
        return ProductStore(dm).save(s, true, &id) == ProductStore::SaveResult::Saved ? id : 0;
    }
    if (box.store == QLatin1String("step copy")) {
        // The step rows above made products of these names already.
        dm.ADOcnn().exec(QStringLiteral("delete from wg_WorkingProduct where F_GoodName = :name"),
                         {{QStringLiteral("name"), text.trimmed()}});
        // loadSource reads the steps of 衬衫 from initTestCase, and copy writes them under the
        // hostile product name.
        StepCopy copy(dm);
        RowSet rows;
        if (!copy.loadSource(QStringLiteral("衬衫"), rows) || copy.copy(rows, text) != StepCopy::Result::Copied)
            return 0;
        return dm.ADOcnn().firstValue(QStringLiteral("select max(F_ID) from wg_WorkingProduct")).toLongLong();
    }
    if (box.store == QLatin1String("operator")) {
        Operator op;
        op.name = with("F_Name", unique);
        op.mem = with("F_Mem", {});
        if (OperatorStore(dm).save(op, true) != OperatorStore::SaveResult::Saved)
            return 0;
        return dm.ADOcnn().firstValue(QStringLiteral("select max(F_ID) from OperList")).toLongLong();
    }
    if (box.store == QLatin1String("company")) {
        CompanyInfoStore store(dm);
        QStringList values = CompanyInfoStore::values(store.load());
        for (int i = 0; i < CompanyInfoStore::fields().size(); ++i)
            if (CompanyInfoStore::fields().at(i).name == box.field)
                values[i] = text;
        // All fields are loaded and written back with one replaced, so the others keep their
        // stored values.
        return store.save(CompanyInfoStore::fromValues(values)) ? -1 : 0;
    }
    if (box.store == QLatin1String("piece count")) {
        PieceCountStore store(dm);
        PieceEntry e;
        e.date = QDate(2026, 12, 10);
        // Relies on initTestCase having inserted employee 01 and step 02.
        e.setEmployee(*store.findEmployee(QStringLiteral("01")));
        e.setStep(*store.findStepByCode(QStringLiteral("02")));
        e.amount = 3;
        e.orderNo = with("F_ShengChanCode", {});
        e.mem = with("F_Mem", {});
        qint64 id = 0;
        return store.save(e, true, e.date, &id) == PieceCountStore::SaveResult::Saved ? id : 0;
    }
    if (box.store == QLatin1String("daily item")) {
        DailyItem item;
        item.makeDate = QDate(2026, 12, 10);
        item.code = with("F_Code", QStringLiteral("01"));
        item.name = QStringLiteral("王小明");
        item.itemCode = QStringLiteral("f_gz201");
        item.itemName = with("F_ItemName", {});
        item.type = with("F_Type", {});
        item.maker = with("F_Maker", {});
        item.mem = with("F_Mem", {});
        item.price = Money::fromDouble(12.5);
        qint64 id = 0;
        return DailyItemStore(dm, DailyItemKind::additions()).save(item, true, &id) == DailyItemStore::SaveResult::Saved
            ? id
            : 0;
    }
    if (box.store == QLatin1String("import")) {
        // The employee boxes above registered these codes already.
        dm.ADOcnn().exec(QStringLiteral("delete from t_employee where F_Code = :code"), {{QStringLiteral("code"), text.trimmed()}});
        EmployeeImport import(dm);
        const QList<ImportMapping> mapping = import.loadMapping();
        ImportRow row{2, {}};
        // Values follow the mapping's order: the text in the box's field, the unique code and a
        // name in the two required fields, empty elsewhere.
        for (const ImportMapping &m : mapping)
            row.values.append(m.field == box.field ? text
                              : m.field == QLatin1String("F_Code") ? unique
                              : m.field == QLatin1String("F_Name") ? QStringLiteral("某人")
                                                                    : QString());
        if (!import.write(mapping, {row}))
            return 0;
        return dm.ADOcnn().firstValue(QStringLiteral("select max(F_ID) from t_employee")).toLongLong();
    }
    if (box.store == QLatin1String("bank file")) {
        BankFile bank(dm.ADOcnn());
        BankFile::Layout layout = BankFile::defaultLayout();
        // Adds one column to the default layout: source defaults to the fourth of
        // BankFile::sources(), heading to 编号, and the text replaces whichever the box names.
        layout.columns.append({with("F_Source", BankFile::sources().value(3)), with("F_Heading", QStringLiteral("编号"))});
        QString why;
        if (!bank.saveLayout(layout, &why)) {
            // A refusal with a reason is shown as a message; an empty reason shows nothing.
            if (!why.isEmpty())
                ShowMsg(why, MsgInformation);
            return 0;
        }
        return dm.ADOcnn().firstValue(QStringLiteral("select max(F_ID) from cfg_bankfile")).toLongLong();
    }
    if (box.store == QLatin1String("backup folder")) {
        // Under the test's own folder: the texts are no paths of their own.
        const QString folder = m_program.path(QStringLiteral("备份 '文件夹'/")) + text;
        BackupStore store(dm);
        if (!store.saveSettings(folder, 0) || !store.backup(folder))
            return 0;
        // The copy's name is built from the trimmed folder and the clock's date; it must exist and
        // show no problems for the save to count.
        const QString copy = TdmData::backupFileName(folder.trimmed(), Clock::current().today());
        if (!BackupFiles::problems(copy).isEmpty())
            return 0;
        // Counts only when the stored path equals the folder as typed, blanks included.
        return dm.ADOcnn().firstValue(QStringLiteral("select F_BakPath from SysInfo")).toString() == folder ? -1 : 0;
    }
    // Wage item: renames the first item of category 0, handing the store both the loaded and the
    // edited rows.
    WageItemStore store(dm);
    RowSet loaded;
    if (!store.loadCategory(0, loaded) || loaded.isEmpty())
        return 0;
    RowSet edited = loaded;
    edited.rows()[0][edited.fieldIndex(QStringLiteral("F_Name"))] = text;
    if (store.save(loaded, edited) != WageItemStore::SaveResult::Saved)
        return 0;
    return loaded.value(0, QStringLiteral("F_ID")).toLongLong();
}

// For a positive id reads that row's field; for -1 there is no where clause, so the first row of
// the single-row table is read. The :id value is bound either way.
QString tst_HostileInput::readBack(const Box &box, qint64 id)
{
    const QString where = id > 0 ? QStringLiteral(" where F_ID = :id") : QString();
    return m_program.db()
        .firstValue(QStringLiteral("select %1 from %2%3").arg(box.field, box.table, where), {{QStringLiteral("id"), id}})
        .toString();
}

// Snapshots every table, saves, then checks the outcome the field rules predict, in order: a
// trimmed text over the field's limit must be refused naming label and limit; an empty required
// box must be refused with some message; the backup folder must be saved; any other save must read
// back the text as given or trimmed. Last, every table the save does not write must equal the
// snapshot.
void tst_HostileInput::everyBoxTakesHostileText()
{
    QFETCH(Box, box);
    QFETCH(QString, text);
    m_program.prompter.clear();
    const auto before = KillHarness::tables(m_program.databasePath());

    const qint64 id = save(box, text, ++m_tried);
    // Only 0 counts as refused; -1 is a saved single row.
    m_refused += id == 0;

    const QString prompts = m_program.prompter.texts().join(QLatin1Char('\n'));
    // A message containing 连接 counts as a database failure, which no text may cause.
    QVERIFY2(!prompts.contains(QStringLiteral("连接")), qPrintable(prompts));
    const int size = FieldSizes::maxLength(box.table, box.field);
    const QString trimmed = text.trimmed();
    // The trimmed text is measured, so blanks around never push a text over the limit; a size of 0
    // or less skips the limit check.
    if (size > 0 && FieldSizes::length(trimmed) > size) {
        QCOMPARE(id, 0);
        // A list names the field in the line of each row it refuses.
        QVERIFY2(prompts.contains(box.store == QLatin1String("import") ? FieldSizes::limitText(box.label, size)
                                                                       : FieldSizes::tooLongText(box.label, size)),
                 qPrintable(prompts));
    } else if (box.required && trimmed.isEmpty()) {
        QCOMPARE(id, 0);
        QVERIFY2(!prompts.isEmpty(), "an empty box is refused without a word");
    } else if (box.store == QLatin1String("backup folder")) {
        QVERIFY2(id != 0, qPrintable(prompts)); // saved as typed, and a sound copy made there
    } else {
        QVERIFY2(id != 0, qPrintable(prompts));
        const QString stored = readBack(box, id);
        // Either form passes, since some dialogs trim and some store the text as typed.
        QVERIFY2(stored == text || stored == trimmed, qPrintable(stored.left(80)));
    }
    // Nothing but the saved row's own table (and the tables written with
    // it) changed: no statement ran that the text carried in.
    auto after = KillHarness::tables(m_program.databasePath());
    // sqlite_sequence moves with any autoincrement insert, and OperLimit and T_LogRec are written
    // along with saves, so these are dropped from both snapshots with the box's own table.
    for (const QString &written : {box.table, QStringLiteral("sqlite_sequence"), QStringLiteral("OperLimit"),
                                   QStringLiteral("T_LogRec")}) {
        after.remove(written);
    }
    auto unchanged = before;
    for (const QString &written : {box.table, QStringLiteral("sqlite_sequence"), QStringLiteral("OperLimit"),
                                   QStringLiteral("T_LogRec")}) {
        unchanged.remove(written);
    }
    // Comparing keys first catches a created or dropped table; the loop then names each table
    // whose content differs.
    QCOMPARE(after.keys(), unchanged.keys());
    for (const QString &table : unchanged.keys())
        QVERIFY2(after.value(table) == unchanged.value(table), qPrintable(table));
}

QTEST_GUILESS_MAIN(tst_HostileInput)
#include "tst_hostileinput.moc"
