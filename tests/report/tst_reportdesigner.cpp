// The report designer: its edits, undo, saving with its refusal and
// question, the close question and restoring the delivered template, first
// on the design session, then driven through the window with mouse and keys.

#include "ReportTestSupport.h"

#include "support/TestProgram.h"
#include "support/WindowDriving.h"

#include "app/report/BandedReport.h"
#include "app/report/ReportDesignSession.h"
#include "app/report/ReportService.h"
#include "app/report/ReportTemplates.h"
#include "app/report/ui/DesignerDataTree.h"
#include "app/report/ui/DesignerPage.h"
#include "app/report/ui/ReportPageView.h"
#include "app/report/ui/TfrmReportDesigner.h"

#include <QCheckBox>
#include <QFile>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>

using Prompt = ScriptedPrompter::Prompt;
using Selection = ReportDesignSession::Selection;

namespace {

// The template name every session here opens. init() writes its file anew before each test, so
// edits saved by one test never reach the next.
const QString slips = QStringLiteral("frSlips");

// A title, and a master band of three slips to a page with the name on it;
// the test program delivers it as frSlips (designer/frSlips.fr3).
ReportTemplate slipTemplate()
{
    ReportTemplate t;
    t.title = QStringLiteral("工资条");
    ReportBand title;
    title.kind = ReportBand::Kind::ReportTitle;
    title.heightMm = 12;
    ReportObject heading;
    heading.rectMm = QRectF(0, 0, 100, 10);
    heading.text = QStringLiteral("[CompanyName]工资条");
    title.objects << heading;
    ReportBand master;
    master.kind = ReportBand::Kind::MasterData;
    master.heightMm = 20;
    // Three rows to a page. The preview page counts below follow from this: 4 rows give 2 pages, 6
    // rows give 2.
    master.rowsPerPage = 3;
    ReportObject name;
    // The rectangle that the drag, nudge and window tests start from: 10,4 with size 30 by 6 mm.
    name.rectMm = QRectF(10, 4, 30, 6);
    name.text = QStringLiteral("[F_Name]");
    name.frame = ReportObject::AllLines;
    master.objects << name;
    t.bands << title << master;
    return t;
}

ReportInput slipInput(int rows = 2)
{
    QList<QVariantList> values;
    // Each row holds a name and a bank number zero-padded to six digits; row 1 gives 6222000001,
    // which the preview test looks for.
    for (int r = 0; r < rows; ++r)
        values.append({QStringLiteral("员工%1").arg(r), QStringLiteral("6222%1").arg(r, 6, 10, QLatin1Char('0'))});
    // Master rows only. Their two fields are what the designer's data tree offers and what saving
    // checks names against.
    return currentReportInput(rowSet({QStringLiteral("F_Name"), QStringLiteral("F_BankNo")}, values), std::nullopt);
}

void installSlips()
{
    QString error;
    // qFatal ends the whole run, since every test depends on this file.
    if (!ReportTemplates::saveTemplate(slips, slipTemplate(), &error))
        qFatal("%s", qPrintable(error));
}

// The template as the file holds it now.
ReportTemplate savedSlips()
{
    QString error;
    const std::optional<ReportTemplate> saved = ReportTemplates::loadTemplate(slips, &error);
    // A file that cannot be read here makes every later comparison meaningless, so the run stops.
    if (!saved)
        qFatal("%s", qPrintable(error));
    return *saved;
}

const ReportObject &objectAt(const ReportDesignSession &session, int band, int object)
{
    // Reads the session's current template, so it reflects each edit, undo and redo.
    return session.reportTemplate().bands.at(band).objects.at(object);
}

} // namespace

class TstReportDesigner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void dragFollowsTheGrid_data();
    void dragFollowsTheGrid();
    void editsAreUndoneAndRedone_data();
    void editsAreUndoneAndRedone();
    void arrowStepsOfOneObjectUndoTogether();
    void savedTemplateReloadsTheSame();
    void saveRefusesFaultsAndAsksAboutUnknownNames_data();
    void saveRefusesFaultsAndAsksAboutUnknownNames();
    void closeQuestion_data();
    void closeQuestion();
    void missingTemplateStartsAfresh();
    void previewShowsTheFirstRowsWithTheEdits();

    void windowDropsAFieldMovesAndResizesIt();
    void windowSetsRowsPerPageUndoesAndSaves();
    void windowPanelEditsTheSelectedObject();
    void windowCloseQuestionCancelGoesBackToDesigning();
    void windowRestoresTheDeliveredTemplate();

private:
    std::unique_ptr<TestProgram> m_program;
};

void TstReportDesigner::init()
{
    // A fresh program per test, so files and prompts never carry over, with the slips file written
    // again.
    m_program = std::make_unique<TestProgram>();
    installSlips();
}

void TstReportDesigner::cleanup() { m_program.reset(); }

void TstReportDesigner::dragFollowsTheGrid_data()
{
    QTest::addColumn<int>("edges"); // 1 left, 2 top, 4 right, 8 bottom
    QTest::addColumn<QPointF>("delta");
    QTest::addColumn<QRectF>("expected");
    // From QRectF(10, 4, 30, 6).
    QTest::newRow("moved whole, onto the grid") << 15 << QPointF(3.4, 1.6) << QRectF(13, 6, 30, 6);
    // -12.2 rounds to -12, giving x = -2: dragged() does not clamp at zero.
    QTest::newRow("moved back past zero stays as asked") << 15 << QPointF(-12.2, 0) << QRectF(-2, 4, 30, 6);
    // Only the right edge moves, so the width grows by 9.7 rounded to 10, and the vertical 5 is
    // ignored.
    QTest::newRow("right edge widens") << 4 << QPointF(9.7, 5) << QRectF(10, 4, 40, 6);
    // A left edge pushed 50 mm would pass the right edge at 40. It stops one millimetre short, at
    // 39 with width 1.
    QTest::newRow("left edge past the right one keeps a step") << 1 << QPointF(50, 0) << QRectF(39, 4, 1, 6);
    // 12 is the right and bottom edges. The right edge goes 40 - 10.2 = 29.8, rounded to 30, so
    // the width is 20. The bottom goes 10 + 2.2 = 12.2, rounded to 12, so the height is 8.
    QTest::newRow("corner") << 12 << QPointF(-10.2, 2.2) << QRectF(10, 4, 20, 8);
}

void TstReportDesigner::dragFollowsTheGrid()
{
    QFETCH(int, edges);
    QFETCH(QPointF, delta);
    QFETCH(QRectF, expected);
    // The masks split the edges number into the four flags dragged() takes.
    QCOMPARE(ReportDesignSession::dragged(QRectF(10, 4, 30, 6), delta, edges & 1, edges & 2, edges & 4, edges & 8), expected);
}

void TstReportDesigner::editsAreUndoneAndRedone_data()
{
    using EditFn = std::function<void(ReportDesignSession &)>;
    using CheckFn = std::function<void(const ReportTemplate &)>;
    // Each row is an edit and a check. The test applies the edit, checks it, undoes back to the
    // original and redoes to the edited state.
    QTest::addColumn<EditFn>("edit");
    QTest::addColumn<CheckFn>("check");

    // A drop at 50.4,8.2 snaps to 50,8. addText returns the new object's index, 1, after the
    // existing name field.
    QTest::newRow("a field dropped on a band")
        << EditFn([](ReportDesignSession &s) { QCOMPARE(s.addText(1, QPointF(50.4, 8.2), QStringLiteral("[F_BankNo]")), 1); })
        << CheckFn([](const ReportTemplate &t) {
               const ReportObject &added = t.bands.at(1).objects.at(1);
               QCOMPARE(added.kind, ReportObject::Kind::Text);
               QCOMPARE(added.text, QStringLiteral("[F_BankNo]"));
               QCOMPARE(added.rectMm.topLeft(), QPointF(50, 8));
           });
    // Dropped at x = 178, the object's right edge ends exactly at the width of the paper's content
    // area.
    QTest::newRow("a field dropped at the band's right end stays on the paper")
        << EditFn([](ReportDesignSession &s) { s.addText(1, QPointF(178, 0), QStringLiteral("[F_BankNo]")); })
        << CheckFn([](const ReportTemplate &t) {
               QCOMPARE(t.bands.at(1).objects.at(1).rectMm.right(), t.paper.contentMm().width());
           });
    // A line added at 5.2,14 in the 12 mm title band becomes the rect 5,12 with width 40 and
    // height 0. The band stays 12 mm.
    QTest::newRow("a line added, flat, the band growing to hold it")
        << EditFn([](ReportDesignSession &s) { QCOMPARE(s.addObject(0, QPointF(5.2, 14), ReportObject::Kind::Line), 1); })
        << CheckFn([](const ReportTemplate &t) {
               const ReportObject &line = t.bands.at(0).objects.at(1);
               QCOMPARE(line.kind, ReportObject::Kind::Line);
               QCOMPARE(line.rectMm, QRectF(5, 12, 40, 0));
               QCOMPARE(t.bands.at(0).heightMm, 12.0);
           });
    // A picture added at 0,0 gets a 25 by 30 rect, so the 12 mm title band grows to 30 mm.
    QTest::newRow("a picture in a band lower than itself")
        << EditFn([](ReportDesignSession &s) { s.addObject(0, QPointF(0, 0), ReportObject::Kind::Picture, QStringLiteral("[F_Photo]")); })
        << CheckFn([](const ReportTemplate &t) {
               QCOMPARE(t.bands.at(0).objects.at(1).rectMm, QRectF(0, 0, 25, 30));
               QCOMPARE(t.bands.at(0).heightMm, 30.0);
           });
    QTest::newRow("moved")
        << EditFn([](ReportDesignSession &s) { QVERIFY(s.setObjectRect({1, 0}, QRectF(20, 10, 30, 6))); })
        << CheckFn([](const ReportTemplate &t) { QCOMPARE(t.bands.at(1).objects.at(0).rectMm, QRectF(20, 10, 30, 6)); });
    // Moved to y = 22 with height 6, the bottom is at 28, below the 20 mm band, so the band
    // becomes 28 mm.
    QTest::newRow("moved below the band takes the band down")
        << EditFn([](ReportDesignSession &s) { s.setObjectRect({1, 0}, QRectF(10, 22, 30, 6)); })
        << CheckFn([](const ReportTemplate &t) { QCOMPARE(t.bands.at(1).heightMm, 28.0); });
    QTest::newRow("widened")
        << EditFn([](ReportDesignSession &s) { s.setObjectRect({1, 0}, QRectF(10, 4, 60, 6)); })
        << CheckFn([](const ReportTemplate &t) { QCOMPARE(t.bands.at(1).objects.at(0).rectMm.width(), 60.0); });
    QTest::newRow("text and frame")
        << EditFn([](ReportDesignSession &s) {
               ReportObject o = s.reportTemplate().bands.at(1).objects.at(0);
               o.text = QStringLiteral("姓名：[F_Name]");
               o.frame = ReportObject::BottomLine;
               o.stretch = true;
               QVERIFY(s.setObject({1, 0}, o));
           })
        << CheckFn([](const ReportTemplate &t) {
               const ReportObject &o = t.bands.at(1).objects.at(0);
               QCOMPARE(o.text, QStringLiteral("姓名：[F_Name]"));
               QCOMPARE(o.frame, int(ReportObject::BottomLine));
               QVERIFY(o.stretch);
           });
    QTest::newRow("object removed")
        << EditFn([](ReportDesignSession &s) { QVERIFY(s.removeObject({1, 0})); })
        << CheckFn([](const ReportTemplate &t) { QVERIFY(t.bands.at(1).objects.isEmpty()); });
    // setBand replaces the band's properties. rowsPerPage changes to 2 and the band's object list
    // is kept.
    QTest::newRow("two slips to a page")
        << EditFn([](ReportDesignSession &s) {
               ReportBand band = s.reportTemplate().bands.at(1);
               band.rowsPerPage = 2;
               QVERIFY(s.setBand(1, band));
           })
        << CheckFn([](const ReportTemplate &t) {
               QCOMPARE(t.bands.at(1).rowsPerPage, 2);
               QCOMPARE(t.bands.at(1).objects.size(), 1); // the band's objects stay
           });
    // A height of 31.3 snaps to 31.
    QTest::newRow("band made taller on the grid")
        << EditFn([](ReportDesignSession &s) { QVERIFY(s.setBandHeight(1, 31.3)); })
        << CheckFn([](const ReportTemplate &t) { QCOMPARE(t.bands.at(1).heightMm, 31.0); });
    // Index -1 appends. The returned index 2 places the footer after the title and master bands.
    QTest::newRow("page footer added at the end")
        << EditFn([](ReportDesignSession &s) { QCOMPARE(s.addBand(ReportBand::Kind::PageFooter, -1), 2); })
        << CheckFn([](const ReportTemplate &t) { QCOMPARE(t.bands.at(2).kind, ReportBand::Kind::PageFooter); });
    QTest::newRow("band removed")
        << EditFn([](ReportDesignSession &s) { QVERIFY(s.removeBand(0)); })
        << CheckFn([](const ReportTemplate &t) {
               QCOMPARE(t.bands.size(), 1);
               QCOMPARE(t.bands.at(0).kind, ReportBand::Kind::MasterData);
           });
}

void TstReportDesigner::editsAreUndoneAndRedone()
{
    QFETCH(std::function<void(ReportDesignSession &)>, edit);
    QFETCH(std::function<void(const ReportTemplate &)>, check);
    // Every row starts from the installed slips, unmodified and equal to slipTemplate().
    ReportDesignSession session(slips, slipInput());
    const ReportTemplate original = session.reportTemplate();
    QCOMPARE(original, slipTemplate());
    QVERIFY(!session.isModified());

    edit(session);
    check(session.reportTemplate());
    QVERIFY(session.isModified());
    // Each edit in the table is exactly one undo step.
    QCOMPARE(session.undoStack()->count(), 1);
    const ReportTemplate edited = session.reportTemplate();

    session.undoStack()->undo();
    QCOMPARE(session.reportTemplate(), original);
    // Undoing back to the loaded template clears the modified state, and redo restores the exact
    // edited template.
    QVERIFY(!session.isModified());
    session.undoStack()->redo();
    QCOMPARE(session.reportTemplate(), edited);
}

void TstReportDesigner::arrowStepsOfOneObjectUndoTogether()
{
    ReportDesignSession session(slips, slipInput());
    // Three right nudges and one with true, which sizes, on the same object: x goes from 10 to 13
    // and the height from 6 to 7. All four merge into one undo step.
    for (int i = 0; i < 3; ++i)
        QVERIFY(session.nudge({1, 0}, QPointF(1, 0), false));
    QVERIFY(session.nudge({1, 0}, QPointF(0, 1), true));
    QCOMPARE(objectAt(session, 1, 0).rectMm, QRectF(13, 4, 30, 7));
    // Nothing moves past the band's left edge.
    QVERIFY(session.nudge({0, 0}, QPointF(-1, 0), false) == false);
    QCOMPARE(session.undoStack()->count(), 1);
    session.undoStack()->undo();
    QCOMPARE(session.reportTemplate(), slipTemplate());
}

void TstReportDesigner::savedTemplateReloadsTheSame()
{
    // The session lives in a block, so it is gone before a new session reloads the saved file.
    ReportTemplate expected;
    {
        ReportDesignSession session(slips, slipInput());
        session.addText(1, QPointF(50, 4), QStringLiteral("[F_BankNo]"));
        session.setObjectRect({1, 0}, QRectF(10, 4, 45, 6));
        ReportBand band = session.reportTemplate().bands.at(1);
        band.rowsPerPage = 2;
        session.setBand(1, band);
        QVERIFY(session.save());
        QVERIFY(!session.isModified());
        QVERIFY(session.confirmClose()); // saved: nothing asked
        expected = session.reportTemplate();
    }
    // Neither saving nor closing prompted: the template has no unknown names and no faults.
    QVERIFY(m_program->prompter.prompts.isEmpty());
    ReportDesignSession reloaded(slips, slipInput());
    // An empty load note means the file existed and was read.
    QVERIFY(reloaded.loadNote().isEmpty());
    QCOMPARE(reloaded.reportTemplate(), expected);
    QCOMPARE(objectAt(reloaded, 1, 1).text, QStringLiteral("[F_BankNo]"));
    QCOMPARE(reloaded.reportTemplate().bands.at(1).rowsPerPage, 2);
}

void TstReportDesigner::saveRefusesFaultsAndAsksAboutUnknownNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("saved");
    // The question names the unknown field and asks whether to save anyway. Messages are matched
    // by prefix.
    const QString unknown = QStringLiteral("以下名称在数据中不存在，打印时为空：F_Nmae\n仍然保存吗？");
    QTest::newRow("an unknown name, 确定 saves it all the same") << QStringLiteral("[F_Nmae]") << int(MsgOk)
                                                              << QStringLiteral("question") << unknown << true;
    QTest::newRow("an unknown name, 取消 keeps the file") << QStringLiteral("[F_Nmae]") << int(MsgCancel)
                                                         << QStringLiteral("question") << unknown << false;
    // An expression missing its closing parenthesis is refused with an error rather than a
    // question, and the file is kept.
    QTest::newRow("an expression that cannot print is refused")
        << QStringLiteral("[Format(F_Name]") << int(MsgOk) << QStringLiteral("error") << QStringLiteral("报表模板有错误，无法保存：") << false;
}

void TstReportDesigner::saveRefusesFaultsAndAsksAboutUnknownNames()
{
    QFETCH(QString, text);
    QFETCH(int, answer);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(bool, saved);
    // The file's bytes before the edit, to prove that a cancelled or refused save leaves it
    // untouched.
    const QByteArray before = readFile(ReportTemplates::templatePath(slips));
    ReportDesignSession session(slips, slipInput());
    ReportObject o = objectAt(session, 1, 0);
    o.text = text;
    session.setObject({1, 0}, o);
    // The answer the prompter gives to the question save asks.
    m_program->prompter.questionAnswers.enqueue(answer);
    QCOMPARE(session.save(), saved);
    QCOMPARE(m_program->prompter.prompts.size(), 1);
    QCOMPARE(m_program->prompter.prompts.first().kind, kind);
    QVERIFY2(m_program->prompter.prompts.first().text.startsWith(message), qPrintable(m_program->prompter.prompts.first().text));
    // The file changes exactly when the save succeeds, and the session stays modified when it does
    // not.
    QCOMPARE(readFile(ReportTemplates::templatePath(slips)) == before, !saved);
    QCOMPARE(session.isModified(), !saved);
}

void TstReportDesigner::closeQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("closes");
    // MsgOk answers the close question as 是, MsgNo as 否, and MsgCancel as 取消.
    QTest::newRow("是 saves") << int(MsgOk) << true << true;
    QTest::newRow("否 drops the edits") << int(MsgNo) << false << true;
    QTest::newRow("取消 goes back to designing") << int(MsgCancel) << false << false;
}

void TstReportDesigner::closeQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, saved);
    QFETCH(bool, closes);
    ReportDesignSession session(slips, slipInput());
    // Unmodified, so closing is allowed and nothing is asked.
    QVERIFY(session.confirmClose()); // nothing edited: nothing asked
    QVERIFY(m_program->prompter.prompts.isEmpty());
    session.setBandHeight(1, 25);
    m_program->prompter.questionAnswers.enqueue(answer);
    QCOMPARE(session.confirmClose(), closes);
    QCOMPARE(m_program->prompter.prompts, QList<Prompt>({{QStringLiteral("question"), QStringLiteral("报表模板已修改，是否保存？")}}));
    // The file holds 25 mm only when 是 saved; otherwise it keeps the installed 20.
    QCOMPARE(savedSlips().bands.at(1).heightMm, saved ? 25.0 : 20.0);
    QCOMPARE(session.isModified(), !saved);
    QCOMPARE(session.reportTemplate().bands.at(1).heightMm, 25.0); // the edits stay on screen
}

void TstReportDesigner::missingTemplateStartsAfresh()
{
    // frNew has no file, so the session starts from starterTemplate and its note says the file is
    // created on saving.
    ReportDesignSession session(QStringLiteral("frNew"), slipInput());
    QCOMPARE(session.reportTemplate(), ReportTemplates::starterTemplate());
    QVERIFY(session.loadNote().startsWith(QStringLiteral("模板文件不存在，保存后新建：")));
    QVERIFY(!session.isModified());
    // A name the program does not deliver has nothing to restore.
    QVERIFY(!session.restoreDelivered());
    // Restoring a name with no delivered copy informs once and returns false.
    QCOMPARE(m_program->prompter.texts(QStringLiteral("information")).size(), 1);
    // Saving creates the file, which then loads.
    QVERIFY(session.save());
    QString error;
    QVERIFY2(ReportTemplates::loadTemplate(QStringLiteral("frNew"), &error).has_value(), qPrintable(error));

    // A delivered template whose file is gone starts as delivered.
    QVERIFY(QFile::remove(ReportTemplates::templatePath(slips)));
    // With the file removed, the delivered copy is loaded instead.
    ReportDesignSession delivered(slips, slipInput());
    QCOMPARE(delivered.reportTemplate(), slipTemplate());
    QVERIFY(delivered.loadNote().startsWith(QStringLiteral("模板文件不存在，保存后新建：")));

    // One that cannot be read is named with its place; saving replaces it.
    writeFile(ReportTemplates::templatePath(slips), "{\"format\": \"varnel-report\", \"bands\": [}");
    // An unreadable file falls back to the delivered copy, and the note names the file.
    ReportDesignSession broken(slips, slipInput());
    QVERIFY2(broken.loadNote().contains(QStringLiteral("frSlips.fr3")), qPrintable(broken.loadNote()));
    QCOMPARE(broken.reportTemplate(), slipTemplate());
    // Saving overwrites the unreadable file with the template on screen.
    QVERIFY(broken.save());
    QCOMPARE(savedSlips(), slipTemplate());
}

void TstReportDesigner::previewShowsTheFirstRowsWithTheEdits()
{
    // 4 rows at three to a page give 2 pages, and the preview is complete.
    ReportDesignSession small(slips, slipInput(4));
    const ReportDesignSession::Preview whole = small.preview();
    QVERIFY2(whole.document, qPrintable(whole.error));
    QVERIFY(!whole.partial);
    QCOMPARE(whole.document->pageCount(), 2); // three slips to a page

    // A long list: the first rows only, whatever its length.
    ReportDesignSession session(slips, slipInput(5000));
    // 5000 rows: the preview uses only previewRows() rows and is marked partial, giving
    // previewRows()/3 full pages.
    const ReportDesignSession::Preview first = session.preview();
    QVERIFY(first.partial);
    QCOMPARE(first.document->pageCount(), ReportDesignSession::previewRows() / 3);

    // The next preview uses the edits: at two to a page it has previewRows()/2 pages, and page 0
    // shows row 1's bank number.
    session.addText(1, QPointF(50, 4), QStringLiteral("[F_BankNo]"));
    ReportBand band = session.reportTemplate().bands.at(1);
    band.rowsPerPage = 2;
    session.setBand(1, band);
    const ReportDesignSession::Preview edited = session.preview();
    QCOMPARE(edited.document->pageCount(), ReportDesignSession::previewRows() / 2);
    // pageText belongs to BandedReport, so the preview document is cast down; a null pointer fails
    // the check.
    const auto *report = dynamic_cast<const BandedReport *>(edited.document.get());
    QVERIFY(report);
    QVERIFY2(report->pageText(0).contains(QStringLiteral("6222000001")), qPrintable(report->pageText(0)));
    QVERIFY(edited.unknownNames.isEmpty());
}

// --- The window.

void TstReportDesigner::windowDropsAFieldMovesAndResizesIt()
{
    ReportDesignSession session(slips, slipInput());
    TfrmReportDesigner window(session);
    // A fixed size keeps the page, its bands and its handles where the coordinates below expect
    // them.
    window.resize(1100, 760);
    window.show();
    // Mouse, key and drop events need a window that is shown and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *tree = child<DesignerDataTree>(&window, "tvData");
    DesignerPage *page = window.page();

    // Dragged from the tree onto the slip.
    QTreeWidgetItem *field = tree->itemFor(QStringLiteral("F_BankNo"));
    QVERIFY(field);
    std::unique_ptr<QMimeData> data(tree->model()->mimeData({tree->indexFromItem(field)}));
    QVERIFY(data);
    // toScreen maps millimetres in band 1 to page widget coordinates. The drop at 60.2,10.4 should
    // snap to 60,10.
    const QPointF at = page->toScreen(1, QPointF(60.2, 10.4));
    // The drag-enter event must be accepted before a drop is delivered, as in a real drag.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page, &drop);
    // The dropped object becomes the selection, at index 1 after the name field.
    QCOMPARE(page->selection(), Selection({1, 1}));
    QCOMPARE(objectAt(session, 1, 1).text, QStringLiteral("[F_BankNo]"));
    QCOMPARE(objectAt(session, 1, 1).rectMm.topLeft(), QPointF(60, 10));

    // Dragged 10 mm to the right with the mouse: one step to undo.
    const double mm = page->toScreen(1, QPointF(1, 0)).x() - page->toScreen(1, QPointF(0, 0)).x();
    const QPoint inside = page->objectRect(1, 1).center().toPoint();
    // A press on the object's centre and two moves, released 10.2 mm to the right. Truncation and
    // the grid take x from 60 to 70, one move step.
    QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, inside);
    QTest::mouseMove(page, inside + QPoint(int(5 * mm), 0));
    QTest::mouseMove(page, inside + QPoint(int(10.2 * mm), 0));
    QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, inside + QPoint(int(10.2 * mm), 0));
    QCOMPARE(objectAt(session, 1, 1).rectMm, QRectF(70, 10, 30, 6));

    // Widened by its right handle.
    const QPoint handle = page->objectRect(1, 1).adjusted(0, 0, -1, 0).topRight().toPoint() + QPoint(0, int(3 * mm));
    QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, handle);
    QTest::mouseMove(page, handle + QPoint(int(15 * mm), 0));
    QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, handle + QPoint(int(15 * mm), 0));
    // The width grows 30 + 15 = 45 and the left edge stays at 70.
    QCOMPARE(objectAt(session, 1, 1).rectMm, QRectF(70, 10, 45, 6));

    // Arrow keys move it, with Shift they size it.
    QTest::keyClick(page, Qt::Key_Down);
    QTest::keyClick(page, Qt::Key_Left, Qt::ShiftModifier);
    // Down moves y from 10 to 11, and Shift+Left narrows the width from 45 to 44.
    QCOMPARE(objectAt(session, 1, 1).rectMm, QRectF(70, 11, 44, 6));

    // Undo steps back through them, to before the drop.
    auto *undo = child<QPushButton>(&window, "btnUndo");
    const int steps = session.undoStack()->count();
    QCOMPARE(steps, 4); // drop, move, widen, and the key steps of one object together
    // One click per step returns to the installed template, after which the undo button is
    // disabled.
    for (int i = 0; i < steps; ++i)
        QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(session.reportTemplate(), slipTemplate());
    QVERIFY(!undo->isEnabled());
    // The dropped object is gone, and with it the selection.
    QCOMPARE(page->selection(), Selection({1, -1}));
    // With no object selected, the arrow key changes nothing.
    QTest::mouseMove(page, inside);
    QTest::keyClick(page, Qt::Key_Right);
    QCOMPARE(session.reportTemplate(), slipTemplate());
    // Redo brings back the first step, the drop.
    QTest::mouseClick(child<QPushButton>(&window, "btnRedo"), Qt::LeftButton);
    QCOMPARE(objectAt(session, 1, 1).text, QStringLiteral("[F_BankNo]"));
}

void TstReportDesigner::windowSetsRowsPerPageUndoesAndSaves()
{
    // Six rows: three to a page give 2 pages and two to a page give 3.
    ReportDesignSession session(slips, slipInput(6));
    TfrmReportDesigner window(session);
    window.resize(1100, 760);
    window.show();
    DesignerPage *page = window.page();
    // A click on the band's strip selects the band.
    QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier, (page->bandRect(1).topLeft() + QPointF(20, -8)).toPoint());
    QCOMPARE(page->selection(), Selection({1, -1}));
    auto *rows = child<QSpinBox>(&window, "edRowsPerPage");
    // The rows-per-page box is enabled for a band selection and shows the band's 3.
    QVERIFY(rows->isEnabled());
    QCOMPARE(rows->value(), 3);
    // The preview, then two slips to a page: it shows the change at once.
    auto *tabs = child<QTabWidget>(&window, "tabDesigner");
    // Tab 1 is the preview. Setting the box changes the template and rebuilds the preview at once,
    // as the page count and status show.
    tabs->setCurrentIndex(1);
    QCOMPARE(child<ReportPageView>(&window, "pvPreview")->pageCount(), 2);
    rows->setValue(2);
    QCOMPARE(session.reportTemplate().bands.at(1).rowsPerPage, 2);
    QCOMPARE(child<ReportPageView>(&window, "pvPreview")->pageCount(), 3);
    QCOMPARE(child<QLabel>(&window, "lblStatus")->text(), QStringLiteral("预览：共 3 页"));
    tabs->setCurrentIndex(0);

    // The band's bottom edge dragged 5 mm down makes it taller.
    const double mm = page->toScreen(1, QPointF(0, 1)).y() - page->toScreen(1, QPointF(0, 0)).y();
    const QPoint edge = (page->bandRect(1).bottomLeft() + QPointF(30, 0)).toPoint();
    QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, edge);
    // 5.3 mm down snaps to 5, so the band goes from 20 to 25 mm, which the band height box also
    // shows.
    QTest::mouseMove(page, edge + QPoint(0, int(5.3 * mm)));
    QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, edge + QPoint(0, int(5.3 * mm)));
    QCOMPARE(session.reportTemplate().bands.at(1).heightMm, 25.0);
    QCOMPARE(child<QDoubleSpinBox>(&window, "edBandHeight")->value(), 25.0);

    QTest::mouseClick(child<QPushButton>(&window, "btnSave"), Qt::LeftButton);
    QVERIFY(child<QLabel>(&window, "lblStatus")->text().startsWith(QStringLiteral("已保存：")));
    // The file holds both edits after the button save.
    QCOMPARE(savedSlips().bands.at(1).rowsPerPage, 2);
    QCOMPARE(savedSlips().bands.at(1).heightMm, 25.0);
    // Saved: closing asks nothing.
    QTest::mouseClick(child<QPushButton>(&window, "btnClose"), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QVERIFY(m_program->prompter.prompts.isEmpty());
}

void TstReportDesigner::windowPanelEditsTheSelectedObject()
{
    // A font this computer does not have, as 宋体 is missing on many.
    ReportTemplate t = slipTemplate();
    // A family no machine has, kept in the installed file to check that the panel does not replace
    // it.
    t.bands[1].objects[0].font.family = QStringLiteral("方正无此体");
    QString error;
    QVERIFY(ReportTemplates::saveTemplate(slips, t, &error));
    ReportDesignSession session(slips, slipInput());
    TfrmReportDesigner window(session);
    window.resize(1100, 760);
    window.show();
    DesignerPage *page = window.page();
    // A click on the object's centre selects it and fills the panel, starting with its text.
    QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier, page->objectRect(1, 0).center().toPoint());
    QCOMPARE(page->selection(), Selection({1, 0}));
    QCOMPARE(child<QPlainTextEdit>(&window, "memText")->toPlainText(), QStringLiteral("[F_Name]"));

    // The box shows another font; the template keeps its own while other
    // properties change.
    child<QCheckBox>(&window, "cbBold")->setChecked(true);
    child<QDoubleSpinBox>(&window, "edWidth")->setValue(45);
    const ReportObject &edited = objectAt(session, 1, 0);
    QVERIFY(edited.font.bold);
    QCOMPARE(edited.font.family, QStringLiteral("方正无此体"));
    QCOMPARE(edited.rectMm, QRectF(10, 4, 45, 6));
    QCOMPARE(session.undoStack()->count(), 2);
    QVERIFY(session.save());

    // Undo shows the object as it was in the panel too.
    QTest::mouseClick(child<QPushButton>(&window, "btnUndo"), Qt::LeftButton);
    // After undo the panel shows the old width of 30. count() includes undone steps, so 2 means
    // the panel's refresh pushed no new edit.
    QCOMPARE(child<QDoubleSpinBox>(&window, "edWidth")->value(), 30.0);
    QCOMPARE(session.undoStack()->count(), 2); // undoing edits nothing new
}

void TstReportDesigner::windowCloseQuestionCancelGoesBackToDesigning()
{
    ReportDesignSession session(slips, slipInput());
    TfrmReportDesigner window(session);
    window.show();
    // Edited on the session directly, so any close asks the question.
    session.setBandHeight(1, 30);
    const Prompt asked{QStringLiteral("question"), QStringLiteral("报表模板已修改，是否保存？")};

    // 取消: still designing, the edit still there and undoable.
    m_program->prompter.questionAnswers.enqueue(MsgCancel);
    // Escape asks the same close question as the close button.
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(window.isVisible());
    QCOMPARE(session.reportTemplate().bands.at(1).heightMm, 30.0);
    QVERIFY(child<QPushButton>(&window, "btnUndo")->isEnabled());

    // 否: closes, the file as it was.
    m_program->prompter.questionAnswers.enqueue(MsgNo);
    QTest::mouseClick(child<QPushButton>(&window, "btnClose"), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    // Both attempts to close asked the same question once each.
    QCOMPARE(m_program->prompter.prompts, QList<Prompt>({asked, asked}));
    // 否 leaves the file at the installed 20 mm.
    QCOMPARE(savedSlips().bands.at(1).heightMm, 20.0);
}

void TstReportDesigner::windowRestoresTheDeliveredTemplate()
{
    // The test program delivers slipTemplate under this name, so it is what restoring gives back.
    QCOMPARE(ReportTemplates::deliveredTemplate(slips), std::optional<ReportTemplate>(slipTemplate()));
    // The office's copy: two slips to a page and the bank account on them.
    ReportTemplate changed = slipTemplate();
    // The office copy differs from the delivered one in rows per page and in a second object.
    changed.bands[1].rowsPerPage = 2;
    changed.bands[1].objects.append(changed.bands[1].objects.first());
    changed.bands[1].objects.last().text = QStringLiteral("[F_BankNo]");
    QString error;
    QVERIFY(ReportTemplates::saveTemplate(slips, changed, &error));

    ReportDesignSession session(slips, slipInput());
    TfrmReportDesigner window(session);
    window.show();
    QCOMPARE(session.reportTemplate(), changed);
    // Restore replaces the session's template without saving and without asking.
    QTest::mouseClick(child<QPushButton>(&window, "btnRestore"), Qt::LeftButton);
    QCOMPARE(session.reportTemplate(), slipTemplate());
    QVERIFY(session.isModified());
    QCOMPARE(savedSlips(), changed); // written only by 保存
    QVERIFY(m_program->prompter.prompts.isEmpty());

    // Undone like any edit.
    QTest::mouseClick(child<QPushButton>(&window, "btnUndo"), Qt::LeftButton);
    // Undo returns to the office copy on screen.
    QCOMPARE(session.reportTemplate(), changed);
    QTest::mouseClick(child<QPushButton>(&window, "btnRedo"), Qt::LeftButton);
    // Redo applies the restore again, and saving writes the delivered template to the file.
    QTest::mouseClick(child<QPushButton>(&window, "btnSave"), Qt::LeftButton);
    QCOMPARE(savedSlips(), slipTemplate());
}

QTEST_MAIN(TstReportDesigner)
#include "tst_reportdesigner.moc"
