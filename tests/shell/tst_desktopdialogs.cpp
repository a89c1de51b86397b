// The program's message boxes and Qt's own dialogs as the operator sees
// them: titles that fit, and Chinese on a machine set up without it.

#include "app/ui/ChineseLocale.h"
#include "app/ui/WidgetPrompter.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

namespace {

// Shows a message through the widget prompter and reports the box as it was shown.
struct ShownBox
{
    QString title;
    int width = 0;
    int titleWidth = 0;
};

ShownBox showAndClose(WidgetPrompter &prompter, const QString &text, int kind)
{
    ShownBox shown;
    QTimer::singleShot(0, [&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown.title = box->windowTitle();
        shown.width = box->width();
        QFont bold = box->font();
        bold.setBold(true);
        shown.titleWidth = QFontMetrics(bold).horizontalAdvance(shown.title);
        box->buttons().constFirst()->click();
    });
    prompter.showMsg(text, kind);
    return shown;
}

} // namespace

class TstDesktopDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messageBoxesKeepTheirTitleWhole_data();
    void messageBoxesKeepTheirTitleWhole();
    void qtDialogsSpeakChinese();
};

void TstDesktopDialogs::messageBoxesKeepTheirTitleWhole_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("a short error") << int(MsgError) << QStringLiteral("非法操作员!") << QStringLiteral("错误信息");
    QTest::newRow("a one-character notice") << int(MsgInformation) << QStringLiteral("好") << QStringLiteral("提示信息");
    QTest::newRow("a question") << int(MsgQuestion) << QStringLiteral("删除吗？") << QStringLiteral("询问信息");
}

void TstDesktopDialogs::messageBoxesKeepTheirTitleWhole()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, title);
    WidgetPrompter prompter;
    const ShownBox shown = showAndClose(prompter, text, kind);
    QCOMPARE(shown.title, title);
    // The frame puts an icon and its buttons beside the title.
    QVERIFY2(shown.width >= shown.titleWidth + 160, qPrintable(QString::number(shown.width)));
}

void TstDesktopDialogs::qtDialogsSpeakChinese()
{
    installChineseLocale();
    QVERIFY(!QCoreApplication::instance()->findChildren<QTranslator *>().isEmpty());
    QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != QLatin1String("Look in:"));
    QCOMPARE(QLocale().language(), QLocale::Chinese);

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));

    QFileDialog dialog(nullptr, QStringLiteral("连接网络数据库"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QLabel *lookIn = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    QVERIFY(lookIn);
    QCOMPARE(lookIn->text(), QStringLiteral("查找范围："));
    // Its type column too, which Qt's own catalogue leaves in English.
    QCOMPARE(QFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("文件夹"));
}

int main(int argc, char *argv[])
{
    // A machine whose desktop speaks no Chinese: the C locale.
    qputenv("LC_ALL", "C");
    qputenv("LANG", "C");
    qunsetenv("LANGUAGE");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TstDesktopDialogs test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktopdialogs.moc"
