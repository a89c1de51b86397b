// Password scrambling, capital numerals, window placement and money rounding.

#include "app/ChineseCapitals.h"
#include "app/FormPlacement.h"
#include "app/Money.h"
#include "app/PasswordScrambler.h"

#include <QTest>

// QtTest runs each private slot as a test case, and a slot named X_data supplies the rows that X
// reads back with QFETCH, one run per row.
class TstUtilities : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passwordRoundTrip_data();
    void passwordRoundTrip();
    void passwordLayout();
    void fillersNeverUseTheLastTableEntry();
    void passwordsThatCannotBeStored_data();
    void passwordsThatCannotBeStored();
    void passwordsCompareAsStored_data();
    void passwordsCompareAsStored();
    void decodeOfForeignValues_data();
    void decodeOfForeignValues();
    void capitals_data();
    void capitals();
    void placement_data();
    void placement();
    void moneyRounding_data();
    void moneyRounding();
};

// The rows cover the empty string, leading and trailing blanks, a quote and symbols, and Chinese
// text, so that the round trip must keep every character exactly as typed.
void TstUtilities::passwordRoundTrip_data()
{
    QTest::addColumn<QString>("plain");
    QTest::newRow("empty") << QString();
    QTest::newRow("letters") << QStringLiteral("abc");
    QTest::newRow("case and digits") << QStringLiteral("Admin2024");
    QTest::newRow("blanks count") << QStringLiteral(" pass word ");
    QTest::newRow("quote and symbols") << QStringLiteral("it's~\"#%");
    QTest::newRow("chinese") << QStringLiteral("张三丰");
    QTest::newRow("mixed") << QStringLiteral("工资2024abc");
}

void TstUtilities::passwordRoundTrip()
{
    QFETCH(QString, plain);
    const QString stored = EncodePassword(plain);
    QCOMPARE(DecodePassword(stored), plain);
    // Two bytes per Chinese character in GBK, two hex digits per byte, one
    // filler before each digit and one at the end.
    const qsizetype bytes = toGbk(plain).size();
    // Worked numbers: "abc" is 3 GBK bytes, so the stored text is 4 * 3 + 1 = 13 characters, and
    // "张三丰" is 6 bytes, giving 25. An empty password stores as an empty string rather than as a
    // lone filler.
    QCOMPARE(stored.size(), plain.isEmpty() ? 0 : 4 * bytes + 1);
}

void TstUtilities::passwordLayout()
{
    // abc -> 616263 -> reversed 362616 at the even positions.
    const QString stored = EncodePassword(QStringLiteral("abc"));
    QCOMPARE(stored.size(), 13);
    QString digits;
    // The loop counts from zero, so indices 1, 3, 5 and so on are the even positions counted from
    // one. That is where the reversed hex digits sit.
    for (int i = 1; i < stored.size(); i += 2)
        digits += stored.at(i);
    QCOMPARE(digits, QStringLiteral("362616"));
    // This confirms that toGbk gives two bytes for one Chinese character, which the size formula
    // in passwordRoundTrip relies on.
    QCOMPARE(toGbk(QStringLiteral("张")).toHex().toUpper(), QByteArray("D5C5"));
}

void TstUtilities::fillersNeverUseTheLastTableEntry()
{
    QSet<QChar> fillers;
    // "x" is two hex digits, so each encoding is 5 characters with fillers at indices 0, 2 and 4.
    // That makes 1,200 filler draws across the 400 rounds.
    for (int round = 0; round < 400; ++round) {
        const QString stored = EncodePassword(QStringLiteral("x"));
        for (int i = 0; i < stored.size(); i += 2)
            fillers.insert(stored.at(i));
    }
    QVERIFY(!fillers.contains(QLatin1Char('~')));
    QVERIFY(fillers.contains(QLatin1Char('`'))); // position 1 is drawn
    // More than 80 distinct fillers shows that the draw spreads over most of the table instead of
    // repeating a few characters.
    QVERIFY(fillers.size() > 80);
}

void TstUtilities::passwordsThatCannotBeStored_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("problem");
    const QString tooLong = QStringLiteral("密码最多只能填写63个字母或数字（一个汉字算两个），请删减后再保存！");
    QTest::newRow("letters, digits, blanks") << QStringLiteral(" Abc 123 ") << QString();
    QTest::newRow("Chinese") << QStringLiteral("工资密码") << QString();
    QTest::newRow("a character GBK lacks") << QStringLiteral("pw😀")
                                           << QStringLiteral("密码中不能使用这些字符：😀，请换用其他字符！");
    // Each character that is lacking is listed once, in the order it first appears: the second 😀
    // adds nothing to the message.
    QTest::newRow("each lacking character named once") << QStringLiteral("😀a😀🚀b")
                                                       << QStringLiteral("密码中不能使用这些字符：😀🚀，请换用其他字符！");
    // The field holds 255 characters. 63 bytes encode to 4 * 63 + 1 = 253 characters, which fit,
    // while 64 bytes need 257, which do not. This holds whether the 64 bytes are 64 letters or 32
    // Chinese characters.
    QTest::newRow("as long as the field holds") << QString(63, QLatin1Char('a')) << QString();
    QTest::newRow("one letter more") << QString(64, QLatin1Char('a')) << tooLong;
    QTest::newRow("Chinese takes two") << QString(32, QChar(0x5BC6)) << tooLong;
}

void TstUtilities::passwordsThatCannotBeStored()
{
    QFETCH(QString, plain);
    QFETCH(QString, problem);
    // An empty problem text means the password is accepted. 255 is the size of the stored field.
    QCOMPARE(PasswordProblem(plain, 255), problem);
    if (problem.isEmpty()) {
        // Only accepted passwords are checked against the field size and the round trip. The
        // refused ones are not expected to store intact.
        QVERIFY(EncodePassword(plain).size() <= 255);
        QCOMPARE(DecodePassword(EncodePassword(plain)), plain);
    }
}

void TstUtilities::passwordsCompareAsStored_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    QTest::newRow("the same") << QStringLiteral("密码 a1") << QStringLiteral("密码 a1") << true;
    QTest::newRow("case counts") << QStringLiteral("abc") << QStringLiteral("ABC") << false;
    QTest::newRow("blanks count") << QStringLiteral("abc") << QStringLiteral("abc ") << false;
    QTest::newRow("both empty") << QString() << QString() << true;
    // Saved before such passwords were refused: it was stored altered and
    // is still matched by what was typed then.
    QTest::newRow("stored altered, typed as then") << QStringLiteral("pw😀") << QStringLiteral("pw😀") << true;
    // The stored form of "pw😀" is matched by the same typed text but not by a different character
    // in that place.
    QTest::newRow("stored altered, another character") << QStringLiteral("pw😀") << QStringLiteral("pwx") << false;
}

void TstUtilities::passwordsCompareAsStored()
{
    QFETCH(QString, saved);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    // The typed text is compared against the encoded value, as a login would find it in the
    // database, and never against the plain saved text.
    QCOMPARE(PasswordMatches(EncodePassword(saved), typed), matches);
}

void TstUtilities::decodeOfForeignValues_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("plain");
    // Even length: the last character is a digit position, not a filler.
    QTest::newRow("even length") << QStringLiteral("x1x6") << QStringLiteral("a");
    // The trailing filler is skipped, so the result is the same as for the even length.
    QTest::newRow("odd length") << QStringLiteral("x1x6x") << QStringLiteral("a");
    // The digits are "1f", reversed to "f1". The lower-case f is read as 0, giving byte 01.
    QTest::newRow("lower-case hex counts as zero") << QStringLiteral("x1xfx") << QString(QChar(0x01));
    // A single character holds no digit position, so nothing decodes.
    QTest::newRow("single character") << QStringLiteral("q") << QString();
}

void TstUtilities::decodeOfForeignValues()
{
    QFETCH(QString, stored);
    QFETCH(QString, plain);
    QCOMPARE(DecodePassword(stored), plain);
}

void TstUtilities::capitals_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("1234.5") << 1234.5 << QStringLiteral("壹千贰佰叁拾肆元伍角零分");
    // A zero digit keeps its place unit (零拾) instead of collapsing, and a whole amount ends in 整
    // instead of spelling out 角 and 分.
    QTest::newRow("100") << 100.0 << QStringLiteral("壹佰零拾零元整");
    QTest::newRow("0") << 0.0 << QStringLiteral("零元整");
    // Only the absolute value is written.
    QTest::newRow("-7.05 drops the sign") << -7.05 << QStringLiteral("柒元零角伍分");
    QTest::newRow("0.1") << 0.1 << QStringLiteral("零元壹角零分");
    QTest::newRow("10") << 10.0 << QStringLiteral("壹拾零元整");
    QTest::newRow("place nine is 十") << 1234567890.12
                                      << QStringLiteral("壹十贰亿叁千肆佰伍拾陆万柒千捌佰玖拾零元壹角贰分");
    QTest::newRow("ten to the twelfth repeats 千") << 1e12
                                                  << QStringLiteral("壹千零千零佰零十零亿零千零佰零拾零万零千零佰零拾零元整");
    // The double nearest 2.675 lies just below it, so this row requires 8 fen rather than the 7
    // that plain truncation of the product would give.
    QTest::newRow("half a fen rounds up") << 2.675 << QStringLiteral("贰元陆角捌分");
}

void TstUtilities::capitals()
{
    QFETCH(double, amount);
    QFETCH(QString, text);
    QCOMPARE(MoneyToChineseCapitals(amount), text);
}

void TstUtilities::placement_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<QRect>("expected");
    // Screen 800 or 801 wide, 600 high; the main window at (100, 50), 798 x 572.
    QTest::newRow("working window, 800 wide: top-left") << 0 << 800 << QRect(0, 0, 798, 572);
    QTest::newRow("working window, 801 wide: on the main window") << 0 << 801 << QRect(100, 50, 798, 572);
    // The 400 x 300 dialog is centred on the 798 x 572 main window: (798 - 400) / 2 = 199 and (572
    // - 300) / 2 = 136.
    QTest::newRow("dialog keeps its size, centred") << 1 << 800 << QRect(100 + 199, 50 + 136, 400, 300);
    QTest::newRow("main window, 800 wide: top-left") << 2 << 800 << QRect(0, 0, 798, 572);
    // Centred on the 801 x 600 screen: (801 - 798) / 2 = 1 with integer division, and (600 - 572)
    // / 2 = 14.
    QTest::newRow("main window, 801 wide: centred on the screen") << 2 << 801 << QRect(1, 14, 798, 572);
}

void TstUtilities::placement()
{
    QFETCH(int, mode);
    QFETCH(int, screenWidth);
    QFETCH(QRect, expected);
    const auto placed = formPlacement(mode, QSize(400, 300), QRect(0, 0, screenWidth, 600), QRect(100, 50, 798, 572));
    QVERIFY(placed.has_value());
    QCOMPARE(*placed, expected);
    // Mode 3 with no main window yields no placement at all.
    QVERIFY(!formPlacement(3, QSize(400, 300), QRect(0, 0, 1024, 768), std::nullopt));
}

void TstUtilities::moneyRounding_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<qint64>("units");
    QTest::addColumn<qint64>("fenAway");
    QTest::addColumn<qint64>("fenEven");
    // 0.1 + 0.2 is not exactly 0.3 as a double, yet it lands on 3,000 units of a ten-thousandth.
    // This shows that fromDouble rounds to the unit instead of truncating.
    QTest::newRow("decimal sums land on their unit") << 0.1 + 0.2 << 1.0 << qint64(3000) << qint64(30) << qint64(30);
    QTest::newRow("rate times pieces") << 0.0125 << 3.0 << qint64(375) << qint64(4) << qint64(4);
    // 0.0125 is 1.25 fen, so both roundings give 1.
    QTest::newRow("half fen, odd") << 0.0125 << 1.0 << qint64(125) << qint64(1) << qint64(1);
    // 2.5 fen: rounding away from zero gives 3, half-even gives 2. The negative row mirrors this
    // as -3 and -2.
    QTest::newRow("half fen, even") << 0.0250 << 1.0 << qint64(250) << qint64(3) << qint64(2);
    QTest::newRow("negative half") << -0.0250 << 1.0 << qint64(-250) << qint64(-3) << qint64(-2);
    // 1.2345 * 2.5 = 3.08625, which is 30,862.5 units rounded up to 30,863. That is 308.63 fen,
    // and both modes give 309.
    QTest::newRow("fractional quantity") << 1.2345 << 2.5 << qint64(30863) << qint64(309) << qint64(309);
}

void TstUtilities::moneyRounding()
{
    QFETCH(double, price);
    QFETCH(double, quantity);
    QFETCH(qint64, units);
    QFETCH(qint64, fenAway);
    QFETCH(qint64, fenEven);
    const Money total = Money::fromDouble(price).times(quantity);
    QCOMPARE(qint64(total.units()), units);
    // Without an argument, fen() rounds half away from zero, as the "half fen, even" row shows.
    QCOMPARE(qint64(total.fen()), fenAway);
    QCOMPARE(qint64(total.fen(Money::Rounding::HalfEven)), fenEven);
}

QTEST_GUILESS_MAIN(TstUtilities)
#include "tst_utilities.moc"
