#pragma once

#include <QList>
#include <QString>

// The sizes of the text fields, as the delivered schema declares them
// (VARCHAR(n)), and the one length check every save makes before it writes:
// a text longer than its field is refused with a message that names the
// field and its size, instead of failing in the database.
namespace FieldSizes {

// Characters the field holds; 0 for a field without a limit (memo) or an unknown one.
int maxLength(const QString &table, const QString &field);

// Characters as the database counts them (a character outside the basic
// plane is one, not two).
int length(const QString &text);

// "“联系地址”最多只能填写10个字": what a full box says.
QString limitText(const QString &label, int maxLength);
// "“联系地址”最多只能填写10个字，请删减后再保存！": why a save is refused.
QString tooLongText(const QString &label, int maxLength);

// A text to be written into a field of the table, with its label in the window.
struct Text
{
    QString field;
    QString label;
    QString value;
};

// -1 when every text fits its field; otherwise the position of the first
// that does not, after telling the user (information message).
int refuseTooLong(const QString &table, const QList<Text> &texts);

} // namespace FieldSizes
