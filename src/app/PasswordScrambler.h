#pragma once

#include <QByteArray>
#include <QString>

// Operator passwords as stored in OperList.F_PassWord: the GBK bytes of the
// text in hexadecimal, reversed, each digit behind a random filler character.
// It hides a password from casual reading only; there is no key.
QString EncodePassword(const QString &plain);
QString DecodePassword(const QString &stored);

// Does a typed password match the stored one? Compared the way the password
// was stored: as GBK bytes, so what a login types matches what was saved.
bool PasswordMatches(const QString &stored, const QString &typed);

// Why a password cannot be stored in a field of `storedSize` characters,
// as the message to show; empty when it can. GBK lacks some characters
// (emoji, rare ones): stored, they would turn into "?" and the password
// would never match again.
QString PasswordProblem(const QString &plain, int storedSize);
// The most GBK bytes a password may have to fit a field of `storedSize` characters.
int PasswordMaxBytes(int storedSize);
// The characters of the text that GBK cannot hold, each once, in order.
QString charactersGbkLacks(const QString &text);

// The text in the code page GBK, and back.
QByteArray toGbk(const QString &text);
QString fromGbk(const QByteArray &bytes);
