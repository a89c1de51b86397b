/*
 * Implements the prompter interface for tests by logging each call as a kind and text pair in
 * prompts and answering from queues the test fills in advance. The constructor hands the object to
 * Prompter::install and the destructor installs null. Each queue is used front first, and an empty
 * queue gives a fixed default: OK, an empty file name, a cancelled input box or all pages.
 */
#include "support/ScriptedPrompter.h"

#include <QDebug>
#include <QTest>

ScriptedPrompter::ScriptedPrompter() { Prompter::install(this); }

ScriptedPrompter::~ScriptedPrompter() { Prompter::install(nullptr); }

QStringList ScriptedPrompter::texts(const QString &kind) const
{
    QStringList result;
    for (const Prompt &p : prompts)
        if (kind.isEmpty() || p.kind == kind)
            result.append(p.text);
    return result;
}

int ScriptedPrompter::showMsg(const QString &text, int kind)
{
    // Kinds 0 to 3 take these names in order; any other value is logged as plain.
    static const char *const names[] = {"information", "question", "warning", "error"};
    prompts.append({kind >= 0 && kind <= 3 ? QString::fromLatin1(names[kind]) : QStringLiteral("plain"), text});
    // Only questions use questionAnswers: with one answer queued, the first question gets it and
    // the second gets MsgOk.
    if (kind != MsgQuestion)
        return MsgOk;
    return questionAnswers.isEmpty() ? MsgOk : questionAnswers.dequeue();
}

QString ScriptedPrompter::answerFile(const QString &kind, const FileRequest &request)
{
    // Logged under the dialog's title, while the whole request goes to fileRequests for checks on
    // filters or folders.
    prompts.append({kind, request.title});
    fileRequests.append(request);
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QString ScriptedPrompter::openFileName(const FileRequest &request) { return answerFile(QStringLiteral("open-file"), request); }

QString ScriptedPrompter::saveFileName(const FileRequest &request) { return answerFile(QStringLiteral("save-file"), request); }

QString ScriptedPrompter::existingFolder(const FileRequest &request) { return answerFile(QStringLiteral("folder"), request); }

bool ScriptedPrompter::inputText(const QString &title, const QString &label, QString &value)
{
    // Title and label are joined with a bar, so one string comparison checks both.
    prompts.append({QStringLiteral("input"), title + QLatin1Char('|') + label});
    if (inputAnswers.isEmpty())
        return false;
    value = inputAnswers.dequeue();
    return true;
}

bool ScriptedPrompter::inputPassword(const QString &title, const QString &label, QString &value)
{
    prompts.append({QStringLiteral("password"), title + QLatin1Char('|') + label});
    if (inputAnswers.isEmpty())
        return false;
    value = inputAnswers.dequeue();
    return true;
}

bool ScriptedPrompter::openWithSystem(const QUrl &url)
{
    prompts.append({QStringLiteral("open"), url.toString()});
    return openSucceeds;
}

bool ScriptedPrompter::startProgram(const QString &program, const QStringList &arguments)
{
    // Program and arguments are joined with spaces, so arguments that themselves contain spaces
    // cannot be told apart.
    prompts.append({QStringLiteral("start"), (QStringList{program} + arguments).join(QLatin1Char(' '))});
    return startSucceeds;
}

bool ScriptedPrompter::printerSetup()
{
    prompts.append({QStringLiteral("printer-setup"), QString()});
    return true;
}

bool ScriptedPrompter::choosePrintPages(int pageCount, int &from, int &to)
{
    prompts.append({QStringLiteral("print"), QString::number(pageCount)});
    // An empty queue gives {0, 0}, which the header defines as all pages; the dialog is never
    // cancelled.
    std::tie(from, to) = printAnswers.isEmpty() ? std::pair(0, 0) : printAnswers.dequeue();
    return true;
}

QDebug operator<<(QDebug debug, const ScriptedPrompter::Prompt &prompt)
{
    return debug << prompt.kind << prompt.text;
}

char *QTest::toString(const ScriptedPrompter::Prompt &prompt)
{
    // Shown by QTest as kind, colon, text when a comparison of prompts fails.
    return QTest::toString(prompt.kind + QStringLiteral(": ") + prompt.text);
}
