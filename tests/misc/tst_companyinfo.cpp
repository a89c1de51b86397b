// Company information and the about box.

#include "support/TestProgram.h"

#include "app/AppInfo.h"
#include "misc/CompanyInfoStore.h"
#include "misc/PublisherInfo.h"
#include "misc/TFrmUserInfo.h"
#include "misc/TfrmAboutInfo.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

namespace {

// Brace-initialized, so the values follow the order of CompanyInfo's members. Each test compares
// against a fresh copy, and all nine fit their fields, since saving them succeeds.
CompanyInfo sample()
{
    return {QStringLiteral("东莞市振华制衣厂"), QStringLiteral("长安镇振安路8号"), QStringLiteral("陈振华"),
            QStringLiteral("0769-1234567"), QStringLiteral("13800000000"), QStringLiteral("www.zhenhua.example"),
            QStringLiteral("office@zhenhua.com"), QStringLiteral("陈振华"), QStringLiteral("主营童装，员工一百二十人。")};
}

// Reads the nine stored fields of SysInfo's first row as text, in the order of the select.
QStringList storedRow(TdmData &dm)
{
    RowSet rows;
    dm.OpenQuery(QStringLiteral("select F_Code, F_Name, F_Manager, F_Phone, F_HandPhone, F_Homepage, F_Email, "
                                "F_Enroler, F_Mem from SysInfo"),
                 rows);
    QStringList v;
    for (int c = 0; c < rows.columnCount(); ++c)
        v.append(rows.value(0, c).toString());
    return v;
}

} // namespace

class TstCompanyInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emailCheck_data();
    void emailCheck();
    void homepage_data();
    void homepage();

    void savesAndLoads();
    void textsTooLongAreRefused();
    void windowRefillAndSave();
    void windowKeysAndDoubleClicks();
    void aFullBoxSaysSo();
    void aboutBox();
};

// The check follows a fixed pattern, and these rows record which shapes it takes. A two-letter
// ending straight after the domain name fails, while the same ending after a longer part passes.
// More than one at sign passes, and Chinese characters and + fail.
void TstCompanyInfo::emailCheck_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("passes");
    QTest::newRow("name, dot, three letters") << QStringLiteral("office@zhenhua.com") << true;
    QTest::newRow("two-letter ending right after the name") << QStringLiteral("wang@abc.cn") << false;
    QTest::newRow("country ending after a longer part") << QStringLiteral("wang@abc.com.cn") << true;
    QTest::newRow("digits, minus, underscore") << QStringLiteral("a_1-b.c@x-1.net") << true;
    QTest::newRow("a blank") << QStringLiteral("wang li@abc.com") << false;
    QTest::newRow("two full stops in a row") << QStringLiteral("wang..li@abc.com") << false;
    QTest::newRow("two full stops in the domain") << QStringLiteral("wang@abc..com") << false;
    QTest::newRow("no at sign") << QStringLiteral("wang.abc.com") << false;
    QTest::newRow("nothing before the at sign") << QStringLiteral("@abcd.com") << false;
    QTest::newRow("three characters after the at sign") << QStringLiteral("w@a.c") << false;
    QTest::newRow("four characters, but two after the dot") << QStringLiteral("w@ab.c") << false;
    QTest::newRow("no dot after the at sign") << QStringLiteral("w.x@abcdef") << false;
    QTest::newRow("more than one at sign") << QStringLiteral("a@b@c.com") << true;
    QTest::newRow("Chinese characters") << QStringLiteral("王@abc.com") << false;
    QTest::newRow("other punctuation") << QStringLiteral("w+1@abc.com") << false;
    QTest::newRow("empty") << QString() << false;
}

void TstCompanyInfo::emailCheck()
{
    QFETCH(QString, address);
    QFETCH(bool, passes);
    QCOMPARE(CompanyInfoStore::isEmailAddress(address), passes);
    // mailUrl trims the blanks around the address before checking it, and gives an empty URL for
    // any address the check refuses.
    QCOMPARE(CompanyInfoStore::mailUrl(QStringLiteral("  ") + address + QStringLiteral(" ")).isEmpty(), !passes);
    if (passes)
        QCOMPARE(CompanyInfoStore::mailUrl(address).toString(), QStringLiteral("mailto:") + address + QStringLiteral("?subject"));
}

void TstCompanyInfo::homepage_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("opened");
    QTest::newRow("without a scheme") << QStringLiteral(" www.zhenhua.example ") << QStringLiteral("http://www.zhenhua.example");
    QTest::newRow("with http") << QStringLiteral("http://zhenhua.example/a") << QStringLiteral("http://zhenhua.example/a");
    QTest::newRow("with https") << QStringLiteral("https://zhenhua.example") << QStringLiteral("https://zhenhua.example");
    QTest::newRow("empty opens nothing") << QStringLiteral("   ") << QString();
}

void TstCompanyInfo::homepage()
{
    QFETCH(QString, typed);
    QFETCH(QString, opened);
    QCOMPARE(CompanyInfoStore::homepageUrl(typed).toString(), opened);
}

// load on a fresh database gives an empty CompanyInfo. save trims the company name but keeps its
// quotes and the line break in the profile.
void TstCompanyInfo::savesAndLoads()
{
    TestProgram program;
    TdmData &dm = program.connect();
    CompanyInfoStore store(dm);
    QCOMPARE(store.load(), CompanyInfo{});

    CompanyInfo info = sample();
    info.company = QStringLiteral("  王氏'针织'厂  "); // a quote saves, the blanks go
    info.profile = QStringLiteral("第一行\n第二行");
    QVERIFY(store.save(info));
    info.company = QStringLiteral("王氏'针织'厂");
    QCOMPARE(store.load(), info);
    QCOMPARE(storedRow(dm).value(0), QStringLiteral("王氏'针织'厂"));
    QVERIFY(program.prompter.prompts.isEmpty());

    // Saving empty boxes empties every field; the backup folder is not ours.
    QVERIFY(dm.ExecSql(QStringLiteral("update SysInfo set F_BakPath = '/srv/bak'")));
    QVERIFY(store.save(CompanyInfo{}));
    // All nine columns hold empty text after empty boxes are saved.
    QCOMPARE(storedRow(dm), QStringList(9, QString()));
    QCOMPARE(dm.QueryString(QStringLiteral("select F_BakPath from SysInfo")), QStringLiteral("/srv/bak"));
}

// The 14-character address is over the limit of 10. save returns false, shows an information
// prompt naming the field and keeps the earlier data.
void TstCompanyInfo::textsTooLongAreRefused()
{
    TestProgram program;
    TdmData &dm = program.connect();
    CompanyInfoStore store(dm);
    QVERIFY(store.save(sample()));
    CompanyInfo info = sample();
    info.address = QStringLiteral("广东省东莞市长安镇振安路八号");
    QVERIFY(!store.save(info));
    QCOMPARE(program.prompter.texts(QStringLiteral("information")),
             QStringList{QStringLiteral("“联系地址”最多只能填写10个字，请删减后再保存！")});
    QCOMPARE(store.load(), sample());
}

// Opening fills the boxes from the stored data. 重填 empties only the boxes, 修改 reads the stored
// data back in, and closing drops what is in the boxes. The second window saves the boxes as they
// are, so every field but the manager is stored empty, and the window stays open after saving.
void TstCompanyInfo::windowRefillAndSave()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(CompanyInfoStore(dm).save(sample()));
    {
        // The first window lives in its own block, so it is destroyed before the stored data is
        // checked and the second window opens.
        TFrmUserInfo w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("公司信息"));
        auto *pages = w.findChild<QTabWidget *>();
        QCOMPARE(pages->tabText(0), QStringLiteral("主要资料"));
        QCOMPARE(pages->tabText(1), QStringLiteral("其他资料"));
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("edtMovePhone"))->text(), QStringLiteral("13800000000"));
        QCOMPARE(w.findChild<QPlainTextEdit *>(QStringLiteral("Mem"))->toPlainText(), sample().profile);
        w.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click(); // 重填
        QCOMPARE(w.entries(), CompanyInfo{});
        w.findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click(); // 修改: read again
        QCOMPARE(w.entries(), sample());
        w.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        w.findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click(); // 关闭 without saving
        QVERIFY(!w.isVisible());
    }
    QCOMPARE(CompanyInfoStore(dm).load(), sample());

    TFrmUserInfo w;
    w.show();
    w.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    // The quote in O'Neil is stored and read back unchanged.
    w.findChild<QLineEdit *>(QStringLiteral("edtManager"))->setText(QStringLiteral("O'Neil"));
    w.findChild<QPushButton *>(QStringLiteral("BitBtn2"))->click(); // 保存
    QVERIFY(w.isVisible());
    CompanyInfo expected;
    expected.manager = QStringLiteral("O'Neil");
    QCOMPARE(CompanyInfoStore(dm).load(), expected);
    QVERIFY(program.prompter.prompts.isEmpty());
}

// Return in edtCode moves focus to edtName, while in the multi-line Mem box it adds a line and
// keeps focus. Double-clicking the homepage and email boxes opens their URLs, and only the first
// click on each opens anything.
void TstCompanyInfo::windowKeysAndDoubleClicks()
{
    TestProgram program;
    TdmData &dm = program.connect();
    QVERIFY(CompanyInfoStore(dm).save(sample()));
    TFrmUserInfo w;
    w.show();
    // Waits until the window is active, since the focus checks and key clicks below depend on it.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto *code = w.findChild<QLineEdit *>(QStringLiteral("edtCode"));
    code->setFocus();
    QTest::keyClick(code, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.findChild<QLineEdit *>(QStringLiteral("edtName")));
    auto *memo = w.findChild<QPlainTextEdit *>(QStringLiteral("Mem"));
    // Mem is on the second page, which must be shown before the box can take focus.
    w.findChild<QTabWidget *>()->setCurrentIndex(1);
    memo->setFocus();
    // The cursor goes to the end so the line break is added after the profile text.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    QVERIFY(memo->hasFocus());
    QCOMPARE(memo->toPlainText(), sample().profile + QLatin1Char('\n'));
    w.findChild<QTabWidget *>()->setCurrentIndex(0);

    auto *homepage = w.findChild<QLineEdit *>(QStringLiteral("edtHomepage"));
    auto *email = w.findChild<QLineEdit *>(QStringLiteral("edtEmail"));
    QCOMPARE(homepage->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseDClick(homepage, Qt::LeftButton);
    QTest::mouseDClick(email, Qt::LeftButton);
    email->setText(QStringLiteral("office@zhenhua.cn"));
    QTest::mouseDClick(email, Qt::LeftButton); // fails the check: nothing opens
    homepage->clear();
    // An empty homepage gives an empty URL, so this click opens nothing either.
    QTest::mouseDClick(homepage, Qt::LeftButton);
    QCOMPARE(program.prompter.texts(QStringLiteral("open")),
             (QStringList{QStringLiteral("http://www.zhenhua.example"), QStringLiteral("mailto:office@zhenhua.com?subject")}));
}

// edtName is the box with the 10-character address limit named in the tooltip. Typing or pasting
// past it keeps the first 10 characters and shows the tooltip.
void TstCompanyInfo::aFullBoxSaysSo()
{
    TestProgram program;
    program.connect();
    TFrmUserInfo w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto *address = w.findChild<QLineEdit *>(QStringLiteral("edtName"));
    QCOMPARE(address->maxLength(), 10);
    address->clear();
    address->setFocus();
    QTest::keyClicks(address, QStringLiteral("abcdefghijkl"));
    QCOMPARE(address->text(), QStringLiteral("abcdefghij"));
    // The tooltip appears after the key click, so it is polled for.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("“联系地址”最多只能填写10个字"));
    // The tooltip is hidden and confirmed gone, so the paste check can only pass on a tooltip
    // shown by the paste.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());

    // Pasting more than fits says so too.
    address->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("广东省东莞市长安镇振安路八号"));
    address->paste();
    // 14 characters pasted leave the first 10.
    QCOMPARE(address->text(), QStringLiteral("广东省东莞市长安镇振"));
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("“联系地址”最多只能填写10个字"));
}

// Clicking the about box's site and mail labels opens the publisher's website and a mailto: URL
// with a bare subject. The OK button is the default and closes the box.
void TstCompanyInfo::aboutBox()
{
    TestProgram program;
    program.connect();
    TfrmAboutInfo about;
    about.show();
    QCOMPARE(about.windowTitle(), QStringLiteral("关于我们"));
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Varnel工资管理软件 v3.18(企业版)"));
    auto *site = about.findChild<QLabel *>(QStringLiteral("Label6"));
    auto *mail = about.findChild<QLabel *>(QStringLiteral("Label7"));
    QCOMPARE(site->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(site, Qt::LeftButton);
    QTest::mouseClick(mail, Qt::LeftButton);
    QCOMPARE(program.prompter.texts(QStringLiteral("open")),
             (QStringList{AppInfo::publisherWebsite(), QStringLiteral("mailto:") + PublisherInfo::email() + QStringLiteral("?subject")}));
    auto *ok = about.findChild<QPushButton *>(QStringLiteral("Button1"));
    QVERIFY(ok->isDefault());
    ok->click();
    QVERIFY(!about.isVisible());
}

QTEST_MAIN(TstCompanyInfo)
#include "tst_companyinfo.moc"
