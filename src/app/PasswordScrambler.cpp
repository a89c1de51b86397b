/*
 * Stores passwords in a scrambled form and checks typed ones against it, converting between
 * Unicode and GBK through iconv. EncodePassword takes the GBK bytes, writes them as upper-case hex
 * and reverses the digits. It then puts a random filler before each digit and one after the last.
 * storedBytes undoes this by reading every second character, and both DecodePassword and
 * PasswordMatches rely on it. PasswordProblem checks a new password before it is saved.
 */
#include "app/PasswordScrambler.h"

#include <QRandomGenerator>

#include <cerrno>
#include <iconv.h>

namespace {

// The 94 printable characters in the order of the filler table, positions 1..94.
const char fillerTable[] = "`1234567890-="
                           "qwertyuiop[]\\"
                           "asdfghjkl;'"
                           "zxcvbnm,./"
                           "?><"
                           "MNBVCXZ"
                           "\":"
                           "LKJHGFDSA"
                           "|}{"
                           "POIUYTREWQ"
                           "+_)(*&^%$#@!~";
static_assert(sizeof(fillerTable) == 95, "the filler table holds 94 characters");

QChar filler()
{
    // Positions 1 to 93: a draw of 0 is drawn again, so the tilde never appears.
    quint32 position = 0;
    while (position == 0)
        position = QRandomGenerator::global()->bounded(94u);
    return QLatin1Char(fillerTable[position - 1]);
}

QByteArray convert(const QByteArray &input, const char *to, const char *from)
{
    iconv_t cd = iconv_open(to, from);
    // If the conversion is unavailable, the result is empty.
    if (cd == iconv_t(-1))
        return {};
    // When any error other than an unreadable or cut-off sequence occurs, such as the buffer
    // running out, the loop stops and only what was written is returned.
    QByteArray output(input.size() * 4 + 4, '\0');
    char *in = const_cast<char *>(input.constData());
    size_t inLeft = size_t(input.size());
    char *out = output.data();
    size_t outLeft = size_t(output.size());
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &out, &outLeft) != size_t(-1))
            continue;
        // A byte sequence the code page cannot read becomes '?'.
        if ((errno == EILSEQ || errno == EINVAL) && outLeft > 0) {
            *out++ = '?';
            --outLeft;
            ++in;
            --inLeft;
        } else {
            break;
        }
    }
    iconv_close(cd);
    output.truncate(output.size() - qsizetype(outLeft));
    return output;
}

int hexValue(QChar c)
{
    // Only 1-9 and upper-case A-F count; everything else (even "0") is 0.
    const char16_t u = c.unicode();
    if (u >= u'1' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return 0;
}

} // namespace

// Characters GBK lacks become '?', as the original's conversion made them.
QByteArray toGbk(const QString &text) { return convert(text.toUtf8(), "GBK//TRANSLIT", "UTF-8"); }

QString fromGbk(const QByteArray &bytes) { return QString::fromUtf8(convert(bytes, "UTF-8", "GBK")); }

QString EncodePassword(const QString &plain)
{
    if (plain.isEmpty())
        return {};
    // Example: "A" is the GBK byte 0x41, which gives hex "41", reversed to "14", then stored as
    // filler, 1, filler, 4, filler: five characters.
    QString hex = QString::fromLatin1(toGbk(plain).toHex().toUpper());
    std::reverse(hex.begin(), hex.end());
    QString stored;
    stored.reserve(hex.size() * 2 + 1);
    for (const QChar digit : hex) {
        stored += filler();
        stored += digit;
    }
    stored += filler();
    return stored;
}

namespace {

// The bytes a stored password holds.
QByteArray storedBytes(const QString &stored)
{
    QString digits;
    // Characters 2, 4, and so on are read, size / 2 of them, and the fillers between them are
    // ignored. The five-character form of "A" yields "14", which reverses to "41", the byte 0x41.
    const qsizetype count = stored.size() / 2;
    for (qsizetype i = 1; i <= count; ++i)
        digits += stored.at(2 * i - 1); // positions 2, 4, ... counted from 1
    std::reverse(digits.begin(), digits.end());
    QByteArray bytes;
    // Digits are taken in pairs, and an odd last digit is dropped.
    for (qsizetype i = 0; i + 1 < digits.size(); i += 2)
        bytes.append(char(hexValue(digits.at(i)) * 16 + hexValue(digits.at(i + 1))));
    return bytes;
}

bool gbkHolds(const QString &character)
{
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == iconv_t(-1))
        return false;
    QByteArray input = character.toUtf8();
    QByteArray output(16, '\0');
    char *in = input.data();
    size_t inLeft = size_t(input.size());
    char *out = output.data();
    size_t outLeft = size_t(output.size());
    // A character counts as held only when the strict conversion, without transliteration,
    // succeeds and consumes all its bytes.
    const bool held = iconv(cd, &in, &inLeft, &out, &outLeft) != size_t(-1) && inLeft == 0;
    iconv_close(cd);
    return held;
}

} // namespace

QString DecodePassword(const QString &stored)
{
    if (stored.isEmpty())
        return {};
    return fromGbk(storedBytes(stored));
}

bool PasswordMatches(const QString &stored, const QString &typed)
{
    // The comparison is between bytes, where the fillers play no part. So every stored form of a
    // password matches it, even though each encoding draws new fillers.
    return storedBytes(stored) == toGbk(typed);
}

QString charactersGbkLacks(const QString &text)
{
    QString lacking;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane is two UTF-16 units.
        const qsizetype units = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, units);
        i += units - 1;
        // Each lacking character is listed once, in the order it first appears.
        if (!lacking.contains(character) && !gbkHolds(character))
            lacking += character;
    }
    return lacking;
}

// A stored size of 21 allows (21 - 1) / 4 = 5 bytes: 10 digits, 10 fillers and the closing one.
int PasswordMaxBytes(int storedSize)
{
    // Every byte becomes two digits, each behind a filler, and one filler closes.
    return (storedSize - 1) / 4;
}

QString PasswordProblem(const QString &plain, int storedSize)
{
    if (const QString lacking = charactersGbkLacks(plain); !lacking.isEmpty())
        return QStringLiteral("密码中不能使用这些字符：") + lacking + QStringLiteral("，请换用其他字符！");
    const int maxBytes = PasswordMaxBytes(storedSize);
    // A stored size of 0 or less sets no length limit, so only the characters are checked.
    if (storedSize > 0 && toGbk(plain).size() > maxBytes)
        return QStringLiteral("密码最多只能填写%1个字母或数字（一个汉字算两个），请删减后再保存！").arg(maxBytes);
    return {};
}
