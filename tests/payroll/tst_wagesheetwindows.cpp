// The wage sheet window and its batch edit dialog bound to their rules.

#include "support/TestProgram.h"
#include "support/WindowDriving.h"
#include "WageSheetFixture.h"

#include "payroll/TDlgEditWages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace WageSheetFixture;
using Prompt = ScriptedPrompter::Prompt;

namespace {

template<typename T>
T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

} // namespace

class TstWageSheetWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theBatchEditKeepsARefusedValue();
};

void TstWageSheetWindows::theBatchEditKeepsARefusedValue()
{
    TestProgram program;
    Database &db = program.connect().ADOcnn();
    buildMonth(db);
    TDlgEditWages dialog(month);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("批量修改工资数据"));
    auto *items = child<QComboBox>(&dialog, "ComboBox1");
    auto *code = child<QLineEdit>(&dialog, "Edit1");
    auto *value = child<QLineEdit>(&dialog, "Edit2");
    auto *ok = child<QPushButton>(&dialog, "BitBtn1");
    QVERIFY(code->isReadOnly());

    // Nothing chosen yet: 确定 does nothing.
    typeInto(value, QStringLiteral("f_gz200 + 75"));
    ok->click();
    QVERIFY(dialog.isVisible());
    QVERIFY(program.prompter.prompts.isEmpty());

    QVERIFY(pickWithMouse(items, QStringLiteral("基本工资")));
    QCOMPARE(code->text(), QStringLiteral("f_gz200"));
    typeInto(value, QStringLiteral("Gz20 + 75"));
    ok->click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(value->text(), QStringLiteral("Gz20 + 75"));
    QCOMPARE(program.prompter.texts(QStringLiteral("information")),
             QStringList{QStringLiteral("“修 改 为”不是有效的数值或公式：第 1 个字符处：不认识的栏目 Gz20。工资数据未作任何修改。")});
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("f_gz200")), QStringLiteral("3000.0000"));

    typeInto(value, QStringLiteral("f_gz200 + 75"));
    ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(amount(db, month, QStringLiteral("E01"), QStringLiteral("f_gz200")), QStringLiteral("3075.0000"));
    QCOMPARE(amount(db, month, QStringLiteral("E02"), QStringLiteral("f_gz200")), QStringLiteral("2075.0000"));
    QCOMPARE(program.prompter.prompts.size(), 1);
}

QTEST_MAIN(TstWageSheetWindows)
#include "tst_wagesheetwindows.moc"
