// The shared behaviour of list and statistics windows, on a small test
// window declared the way every real window is; the keys of edit dialogs and
// where dialogs are placed.

#include "support/TestProgram.h"

#include "app/AppInfo.h"
#include "app/Clock.h"
#include "app/GridLayouts.h"
#include "app/ui/CheckedDateEdit.h"
#include "app/ui/DataGrid.h"
#include "app/ui/EditDialog.h"
#include "app/ui/PlaceForm.h"
#include "app/ui/StatsWindow.h"
#include "app/ui/WorkWindow.h"

#include <QAction>
#include <QBoxLayout>
#include <QDateEdit>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

// The same column list builds both windows and seeds cfg_Grid in addEmployees, so the stored
// layout names exactly the fields the window shows.
GridColumns employeeColumns()
{
    return {GridColumn::text(QStringLiteral("F_Code"), QStringLiteral("编码")),
            GridColumn::text(QStringLiteral("F_Name"), QStringLiteral("姓名")),
            GridColumn::text(QStringLiteral("F_Mem"), QStringLiteral("备注信息"))};
}

// A list window declared like the real ones, with grid name "testlist" and a caption for Export
// that replaces the default. Its counters record how often each override runs, so the tests can
// see which action a key or click reached.
class EmployeeList : public WorkWindow
{
public:
    EmployeeList()
        : WorkWindow({WindowSpec::List, QStringLiteral("测试名单"), QStringLiteral("testlist"), false,
                      QStringLiteral("名单"),
                      {{Tool::New}, {Tool::Edit}, {Tool::Del}, {Tool::Query}, {Tool::First}, {Tool::Prior},
                       {Tool::Next}, {Tool::Last}, {Tool::Export, QString(), QStringLiteral("输出")}, {Tool::Exit}},
                      employeeColumns()})
    {
        // Two boxes in the query bar let the Enter tests see focus move from the first to the
        // next.
        query = new QLineEdit(this);
        query->setObjectName(QStringLiteral("edtQuery"));
        second = new QLineEdit(this);
        second->setObjectName(QStringLiteral("edtSecond"));
        queryBar()->addWidget(query);
        queryBar()->addWidget(second);
    }

    QLineEdit *query;
    QLineEdit *second;
    int queries = 0;
    int news = 0;
    int edits = 0;

protected:
    // The filter is a prefix match on F_Code. An empty box matches every row, so the window opens
    // with all three employees.
    bool queryRows(RowSet &rows) override
    {
        ++queries;
        return TdmData::instance().OpenQuery(QStringLiteral("select * from t_employee where F_Code like :c || '%' order by F_Code"),
                                             {{QStringLiteral("c"), query->text()}}, rows);
    }
    void onNew() override { ++news; }
    void onEdit() override { ++edits; }
    void onDelete() override
    {
        // The record is deleted only when the question is answered OK. Any other answer leaves the
        // table untouched.
        if (ShowMsg(QStringLiteral("真的要删除当前记录吗？"), MsgQuestion) == MsgOk)
            TdmData::instance().DeleteRecordById(QStringLiteral("t_employee"),
                                                 grid()->rows().value(grid()->currentRow(), QStringLiteral("F_ID")).toLongLong());
    }
};

class Totals : public StatsWindow
{
public:
    // An empty grid name and no New, Edit or Del tools, as a statistics window is declared.
    Totals()
        : StatsWindow({WindowSpec::Statistics, QStringLiteral("测试统计"), QString(), false, QStringLiteral("统计"),
                       {{Tool::Query}, {Tool::First}, {Tool::Prior}, {Tool::Next}, {Tool::Last}, {Tool::Print},
                        {Tool::Set}, {Tool::Export}, {Tool::Exit}},
                       employeeColumns()})
    {
        // This creates the dtpFromDate and dtpToDate pickers that
        // statisticsWindowsWaitForTheirFirstQuery reads.
        addPeriodPickers();
    }

protected:
    bool queryRows(RowSet &rows) override { return TdmData::instance().OpenQuery(QStringLiteral("select * from t_employee"), rows); }
};

// An edit dialog with a control of each kind, in this tab order.
class SampleDialog : public EditDialog
{
public:
    SampleDialog()
    {
        auto *layout = new QVBoxLayout(this);
        const QList<QWidget *> controls{new QLineEdit(this), new QCheckBox(QStringLiteral("停用"), this),
                                        new QPlainTextEdit(this), new QTextEdit(this), new QPushButton(QStringLiteral("确定"), this)};
        // These object names are the ones the editDialogKeys rows use for their "from" and "to"
        // columns.
        const QStringList names{"code", "flag", "memo", "notes", "ok"};
        for (int i = 0; i < controls.size(); ++i) {
            controls.at(i)->setObjectName(names.at(i));
            layout->addWidget(controls.at(i));
        }
        // Counting clicks lets a row check that Enter on the button pressed it exactly once.
        connect(findChild<QPushButton *>(QStringLiteral("ok")), &QPushButton::clicked, this, [this] { ++presses; });
    }

    int presses = 0;
};

// Inserts three employees (01, 02 and 03) and a stored layout for "testlist": each column is 100
// wide and ordered by its index in employeeColumns.
void addEmployees(TdmData &dm)
{
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code, F_Name) values('01', '甲'), ('02', '乙'), ('03', '丙')")));
    for (const GridColumn &c : employeeColumns())
        QVERIFY(dm.ExecSql(QStringLiteral("insert into cfg_Grid(F_name, F_FieldName, F_Caption, F_Width, F_Order) "
                                          "values('testlist', :f, :t, 100, :o)"),
                           {{QStringLiteral("f"), c.field}, {QStringLiteral("t"), c.title},
                            {QStringLiteral("o"), columnOfField(employeeColumns(), c.field)}}));
}

// One character each for First, Prior, Next and Last, '1' when enabled. For example, "0011" means
// only Next and Last can be used.
QString enabledTools(const WorkWindow &w)
{
    QString state;
    for (Tool t : {Tool::First, Tool::Prior, Tool::Next, Tool::Last})
        state += w.tool(t)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return state;
}

} // namespace

class TstWorkWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void builtFromDeclarations();
    void navigationButtons();
    void keysActWhereverTheFocusIs();
    void enterMovesOnAndNeverQueries();
    void enterLeavesADateField();
    void keysOfDisabledButtonsDoNothing();
    void aCellEditorKeepsItsKeys();
    void escapeClosesEvenWhenExitIsGrey();
    void editDialogKeys_data();
    void editDialogKeys();
    void dialogsAreCentredAtTheirLaidOutSize();
    void doubleClickEdits();
    void savingTheLayout_data();
    void savingTheLayout();
    void statisticsWindowsWaitForTheirFirstQuery();
};

void TstWorkWindow::builtFromDeclarations()
{
    TestProgram program;
    addEmployees(program.connect());
    EmployeeList w;
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("测试名单"));
    QCOMPARE(w.tool(Tool::New)->objectName(), QStringLiteral("tbNew"));
    QCOMPARE(w.tool(Tool::New)->text(), QStringLiteral("新增"));
    QCOMPARE(w.tool(Tool::Export)->objectName(), QStringLiteral("tbExport"));
    QCOMPARE(w.tool(Tool::Export)->text(), QStringLiteral("输出"));
    QVERIFY(w.findChild<DataGrid *>(QStringLiteral("DBGridEh1")));
    // The one query is the opening one. Later tests compare against this count to see whether a
    // key ran another.
    QCOMPARE(w.queries, 1); // a list window queries as it opens
    QCOMPARE(w.statusPanel(2)->text(), QStringLiteral("记录数：3"));
    QCOMPARE(w.statusPanel(3)->text(), AppInfo::publisherLabel() + QStringLiteral("  "));
    // The width comes from the cfg_Grid rows written by addEmployees.
    QCOMPARE(w.grid()->columns().at(0).width, 100); // the stored layout
    QVERIFY(w.findChild<QAction *>(QStringLiteral("N1")));
    QCOMPARE(w.findChild<QAction *>(QStringLiteral("N2"))->text(), QStringLiteral("保存当前设置"));
}

void TstWorkWindow::navigationButtons()
{
    TestProgram program;
    addEmployees(program.connect());
    EmployeeList w;
    w.show();
    QCOMPARE(enabledTools(w), QStringLiteral("1111"));
    // At row 0 one Prior click still leaves all four enabled. Only the second click, which again
    // finds no earlier row, greys First and Prior.
    w.tool(Tool::Prior)->click();
    QCOMPARE(enabledTools(w), QStringLiteral("1111"));
    w.tool(Tool::Prior)->click();
    QCOMPARE(enabledTools(w), QStringLiteral("0011"));
    w.tool(Tool::Next)->click();
    w.tool(Tool::Next)->click();
    QCOMPARE(w.grid()->currentRow(), 2);
    // Row 2 is the last of three, and Next follows the same pattern: one more click keeps all four
    // enabled, and the next greys Next and Last.
    w.tool(Tool::Next)->click();
    QCOMPARE(enabledTools(w), QStringLiteral("1111"));
    w.tool(Tool::Next)->click();
    QCOMPARE(enabledTools(w), QStringLiteral("1100"));
    // First greys First and Prior at once, with no extra click needed.
    w.tool(Tool::First)->click();
    QCOMPARE(w.grid()->currentRow(), 0);
    QCOMPARE(enabledTools(w), QStringLiteral("0011"));
}

void TstWorkWindow::keysActWhereverTheFocusIs()
{
    TestProgram program;
    addEmployees(program.connect());
    EmployeeList w;
    w.show();
    QApplication::setActiveWindow(&w);
    w.query->setFocus();
    // "0" is a prefix of all three codes, and it gives the box text that Delete must leave alone.
    w.query->setText(QStringLiteral("0"));
    // End, Home and PageDown move the grid's current row even though the line edit has focus.
    // PageDown moves from row 0 to row 1 here.
    QTest::keyClick(w.query, Qt::Key_End);
    QCOMPARE(w.grid()->currentRow(), 2);
    QTest::keyClick(w.query, Qt::Key_Home);
    QCOMPARE(w.grid()->currentRow(), 0);
    QTest::keyClick(w.query, Qt::Key_PageDown);
    QCOMPARE(w.grid()->currentRow(), 1);
    // The answer is queued before the key so that the prompt finds it waiting, and Cancel keeps
    // all three rows.
    program.prompter.questionAnswers.enqueue(MsgCancel);
    QTest::keyClick(w.query, Qt::Key_Delete);
    QCOMPARE(program.prompter.texts(QStringLiteral("question")), QStringList{QStringLiteral("真的要删除当前记录吗？")});
    QCOMPARE(w.query->text(), QStringLiteral("0")); // the key went to the window, not the box
    QCOMPARE(program.dm().QueryInteger(QStringLiteral("select count(*) from t_employee")), 3);
    QTest::keyClick(w.query, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.query, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(w.news, 1);
    QCOMPARE(w.edits, 1);
    QTest::keyClick(w.query, Qt::Key_Q, Qt::ControlModifier);
    // QTRY_COMPARE polls, so the query started by Ctrl+Q may complete after the key event returns.
    QTRY_COMPARE(w.queries, 2);
}

void TstWorkWindow::enterMovesOnAndNeverQueries()
{
    TestProgram program;
    addEmployees(program.connect());
    EmployeeList w;
    w.show();
    QApplication::setActiveWindow(&w);
    w.query->setFocus();
    QTest::keyClicks(w.query, QStringLiteral("02"));
    QTest::keyClick(w.query, Qt::Key_Return);
    // The count is still 1 from opening: typing "02" and pressing Enter moved focus on but ran no
    // query.
    QCOMPARE(w.queries, 1);
    QVERIFY(w.second->hasFocus());
    w.tool(Tool::Query)->click();
    // Only the Query tool applies the typed filter, leaving employee 02.
    QCOMPARE(w.grid()->rowCount(), 1);

    // In the read-only list Enter goes on as well; the cursor stays where it was.
    QTableView *view = w.grid()->view();
    view->setFocus();
    const QModelIndex current = view->currentIndex();
    // Enter in the grid moves focus out of it, here to the query box, without changing the current
    // cell.
    QTest::keyClick(view, Qt::Key_Return);
    QVERIFY(w.query->hasFocus());
    QCOMPARE(view->currentIndex(), current);
}

void TstWorkWindow::enterLeavesADateField()
{
    // Tab walks through year, month and day; Enter goes on to the next field.
    EditDialog dialog;
    auto *date = new QDateEdit(QDate(2026, 12, 11), &dialog);
    auto *next = new QLineEdit(&dialog);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(date);
    layout->addWidget(next);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    date->setFocus();
    QTest::keyClick(date, Qt::Key_Return);
    QVERIFY(next->hasFocus());
    // Enter leaves the date as it was.
    QCOMPARE(date->date(), QDate(2026, 12, 11));
}

void TstWorkWindow::keysOfDisabledButtonsDoNothing()
{
    TestProgram program;
    addEmployees(program.connect());
    EmployeeList w;
    w.show();
    QApplication::setActiveWindow(&w);
    // The keys follow the buttons' enabled state. With Del and New greyed, Delete shows no
    // question and Ctrl+A does not reach onNew.
    w.tool(Tool::Del)->setEnabled(false);
    w.tool(Tool::New)->setEnabled(false);
    w.query->setFocus();
    QTest::keyClick(w.query, Qt::Key_Delete);
    QTest::keyClick(w.query, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(program.prompter.prompts.isEmpty());
    QCOMPARE(w.news, 0);
}

void TstWorkWindow::aCellEditorKeepsItsKeys()
{
    TestProgram program;
    addEmployees(program.connect());
    EmployeeList w;
    w.show();
    QApplication::setActiveWindow(&w);
    // The grid is read-only by default, so it is made editable to get a cell editor.
    w.grid()->setEditable(true);
    const QModelIndex name = w.grid()->model()->index(1, 1);
    w.grid()->view()->setCurrentIndex(name);
    w.grid()->view()->edit(name);
    // The view opens its own editor for the cell and gives it focus, so it is found through the
    // focus widget.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    // Row 1's name is the single character 乙, so one Delete from position 0 leaves the editor
    // empty.
    editor->setCursorPosition(0);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_End);
    QVERIFY(program.prompter.prompts.isEmpty()); // no question to delete the row
    QCOMPARE(editor->text(), QString());          // the one character went
    QCOMPARE(w.grid()->currentRow(), 1);          // End stayed in the editor
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(w.isVisible()); // Esc ends the edit, not the window
}

void TstWorkWindow::escapeClosesEvenWhenExitIsGrey()
{
    TestProgram program;
    addEmployees(program.connect());
    EmployeeList w;
    w.show();
    QApplication::setActiveWindow(&w);
    // Escape closes the window whether or not the Exit tool is enabled.
    w.tool(Tool::Exit)->setEnabled(false);
    w.query->setFocus();
    QTest::keyClick(w.query, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

void TstWorkWindow::doubleClickEdits()
{
    TestProgram program;
    addEmployees(program.connect());
    EmployeeList w;
    w.show();
    // Waiting for exposure ensures that the view is shown before its signal is emitted.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTableView *view = w.grid()->view();
    const QModelIndex cell = w.grid()->model()->index(1, 1);
    // Emitting the signal directly takes the same path as a real double-click without needing
    // mouse coordinates.
    Q_EMIT view->doubleClicked(cell); // as the view reports a double-click
    QCOMPARE(w.edits, 1);
    w.tool(Tool::Edit)->setEnabled(false);
    // With Edit greyed, a double-click no longer reaches onEdit.
    Q_EMIT view->doubleClicked(cell);
    QCOMPARE(w.edits, 1);
}

void TstWorkWindow::savingTheLayout_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("OK saves") << int(MsgOk);
    QTest::newRow("Cancel writes nothing") << int(MsgCancel);
}

void TstWorkWindow::savingTheLayout()
{
    QFETCH(int, answer);
    TestProgram program;
    addEmployees(program.connect());
    {
        EmployeeList w;
        w.show();
        // Hiding column 1 is the change that saving should or should not keep.
        w.grid()->setColumnVisible(1, false);
        program.prompter.questionAnswers.enqueue(answer);
        w.findChild<QAction *>(QStringLiteral("N2"))->trigger();
        QCOMPARE(program.prompter.texts(QStringLiteral("question")), QStringList{QStringLiteral("真的要保存当前网格设置吗？")});
    }
    EmployeeList again;
    again.show();
    // With OK the hidden column comes back hidden. With Cancel, cfg_Grid still holds what
    // addEmployees wrote, so the column shows, and closing the window saved nothing either.
    QCOMPARE(again.grid()->isColumnVisible(1), answer != MsgOk);
}

void TstWorkWindow::editDialogKeys_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("texts"); // memo|notes
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("presses");
    // Enter on the tick box moves on without ticking it. Enter in the plain memo inserts a
    // newline, and Tab leaves both memos instead of inserting a tab. Enter on the button clicks it
    // and keeps focus there.
    QTest::newRow("Enter in a line goes on") << "code" << int(Qt::Key_Return) << "flag" << "|" << false << 0;
    QTest::newRow("Enter on a tick box goes on, unticked") << "flag" << int(Qt::Key_Return) << "memo" << "|" << false << 0;
    QTest::newRow("Enter in a memo is a new line") << "memo" << int(Qt::Key_Return) << "memo" << "\n|" << false << 0;
    QTest::newRow("Tab leaves a memo") << "memo" << int(Qt::Key_Tab) << "notes" << "|" << false << 0;
    QTest::newRow("Tab leaves a rich memo") << "notes" << int(Qt::Key_Tab) << "ok" << "|" << false << 0;
    QTest::newRow("Enter on a button presses it") << "ok" << int(Qt::Key_Return) << "ok" << "|" << false << 1;
}

void TstWorkWindow::editDialogKeys()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    QFETCH(QString, texts);
    QFETCH(bool, ticked);
    QFETCH(int, presses);
    SampleDialog dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Focus is set directly on the starting control, so each row tests one key from one known
    // place.
    auto *start = dialog.findChild<QWidget *>(from);
    start->setFocus();
    QTest::keyClick(start, Qt::Key(key));
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
    // Both memo texts are joined around '|', so one comparison covers both: "|" means both are
    // empty.
    const QString shown = dialog.findChild<QPlainTextEdit *>(QStringLiteral("memo"))->toPlainText() + QLatin1Char('|')
        + dialog.findChild<QTextEdit *>(QStringLiteral("notes"))->toPlainText();
    QCOMPARE(shown, texts);
    QCOMPARE(dialog.findChild<QCheckBox *>(QStringLiteral("flag"))->isChecked(), ticked);
    QCOMPARE(dialog.presses, presses);
}

void TstWorkWindow::dialogsAreCentredAtTheirLaidOutSize()
{
    QWidget mainWindow;
    mainWindow.setGeometry(100, 50, 798, 572);
    // PlaceForm centres mode 1 dialogs on this widget. It is cleared at the end because mainWindow
    // is destroyed when the test returns.
    setPlacementOwner(&mainWindow);
    // Never shown, so never laid out: Qt would still call it 640 x 480.
    QDialog laidOut;
    auto *body = new QWidget(&laidOut);
    body->setFixedSize(300, 120);
    (new QVBoxLayout(&laidOut))->addWidget(body);
    PlaceForm(&laidOut, 1);
    // A dialog that was never given a size is resized to its layout's size hint before it is
    // centred.
    QCOMPARE(laidOut.size(), laidOut.sizeHint());
    // The tolerance allows for integer halving of odd differences in size.
    QVERIFY((laidOut.geometry().center() - mainWindow.frameGeometry().center()).manhattanLength() <= 2);
    // A dialog given its size keeps it.
    QDialog sized;
    sized.resize(420, 260);
    PlaceForm(&sized, 1);
    QCOMPARE(sized.size(), QSize(420, 260));
    setPlacementOwner(nullptr);
}

void TstWorkWindow::statisticsWindowsWaitForTheirFirstQuery()
{
    TestProgram program;
    addEmployees(program.connect());
    // With the clock fixed at 11 December 2026, the default period becomes 1 December to that day.
    FixedClock clock(QDateTime(QDate(2026, 12, 11), QTime(10, 0)));
    Clock::install(&clock);
    Totals w;
    w.show();
    for (Tool t : {Tool::First, Tool::Prior, Tool::Next, Tool::Last, Tool::Print, Tool::Set, Tool::Export})
        QVERIFY(!w.tool(t)->isEnabled());
    QVERIFY(w.tool(Tool::Query)->isEnabled());
    QCOMPARE(w.grid()->rowCount(), 0); // no query on opening
    QCOMPARE(w.findChild<CheckedDateEdit *>(QStringLiteral("dtpFromDate"))->date(), QDate(2026, 12, 1));
    QCOMPARE(w.findChild<CheckedDateEdit *>(QStringLiteral("dtpToDate"))->date(), QDate(2026, 12, 11));
    w.fromDate()->setChecked(false);
    // Unticking the From picker removes its bound altogether, while the To picker still gives its
    // date.
    QVERIFY(!w.fromDate()->bound());
    QCOMPARE(*w.toDate()->bound(), QDate(2026, 12, 11));
    w.tool(Tool::Query)->click();
    for (Tool t : {Tool::First, Tool::Prior, Tool::Next, Tool::Last, Tool::Print, Tool::Set, Tool::Export})
        QVERIFY(w.tool(t)->isEnabled());
    // The count shows as "记录数/3", a different layout from the list window's "记录数：3".
    QCOMPARE(w.statusPanel(2)->text(), QStringLiteral("记录数/3"));
    // The real clock is restored so that later tests do not see the fixed time.
    Clock::install(nullptr);
}

QTEST_MAIN(TstWorkWindow)
#include "tst_workwindow.moc"
