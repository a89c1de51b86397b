// The rules of the piece-count records: totals, the list query, look-ups,
// saving, deleting and re-pricing.

#include "support/TestProgram.h"
#include "masterdata/ProductFixture.h"

#include "app/Clock.h"
#include "app/FieldSizes.h"
#include "app/SqliteFile.h"
#include "production/PieceCountStore.h"

#include <QTest>

namespace {

// Fixed day for the file. The four records of 12-11 make the one-day period, and 12-12 lies ahead
// of it.
const QDate today(2026, 12, 11);

void addStaff(TdmData &dm)
{
    // Employee 03 has F_Flag 1. The doubled quote stores a name with one apostrophe, which the
    // query tests search for.
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code, F_Name, F_Dept, F_Flag) values"
                                      "('01', '王小明', '缝纫一组', 0), ('02', 'O''Neil', '包装', 0), "
                                      "('03', '赵六', '缝纫二组', 1)")));
}

// A record as another workstation or an earlier version wrote it.
qint64 addRecord(TdmData &dm, const QString &date, const QString &orderNo, const QString &empCode,
                 const QString &stepKey, double price, double amount, double total, qint64 gxId = 0)
{
    // Name and department are copied from the employee row in the same statement. F_EditDate is
    // fixed at 2026-12-01, so a test can see whether a later write changed it.
    const bool ok = dm.ExecSql(
        QStringLiteral("insert into wg_ShengChanRec(F_DateTime, F_ShengChanCode, F_EmpCode, F_EmpName, F_Dept, F_gxID, "
                       "F_Price, F_Amount, F_TotalPrice, F_EditDate, F_Mem) "
                       "select :date, :no, F_Code, F_Name, F_Dept, :step, :price, :amount, :total, '2026-12-01', '' "
                       "from t_employee where F_Code = :emp"),
        {{QStringLiteral("date"), date},
         {QStringLiteral("no"), orderNo},
         {QStringLiteral("emp"), empCode},
         {QStringLiteral("step"), gxId > 0 ? gxId : stepId(dm, stepKey)},
         {QStringLiteral("price"), price},
         {QStringLiteral("amount"), amount},
         {QStringLiteral("total"), total}});
    // The new F_ID, or 0 when the statement fails.
    return ok ? dm.ADOcnn().lastInsertId().toLongLong() : 0;
}

// The records the query tests look at:
//   12-09 SC01    王小明  AB 裁剪        12-11 S_1  O'Neil  O'K 钉扣
//   12-10 SC02    O'Neil  AB 缝合        12-11 SA1  王小明  N 打包 (no type, no size)
//   12-11 XSC0    王小明  ABC 裁剪边     12-11 ""   王小明  a deleted step
//   12-12 50%off  王小明  AB 裁剪
void addRecords(TdmData &dm)
{
    // The staff go in first, because addRecord copies employee fields from t_employee.
    addStaff(dm);
    QVERIFY(addCatalogue(dm));
    addRecord(dm, QStringLiteral("2026-12-09"), QStringLiteral("SC01"), QStringLiteral("01"), QStringLiteral("AB01"), 12.5, 2, 25);
    addRecord(dm, QStringLiteral("2026-12-10"), QStringLiteral("SC02"), QStringLiteral("02"), QStringLiteral("AB02"), 3.25, 4, 13);
    addRecord(dm, QStringLiteral("2026-12-11"), QStringLiteral("XSC0"), QStringLiteral("01"), QStringLiteral("ABC01"), 12.5, 1, 12.5);
    addRecord(dm, QStringLiteral("2026-12-11"), QStringLiteral("S_1"), QStringLiteral("02"), QStringLiteral("O'K01"), 0.8, 10, 8);
    addRecord(dm, QStringLiteral("2026-12-11"), QStringLiteral("SA1"), QStringLiteral("01"), QStringLiteral("N01"), 2, 1, 2);
    // Step id 999 bypasses the catalogue look-up, and the order number is empty.
    addRecord(dm, QStringLiteral("2026-12-11"), QString(), QStringLiteral("01"), QString(), 1, 1, 1, 999);
    addRecord(dm, QStringLiteral("2026-12-12"), QStringLiteral("50%off"), QStringLiteral("01"), QStringLiteral("AB01"), 12.5, 1, 12.5);
}

QStringList sorted(QStringList values)
{
    // Sorted copy, so a comparison ignores row order.
    values.sort();
    return values;
}

QVariantMap record(TdmData &dm, qint64 id)
{
    RowSet rows;
    // Each column of the one row goes into the map; when no row matches, the guard on
    // rows.isEmpty() leaves the map empty.
    dm.OpenQuery(QStringLiteral("select * from wg_ShengChanRec where F_ID = :id"), {{QStringLiteral("id"), id}}, rows);
    QVariantMap values;
    for (int c = 0; c < rows.columnCount() && !rows.isEmpty(); ++c)
        values.insert(rows.fields().at(c), rows.value(0, c));
    return values;
}

// A valid entry to start from: dated 12-10, employee 01, catalogue step code 02, quantity 3. Both
// look-ups must succeed, because their results are dereferenced.
PieceEntry entryFor(TdmData &dm)
{
    PieceCountStore store(dm);
    PieceEntry e;
    e.date = QDate(2026, 12, 10);
    e.setEmployee(*store.findEmployee(QStringLiteral("01")));
    e.setStep(*store.findStepByCode(QStringLiteral("02")));
    e.amount = 3;
    return e;
}

} // namespace

class TstPieceCounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void totalIsPriceTimesQuantityRoundedToFourDecimals_data();
    void totalIsPriceTimesQuantityRoundedToFourDecimals();
    void queryConditions_data();
    void queryConditions();
    void queryChoicesAreTheValuesInUse();
    void stepLookUpTakesTheFirstEnteredStepOfThatCode();
    void employeeLookUpFindsEmployeesWhoLeft();
    void nextRecordKeepsWhatTheBoxesSay_data();
    void nextRecordKeepsWhatTheBoxesSay();
    void saveWritesTheRecordWithItsOwnCopies();
    void saveRefusals_data();
    void saveRefusals();
    void changingARecordAnotherWorkstationDeletedFails();
    void deleteAsksFirst();
    void repricingFollowsThePresentStepPrices();
    void repricingIsAllOrNothing();
    void repricingWithNothingToChangeSaysNothing();
    void anOlderDatabaseGetsTheDateIndex();

private:
    // Owned here, and rebuilt by init for every test function and data row, so a set() in one test
    // does not reach the next.
    std::unique_ptr<FixedClock> m_clock;
};

void TstPieceCounts::init()
{
    // Runs before each test, so every test starts at 09:30 on the fixed day.
    m_clock = std::make_unique<FixedClock>(QDateTime(today, QTime(9, 30)));
    Clock::install(m_clock.get());
}

void TstPieceCounts::cleanup()
{
    // Uninstalled before it is freed, so nothing keeps a dangling pointer.
    Clock::install(nullptr);
    m_clock.reset();
}

void TstPieceCounts::totalIsPriceTimesQuantityRoundedToFourDecimals_data()
{
    QTest::addColumn<qint64>("priceUnits");
    QTest::addColumn<double>("amount");
    QTest::addColumn<qint64>("totalUnits");
    // Prices are in units of 0.0001: 25000 is 2.5, so 2.5 × 3 = 7.5 is 75000 units.
    QTest::newRow("2.5 x 3") << qint64(25000) << 3.0 << qint64(75000);
    // 0.3333 × 0.33 = 0.109989, rounded to four decimals 0.1100, so 1100 units.
    QTest::newRow("0.3333 x 0.33 is 0.109989") << qint64(3333) << 0.33 << qint64(1100);
    // 0.005 × 0.01 = 0.00005, exactly half a unit, rounds up to 1.
    QTest::newRow("half a unit up") << qint64(50) << 0.01 << qint64(1);             // 0.00005
    // The negative half rounds away from zero, to -1, not toward it.
    QTest::newRow("half a unit away from zero") << qint64(50) << -0.01 << qint64(-1); // -0.00005
    QTest::newRow("negative quantity") << qint64(3333) << -3.0 << qint64(-9999);
    QTest::newRow("zero quantity") << qint64(125000) << 0.0 << qint64(0);
    QTest::newRow("zero price") << qint64(0) << 7.5 << qint64(0);
    // 9999.9999 × 99999.99 = 999999890.000001, which is 9999998900000 units once rounded; the
    // result fits a 64-bit unit count.
    QTest::newRow("large") << qint64(99999999) << 99999.99 << qint64(9999998900000);
}

void TstPieceCounts::totalIsPriceTimesQuantityRoundedToFourDecimals()
{
    QFETCH(qint64, priceUnits);
    QFETCH(double, amount);
    QFETCH(qint64, totalUnits);
    // total is static and needs no database.
    QCOMPARE(PieceCountStore::total(Money::fromUnits(priceUnits), amount).units(), totalUnits);
}

void TstPieceCounts::queryConditions_data()
{
    using Type = PieceCountQuery::Type;
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("orderNos");
    // An invalid date leaves that end of the period open.
    const QDate none;
    const QDate d10(2026, 12, 10), d11(2026, 12, 11);
    // The empty order number is the record with the deleted step.
    const QStringList day11{QStringLiteral("XSC0"), QStringLiteral("S_1"), QStringLiteral("SA1"), QString()};
    QTest::newRow("one day") << d11 << d11 << int(Type::None) << QString() << day11;
    QTest::newRow("both ends inclusive") << d10 << d11 << int(Type::None) << QString()
                                         << day11 + QStringList{QStringLiteral("SC02")};
    QTest::newRow("no lower end") << none << d10 << int(Type::None) << QString()
                                  << QStringList{QStringLiteral("SC01"), QStringLiteral("SC02")};
    QTest::newRow("no upper end") << d11 << none << int(Type::None) << QString()
                                  << day11 + QStringList{QStringLiteral("50%off")};
    // Order numbers match from their start, so XSC0 is not found by SC0.
    QTest::newRow("order number from its start") << none << none << int(Type::OrderNo) << QStringLiteral("SC0")
                                                 << QStringList{QStringLiteral("SC01"), QStringLiteral("SC02")};
    QTest::newRow("order number trimmed") << none << none << int(Type::OrderNo) << QStringLiteral(" SC01 ")
                                          << QStringList{QStringLiteral("SC01")};
    // _ and % are matched as plain characters: S_ does not match SC01, SA1 or SC02, and 50%
    // matches only 50%off.
    QTest::newRow("underscore is a character") << none << none << int(Type::OrderNo) << QStringLiteral("S_")
                                               << QStringList{QStringLiteral("S_1")};
    QTest::newRow("percent is a character") << none << none << int(Type::OrderNo) << QStringLiteral("50%")
                                            << QStringList{QStringLiteral("50%off")};
    // Employee names match anywhere and regardless of case.
    QTest::newRow("employee name anywhere") << none << none << int(Type::EmpName) << QStringLiteral("nei")
                                            << QStringList{QStringLiteral("SC02"), QStringLiteral("S_1")};
    // A quote in the value neither breaks the statement nor stops the match.
    QTest::newRow("employee name with a quote") << none << none << int(Type::EmpName) << QStringLiteral("O'N")
                                                << QStringList{QStringLiteral("SC02"), QStringLiteral("S_1")};
    // The department matches from its start. Only employee 01's records fall in 12-11.
    QTest::newRow("department from its start")
        << d11 << d11 << int(Type::Dept) << QStringLiteral("缝纫")
        << QStringList{QStringLiteral("XSC0"), QStringLiteral("SA1"), QString()};
    // A character from the middle of the department matches nothing.
    QTest::newRow("department not inside") << none << none << int(Type::Dept) << QStringLiteral("纫") << QStringList();
    QTest::newRow("step name anywhere")
        << none << none << int(Type::StepName) << QStringLiteral("剪")
        << QStringList{QStringLiteral("SC01"), QStringLiteral("XSC0"), QStringLiteral("50%off")};
    // Products match anywhere and regardless of case. The record with the deleted step has no
    // product and is never found.
    QTest::newRow("product anywhere")
        << none << none << int(Type::Product) << QStringLiteral("b")
        << QStringList{QStringLiteral("SC01"), QStringLiteral("SC02"), QStringLiteral("XSC0"), QStringLiteral("50%off")};
    QTest::newRow("product with a quote") << none << none << int(Type::Product) << QStringLiteral("O'K")
                                          << QStringList{QStringLiteral("S_1")};
    QTest::newRow("product within the period") << d11 << d11 << int(Type::Product) << QStringLiteral("B")
                                               << QStringList{QStringLiteral("XSC0")};
    QTest::newRow("type from its start")
        << none << none << int(Type::ProductType) << QStringLiteral("上")
        << QStringList{QStringLiteral("SC01"), QStringLiteral("SC02"), QStringLiteral("S_1"), QStringLiteral("50%off")};
    QTest::newRow("size from its start") << none << none << int(Type::Spec) << QStringLiteral("中")
                                         << QStringList{QStringLiteral("XSC0")};
}

void TstPieceCounts::queryConditions()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, type);
    QFETCH(QString, value);
    QFETCH(QStringList, orderNos);
    TestProgram program;
    TdmData &dm = program.connect();
    addRecords(dm);
    PieceCountQuery query;
    // Only valid dates set the optional bounds.
    if (from.isValid())
        query.from = from;
    if (to.isValid())
        query.to = to;
    query.type = static_cast<PieceCountQuery::Type>(type);
    query.value = value;
    RowSet rows;
    QVERIFY(PieceCountStore(dm).list(query, rows));
    QCOMPARE(sorted(column(rows, QStringLiteral("F_ShengChanCode"))), sorted(orderNos));
    // By date, then employee code.
    QStringList keys;
    for (int r = 0; r < rows.rowCount(); ++r)
        keys.append(rows.text(r, QStringLiteral("F_DateTime")) + rows.text(r, QStringLiteral("F_EmpCode")));
    // ISO dates have a fixed width, so sorting the joined text matches ordering by date and then
    // employee code.
    QCOMPARE(keys, sorted(keys));
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstPieceCounts::queryChoicesAreTheValuesInUse()
{
    TestProgram program;
    TdmData &dm = program.connect();
    addRecords(dm);
    PieceCountStore store(dm);
    using Type = PieceCountQuery::Type;
    // Employee 03 has no records, yet the department list holds 缝纫二组, so it is not limited to
    // departments in the records.
    QCOMPARE(store.queryChoices(Type::Dept),
             (QStringList{QStringLiteral("包装"), QStringLiteral("缝纫一组"), QStringLiteral("缝纫二组")}));
    // XY appears although addRecords writes no record for it.
    QCOMPARE(store.queryChoices(Type::Product),
             (QStringList{QStringLiteral("AB"), QStringLiteral("ABC"), QStringLiteral("N"), QStringLiteral("O'K"),
                          QStringLiteral("XY")}));
    QCOMPARE(store.queryChoices(Type::ProductType),
             (QStringList{QStringLiteral("上衣"), QStringLiteral("裤子"), QStringLiteral("配件")}));
    QCOMPARE(store.queryChoices(Type::Spec), (QStringList{QStringLiteral("中号"), QStringLiteral("大号"), QStringLiteral("小号")}));
    // Types typed freely offer no list, and the store returns none for them.
    for (Type typed : {Type::OrderNo, Type::EmpName, Type::StepName}) {
        QVERIFY(!PieceCountQuery::offersChoices(typed));
        QVERIFY(store.queryChoices(typed).isEmpty());
    }
}

void TstPieceCounts::stepLookUpTakesTheFirstEnteredStepOfThatCode()
{
    TestProgram program;
    TdmData &dm = program.connect();
    // Entered first, but after the other in key order.
    QVERIFY(dm.ExecSql(QStringLiteral("insert into wg_WorkingProduct(F_Code, F_Name, F_GoodName, F_gxCode, F_Price) "
                                      "values('ZZ05', '压线', 'ZZ', '05', 1.5), ('AA05', '压边', 'AA', '05', 2.5)")));
    QVERIFY(addCatalogue(dm));
    PieceCountStore store(dm);
    auto found = store.findStepByCode(QStringLiteral("05"));
    QVERIFY(found);
    // The earlier entry wins; its 1.5 price is 15000 units.
    QCOMPARE(found->product, QStringLiteral("ZZ"));
    QCOMPARE(found->code, QStringLiteral("05"));
    QCOMPARE(found->price, Money::fromUnits(15000));

    // The code is trimmed before the look-up.
    found = store.findStepByCode(QStringLiteral(" 02 "));
    QVERIFY(found);
    QCOMPARE(found->id, stepId(dm, QStringLiteral("AB02")));
    QCOMPARE(found->name, QStringLiteral("缝合"));
    QCOMPARE(found->type, QStringLiteral("上衣"));
    QCOMPARE(found->spec, QStringLiteral("大号"));
    QCOMPARE(found->unit, QStringLiteral("件"));
    QCOMPARE(found->price, Money::fromUnits(32500));
    QVERIFY(store.findStepByCode(QStringLiteral("03"))); // a disabled step is found too
    QVERIFY(!store.findStepByCode(QStringLiteral("99")));
    // A blank code finds nothing.
    QVERIFY(!store.findStepByCode(QStringLiteral("  ")));

    const qint64 other = stepId(dm, QStringLiteral("AA05"));
    QCOMPARE(store.findStep(other)->name, QStringLiteral("压边"));
    // Id 0 finds no step.
    QVERIFY(!store.findStep(0));
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstPieceCounts::employeeLookUpFindsEmployeesWhoLeft()
{
    TestProgram program;
    TdmData &dm = program.connect();
    addStaff(dm);
    PieceCountStore store(dm);
    // A code with spaces finds an employee who left.
    const auto left = store.findEmployee(QStringLiteral(" 03 "));
    QVERIFY(left);
    QCOMPARE(left->name, QStringLiteral("赵六"));
    QCOMPARE(left->dept, QStringLiteral("缝纫二组"));
    // The code must match in full: 0 does not match 01, and 0% is no wildcard.
    QVERIFY(!store.findEmployee(QStringLiteral("0")));
    QVERIFY(!store.findEmployee(QStringLiteral("0%")));
}

void TstPieceCounts::nextRecordKeepsWhatTheBoxesSay_data()
{
    QTest::addColumn<bool>("orderNo");
    QTest::addColumn<bool>("employee");
    QTest::addColumn<bool>("step");
    QTest::newRow("nothing kept") << false << false << false;
    QTest::newRow("order number") << true << false << false;
    QTest::newRow("employee") << false << true << false;
    QTest::newRow("step") << false << false << true;
    QTest::newRow("everything") << true << true << true;
}

void TstPieceCounts::nextRecordKeepsWhatTheBoxesSay()
{
    QFETCH(bool, orderNo);
    QFETCH(bool, employee);
    QFETCH(bool, step);
    PieceEntry saved;
    saved.date = QDate(2026, 12, 1);
    saved.orderNo = QStringLiteral("SC01");
    saved.setEmployee({QStringLiteral("01"), QStringLiteral("王小明"), QStringLiteral("缝纫一组")});
    saved.setStep({7, QStringLiteral("01"), QStringLiteral("裁剪"), QStringLiteral("AB"), QStringLiteral("上衣"),
                   QStringLiteral("大号"), QStringLiteral("件"), Money::fromUnits(125000)});
    // Differs from the catalogue's 125000, to show that nextEntry keeps the entered price.
    saved.price = Money::fromUnits(130000); // overtyped
    saved.amount = 4;
    saved.mem = QStringLiteral("返工");

    // nextEntry is static and reads only its arguments; today becomes the new date.
    const PieceEntry next = PieceCountStore::nextEntry(saved, {orderNo, employee, step}, today);
    QCOMPARE(next.date, today);
    // Quantity, total and memo start empty for every combination.
    QCOMPARE(next.amount, 0.0);
    QVERIFY(next.total().isZero());
    QCOMPARE(next.mem, QString());
    // Each box keeps one group of fields whole, or clears it whole.
    QCOMPARE(next.orderNo, orderNo ? saved.orderNo : QString());
    QCOMPARE(next.empCode, employee ? saved.empCode : QString());
    QCOMPARE(next.empName, employee ? saved.empName : QString());
    QCOMPARE(next.dept, employee ? saved.dept : QString());
    QCOMPARE(next.stepId, step ? saved.stepId : 0);
    QCOMPARE(next.stepCode, step ? saved.stepCode : QString());
    QCOMPARE(next.stepName, step ? saved.stepName : QString());
    QCOMPARE(next.product, step ? saved.product : QString());
    QCOMPARE(next.unit, step ? saved.unit : QString());
    // A kept step keeps its entered price too.
    QCOMPARE(next.price, step ? saved.price : Money());
}

void TstPieceCounts::saveWritesTheRecordWithItsOwnCopies()
{
    TestProgram program;
    TdmData &dm = program.connect();
    addStaff(dm);
    QVERIFY(addCatalogue(dm));
    PieceCountStore store(dm);
    PieceEntry e = entryFor(dm);
    // Order number and employee code are stored trimmed; the memo is stored as typed.
    e.orderNo = QStringLiteral(" SC9 ");
    e.empCode = QStringLiteral(" 01 ");
    // The department comes from the employee table when saving, not from the entry.
    e.dept = QStringLiteral("别的组"); // what the dialog showed; the employee's own counts
    e.price = Money::fromUnits(3333);  // overtyped
    e.amount = 0.33;
    e.mem = QStringLiteral(" 夜班 ");
    qint64 id = 0;
    // true saves a new record; id receives its F_ID.
    QCOMPARE(store.save(e, true, today, &id), PieceCountStore::SaveResult::Saved);
    QVERIFY(id > 0);
    QVariantMap stored = record(dm, id);
    QCOMPARE(stored.value(QStringLiteral("F_DateTime")).toString(), QStringLiteral("2026-12-10"));
    QCOMPARE(stored.value(QStringLiteral("F_ShengChanCode")).toString(), QStringLiteral("SC9"));
    QCOMPARE(stored.value(QStringLiteral("F_EmpCode")).toString(), QStringLiteral("01"));
    QCOMPARE(stored.value(QStringLiteral("F_EmpName")).toString(), QStringLiteral("王小明"));
    QCOMPARE(stored.value(QStringLiteral("F_Dept")).toString(), QStringLiteral("缝纫一组"));
    QCOMPARE(stored.value(QStringLiteral("F_gxID")).toLongLong(), stepId(dm, QStringLiteral("AB02")));
    QCOMPARE(stored.value(QStringLiteral("F_Price")).toDouble(), 0.3333);
    QCOMPARE(stored.value(QStringLiteral("F_Amount")).toDouble(), 0.33);
    // 0.3333 × 0.33 = 0.109989, so 0.11 after rounding to four decimals.
    QCOMPARE(stored.value(QStringLiteral("F_TotalPrice")).toDouble(), 0.11);
    // F_EditDate is the day passed to save.
    QCOMPARE(stored.value(QStringLiteral("F_EditDate")).toString(), QStringLiteral("2026-12-11"));
    QCOMPARE(stored.value(QStringLiteral("F_Mem")).toString(), QStringLiteral(" 夜班 "));

    // A change writes the whole record again, with the day of the change.
    m_clock->set(QDateTime(today.addDays(1), QTime(8, 0)));
    RowSet rows;
    PieceCountQuery all;
    QVERIFY(store.list(all, rows));
    // fromRow reads the record back together with its step name.
    PieceEntry changed = PieceEntry::fromRow(rows, 0);
    QCOMPARE(changed.id, id);
    QCOMPARE(changed.stepName, QStringLiteral("缝合"));
    changed.amount = 2;
    // The department changes after the first save.
    QVERIFY(dm.ExecSql(QStringLiteral("update t_employee set F_Dept = '包装' where F_Code = '01'")));
    // false updates the record with that id in place.
    QCOMPARE(store.save(changed, false, today.addDays(1)), PieceCountStore::SaveResult::Saved);
    stored = record(dm, id);
    // 0.3333 × 2 = 0.6666.
    QCOMPARE(stored.value(QStringLiteral("F_TotalPrice")).toDouble(), 0.6666);
    QCOMPARE(stored.value(QStringLiteral("F_Dept")).toString(), QStringLiteral("包装"));
    QCOMPARE(stored.value(QStringLiteral("F_EditDate")).toString(), QStringLiteral("2026-12-12"));
    // The change did not add a row.
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from wg_ShengChanRec")), 1);

    // An employee code nobody has any more: the department is empty.
    changed.empCode = QStringLiteral("77");
    QCOMPARE(store.save(changed, false, today), PieceCountStore::SaveResult::Saved);
    // The record is still saved, with an empty department.
    QCOMPARE(record(dm, id).value(QStringLiteral("F_Dept")).toString(), QString());
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstPieceCounts::saveRefusals_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    using R = PieceCountStore::SaveResult;
    QTest::newRow("no employee") << "empName" << QString() << int(R::NoEmployee) << QStringLiteral("员工姓名不能为空，请输入！");
    QTest::newRow("blank employee") << "empName" << QStringLiteral("  ") << int(R::NoEmployee)
                                    << QStringLiteral("员工姓名不能为空，请输入！");
    QTest::newRow("no step") << "stepName" << QString() << int(R::NoStep) << QStringLiteral("工序名称不能为空，请输入！");
    // 51 and 256 characters are one over the limits of 50 and 255 in the messages.
    QTest::newRow("long order number") << "orderNo" << QString(51, QLatin1Char('9')) << int(R::TooLong)
                                       << FieldSizes::tooLongText(QStringLiteral("生产单号"), 50);
    QTest::newRow("long employee code") << "empCode" << QString(51, QLatin1Char('0')) << int(R::TooLong)
                                        << FieldSizes::tooLongText(QStringLiteral("员工工号"), 50);
    QTest::newRow("long remark") << "mem" << QString(256, QChar(0x5907)) << int(R::TooLong)
                                 << FieldSizes::tooLongText(QStringLiteral("备注"), 255);
}

void TstPieceCounts::saveRefusals()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, result);
    QFETCH(QString, message);
    TestProgram program;
    TdmData &dm = program.connect();
    addStaff(dm);
    QVERIFY(addCatalogue(dm));
    PieceEntry e = entryFor(dm);
    // Maps each data column name to the entry field it spoils, so one data table covers every
    // refusal.
    QHash<QString, QString *> fields{{QStringLiteral("empName"), &e.empName},
                                     {QStringLiteral("stepName"), &e.stepName},
                                     {QStringLiteral("orderNo"), &e.orderNo},
                                     {QStringLiteral("empCode"), &e.empCode},
                                     {QStringLiteral("mem"), &e.mem}};
    *fields.value(field) = value;
    // Each refusal shows one information message and writes nothing.
    QCOMPARE(int(PieceCountStore(dm).save(e, true, today)), result);
    QCOMPARE(program.prompter.texts(QStringLiteral("information")), QStringList{message});
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from wg_ShengChanRec")), 0);
}

void TstPieceCounts::changingARecordAnotherWorkstationDeletedFails()
{
    TestProgram program;
    TdmData &dm = program.connect();
    addStaff(dm);
    QVERIFY(addCatalogue(dm));
    PieceEntry e = entryFor(dm);
    // No record has id 12345, so the update finds nothing to change.
    e.id = 12345;
    // Reported as Failed with an error message, and no row is inserted in its place.
    QCOMPARE(PieceCountStore(dm).save(e, false, today), PieceCountStore::SaveResult::Failed);
    QCOMPARE(program.prompter.texts(QStringLiteral("error")), QStringList{QStringLiteral("保存失败，请检测数据库连接！")});
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from wg_ShengChanRec")), 0);
}

void TstPieceCounts::deleteAsksFirst()
{
    TestProgram program;
    TdmData &dm = program.connect();
    addRecords(dm);
    const qint64 id = dm.QueryInteger(QStringLiteral("select F_ID from wg_ShengChanRec where F_ShengChanCode = 'SC01'"));
    PieceCountStore store(dm);
    // The first delete question is cancelled and returns false; the second is confirmed.
    program.prompter.questionAnswers.enqueue(MsgCancel);
    QVERIFY(!store.confirmAndDelete(id, QStringLiteral("王小明"), QStringLiteral("裁剪")));
    QVERIFY(store.confirmAndDelete(id, QStringLiteral("王小明"), QStringLiteral("裁剪")));
    QCOMPARE(program.prompter.texts(QStringLiteral("question")),
             QStringList(2, QStringLiteral("真的要删除员工\"王小明\"的当前计件记录\"裁剪\"吗？")));
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from wg_ShengChanRec where F_ID = :id"),
                             {{QStringLiteral("id"), id}}),
             0);
    // Seven records were added, and one is gone.
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from wg_ShengChanRec")), 6);
}

void TstPieceCounts::repricingFollowsThePresentStepPrices()
{
    TestProgram program;
    TdmData &dm = program.connect();
    addStaff(dm);
    QVERIFY(addCatalogue(dm));
    const QString d11 = QStringLiteral("2026-12-11");
    // 12.5 × 0.33 = 4.125, the starting total.
    const qint64 raised = addRecord(dm, d11, QStringLiteral("A"), QStringLiteral("01"), QStringLiteral("AB01"), 12.5, 0.33, 4.125);
    // A total of 99 that does not match its price, kept to see whether an unchanged price causes a
    // write.
    const qint64 same = addRecord(dm, d11, QStringLiteral("B"), QStringLiteral("01"), QStringLiteral("AB02"), 3.25, 2, 99);
    const qint64 gone = addRecord(dm, d11, QStringLiteral("C"), QStringLiteral("02"), QStringLiteral("XY10"), 2, 5, 10);
    // An entered price of 10 under step AB01, with quantity -1.
    const qint64 overtyped = addRecord(dm, d11, QStringLiteral("D"), QStringLiteral("02"), QStringLiteral("AB01"), 10, -1, -10);
    const qint64 outside = addRecord(dm, QStringLiteral("2026-12-10"), QStringLiteral("E"), QStringLiteral("01"),
                                     QStringLiteral("AB01"), 12.5, 1, 12.5);
    // The price is raised, the product renamed, one step deleted.
    QVERIFY(dm.ExecSql(QStringLiteral("update wg_WorkingProduct set F_Price = 13.3333 where F_Code = 'AB01'")));
    QVERIFY(dm.ExecSql(QStringLiteral("update wg_WorkingProduct set F_GoodName = 'AB新' where F_GoodName = 'AB'")));
    QVERIFY(dm.ExecSql(QStringLiteral("delete from wg_WorkingProduct where F_Code = 'XY10'")));

    PieceCountQuery query;
    query.from = today;
    query.to = today;
    // The period is the single day 12-11, so the 12-10 record is left out.
    const PieceCountStore::RepriceResult result = PieceCountStore(dm).reprice(query);
    QVERIFY(result.written);
    // Two are repriced, raised and overtyped. same already has the present price, and gone has no
    // step, which is counted separately.
    QCOMPARE(result.repriced, 2);
    QCOMPARE(result.stepMissing, 1);
    // One information message reports both counts.
    QCOMPARE(program.prompter.texts(QStringLiteral("information")),
             QStringList{QStringLiteral("已按工序的现行单价重新计价 2 条计件记录。"
                                        "1 条计件记录的工序已不存在，保留原单价和金额。")});

    auto priceAndTotal = [&dm](qint64 id) {
        const QVariantMap r = record(dm, id);
        return std::pair{r.value(QStringLiteral("F_Price")).toDouble(), r.value(QStringLiteral("F_TotalPrice")).toDouble()};
    };
    // 13.3333 × 0.33 = 4.399989, which rounds to 4.4.
    QCOMPARE(priceAndTotal(raised), std::pair(13.3333, 4.4)); // 4.399989 to four decimals
    // 13.3333 × -1 = -13.3333.
    QCOMPARE(priceAndTotal(overtyped), std::pair(13.3333, -13.3333));
    QCOMPARE(priceAndTotal(same), std::pair(3.25, 99.0));     // not touched at all
    QCOMPARE(priceAndTotal(gone), std::pair(2.0, 10.0));      // kept, not wiped
    QCOMPARE(priceAndTotal(outside), std::pair(12.5, 12.5));  // not listed
    // Repricing leaves F_EditDate as it was.
    QCOMPARE(record(dm, raised).value(QStringLiteral("F_EditDate")).toString(), QStringLiteral("2026-12-01"));
}

void TstPieceCounts::repricingIsAllOrNothing()
{
    TestProgram program;
    TdmData &dm = program.connect();
    addStaff(dm);
    QVERIFY(addCatalogue(dm));
    const QString d11 = QStringLiteral("2026-12-11");
    const qint64 first = addRecord(dm, d11, QStringLiteral("A"), QStringLiteral("01"), QStringLiteral("AB01"), 12.5, 1, 12.5);
    const qint64 second = addRecord(dm, d11, QStringLiteral("B"), QStringLiteral("01"), QStringLiteral("AB02"), 3.25, 1, 3.25);
    QVERIFY(dm.ExecSql(QStringLiteral("update wg_WorkingProduct set F_Price = F_Price + 1")));
    // The second record cannot be written.
    QVERIFY(program.refuseUpdates(QStringLiteral("wg_ShengChanRec"), {}, QStringLiteral("new.F_ID = %1").arg(second)));
    PieceCountQuery query;
    query.from = today;
    // Only a lower bound is given, so both records of 12-11 are in the query.
    const PieceCountStore::RepriceResult result = PieceCountStore(dm).reprice(query);
    // Nothing is written: the first record keeps its 12.5 price and total, and the transaction is
    // closed afterwards.
    QVERIFY(!result.written);
    QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("保存失败，请检测数据库连接！")});
    QCOMPARE(record(dm, first).value(QStringLiteral("F_Price")).toDouble(), 12.5);
    QCOMPARE(record(dm, first).value(QStringLiteral("F_TotalPrice")).toDouble(), 12.5);
    QVERIFY(!dm.ADOcnn().inTransaction());
}

void TstPieceCounts::repricingWithNothingToChangeSaysNothing()
{
    TestProgram program;
    TdmData &dm = program.connect();
    addRecords(dm);
    PieceCountQuery query;
    query.type = PieceCountQuery::Type::Product;
    query.value = QStringLiteral("AB");
    // The catalogue is unchanged, so every matching record already has its step's price.
    const PieceCountStore::RepriceResult result = PieceCountStore(dm).reprice(query);
    QVERIFY(result.written);
    QCOMPARE(result.repriced, 0);
    // With nothing repriced, no message is shown.
    QVERIFY(program.prompter.prompts.isEmpty());
}

void TstPieceCounts::anOlderDatabaseGetsTheDateIndex()
{
    // Applies only to the local database file.
    if (TestProgram::onServer())
        QSKIP("the database on the server is made whole; only an older file lacks the index");
    TestProgram program;
    // The index is dropped from the file before connecting, so connect() must create it again.
    QVERIFY(SqliteFile::runScript(program.databasePath(), QStringLiteral("drop index wg_ShengChanRec_Date;")));
    TdmData &dm = program.connect();
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from sqlite_master where name = 'wg_ShengChanRec_Date'")), 1);
    // The list of a period reads it through the index.
    PieceCountQuery query;
    query.from = today;
    query.to = today;
    RowSet plan;
    // explain query plan runs the list's own statement and parameters, so the check follows
    // whatever the query builds.
    QVERIFY(dm.OpenQuery(QStringLiteral("explain query plan ") + query.listStatement(), query.params(), plan));
    QVERIFY(column(plan, QStringLiteral("detail")).join(QLatin1Char('\n')).contains(QStringLiteral("wg_ShengChanRec_Date")));
}

QTEST_MAIN(TstPieceCounts)
#include "tst_piececounts.moc"
