// The wage formula language: what it accepts, what it refuses and why, and
// that it computes exactly.

#include "support/TestProgram.h"

#include "payroll/Decimal.h"
#include "payroll/Formula.h"

#include <QTest>

namespace {

// Checks the wage formula language and its Decimal numbers outside any calculation. It covers
// exact arithmetic to 38 digits, half-to-even rounding to four-decimal money, operator order and
// functions, and refusals with their message and 1-based character position. It also covers text
// results, errors raised while evaluating, amounts read back from the store, and functions
// answered by a FormulaContext. Formulas are parsed with Formula::parse and evaluated on a
// FormulaRow built by row(), whose columns are addressed by slot. initTestCase reads the delivered
// master formulas once into m_delivered for the two slots that use them. dec() turns test text
// into a Decimal and stops the run with qFatal if it cannot.
Decimal dec(const char *text)
{
    const auto value = Decimal::parse(QString::fromLatin1(text));
    if (!value)
        qFatal("not a decimal: %s", text);
    return *value;
}

// The position of a column in a FormulaRow, found by its code; used to write values and read
// results.
int slot(const char *code) { return WageColumns::find(QString::fromLatin1(code))->slot; }

// A row with the given money columns and texts; everything else 0 or empty.
FormulaRow row(const QList<std::pair<const char *, const char *>> &values)
{
    FormulaRow r;
    for (const auto &[code, value] : values) {
        const auto column = WageColumns::find(QString::fromLatin1(code));
        // Number columns take a Decimal parsed by dec. Any other kind takes the text, read as
        // UTF-8 so Chinese values arrive intact.
        if (column->kind == WageColumns::Kind::Number)
            r.setNumber(column->slot, dec(value));
        else
            r.setText(column->slot, QString::fromUtf8(value));
    }
    return r;
}

// Item names with their column codes and no functions, so refusals can name the code to write
// instead. Both 奖金（月） and 奖金 are listed so that the longest name has to be matched.
const Formula::Environment names{{{QStringLiteral("基本工资"), QStringLiteral("f_gz200")},
                                  {QStringLiteral("计件工资"), QStringLiteral("f_gz205")},
                                  {QStringLiteral("13薪"), QStringLiteral("f_gz209")},
                                  {QStringLiteral("奖金（月）"), QStringLiteral("f_gz210")},
                                  {QStringLiteral("奖金"), QStringLiteral("f_gz211")}},
                                 {}};

// The master formulas as delivered, by code.
QHash<QString, QString> deliveredFormulas(TdmData &dm)
{
    // Only rows of the 'sys' table with a non-empty expression count as delivered.
    RowSet rows;
    dm.OpenQuery(QStringLiteral("select F_Code, F_Expression from Sys_wgcols where F_tblName = 'sys' and F_Expression <> ''"),
                 rows);
    QHash<QString, QString> formulas;
    for (int r = 0; r < rows.rowCount(); ++r)
        formulas.insert(rows.text(r, QStringLiteral("F_Code")), rows.text(r, QStringLiteral("F_Expression")));
    return formulas;
}

// Returns the error text when evaluation fails, so data rows can expect a message. Otherwise
// returns the text, or the number written out.
QString valueOf(const Formula &formula, const FormulaRow &r)
{
    const Formula::Value v = formula.evaluate(r);
    if (!v.ok())
        return v.error;
    return v.type == Formula::Type::Text ? v.text : v.number.toString();
}

} // namespace

class TstFormula : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void decimalArithmetic_data();
    void decimalArithmetic();
    void moneyRoundsHalfToEven_data();
    void moneyRoundsHalfToEven();
    void everyDeliveredFormulaParses();
    void incomeTaxAtItsBoundaries_data();
    void incomeTaxAtItsBoundaries();
    void precedenceAndFunctions_data();
    void precedenceAndFunctions();
    void refusedTexts_data();
    void refusedTexts();
    void aTextFormulaGivesText();
    void divisionByZeroIsAnError();
    void amountsSurviveTheStore();
    void contextFunctionsAreAnsweredByTheCalculation();

private:
    // The master formulas by code, read once in initTestCase.
    QHash<QString, QString> m_delivered;
};

void TstFormula::initTestCase()
{
    // The program lives only for this slot; m_delivered holds its own copy of the formulas.
    TestProgram program;
    m_delivered = deliveredFormulas(program.connect());
}

void TstFormula::decimalArithmetic_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected");
    // The ? operator compares, giving -1, 0 or 1 whatever the scale of each side.
    QTest::newRow("equal at any scale") << "1.5" << "?" << "1.5000" << "0";
    QTest::newRow("negatives compare by value") << "-2" << "?" << "-1.9999" << "-1";
    QTest::newRow("long whole part") << "12345678901234567890123456789012345678" << "?" << "0.5" << "1";
    QTest::newRow("long whole part, negative") << "-12345678901234567890123456789012345678" << "?" << "-0.5" << "-1";
    QTest::newRow("0.1 + 0.2") << "0.1" << "+" << "0.2" << "0.3";
    QTest::newRow("scales align") << "1500" << "-" << "0.0001" << "1499.9999";
    QTest::newRow("product is exact") << "12.3456" << "*" << "98.7654" << "1219.31812224";
    QTest::newRow("negative product") << "-1500.0050" << "*" << "0.1" << "-150.0005";
    // Quotients keep 38 digits counting the 0 before the point: 1/3 gives 37 threes, and 2/3
    // rounds its last digit up to 7.
    QTest::newRow("thirds") << "1" << "/" << "3" << "0.3333333333333333333333333333333333333";
    QTest::newRow("two thirds round up") << "2" << "/" << "3" << "0.6666666666666666666666666666666666667";
    QTest::newRow("even quotient") << "7" << "/" << "0.25" << "28";
    QTest::newRow("long divisor") << "1" << "/" << "1234567890.1234567890123456789"
                                  << "0.00000000081000000729000006634";
    QTest::newRow("big times big stays exact")
        << "123456789012345678" << "*" << "1000000000000000000" << "123456789012345678000000000000000000";
    // The exact product has more than 38 digits. The 30 whole digits stay, and the decimals are
    // cut to 8 so the total is 38.
    QTest::newRow("decimals give way to digits")
        << "12345678901234567890.123456789" << "*" << "10000000000.5" << "123456789018518518351851851835.06172839";
    // The exact sum has 39 digits ending in .95. Rounded to 38 digits it carries all the way,
    // giving 1 followed by 37 zeros.
    QTest::newRow("a sum rounds its last decimal")
        << "9999999999999999999999999999999999999.9" << "+" << "0.05" << "10000000000000000000000000000000000000";
    // 38 nines and a half round up to 10^38, which needs 39 whole digits, so the result is
    // invalid.
    QTest::newRow("beyond 38 digits") << "99999999999999999999999999999999999999" << "+" << "0.5" << "out of range";
    // The exact sum would need 16 whole and 26 decimal digits, so the small addend is dropped.
    QTest::newRow("small beside huge") << "0.00000000000000000000000001" << "+" << "1000000000000000" << "1000000000000000";
}

void TstFormula::decimalArithmetic()
{
    QFETCH(QString, a);
    QFETCH(QString, op);
    QFETCH(QString, b);
    QFETCH(QString, expected);
    const Decimal x = dec(qPrintable(a)), y = dec(qPrintable(b));
    if (op == QLatin1String("?")) {
        QCOMPARE(QString::number(Decimal::compare(x, y)), expected);
        return;
    }
    Decimal result;
    if (op == QLatin1String("+"))
        result = x + y;
    else if (op == QLatin1String("-"))
        result = x - y;
    else if (op == QLatin1String("*"))
        result = x * y;
    else
        result = *Decimal::divide(x, y);
    // An invalid result prints as "out of range", which the data row can expect.
    QCOMPARE(result.isValid() ? result.toString() : QStringLiteral("out of range"), expected);
    if (result.isValid()) {
        // The printed result must also equal the expected text when that text is read back as a
        // number.
        QCOMPARE(Decimal::compare(result, dec(qPrintable(expected))), 0);
    }
}

void TstFormula::moneyRoundsHalfToEven_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<qint64>("units");
    // Money keeps four decimals as whole units: 150.0005 is 1,500,005 units.
    QTest::newRow("exact") << "150.0005" << qint64(1500005);
    // 150,000.5 units: the half goes to the even 150,000, while 15.00015 goes up to the even
    // 150,002.
    QTest::newRow("half to even, down") << "15.00005" << qint64(150000);
    QTest::newRow("half to even, up") << "15.00015" << qint64(150002);
    QTest::newRow("above half") << "15.000051" << qint64(150001);
    // −2.5 units go to −2, and −3.5 units go to −4.
    QTest::newRow("negative half") << "-0.00025" << qint64(-2);
    QTest::newRow("negative half, up") << "-0.00035" << qint64(-4);
    QTest::newRow("thirds") << "0.3333333333333333333333333333333333333" << qint64(3333);
}

void TstFormula::moneyRoundsHalfToEven()
{
    QFETCH(QString, value);
    QFETCH(qint64, units);
    QCOMPARE(dec(qPrintable(value)).toMoney()->units(), units);
    // The same through a formula, as the calculation writes it.
    const Formula product = Formula::parse(QStringLiteral("f_gz200 * 0.01"));
    // 1500.0050 × 0.01 = 15.00005 gives 150,000 units and 1500.0150 × 0.01 = 15.00015 gives
    // 150,002. The × 0.1 case gives 150.0005 exactly.
    QCOMPARE(product.evaluate(row({{"f_gz200", "1500.0050"}})).number.toMoney()->units(), qint64(150000));
    QCOMPARE(product.evaluate(row({{"f_gz200", "1500.0150"}})).number.toMoney()->units(), qint64(150002));
    QCOMPARE(Formula::parse(QStringLiteral("f_gz200 * 0.1")).evaluate(row({{"f_gz200", "1500.0050"}})).number.toMoney()->units(),
             qint64(1500005));
}

void TstFormula::everyDeliveredFormulaParses()
{
    const QHash<QString, QString> &formulas = m_delivered;
    // Exactly six master formulas are delivered, and each must parse to a number formula.
    QCOMPARE(formulas.size(), 6);
    for (auto it = formulas.cbegin(); it != formulas.cend(); ++it) {
        const Formula f = Formula::parse(it.value());
        QVERIFY2(f.isValid(), qPrintable(it.key() + QLatin1String(": ") + f.errorText()));
        QCOMPARE(f.type(), Formula::Type::Number);
        QCOMPARE(f.text(), it.value()); // kept as typed
    }
    // The expected values equal 22 × 80.5 and 12.5 × 9.75.
    const FormulaRow r = row({{"f_gz100", "22"}, {"f_gz101", "80.5"}, {"f_gz102", "12.5"}, {"f_gz103", "9.75"}});
    QCOMPARE(valueOf(Formula::parse(formulas.value(QStringLiteral("f_gz206"))), r), QStringLiteral("1771"));
    QCOMPARE(valueOf(Formula::parse(formulas.value(QStringLiteral("f_gz207"))), r), QStringLiteral("121.875"));
}

void TstFormula::incomeTaxAtItsBoundaries_data()
{
    QTest::addColumn<QString>("taxable");
    QTest::addColumn<QString>("tax");
    QTest::newRow("nothing taxable") << "0" << "0";
    QTest::newRow("1499.99") << "1499.99" << "44.9997";
    QTest::newRow("1500") << "1500" << "45";
    // Each pair straddles a bracket edge, e.g. 4,499.99 × 10% − 105 = 344.999, while 4,500 gives
    // 345.
    QTest::newRow("4499.99") << "4499.99" << "344.999";
    QTest::newRow("4500") << "4500" << "345";
    QTest::newRow("8999.99") << "8999.99" << "1244.998";
    QTest::newRow("9000") << "9000" << "1245";
    QTest::newRow("34999.99") << "34999.99" << "7744.9975";
    QTest::newRow("35000") << "35000" << "7745";
    QTest::newRow("54999.99") << "54999.99" << "13744.997";
    QTest::newRow("55000") << "55000" << "13745";
    QTest::newRow("79999.99") << "79999.99" << "22494.9965";
    // 80,000 × 35% − 5,505 = 22,495.
    QTest::newRow("80000") << "80000" << "22495";
}

void TstFormula::incomeTaxAtItsBoundaries()
{
    QFETCH(QString, taxable);
    QFETCH(QString, tax);
    const QHash<QString, QString> &formulas = m_delivered;
    // Gross from an addition, the piece-rate wage and two deductions; the
    // exemption of 3500 comes off in the taxable amount.
    const Decimal gross = dec(qPrintable(taxable)) + dec("3500");
    FormulaRow r = row({{"f_gz201", "800.25"}, {"f_gz300", "120"}, {"f_gz301", "80.25"}});
    // f_gz205 is set so that, with f_gz201 added and the two deductions of 200.25 together taken
    // off, it comes to the gross.
    r.setNumber(slot("f_gz205"), gross - dec("800.25") + dec("200.25"));
    // The four formulas run in order. Each result is rounded to money and written back into the
    // row before the next formula reads it.
    for (const char *code : {"f_gz116", "f_gz117", "f_gz118", "f_gz119"}) {
        const Formula f = Formula::parse(formulas.value(QString::fromLatin1(code)));
        const Formula::Value v = f.evaluate(r);
        QVERIFY2(v.ok(), qPrintable(v.error));
        r.setNumber(slot(code), Decimal::fromMoney(*v.number.toMoney()));
    }
    // Gross, taxable, tax and net must come out as taxable + 3,500, the taxable itself, the
    // bracket tax, and the gross less that tax.
    QCOMPARE(r.number(slot("f_gz116")).toString(), gross.toString());
    QCOMPARE(r.number(slot("f_gz117")).toString(), taxable);
    QCOMPARE(r.number(slot("f_gz118")).toString(), tax);
    QCOMPARE(r.number(slot("f_gz119")).toString(), (gross - dec(qPrintable(tax))).toString());
}

void TstFormula::precedenceAndFunctions_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("expected");
    QTest::newRow("times before plus") << "1 + 2 * 3" << "7";
    QTest::newRow("brackets first") << "(1 + 2) * 3" << "9";
    QTest::newRow("minus from the left") << "10 - 4 - 3" << "3";
    QTest::newRow("divide from the left") << "12 / 4 / 3" << "1";
    // 2 − (−3 × −1,000) = −2,998.
    QTest::newRow("unary minus") << "2 - -3 * -f_gz200" << "-2998";
    QTest::newRow("leading point") << ".03 * f_gz200" << "30";
    QTest::newRow("and before or") << "iif(1 < 2 or 2 < 1 and 1 > 2, 1, 0)" << "1";
    QTest::newRow("not before and") << "iif(not 1 > 2 and 2 > 1, 1, 0)" << "1";
    QTest::newRow("not of a bracket") << "iif(not (1 < 2 or 1 > 2), 1, 0)" << "0";
    QTest::newRow("comparisons") << "iif(1 = 1.0, 1, 0) + iif(2 <> 2, 10, 0) + iif(2 <= 2, 100, 0) + iif(3 >= 4, 1000, 0)" << "101";
    QTest::newRow("any case") << "IIF(F_GZ200 > 999 AND Not F_gz201 < 0, ABS(-1), 0)" << "1";
    // int(−2.5) = −3, giving −30 + 2.
    QTest::newRow("int goes down") << "int(-2.5) * 10 + int(2.5)" << "-28";
    QTest::newRow("fix goes towards zero") << "fix(-2.5) * 10 + fix(2.5)" << "-18";
    // 200 + 40 − 2: 2.5 goes to 2, 3.5 goes to 4 and −2.5 goes to −2.
    QTest::newRow("round halves to even") << "round(2.5) * 100 + round(3.5) * 10 + round(-2.5)" << "238";
    // 12.346 + 0.12.
    QTest::newRow("round to decimals") << "round(f_gz201, 3) + round(0.125, 2)" << "12.466";
    // −10 + 0 + 100.
    QTest::newRow("sgn") << "sgn(-0.5) * 10 + sgn(0) + sgn(f_gz200) * 100" << "90";
    QTest::newRow("texts compare without case") << "iif(iif(f_gz200 > 0, 'a', 'b') = 'A', 1, 0)" << "1";
    QTest::newRow("a quote in a text") << "iif(F_Dept = '车间''一', 1, 0)" << "1";
    QTest::newRow("texts order") << "iif(F_Code < 'E002' and F_Code >= 'e001', 1, 0)" << "1";
    // f_gz202 is 0 in the row, so only the first branch is computed and no division by zero is
    // raised.
    QTest::newRow("untaken branch is not computed") << "iif(f_gz202 = 0, 0, f_gz200 / f_gz202)" << "0";
    // 1/3 is cut at 37 decimals, so multiplying back by 3 falls just short of 1.
    QTest::newRow("quotient times divisor") << "1 / 3 * 3" << "0.9999999999999999999999999999999999999";
}

void TstFormula::precedenceAndFunctions()
{
    QFETCH(QString, formula);
    QFETCH(QString, expected);
    const Formula f = Formula::parse(formula);
    QVERIFY2(f.isValid(), qPrintable(f.errorText()));
    // Every case reads the same row: 1,000, 12.3456, a department containing a quote, and the code
    // E001. f_gz202 stays 0.
    QCOMPARE(valueOf(f, row({{"f_gz200", "1000"}, {"f_gz201", "12.3456"}, {"F_Dept", "车间'一"}, {"F_Code", "E001"}})),
             expected);
}

void TstFormula::refusedTexts_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("position");
    // Positions count characters from 1. A name found among the items gets a hint naming its code.
    QTest::newRow("an item's name") << "基本工资 * 1.1" << "第 1 个字符处：“基本工资”是项目名称，请写栏目代码 f_gz200" << 1;
    QTest::newRow("a name after a code") << "f_gz205 + 计件工资" << "第 11 个字符处：“计件工资”是项目名称，请写栏目代码 f_gz205" << 11;
    QTest::newRow("a name starting with digits") << "13薪 / 12" << "第 1 个字符处：“13薪”是项目名称，请写栏目代码 f_gz209" << 1;
    QTest::newRow("the longest name") << "奖金（月） + 1" << "第 1 个字符处：“奖金（月）”是项目名称，请写栏目代码 f_gz210" << 1;
    QTest::newRow("unknown column") << "f_gz200 + (gz20 * 2)" << "第 12 个字符处：不认识的栏目 gz20" << 12;
    // Only the first error is reported, at character 1.
    QTest::newRow("column out of range") << "f_gz120 + f_gzt10" << "第 1 个字符处：不认识的栏目 f_gz120" << 1;
    QTest::newRow("unknown function") << "sqrt (f_gz200)" << "第 1 个字符处：不认识的函数 sqrt" << 1;
    QTest::newRow("trailing operator") << "f_gz200 +" << "第 10 个字符处：公式不完整，此处还应有数值、栏目、函数或左括号" << 10;
    QTest::newRow("missing right bracket") << "(f_gz200 + 1" << "第 1 个字符处：左括号“(”缺少对应的右括号“)”" << 1;
    QTest::newRow("extra right bracket") << "f_gz200 + 1)" << "第 12 个字符处：多余的右括号“)”" << 12;
    QTest::newRow("unclosed function") << "abs(f_gz200" << "第 4 个字符处：左括号“(”缺少对应的右括号“)”" << 4;
    QTest::newRow("a statement after it") << "1; delete from t_employee" << "第 2 个字符处：不认识的符号“;”" << 2;
    QTest::newRow("two columns") << "f_gz200 f_gz201" << "第 9 个字符处：此处应为运算符，不能是“f_gz201”" << 9;
    QTest::newRow("text plus number") << "f_gz200 + F_Name" << "第 11 个字符处：此处需要数值，“F_Name”是文字" << 11;
    QTest::newRow("text compared with number") << "iif(F_Name = 1, 1, 0)" << "第 12 个字符处：“F_Name”是文字，“1”是数值，两者不能比较" << 12;
    QTest::newRow("number as condition") << "iif(f_gz200, 1, 0)" << "第 5 个字符处：此处需要条件（比较、and、or 或 not），“f_gz200”是数值" << 5;
    QTest::newRow("branches differ") << "iif(f_gz200 > 0, 'a', 0)" << "第 1 个字符处：iif 的两个结果应同为数值或同为文字" << 1;
    QTest::newRow("too few arguments") << "iif(f_gz200 > 0, 1)" << "第 1 个字符处：函数 iif 需要 3 个参数" << 1;
    QTest::newRow("round with three") << "round(1, 2, 3)" << "第 1 个字符处：函数 round 需要 1 个或 2 个参数" << 1;
    QTest::newRow("chained comparison") << "iif(1 < 2 < 3, 1, 0)" << "第 11 个字符处：比较不能连着写，请用 and 连接两个比较" << 11;
    QTest::newRow("a condition is no value") << "f_gz200 > 0" << "第 1 个字符处：整个公式是一个条件（成立或不成立），公式的结果应为数值或文字" << 1;
    QTest::newRow("full-width bracket") << "f_gz200 * （1 + 2）" << "第 11 个字符处：不认识的符号“（”，请改用半角的“(”" << 11;
    QTest::newRow("double quotes") << "iif(F_Name = \"a\", 1, 0)" << "第 14 个字符处：不认识的符号“\"”，文字请用单引号括起来" << 14;
    QTest::newRow("unclosed text") << "iif(F_Name = 'a, 1, 0)" << "第 14 个字符处：文字缺少结尾的单引号“'”" << 14;
    QTest::newRow("not equal the C way") << "iif(f_gz200 != 0, 1, 0)" << "第 13 个字符处：不认识的符号“!”，不等于请写“<>”" << 13;
    QTest::newRow("keyword as operand") << "f_gz200 + and" << "第 11 个字符处：此处应为数值、栏目、函数或左括号，不能是“and”" << 11;
    QTest::newRow("too many digits") << "1234567890123456789012345678901234567890" << "第 1 个字符处：数字“1234567890123456789012345678901234567890”的位数太多" << 1;
    // A blank formula gets a message without a position prefix, yet its position is 1.
    QTest::newRow("blank") << "  " << "计算工式为空" << 1;
}

void TstFormula::refusedTexts()
{
    QFETCH(QString, formula);
    QFETCH(QString, message);
    QFETCH(int, position);
    // Parsed with the item names so that the name cases can suggest a code.
    const Formula f = Formula::parse(formula, names);
    QVERIFY(!f.isValid());
    QCOMPARE(f.errorText(), message);
    QCOMPARE(f.errorPosition(), position);
    // A refused formula keeps its text, and evaluating it on an empty row gives the same message.
    QCOMPARE(f.text(), formula);
    QCOMPARE(f.evaluate(FormulaRow()).error, message);
}

void TstFormula::aTextFormulaGivesText()
{
    // The result type follows the branches: a text column and a text literal make a text formula.
    const Formula f = Formula::parse(QStringLiteral("iif(f_gz115 > 0, F_Name, '未发')"));
    QVERIFY2(f.isValid(), qPrintable(f.errorText()));
    QCOMPARE(f.type(), Formula::Type::Text);
    // 0.0001, the smallest money amount above 0, is enough to take the first branch.
    QCOMPARE(valueOf(f, row({{"f_gz115", "0.0001"}, {"F_Name", "张三"}})), QStringLiteral("张三"));
    // Without f_gz115 the row holds 0, so the literal comes back.
    QCOMPARE(valueOf(f, row({{"F_Name", "张三"}})), QStringLiteral("未发"));
}

void TstFormula::divisionByZeroIsAnError()
{
    const Formula f = Formula::parse(QStringLiteral("f_gz200 / (f_gz201 - f_gz202)"));
    QVERIFY(f.isValid());
    const Formula::Value v = f.evaluate(row({{"f_gz200", "100"}, {"f_gz201", "5"}, {"f_gz202", "5"}}));
    QVERIFY(!v.ok());
    // Character 9 is the '/' that meets the zero divisor.
    QCOMPARE(v.error, QStringLiteral("第 9 个字符处：除数为零"));
    QCOMPARE(valueOf(f, row({{"f_gz200", "100"}, {"f_gz201", "5"}, {"f_gz202", "1"}})), QStringLiteral("25"));
    // A result too large for any column is an error too, not a wrapped number.
    const Formula huge = Formula::parse(QStringLiteral("f_gz200 * f_gz200 * f_gz200 * f_gz200 * f_gz200"));
    // 10^11 multiplied to 10^33 still fits, but the third '*', at character 29, makes 10^44, which
    // passes 38 digits.
    QCOMPARE(huge.evaluate(row({{"f_gz200", "100000000000"}})).error, QStringLiteral("第 29 个字符处：计算结果超出范围"));
}

void TstFormula::amountsSurviveTheStore()
{
    TestProgram program;
    TdmData &dm = program.connect();
    const Formula sum = Formula::parse(QStringLiteral("f_gz200 + f_gz201"));
    const Money total = *sum.evaluate(row({{"f_gz200", "2.01"}, {"f_gz201", "12.3456"}})).number.toMoney();
    // The amounts go into the table as doubles and must come back exact to four decimals: 2.01 +
    // 12.3456 = 14.3556.
    QVERIFY(dm.ExecSql(QStringLiteral("insert into wg_salaryREC(F_Month, F_Code, F_gz200, F_gz201, F_gz202) "
                                      "values('202405', 'E001', :a, :b, :total)"),
                       {{QStringLiteral("a"), Money::fromUnits(20100).toDouble()},
                        {QStringLiteral("b"), Money::fromUnits(123456).toDouble()},
                        {QStringLiteral("total"), total.toDouble()}}));
    RowSet rows;
    QVERIFY(dm.OpenQuery(QStringLiteral("select * from wg_salaryREC"), rows));
    // fromRows turns each stored row into a FormulaRow, so the single insert gives one row.
    const std::vector<FormulaRow> read = FormulaRow::fromRows(rows);
    QCOMPARE(read.size(), std::size_t(1));
    QCOMPARE(read[0].number(slot("f_gz200")).toString(), QStringLiteral("2.01"));
    QCOMPARE(read[0].number(slot("f_gz201")).toString(), QStringLiteral("12.3456"));
    QCOMPARE(read[0].number(slot("f_gz202")).toString(), QStringLiteral("14.3556"));
    QCOMPARE(read[0].text(slot("F_Code")), QStringLiteral("E001"));
    QCOMPARE(read[0].text(slot("f_gzt00")), QString());
    QCOMPARE(valueOf(sum, read[0]), QStringLiteral("14.3556"));
}

void TstFormula::contextFunctionsAreAnsweredByTheCalculation()
{
    struct YearToDate : FormulaContext
    {
        std::optional<Decimal> answer(int id, int column, const FormulaRow &row, QString *why) override
        {
            // Answers only ytd of f_gz200, as three times the row's value. Every other call fails
            // with the reason placed in why.
            if (id == 1 && column == WageColumns::find(u"f_gz200")->slot)
                return row.number(column) * Decimal::fromInteger(3);
            *why = QStringLiteral("没有往月数据");
            return std::nullopt;
        }
    } context;
    // ytd is registered as id 1 taking a column, and ytdmonths as id 2 taking none. The context
    // sees only the id and the column's slot.
    const Formula::Environment environment{{}, {{QStringLiteral("ytd"), 1, true}, {QStringLiteral("ytdmonths"), 2, false}}};
    const Formula f = Formula::parse(QStringLiteral("YTD(f_gz200) / 3 + ytdmonths()"), environment);
    QVERIFY2(f.isValid(), qPrintable(f.errorText()));
    // ytdmonths starts at character 20, and its failure carries the context's reason.
    QCOMPARE(f.evaluate(row({{"f_gz200", "10"}}), &context).error, QStringLiteral("第 20 个字符处：没有往月数据"));
    const Formula g = Formula::parse(QStringLiteral("ytd(f_gz200) / 3"), environment);
    // ytd(f_gz200) answers 30, and dividing by 3 gives 10.
    QCOMPARE(g.evaluate(row({{"f_gz200", "10"}}), &context).number.toString(), QStringLiteral("10"));
    // Without a context, a context function is refused when evaluated.
    QCOMPARE(g.evaluate(row({{"f_gz200", "10"}})).error, QStringLiteral("第 1 个字符处：函数 ytd 只能在工资计算中使用"));
    QCOMPARE(Formula::parse(QStringLiteral("ytd(f_gz200 + 1)"), environment).errorText(),
             QStringLiteral("第 5 个字符处：函数 ytd 的参数应为一个数值栏目，如 f_gz200"));
    // Without the environment, ytd is an unknown function.
    QCOMPARE(Formula::parse(QStringLiteral("ytd(f_gz200)")).errorText(), QStringLiteral("第 1 个字符处：不认识的函数 ytd"));
}

QTEST_GUILESS_MAIN(TstFormula)
#include "tst_formula.moc"
