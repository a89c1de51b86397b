// The delivered database and the connection to it.

#include "support/OtherWorkstation.h"
#include "support/TestProgram.h"

#include "app/Database.h"
#include "app/DeliveredDatabase.h"
#include "app/LikePattern.h"
#include "app/SqliteFile.h"
#include "payroll/Formula.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>

namespace {

// A failed select is reported through qWarning with its SQL and error, so the log shows the cause
// next to the comparison that fails. The helper also reads any single integer value, not only
// counts.
int count(Database &db, const QString &sql, const QVariantMap &params = {})
{
    RowSet rows;
    if (!db.select(sql, params, &rows))
        qWarning("%s: %s", qPrintable(sql), qPrintable(db.errorText()));
    return rows.value(0, 0).toInt();
}

} // namespace

class TstDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deliveredDatabasePassesItsCheck();
    void seedRows();
    void wageItemCategoriesFollowTheColumns_data();
    void wageItemCategoriesFollowTheColumns();
    void everyWindowHasItsLayout();
    void creatingRefusesAnExistingFile();
    void checkSaysWhatIsWrong_data();
    void checkSaysWhatIsWrong();
    void uniqueKeysIgnoreCase_data();
    void uniqueKeysIgnoreCase();
    void namesCompareWithoutCase();
    void pieceCountsKeepTheirRowWhenTheStepIsGone();
    void workTablesArePrivateToTheConnection();
    void openingNeverCreatesOrChangesAFile_data();
    void openingNeverCreatesOrChangesAFile();
    void aClosedConnectionOpensAgain();
    void theConnectionWaitsForAnotherWorkstationsLock();
    void transactionsAreAllOrNothing();
    void failuresTellAUniqueKeyApart_data();
    void failuresTellAUniqueKeyApart();
    void searchesMatchAsTyped_data();
    void searchesMatchAsTyped();
    void datesAreBoundAsText();
    void anOlderDatabaseGetsTheOperatorNameIndex_data();
    void anOlderDatabaseGetsTheOperatorNameIndex();
};

void TstDatabase::deliveredDatabasePassesItsCheck()
{
    TestProgram program;
    // check returns a list of problems, and an empty list means the file is as delivered.
    QCOMPARE(DeliveredDatabase::check(program.databasePath()), QStringList());
}

void TstDatabase::seedRows()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    QCOMPARE(count(db, QStringLiteral("select count(*) from SysInfo")), 1);
    QCOMPARE(count(db, QStringLiteral("select count(*) from OperList where F_Name = 'admin' and F_PassWord = ''")), 1);
    // Twenty-six rights, each flagged and each with its own code.
    QCOMPARE(count(db, QStringLiteral("select count(*) from Limits where F_flag = 1")), 26);
    QCOMPARE(count(db, QStringLiteral("select count(distinct F_code) from Limits")), 26);
    QCOMPARE(count(db, QStringLiteral("select count(*) from Limits where F_code = '402' and F_name = '数据备份恢复'")), 1);
    QCOMPARE(count(db, QStringLiteral("select count(*) from Sys_wgcols where F_tblName = 'sys'")), 70);
    // Seventy master wage items, with no code repeated.
    QCOMPARE(count(db, QStringLiteral("select count(distinct F_Code) from Sys_wgcols where F_tblName = 'sys'")), 70);
    // Reads the single F_Order value through the count helper.
    QCOMPARE(count(db, QStringLiteral("select F_Order from Sys_wgcols where F_Code = 'f_gz116'")), 305);
    QCOMPARE(count(db, QStringLiteral("select count(*) from cfg_import where F_tablename = 't_employee' and F_iFlag = 1")), 8);
    // Every master item's column exists in the wage rows.
    RowSet items;
    QVERIFY(db.select(QStringLiteral("select F_Code from Sys_wgcols where F_tblName = 'sys'"), {}, &items));
    for (int r = 0; r < items.rowCount(); ++r)
        QVERIFY2(db.exec(QStringLiteral("select %1 from wg_salaryREC").arg(items.text(r, QStringLiteral("F_Code")))),
                 qPrintable(items.text(r, QStringLiteral("F_Code"))));
    // The default formulas run as the calculation runs them, over a stored row.
    QVERIFY(db.exec(QStringLiteral("insert into wg_salaryREC(F_Month, F_Code, F_gz116, F_gz117) values('202401', 'A1', 8500, 5000)")));
    RowSet stored;
    QVERIFY(db.select(QStringLiteral("select * from wg_salaryREC"), {}, &stored));
    // The stored row becomes the input the formulas evaluate; row.at(0) is the one row inserted
    // just before.
    const std::vector<FormulaRow> row = FormulaRow::fromRows(stored);
    RowSet formulas;
    QVERIFY(db.select(QStringLiteral("select F_Code, F_Expression from Sys_wgcols where F_Expression <> ''"), {}, &formulas));
    // Exactly six wage items carry a formula, and each must parse and evaluate on this row.
    QCOMPARE(formulas.rowCount(), 6);
    for (int r = 0; r < formulas.rowCount(); ++r) {
        const Formula formula = Formula::parse(formulas.text(r, QStringLiteral("F_Expression")));
        QVERIFY2(formula.isValid() && formula.evaluate(row.at(0)).ok(), qPrintable(formula.errorText()));
    }
    const Formula tax = Formula::parse(db.firstValue(QStringLiteral("select F_Expression from Sys_wgcols where F_Code = 'f_gz118'")).toString());
    QCOMPARE(tax.evaluate(row.at(0)).number.toString(), QStringLiteral("445"));
    const Formula taxable = Formula::parse(db.firstValue(QStringLiteral("select F_Expression from Sys_wgcols where F_Code = 'f_gz117'")).toString());
    QCOMPARE(taxable.evaluate(row.at(0)).number.toString(), QStringLiteral("5000"));
}

void TstDatabase::wageItemCategoriesFollowTheColumns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("category");
    // In LIKE, each "_" matches one character, so "f_gz1__" covers f_gz1 followed by any two
    // characters.
    QTest::newRow("not added or deducted") << QStringLiteral("f_gz1__") << 1;
    QTest::newRow("additions") << QStringLiteral("f_gz2__") << 2;
    QTest::newRow("deductions") << QStringLiteral("f_gz3__") << 3;
    QTest::newRow("texts") << QStringLiteral("f_gzt__") << 4;
}

void TstDatabase::wageItemCategoriesFollowTheColumns()
{
    QFETCH(QString, pattern);
    QFETCH(int, category);
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    const QVariantMap p{{QStringLiteral("p"), pattern}, {QStringLiteral("i"), category}};
    // The text range holds 10 items and each number range holds 20. The second count must equal
    // the first, so every item in a range carries that range's category in F_i.
    const int expected = category == 4 ? 10 : 20;
    QCOMPARE(count(db, QStringLiteral("select count(*) from Sys_wgcols where F_Code like :p"), p), expected);
    QCOMPARE(count(db, QStringLiteral("select count(*) from Sys_wgcols where F_Code like :p and F_i = :i"), p), expected);
}

void TstDatabase::everyWindowHasItsLayout()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    const QStringList keys{"empman", "shengchancountgl", "enterinman", "enteroutman", "dlggxxz", "wageputout",
                           "gzhstotaltj", "scjjdetailtj", "scjjtotaltj", "yggztotaltj", "bmgztotaltj",
                           "YGNBtotalTJ", "BMNBtotalTJ", "ygtztotaltj", "bmtztotaltj"};
    for (const QString &key : keys)
        QVERIFY2(count(db, QStringLiteral("select count(*) from cfg_Grid where F_name = :k"), {{QStringLiteral("k"), key}}) > 0,
                 qPrintable(key));
    // The wage output layout has 13 F_ fields whose captions end in 元, 角 or 分.
    QCOMPARE(count(db, QStringLiteral("select count(*) from cfg_Grid where F_name = 'wageputout' and F_FieldName like 'F_%' "
                                      "and (F_Caption like '%元' or F_Caption like '%角' or F_Caption like '%分')")),
             13);
}

void TstDatabase::creatingRefusesAnExistingFile()
{
    TestProgram program;
    const QByteArray before = readFile(program.databasePath());
    // The folder already holds the database, so create must refuse with an error containing "已存在".
    const QString error = DeliveredDatabase::create(program.path(QStringLiteral("data")));
    QVERIFY(error.contains(QStringLiteral("已存在")));
    QCOMPARE(readFile(program.databasePath()), before);
    // The original file is unchanged, and no .new file is left beside it.
    QVERIFY(!QFileInfo::exists(program.databasePath() + QStringLiteral(".new")));
}

void TstDatabase::checkSaysWhatIsWrong_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("complaint");
    // Each row names SQL that damages the delivered file and a complaint that check must report;
    // an empty script means the file is overwritten with plain text instead.
    QTest::newRow("missing table") << QStringLiteral("drop table wg_EnterOut") << QStringLiteral("缺少表 wg_EnterOut");
    QTest::newRow("missing view") << QStringLiteral("drop view ShengChanREC") << QStringLiteral("缺少查询 ShengChanREC");
    QTest::newRow("missing field") << QStringLiteral("alter table t_employee drop column F_ImagePath")
                                   << QStringLiteral("表 t_employee 缺少字段 F_ImagePath");
    QTest::newRow("not a database") << QString() << QStringLiteral("不是数据库");
    QTest::newRow("missing trigger") << QStringLiteral("drop trigger ShengChanREC_Update")
                                     << QStringLiteral("缺少触发器 ShengChanREC_Update");
    QTest::newRow("missing unique index") << QStringLiteral("drop index t_employee_Code")
                                          << QStringLiteral("缺少索引 t_employee_Code");
    QTest::newRow("missing operator name index") << QStringLiteral("drop index OperList_Name")
                                                 << QStringLiteral("缺少索引 OperList_Name");
    // The index keeps its name and columns but loses its uniqueness.
    QTest::newRow("an index that is no longer unique")
        << QStringLiteral("drop index wg_WorkingProduct_Code; create index wg_WorkingProduct_Code on wg_WorkingProduct(F_Code)")
        << QStringLiteral("索引 wg_WorkingProduct_Code 应为唯一索引");
    // The index stays unique but covers other fields, and the complaint names the fields it should
    // cover.
    QTest::newRow("an index on other fields")
        << QStringLiteral("drop index wg_WorkingProduct_Step; "
                          "create unique index wg_WorkingProduct_Step on wg_WorkingProduct(F_GoodName)")
        << QStringLiteral("索引 wg_WorkingProduct_Step 应建在 wg_WorkingProduct(F_GoodName,F_gxCode) 上");
}

void TstDatabase::checkSaysWhatIsWrong()
{
    QFETCH(QString, damage);
    QFETCH(QString, complaint);
    TestProgram program;
    if (damage.isEmpty())
        writeFile(program.databasePath(), "这不是数据库 this is not a database at all, just some text");
    else
        QVERIFY(SqliteFile::runScript(program.databasePath(), damage));
    const QString problems = DeliveredDatabase::check(program.databasePath()).join(QLatin1Char('\n'));
    // Every problem found is shown if the expected complaint is not among them.
    QVERIFY2(problems.contains(complaint), qPrintable(problems));
}

void TstDatabase::uniqueKeysIgnoreCase_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // In each pair the second insert must fail as a duplicate of the first; the codes differ only
    // in letter case.
    QTest::newRow("employee code")
        << QStringLiteral("insert into t_employee(F_Code, F_Name) values('A01', '甲')")
        << QStringLiteral("insert into t_employee(F_Code, F_Name) values('a01', '乙')");
    // Two steps with the same F_Code but different products and step codes still collide.
    QTest::newRow("step key")
        << QStringLiteral("insert into wg_WorkingProduct(F_Code, F_GoodName, F_gxCode) values('衬衫01', '衬衫', '01')")
        << QStringLiteral("insert into wg_WorkingProduct(F_Code, F_GoodName, F_gxCode) values('衬衫01', '衬衣', '02')");
    // Products whose names differ only in case, with the same step code, collide even though their
    // F_Code values differ.
    QTest::newRow("step code within its product")
        << QStringLiteral("insert into wg_WorkingProduct(F_Code, F_GoodName, F_gxCode) values('Shirt01', 'Shirt', '01')")
        << QStringLiteral("insert into wg_WorkingProduct(F_Code, F_GoodName, F_gxCode) values('01Shirt', 'SHIRT', '01')");
    QTest::newRow("month code")
        << QStringLiteral("insert into wg_Month(F_TableName) values('202401')")
        << QStringLiteral("insert into wg_Month(F_TableName) values('202401')");
    QTest::newRow("operator name")
        << QStringLiteral("insert into OperList(F_Name) values('Wang')")
        << QStringLiteral("insert into OperList(F_Name) values('WANG')");
}

void TstDatabase::uniqueKeysIgnoreCase()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    QVERIFY2(db.exec(first), qPrintable(db.errorText()));
    QVERIFY(!db.exec(second));
    // The failure must be reported as Duplicate, not Other, so callers can tell a key clash from
    // other errors.
    QCOMPARE(db.failure(), Database::Failure::Duplicate);
}

void TstDatabase::namesCompareWithoutCase()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    // Table and column names written in other cases still resolve, and the quotes inside the
    // values are passed as bound parameters.
    QVERIFY(db.exec(QStringLiteral("insert into T_EMPLOYEE(f_code, F_NAME) values(:c, :n)"),
                    {{QStringLiteral("c"), QStringLiteral("Ab'1")}, {QStringLiteral("n"), QStringLiteral("O'Brien")}}));
    // With each quote doubled in the literals, "=" matches 'Ab'1' against 'AB''1' regardless of
    // case, and like matches O'Brien against 'o''b%'.
    QCOMPARE(count(db, QStringLiteral("select count(*) from t_employee where F_Code = 'AB''1' and f_name like 'o''b%'")), 1);
}

void TstDatabase::pieceCountsKeepTheirRowWhenTheStepIsGone()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    QVERIFY(db.exec(QStringLiteral("insert into wg_WorkingProduct(F_ID, F_Code, F_Name, F_GoodName, F_gxCode, F_Price) "
                                   "values(7, '衬衫01', '裁剪', '衬衫', '01', 0.5)")));
    QVERIFY(db.exec(QStringLiteral("insert into wg_ShengChanRec(F_ID, F_EmpCode, F_gxID, F_Price, F_Amount, F_TotalPrice) "
                                   "values(1, 'A01', 7, 0.5, 10, 5), (2, 'A01', 7, 0.5, 4, 2)")));
    // The view joins each piece record to its step, so both records show the step's product and
    // name.
    QCOMPARE(count(db, QStringLiteral("select count(*) from ShengChanREC where F_goodName = '衬衫' and F_Name = '裁剪'")), 2);

    // Re-pricing through the view reaches the record.
    QVERIFY(db.exec(QStringLiteral("update ShengChanREC set F_Price = 0.6, F_TotalPrice = 6 where F_ID = 1")));
    QCOMPARE(db.firstValue(QStringLiteral("select F_TotalPrice from wg_ShengChanRec where F_ID = 1")).toDouble(), 6.0);

    QVERIFY(db.exec(QStringLiteral("delete from wg_WorkingProduct where F_ID = 7")));
    RowSet rows;
    QVERIFY(db.select(QStringLiteral("select * from ShengChanREC order by F_ID"), {}, &rows));
    // After the step is deleted the view still lists both records, with the step's columns null
    // and the records' own totals kept.
    QCOMPARE(rows.rowCount(), 2);
    QVERIFY(rows.value(0, QStringLiteral("F_gxCode")).isNull());
    QCOMPARE(rows.value(1, QStringLiteral("F_TotalPrice")).toDouble(), 2.0);
    // The view's columns and their order are fixed: the record's own fields first, then the
    // step's.
    const QStringList columns{"F_ID", "F_DateTime", "F_ShengChanCode", "F_EmpCode", "F_EmpName", "F_Dept", "F_gxID",
                              "F_Amount", "F_Price", "F_TotalPrice", "F_EditDate", "F_Mem", "F_gxCode", "F_Name",
                              "F_goodName", "F_type", "F_spec", "F_unit"};
    QCOMPARE(rows.fields(), columns);
}

void TstDatabase::workTablesArePrivateToTheConnection()
{
    TestProgram program;
    Database &first = program.connect().ADOcnn();
    Database second(QStringLiteral("second workstation"));
    // A second connection on the same database stands in for another workstation.
    QVERIFY(second.open(program.databaseAddress()));
    for (const char *table : {"tempShengchanRec", "tempWageItem", "tempWagePutOut", "tempGZHS", "tempGZNB"}) {
        const QString t = QString::fromLatin1(table);
        QVERIFY2(first.exec(QStringLiteral("insert into %1(F_ID) values(1)").arg(t)), qPrintable(first.errorText()));
        QCOMPARE(count(first, QStringLiteral("select count(*) from %1").arg(t)), 1);
        // A row written by the first connection is visible to it alone; the second connection sees
        // its own empty table.
        QCOMPARE(count(second, QStringLiteral("select count(*) from %1").arg(t)), 0);
    }
    // Nor are they in the database itself.
    const QString storedTables = first.isServer()
        ? QStringLiteral("select count(*) from information_schema.tables where table_schema = current_schema() and table_name like 'temp%'")
        : QStringLiteral("select count(*) from main.sqlite_master where name like 'temp%'");
    QCOMPARE(count(first, storedTables), 0);
}

void TstDatabase::openingNeverCreatesOrChangesAFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::newRow("no file") << QByteArray() << false;
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("text file") << QByteArray("名单\n张三,李四\n") << true;
    // For this case the content is filled in by the test, from a real database file that holds an
    // unrelated table.
    QTest::newRow("another program's database") << QByteArray() << true;
}

void TstDatabase::openingNeverCreatesOrChangesAFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    TestProgram program(TestProgram::WithoutDatabase);
    const QString path = program.path(QStringLiteral("data/salary.mdb"));
    if (QByteArray(QTest::currentDataTag()) == "another program's database") {
        QDir().mkpath(program.path(QStringLiteral("data")));
        QVERIFY(SqliteFile::runScript(path, QStringLiteral("create table notes(x text);")));
        content = readFile(path);
    } else if (exists) {
        writeFile(path, content);
    }
    Database db;
    // Opening fails in every case, and a statement run afterwards fails too instead of reopening
    // anything.
    QVERIFY(!db.open(path));
    QVERIFY(!db.exec(QStringLiteral("select 1")));
    // A missing file is not created, and an existing file keeps every byte.
    QCOMPARE(QFileInfo::exists(path), exists);
    if (exists)
        QCOMPARE(readFile(path), content);
}

void TstDatabase::aClosedConnectionOpensAgain()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    db.close();
    QVERIFY(!db.isOpen());
    // The query reopens the closed connection on its own.
    QCOMPARE(count(db, QStringLiteral("select count(*) from OperList")), 1);
    QVERIFY(db.isOpen());
    // The work table is usable again after reopening.
    QVERIFY(db.exec(QStringLiteral("insert into tempGZHS(F_code) values('x')")));
}

void TstDatabase::theConnectionWaitsForAnotherWorkstationsLock()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    QVERIFY(db.exec(QStringLiteral("insert into t_employee(F_Code, F_Name) values('B1', '甲')")));
    // The other workstation changes the same row and commits a moment later:
    // this one waits for it (the file's write lock, the server's row lock)
    // and then writes after it.
    OtherWorkstation other(program.databaseAddress());
    QVERIFY(other.beginWriting(QStringLiteral("update t_employee set F_Name = '乙' where F_Code = 'B1'")));
    other.commitAfter(600);
    QElapsedTimer waited;
    waited.start();
    QVERIFY2(db.exec(QStringLiteral("update t_employee set F_Name = '丙' where F_Code = 'B1'")), qPrintable(db.errorText()));
    // The 400 ms threshold leaves margin below the delay given to commitAfter, yet still shows
    // that the update waited.
    QVERIFY(waited.elapsed() >= 400);
    // The waiting update is applied after the other workstation's commit, so its value is the one
    // kept.
    QCOMPARE(db.firstValue(QStringLiteral("select F_Name from t_employee where F_Code = 'B1'")).toString(), QStringLiteral("丙"));
}

void TstDatabase::transactionsAreAllOrNothing()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    {
        Transaction t(db);
        QVERIFY(db.exec(QStringLiteral("insert into t_employee(F_Code) values('C1')")));
    } // not committed
    QCOMPARE(count(db, QStringLiteral("select count(*) from t_employee")), 0);
    {
        Transaction outer(db);
        QVERIFY(db.exec(QStringLiteral("insert into t_employee(F_Code) values('C2')")));
        {
            Transaction inner(db);
            // 'c2' clashes with 'C2' because keys ignore case, so the inner step fails.
            QVERIFY(!db.exec(QStringLiteral("insert into t_employee(F_Code) values('c2')")));
        } // the inner step failed and was not committed
        // A failure inside the nested transaction makes the outer commit refuse, and the outer
        // insert is lost too.
        QVERIFY(!outer.commit());
    }
    QCOMPARE(count(db, QStringLiteral("select count(*) from t_employee")), 0);
    {
        Transaction t(db);
        QVERIFY(db.exec(QStringLiteral("insert into t_employee(F_Code) values('C3')")));
        QVERIFY(t.commit());
    }
    QCOMPARE(count(db, QStringLiteral("select count(*) from t_employee")), 1);
    {
        // A change that numbers no row, then one that does, in a fresh
        // connection: both are kept.
        Database fresh(QStringLiteral("fresh"));
        QVERIFY(fresh.open(program.databaseAddress()));
        Transaction t(fresh);
        QVERIFY(fresh.exec(QStringLiteral("update t_employee set F_Name = '甲' where F_Code = 'C3'")));
        QVERIFY2(fresh.exec(QStringLiteral("insert into t_employee(F_Code) values('C4')")), qPrintable(fresh.errorText()));
        // The insert yields a positive row id even though the statement before it changed a row
        // without producing one.
        QVERIFY(fresh.lastInsertId().toLongLong() > 0);
        QVERIFY(t.commit());
    }
    // Both changes from the fresh connection are visible from the first one.
    QCOMPARE(count(db, QStringLiteral("select count(*) from t_employee where F_Name = '甲' or F_Code = 'C4'")), 2);
    if (db.isServer()) {
        // The server rolls back a transaction in which a statement failed,
        // even when told to commit: the commit says so.
        Transaction t(db);
        QVERIFY(db.exec(QStringLiteral("insert into t_employee(F_Code) values('C5')")));
        QVERIFY(!db.exec(QStringLiteral("insert into t_nothing(F_Code) values('x')")));
        QVERIFY(!t.commit());
        QCOMPARE(count(db, QStringLiteral("select count(*) from t_employee where F_Code = 'C5'")), 0);
    }
}

void TstDatabase::failuresTellAUniqueKeyApart_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("failure");
    // The duplicate is 'a01' against the stored 'A01', so the key comparison ignores case.
    QTest::newRow("a key in use") << QStringLiteral("insert into t_employee(F_Code) values('a01')")
                                  << int(Database::Failure::Duplicate);
    QTest::newRow("a key in use, through an update")
        << QStringLiteral("update t_employee set F_Code = 'A01' where F_Code = 'B02'") << int(Database::Failure::Duplicate);
    // An eleven-character F_Sex and a row without F_Code are refused, but they are reported as
    // Other, not Duplicate.
    QTest::newRow("a text too long") << QStringLiteral("insert into t_employee(F_Code, F_Sex) values('C03', '12345678901')")
                                     << int(Database::Failure::Other);
    QTest::newRow("a missing code") << QStringLiteral("insert into t_employee(F_Name) values('无编号')")
                                    << int(Database::Failure::Other);
    QTest::newRow("no such table") << QStringLiteral("insert into t_nothing(F_Code) values('x')")
                                   << int(Database::Failure::Other);
    QTest::newRow("it ran") << QStringLiteral("insert into t_employee(F_Code) values('D04')") << int(Database::Failure::None);
}

void TstDatabase::failuresTellAUniqueKeyApart()
{
    QFETCH(QString, statement);
    QFETCH(int, failure);
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    QVERIFY(db.exec(QStringLiteral("insert into t_employee(F_Code) values('A01'), ('B02')")));
    QVERIFY(!db.exec(QStringLiteral("insert into t_employee(F_Code) values('A01')"))); // an earlier failure is forgotten
    // exec succeeds only in the "it ran" case, and failure() then reports this statement's kind,
    // not the earlier duplicate's.
    QCOMPARE(db.exec(statement), failure == int(Database::Failure::None));
    QCOMPARE(int(db.failure()), failure);
}

void TstDatabase::searchesMatchAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    // With anywhere false, the typed text must match from the start of the code.
    QTest::addColumn<bool>("anywhere"); // false: from the start
    QTest::addColumn<QStringList>("found");
    QTest::newRow("an underscore is no wildcard") << QStringLiteral("0_") << false << QStringList{"0_", "0_1"};
    QTest::newRow("a percent sign is no wildcard") << QStringLiteral("%") << true << QStringList{"%折", "50%"};
    QTest::newRow("a percent sign at the start") << QStringLiteral("%") << false << QStringList{"%折"};
    QTest::newRow("the escape character itself") << QStringLiteral("\\") << true << QStringList{"a\\_b", "a\\b"};
    QTest::newRow("escape character and underscore") << QStringLiteral("a\\_") << false << QStringList{"a\\_b"};
    QTest::newRow("an underscore anywhere") << QStringLiteral("_") << true << QStringList{"0_", "0_1", "a\\_b"};
    QTest::newRow("an ordinary prefix") << QStringLiteral("0") << false << QStringList{"01", "0_", "0_1", "0A"};
    QTest::newRow("an ordinary prefix, without case") << QStringLiteral("0a") << false << QStringList{"0A"};
    QTest::newRow("an ordinary part") << QStringLiteral("b") << true << QStringList{"a\\_b", "a\\b", "ab"};
    QTest::newRow("Chinese from the start") << QStringLiteral("张三") << false << QStringList{"张三", "张三丰"};
    QTest::newRow("Chinese anywhere") << QStringLiteral("张三") << true << QStringList{"张三", "张三丰", "李张三"};
    // With nothing typed, all twelve codes are found.
    QTest::newRow("nothing typed") << QString() << false
                                   << QStringList{"%折", "01", "0_", "0_1", "0A", "50%", "a\\_b", "a\\b", "ab", "张三",
                                                  "张三丰", "李张三"};
}

void TstDatabase::searchesMatchAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(bool, anywhere);
    QFETCH(QStringList, found);
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    for (const char *code : {"01", "0A", "0_", "0_1", "%折", "50%", "a\\_b", "a\\b", "ab", "张三", "张三丰", "李张三"})
        QVERIFY(db.exec(QStringLiteral("insert into t_employee(F_Code) values(:c)"), {{QStringLiteral("c"), QString::fromUtf8(code)}}));
    RowSet rows;
    QVERIFY2(db.select(QStringLiteral("select F_Code from t_employee where ")
                           + LikePattern::match(QStringLiteral("F_Code"), QStringLiteral("v"))
                           + QStringLiteral("order by F_Code"),
                       {{QStringLiteral("v"), anywhere ? LikePattern::contains(typed) : LikePattern::startsWith(typed)}},
                       &rows),
             qPrintable(db.errorText()));
    QStringList codes;
    for (int r = 0; r < rows.rowCount(); ++r)
        codes.append(rows.value(r, 0).toString());
    // The expected lists follow the database's own ordering of F_Code.
    QCOMPARE(codes, found);
}

void TstDatabase::datesAreBoundAsText()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    // A QDate is stored as year-month-day text, and a QDateTime as that text followed by a space
    // and the time with seconds.
    QVERIFY(db.exec(QStringLiteral("insert into wg_EnterOut(F_Code, F_MakeDate, F_EditDate) values('01', :d, :t)"),
                    {{QStringLiteral("d"), QDate(2024, 1, 31)}, {QStringLiteral("t"), QDateTime(QDate(2024, 1, 31), QTime(10, 0))}}));
    QVERIFY(db.exec(QStringLiteral("insert into T_LogRec(F_OperDate, F_OperTime) values(:d, :t)"),
                    {{QStringLiteral("d"), QDate()}, {QStringLiteral("t"), QTime(7, 5, 9)}}));
    RowSet rows;
    QVERIFY(db.select(QStringLiteral("select F_MakeDate, F_EditDate from wg_EnterOut"), {}, &rows));
    QCOMPARE(rows.value(0, 0), QVariant(QStringLiteral("2024-01-31")));
    QCOMPARE(rows.value(0, 1), QVariant(QStringLiteral("2024-01-31 10:00:00")));
    // A month's rows are found by comparing text, whoever wrote them.
    QCOMPARE(count(db, QStringLiteral("select count(*) from wg_EnterOut where F_MakeDate between :a and :b "
                                      "and F_EditDate <= :b || ' 23:59:59'"),
                   {{QStringLiteral("a"), QDate(2024, 1, 1)}, {QStringLiteral("b"), QDate(2024, 1, 31)}}),
             1);
    QVERIFY(db.select(QStringLiteral("select F_OperDate, F_OperTime from T_LogRec"), {}, &rows));
    QVERIFY(rows.value(0, 0).isNull()); // no date is no date, not an empty text
    // A QTime is stored as hours, minutes and seconds, each with two digits.
    QCOMPARE(rows.value(0, 1), QVariant(QStringLiteral("07:05:09")));
}

void TstDatabase::anOlderDatabaseGetsTheOperatorNameIndex_data()
{
    QTest::addColumn<bool>("duplicates");
    QTest::newRow("names that differ") << false;
    QTest::newRow("names that differ only in case") << true;
}

void TstDatabase::anOlderDatabaseGetsTheOperatorNameIndex()
{
    QFETCH(bool, duplicates);
    // A server database is always built with the index, so only a file can lack it.
    if (TestProgram::onServer())
        QSKIP("a server database is made whole; only an older file lacks the index");
    TestProgram program;
    // A database delivered before operator names had their index.
    QString script = QStringLiteral("drop index OperList_Name; insert into OperList(F_Name) values('wang');");
    // With duplicates, a second operator name differs from the first only in letter case.
    if (duplicates)
        script += QStringLiteral("insert into OperList(F_Name) values('WANG');");
    QVERIFY(SqliteFile::runScript(program.databasePath(), script));
    Database &db = program.connect().ADOcnn(); // opening never fails over it
    const QString indexCount = QStringLiteral("select count(*) from sqlite_master where name = 'OperList_Name'");
    // On opening, the index is added when the names allow it, and left out when they would break
    // its uniqueness.
    QCOMPARE(count(db, indexCount), duplicates ? 0 : 1);
    // Without the index, 'Wang' is accepted beside the names already there; with it, 'Wang'
    // clashes with 'wang'.
    QCOMPARE(db.exec(QStringLiteral("insert into OperList(F_Name) values('Wang')")), duplicates);
    // Apart from the index, the database stays writable.
    QVERIFY(db.exec(QStringLiteral("insert into t_employee(F_Code) values('01')")));
    if (!duplicates)
        QCOMPARE(DeliveredDatabase::check(program.databasePath()), QStringList());
}

QTEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"
