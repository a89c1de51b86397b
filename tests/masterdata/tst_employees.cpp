// Employee records: the list query, saving, photos, deleting, the picker's rules.

#include "support/OtherWorkstation.h"
#include "support/TestProgram.h"

#include "app/AppPaths.h"
#include "masterdata/EmployeePicker.h"
#include "masterdata/EmployeeStore.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>

using QueryType = EmployeeStore::QueryType;
using SaveResult = EmployeeStore::SaveResult;

namespace {

// Seeds five employees: codes 01, 010, 0123 and 101 are in service (F_Flag 0) and 02 has left
// (F_Flag 1). The codes share prefixes, so prefix and exact matches can be told apart. One name
// holds a quote, 0123 has an empty sex, and 02 has an empty post.
void addStaff(TdmData &dm)
{
    QVERIFY(dm.ExecSql(QStringLiteral(
        "insert into t_employee(F_Code, F_Name, F_Sex, F_Dept, F_Duty, F_Flag) values"
        "('01', '王小明', '男', '缝纫', '组长', 0), ('010', '李小红', '女', '缝纫二', '工人', 0),"
        "('0123', 'O''Brien', '', '包装', '工人', 0), ('101', '张三', '男', '缝纫', '工人', 0),"
        "('02', '赵小六', '女', '包装', '', 1)")));
}

// Collects F_Code row by row, so a comparison against an expected list also checks the order the
// query returns.
QStringList codes(const RowSet &rows)
{
    QStringList result;
    for (int r = 0; r < rows.rowCount(); ++r)
        result.append(rows.text(r, QStringLiteral("F_Code")));
    return result;
}

// Writes a 20x20 picture of one colour, creating its folder first. The content is always PNG, even
// when the name ends in .jpg. The path is returned unchanged so callers can build and use it in
// one expression.
QString makePicture(const QString &path, QColor colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, "PNG");
    return path;
}

// An unsaved employee with only a code, a name padded with blanks and two-line remarks padded with
// blanks, so a save can show that the name is trimmed and the remarks are not.
Employee newEmployee(const QString &code)
{
    Employee e;
    e.code = code;
    e.name = QStringLiteral(" 新人 ");
    e.mem = QStringLiteral("  第一行\n第二行  ");
    return e;
}

} // namespace

// Every slot except pickerResult builds its own TestProgram and seeds its own rows, so no case
// depends on another's data.
class TstEmployees : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listQuery_data();
    void listQuery();
    void saving_data();
    void saving();
    void changingKeepsTheRowAndItsCode();
    void aRetiredEmployeeLeavesTheList();
    void photos();
    void aStoredPhotoIsKeptWhenItsFileIsNotHere();
    void photosThatCannotBeKept();
    void tooLongForItsField_data();
    void tooLongForItsField();
    void aCodeSavedMeanwhileElsewhereIsADuplicate();
    void findingByCode_data();
    void findingByCode();
    void deleting();
    void pickerSearch_data();
    void pickerSearch();
    void pickerResult();
};

// The type column is an int so that -1 can mark a row with no query type. Expected codes are in
// text order, which puts 02 between 0123 and 101.
void TstEmployees::listQuery_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("includeLeft");
    QTest::addColumn<QStringList>("expected");
    // With no type, the value "x" is ignored and every employee in service comes back.
    QTest::newRow("no type: all in service") << -1 << QStringLiteral("x") << false << QStringList{"01", "010", "0123", "101"};
    QTest::newRow("including those who left") << -1 << QString() << true << QStringList{"01", "010", "0123", "02", "101"};
    // The padded value is trimmed and matched from the start: 01, 010 and 0123 begin with 01, but
    // 101 does not.
    QTest::newRow("code from its start") << int(QueryType::Code) << QStringLiteral(" 01 ") << false << QStringList{"01", "010", "0123"};
    // The name match is inside the text, and 02 appears only because includeLeft is true.
    QTest::newRow("name anywhere") << int(QueryType::Name) << QStringLiteral("小") << true << QStringList{"01", "010", "02"};
    // The lower-case "o'b" finds O'Brien, so the name match ignores case and the quote does not
    // break the statement.
    QTest::newRow("a name with a quote") << int(QueryType::Name) << QStringLiteral("o'b") << false << QStringList{"0123"};
    QTest::newRow("sex exactly") << int(QueryType::Sex) << QStringLiteral("女") << false << QStringList{"010"};
    // An empty value is still compared, so only 0123, whose sex is empty, matches.
    QTest::newRow("an empty value still filters") << int(QueryType::Sex) << QString() << false << QStringList{"0123"};
    // Department is compared whole: 010's department starts with the same text but is longer, so
    // it is left out.
    QTest::newRow("department exactly") << int(QueryType::Dept) << QStringLiteral("缝纫") << false << QStringList{"01", "101"};
    QTest::newRow("post exactly") << int(QueryType::Duty) << QStringLiteral("工人") << false << QStringList{"010", "0123", "101"};
    // Both wildcard rows set includeLeft to true, so only the literal treatment of _ and % can
    // empty the result.
    QTest::newRow("an underscore in a code is no wildcard") << int(QueryType::Code) << QStringLiteral("0_") << true
                                                            << QStringList{};
    QTest::newRow("a percent sign in a name is no wildcard") << int(QueryType::Name) << QStringLiteral("%") << true
                                                             << QStringList{};
}

void TstEmployees::listQuery()
{
    QFETCH(int, type);
    QFETCH(QString, value);
    QFETCH(bool, includeLeft);
    QFETCH(QStringList, expected);
    TestProgram program;
    addStaff(program.connect());
    EmployeeStore store(program.dm());
    RowSet rows;
    // The int from the data row is cast back to QueryType, so -1 reaches the store as the no-type
    // case.
    QVERIFY(store.list(static_cast<QueryType>(type), value, includeLeft, rows));
    QCOMPARE(codes(rows), expected);
    // A list query raises no prompt, even when it finds nothing.
    QVERIFY(program.prompter.prompts.isEmpty());
}

// Each row gives the code as typed, the expected SaveResult and the one prompt expected, or an
// empty string for none.
void TstEmployees::saving_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    QTest::newRow("new code") << QStringLiteral(" 05 ") << int(SaveResult::Saved) << QString();
    QTest::newRow("empty code") << QStringLiteral("   ") << int(SaveResult::EmptyCode) << QStringLiteral("当前员工编号不能为空！");
    QTest::newRow("same code") << QStringLiteral("01") << int(SaveResult::DuplicateCode) << QStringLiteral("员工编号重复，请重新输入！");
    // a7 meets the A7 row that saving() inserts, so the duplicate check ignores case.
    QTest::newRow("differs only in case") << QStringLiteral("a7") << int(SaveResult::DuplicateCode)
                                          << QStringLiteral("员工编号重复，请重新输入！");
    QTest::newRow("a code with a quote") << QStringLiteral("x'1") << int(SaveResult::Saved) << QString();
}

void TstEmployees::saving()
{
    QFETCH(QString, code);
    QFETCH(int, result);
    QFETCH(QString, message);
    TestProgram program;
    TdmData &dm = program.connect();
    addStaff(dm);
    // A sixth row holding only the code A7, for the case-insensitive duplicate row.
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code) values('A7')")));
    EmployeeStore store(dm);
    QCOMPARE(int(store.save(newEmployee(code), true)), result);
    QCOMPARE(program.prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    const int count = dm.QueryInteger(QStringLiteral("select count(*) from t_employee"));
    // The 5 seeded rows plus A7 make 6; a successful save adds exactly one row, giving 7, and any
    // refusal adds none.
    QCOMPARE(count, result == int(SaveResult::Saved) ? 7 : 6);
    if (result == int(SaveResult::Saved)) {
        RowSet rows;
        // The row is looked up by the trimmed code, because " 05 " is stored as 05.
        QVERIFY(dm.OpenQuery(QStringLiteral("select * from t_employee where F_Code = :c"), {{QStringLiteral("c"), code.trimmed()}}, rows));
        // The name loses its surrounding blanks while the remarks keep theirs, and with no photo
        // picked the image path stays empty.
        QCOMPARE(rows.text(0, QStringLiteral("F_Name")), QStringLiteral("新人"));
        QCOMPARE(rows.text(0, QStringLiteral("F_Mem")), QStringLiteral("  第一行\n第二行  ")); // remarks as typed
        QCOMPARE(rows.text(0, QStringLiteral("F_ImagePath")), QString());
    }
}

void TstEmployees::changingKeepsTheRowAndItsCode()
{
    TestProgram program;
    TdmData &dm = program.connect();
    addStaff(dm);
    EmployeeStore store(dm);
    RowSet rows;
    QVERIFY(store.list(QueryType::Code, QStringLiteral("0123"), false, rows));
    // The filtered list holds only 0123, so row 0 carries that employee's id and fields.
    Employee e = Employee::fromRow(rows, 0);
    QCOMPARE(store.save(e, false), SaveResult::Saved); // unchanged: the duplicate check finds the row itself
    e.dept = QStringLiteral("质检");
    // A changed field updates the same row in place, found again under code 0123.
    QCOMPARE(store.save(e, false), SaveResult::Saved);
    QCOMPARE(dm.QueryString(QStringLiteral("select F_Dept from t_employee where F_Code = '0123'")), QStringLiteral("质检"));
    e.code = QStringLiteral("101"); // another employee's code
    QCOMPARE(store.save(e, false), SaveResult::DuplicateCode);
    e.code = QStringLiteral("0123");
    e.id = 999; // gone meanwhile
    // Code 0123 still belongs to the real row, whose id differs from 999, so the duplicate check
    // runs against other rows before any update.
    QCOMPARE(store.save(e, false), SaveResult::DuplicateCode);
    // A code nobody has gets past the duplicate check, so only the missing id can make this save
    // fail.
    e.code = QStringLiteral("0999");
    QCOMPARE(store.save(e, false), SaveResult::Failed); // nothing to change is no success
    // texts("error") leaves out the two duplicate-code prompts raised above, so only the save
    // failure is listed.
    QCOMPARE(program.prompter.texts(QStringLiteral("error")), QStringList{QStringLiteral("保存失败，请检测数据库连接！")});
}

void TstEmployees::aRetiredEmployeeLeavesTheList()
{
    TestProgram program;
    addStaff(program.connect());
    EmployeeStore store(program.dm());
    RowSet rows;
    QVERIFY(store.list(QueryType::None, QString(), false, rows));
    // Row 0 of the unfiltered in-service list is 01, the first code in text order.
    Employee e = Employee::fromRow(rows, 0);
    e.left = true;
    QCOMPARE(store.save(e, false), SaveResult::Saved);
    QVERIFY(store.list(QueryType::None, QString(), false, rows));
    // Once marked as left, 01 drops out of the in-service list but stays in the full one.
    QVERIFY(!codes(rows).contains(QStringLiteral("01")));
    QVERIFY(store.list(QueryType::None, QString(), true, rows));
    QVERIFY(codes(rows).contains(QStringLiteral("01")));
}

void TstEmployees::photos()
{
    TestProgram program;
    TdmData &dm = program.connect();
    EmployeeStore store(dm);
    // Two different pictures share the file name x.jpg in separate folders, to force a name clash
    // in the images folder.
    const QString red = makePicture(program.path(QStringLiteral("camera/a/x.jpg")), Qt::red);
    const QString blue = makePicture(program.path(QStringLiteral("camera/b/x.jpg")), Qt::blue);

    Employee first = newEmployee(QStringLiteral("P1"));
    first.newPhoto = red;
    QCOMPARE(store.save(first, true), SaveResult::Saved);
    Employee second = newEmployee(QStringLiteral("P2"));
    second.newPhoto = blue;
    QCOMPARE(store.save(second, true), SaveResult::Saved);
    Employee third = newEmployee(QStringLiteral("P3"));
    third.newPhoto = red; // the very file again
    QCOMPARE(store.save(third, true), SaveResult::Saved);

    // Saved photos are copied into AppPaths::imagesFolder(), and the row stores the full path of
    // the copy.
    const QString images = AppPaths::imagesFolder();
    auto pathOf = [&](const char *code) {
        return dm.QueryString(QStringLiteral("select F_ImagePath from t_employee where F_Code = :c"),
                              {{QStringLiteral("c"), QString::fromLatin1(code)}});
    };
    // The first copy keeps its name. The second, with the same name, becomes x(2).jpg. The same
    // source again reuses P1's stored path, and the file count of 2 below shows no third copy was
    // made.
    QCOMPARE(pathOf("P1"), QDir(images).filePath(QStringLiteral("x.jpg")));
    QCOMPARE(pathOf("P2"), QDir(images).filePath(QStringLiteral("x(2).jpg")));
    QCOMPARE(pathOf("P3"), pathOf("P1"));
    // The pixel colours show that each copy holds its own source, so the clash did not overwrite
    // x.jpg.
    QCOMPARE(QImage(pathOf("P2")).pixelColor(5, 5), QColor(Qt::blue));
    QCOMPARE(QImage(pathOf("P1")).pixelColor(5, 5), QColor(Qt::red));

    // Saving again with the stored photo keeps it; clearing empties the path.
    Employee again = newEmployee(QStringLiteral("P2"));
    // A change needs the row's F_ID. imagePath carries the stored photo while newPhoto stays
    // empty.
    again.id = dm.QueryInteger(QStringLiteral("select F_ID from t_employee where F_Code = 'P2'"));
    again.imagePath = pathOf("P2");
    QCOMPARE(store.save(again, false), SaveResult::Saved);
    QCOMPARE(pathOf("P2"), QDir(images).filePath(QStringLiteral("x(2).jpg")));
    // Clearing imagePath empties the column but leaves the file itself, so two files remain.
    again.imagePath.clear();
    QCOMPARE(store.save(again, false), SaveResult::Saved);
    QCOMPARE(pathOf("P2"), QString());
    QCOMPARE(QDir(images).entryList(QDir::Files).size(), 2);

    // A stored photo picked again is the same file.
    again.newPhoto = QDir(images).filePath(QStringLiteral("x.jpg"));
    QCOMPARE(store.save(again, false), SaveResult::Saved);
    QCOMPARE(pathOf("P2"), QDir(images).filePath(QStringLiteral("x.jpg")));
    QCOMPARE(QDir(images).entryList(QDir::Files).size(), 2);
}

void TstEmployees::aStoredPhotoIsKeptWhenItsFileIsNotHere()
{
    TestProgram program;
    TdmData &dm = program.connect();
    // Saved on another workstation, whose images folder holds the file.
    const QString elsewhere = QStringLiteral("/workstation2/varnel/images/wang.jpg");
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code, F_Name, F_ImagePath) values('01', '王', :p)"),
                       {{QStringLiteral("p"), elsewhere}}));
    EmployeeStore store(dm);
    RowSet rows;
    // includeLeft is true because the inserted row does not set F_Flag.
    QVERIFY(store.list(QueryType::None, QString(), true, rows));
    Employee e = Employee::fromRow(rows, 0);
    e.phone = QStringLiteral("123");
    // Saving with only the phone changed keeps the stored path, even though its file is missing.
    // The images folder is not even created.
    QCOMPARE(store.save(e, false), SaveResult::Saved);
    QCOMPARE(dm.QueryString(QStringLiteral("select F_ImagePath from t_employee")), elsewhere);
    QVERIFY(!QFileInfo::exists(AppPaths::imagesFolder()));
}

void TstEmployees::photosThatCannotBeKept()
{
    TestProgram program;
    TdmData &dm = program.connect();
    addStaff(dm);
    EmployeeStore store(dm);
    const QString images = AppPaths::imagesFolder();

    // A picture that cannot be read says so, and nothing is saved.
    Employee broken = newEmployee(QStringLiteral("P4"));
    // This file is never made, so the copy fails before anything is written.
    broken.newPhoto = program.path(QStringLiteral("camera/missing.jpg"));
    QCOMPARE(store.save(broken, true), SaveResult::Failed);
    QCOMPARE(program.prompter.texts(QStringLiteral("error")),
             QStringList{QStringLiteral("照片复制失败：无法读取文件 ") + broken.newPhoto});
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from t_employee where F_Code = 'P4'")), 0);

    // A save that fails takes the photo it copied away again.
    Employee gone = newEmployee(QStringLiteral("P5"));
    // With id 999 the update fails after the photo is copied, and that copy, p5.jpg, must be
    // removed again.
    gone.id = 999;
    gone.newPhoto = makePicture(program.path(QStringLiteral("camera/p5.jpg")), Qt::green);
    // Earlier prompts are cleared so only this case's error is compared.
    program.prompter.clear();
    QCOMPARE(store.save(gone, false), SaveResult::Failed);
    QCOMPARE(program.prompter.texts(QStringLiteral("error")), QStringList{QStringLiteral("保存失败，请检测数据库连接！")});
    QVERIFY(!QFileInfo::exists(QDir(images).filePath(QStringLiteral("p5.jpg"))));

    // A name that looks like a placeholder is a name.
    const QString odd = makePicture(program.path(QStringLiteral("camera/a/%1 %2.jpg")), Qt::red);
    makePicture(QDir(images).filePath(QStringLiteral("%1 %2.jpg")), Qt::blue);
    Employee placeholder = newEmployee(QStringLiteral("P6"));
    placeholder.newPhoto = odd;
    QCOMPARE(store.save(placeholder, true), SaveResult::Saved);
    QCOMPARE(dm.QueryString(QStringLiteral("select F_ImagePath from t_employee where F_Code = 'P6'")),
             QDir(images).filePath(QStringLiteral("%1 %2(2).jpg")));
}

// field picks the Employee member, length counts characters, and message is the expected refusal,
// empty when the save must succeed. The rows show limits of 50 for name and code, 10 for sex and
// 100 for bank account.
void TstEmployees::tooLongForItsField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("message");
    QTest::newRow("a name of 50 characters") << QStringLiteral("name") << 50 << QString();
    QTest::newRow("a name of 51 characters") << QStringLiteral("name") << 51
                                             << QStringLiteral("“员工姓名”最多只能填写50个字，请删减后再保存！");
    QTest::newRow("a sex of 11 characters") << QStringLiteral("sex") << 11
                                            << QStringLiteral("“性别”最多只能填写10个字，请删减后再保存！");
    QTest::newRow("a code of 51 characters") << QStringLiteral("code") << 51
                                             << QStringLiteral("“员工编号”最多只能填写50个字，请删减后再保存！");
    QTest::newRow("a bank account of 100 characters") << QStringLiteral("bank") << 100 << QString();
    QTest::newRow("a bank account of 101 characters") << QStringLiteral("bank") << 101
                                                      << QStringLiteral("“银行帐号”最多只能填写100个字，请删减后再保存！");
}

void TstEmployees::tooLongForItsField()
{
    QFETCH(QString, field);
    QFETCH(int, length);
    QFETCH(QString, message);
    TestProgram program;
    TdmData &dm = program.connect();
    EmployeeStore store(dm);
    Employee e = newEmployee(QStringLiteral("L1"));
    // Characters outside the basic plane count once, as the database counts them.
    const QString text = QString(length - 1, QChar(0x738B)) + QStringLiteral("𠀀");
    if (field == QLatin1String("name"))
        e.name = text;
    else if (field == QLatin1String("sex"))
        e.sex = text;
    else if (field == QLatin1String("code"))
        e.code = text;
    else
        e.bank = text;
    QCOMPARE(store.save(e, true), message.isEmpty() ? SaveResult::Saved : SaveResult::TooLong);
    QCOMPARE(program.prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // A TooLong refusal leaves the table empty, and a save leaves the one row L1.
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from t_employee")), message.isEmpty() ? 1 : 0);
}

void TstEmployees::aCodeSavedMeanwhileElsewhereIsADuplicate()
{
    TestProgram program;
    TdmData &dm = program.connect();
    EmployeeStore store(dm);
    // Another workstation is saving the code A7 while this one saves a7.
    OtherWorkstation other(program.databaseAddress());
    QVERIFY(other.beginWriting(QStringLiteral("insert into t_employee(F_Code, F_Name) values('A7', '甲');")));
    other.commitAfter(300);
    // This save overlaps the other's pending insert. It must report a7 as a duplicate of the
    // committed A7 instead of adding a row of its own.
    QCOMPARE(store.save(newEmployee(QStringLiteral("a7")), true), SaveResult::DuplicateCode);
    QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("员工编号重复，请重新输入！")});
    // The only row left is the other workstation's.
    QCOMPARE(dm.QueryString(QStringLiteral("select F_Name from t_employee")), QStringLiteral("甲"));
}

void TstEmployees::findingByCode_data()
{
    QTest::addColumn<QString>("code");
    // An empty found string means findByCode returned no employee.
    QTest::addColumn<QString>("found");   // "code/name/dept", empty for none
    QTest::newRow("exact") << "010" << "010/李小红/缝纫二";
    // Only an exact code matches, never a prefix.
    QTest::newRow("no prefix match") << "0" << "";
    // Employees who have left are found too.
    QTest::newRow("a departed employee") << "02" << "02/赵小六/包装";
    QTest::newRow("wildcards are characters") << "0_" << "";
    QTest::newRow("empty") << "" << "";
}

void TstEmployees::findingByCode()
{
    QFETCH(QString, code);
    QFETCH(QString, found);
    TestProgram program;
    TdmData &dm = program.connect();
    addStaff(dm);
    const std::optional<EmployeeRef> e = EmployeeStore(dm).findByCode(code);
    // The found employee's code, name and department are joined with slashes, giving an empty
    // string when nothing was found.
    QCOMPARE(e ? e->code + '/' + e->name + '/' + e->dept : QString(), found);
}

void TstEmployees::deleting()
{
    TestProgram program;
    TdmData &dm = program.connect();
    addStaff(dm);
    // A production record that refers to 0123 by its code.
    QVERIFY(dm.ExecSql(QStringLiteral("insert into wg_ShengChanRec(F_EmpCode) values('0123')")));
    EmployeeStore store(dm);
    const int id = dm.QueryInteger(QStringLiteral("select F_ID from t_employee where F_Code = '0123'"));
    // The two questions take these answers in order: Cancel for the first call, OK for the second.
    program.prompter.questionAnswers.enqueue(MsgCancel);
    program.prompter.questionAnswers.enqueue(MsgOk);
    // Cancel makes confirmAndDelete return false and delete nothing, and OK makes it delete.
    QVERIFY(!store.confirmAndDelete(id, QStringLiteral("O'Brien")));
    QVERIFY(store.confirmAndDelete(id, QStringLiteral("O'Brien")));
    // Both calls asked the same question, with the name and its quote shown as given.
    QCOMPARE(program.prompter.texts(QStringLiteral("question")),
             QStringList(2, QStringLiteral("真的要删除员工 \"O'Brien\" 的资料吗？")));
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from t_employee where F_Code = '0123'")), 0);
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from wg_ShengChanRec")), 1); // his piece counts stay
}

// An empty field does not filter. Code and department match from their start, the name matches
// anywhere, and employees who have left are included.
void TstEmployees::pickerSearch_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("dept");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("01 finds 01, 010, 0123, not 101") << QStringLiteral("01") << QString() << QString()
                                                    << QStringList{"01", "010", "0123"};
    QTest::newRow("those who left are found") << QString() << QStringLiteral("小六") << QString() << QStringList{"02"};
    // 010's department begins with the searched department, so a prefix match takes it in.
    QTest::newRow("department from its start") << QString() << QString() << QStringLiteral("缝纫") << QStringList{"01", "010", "101"};
    // A blank code is not trimmed, and no code starts with a space.
    QTest::newRow("blanks in the code count") << QStringLiteral(" ") << QString() << QString() << QStringList();
    // A blank name, unlike a blank code, is ignored.
    QTest::newRow("blank name does not filter") << QString() << QStringLiteral("  ") << QString()
                                                << QStringList{"01", "010", "0123", "02", "101"};
    QTest::newRow("wildcards are typed characters")
        << QStringLiteral("0_") << QStringLiteral("%") << QStringLiteral("_") << QStringList();
}

void TstEmployees::pickerSearch()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, dept);
    QFETCH(QStringList, expected);
    TestProgram program;
    addStaff(program.connect());
    QVariantMap params;
    // searchStatement returns the SQL and fills params with the values it binds.
    const QString sql = EmployeePicker::searchStatement(code, name, dept, &params);
    RowSet rows;
    QVERIFY(program.dm().OpenQuery(sql, params, rows));
    QCOMPARE(codes(rows), expected);
    // The opening list, unlike a search, leaves out employees who have left.
    QVERIFY(program.dm().OpenQuery(EmployeePicker::openingStatement(), rows));
    QVERIFY(!codes(rows).contains(QStringLiteral("02")));
}

void TstEmployees::pickerResult()
{
    // A two-row set with only an F_Code column, enough for result to read a code from it.
    const RowSet rows({QStringLiteral("F_Code")}, {{QStringLiteral("01")}, {QStringLiteral("02")}});
    // When the second argument is false, the given code comes back even with row 1 current.
    QCOMPARE(EmployeePicker::result(QStringLiteral("无此人"), false, rows, 1), QStringLiteral("无此人"));
    // With no rows and no current row, the given code comes back.
    QCOMPARE(EmployeePicker::result(QStringLiteral("无此人"), true, RowSet(), -1), QStringLiteral("无此人"));
    // When confirmed with row 1 current, that row's code 02 is returned.
    QCOMPARE(EmployeePicker::result(QStringLiteral("01"), true, rows, 1), QStringLiteral("02"));
}

QTEST_GUILESS_MAIN(TstEmployees)
#include "tst_employees.moc"
