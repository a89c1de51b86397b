// The import wizard, driven as a clerk drives it.

#include "support/TestProgram.h"
#include "support/WindowDriving.h"

#include "maintenance/ImportRowsModel.h"
#include "maintenance/TDLGeditCurList.h"
#include "maintenance/TfrmExcelImport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace {

const QString kWorkbook = QStringLiteral(FIXTURES) + QStringLiteral("/employees.xls");

void press(QWidget *window, const char *name) { QTest::mouseClick(child<QPushButton>(window, name), Qt::LeftButton); }

// Page indices as the tests reach them: 0 picks the workbook, 1 shows the sheets in ComboBox1, 2
// maps fields in DBGrid2, and 3 previews the rows before import.
int page(QWidget *window) { return child<QStackedWidget>(window, "PageControl1")->currentIndex(); }

// Opens the fixture and goes on to the preview page.
void toPreview(TfrmExcelImport &wizard)
{
    // Leading spaces before the name must not stop the workbook from opening; three Button4
    // presses then step from page 0 to the preview.
    child<QLineEdit>(&wizard, "edtXlsFileName")->setText(QStringLiteral("  ") + kWorkbook);
    press(&wizard, "Button4");
    press(&wizard, "Button4");
    press(&wizard, "Button4");
}

void selectRows(TfrmExcelImport &wizard, const QList<int> &rows)
{
    // Replaces the selection with whole rows: selecting cell (row, 0) with the Rows flag takes the
    // entire row.
    auto *grid = child<QTableView>(&wizard, "DBGridEh3");
    grid->clearSelection();
    for (int row : rows)
        grid->selectionModel()->select(grid->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

class TstImportWizard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void importsTheSheetAfterCorrections();
    void aMissingWorkbookKeepsTheFirstPage();
    void backFromTheMappingOpensTheWorkbookAgain();
    void refusedRowsKeepThePreview();
};

void TstImportWizard::importsTheSheetAfterCorrections()
{
    TestProgram program;
    TdmData &dm = program.connect();
    TfrmExcelImport wizard;
    QCOMPARE(wizard.windowTitle(), QStringLiteral("Excel 数据导入"));
    // On the first page there is no way back.
    QVERIFY(!child<QPushButton>(&wizard, "Button3")->isEnabled());
    child<QLineEdit>(&wizard, "edtXlsFileName")->setText(kWorkbook);
    press(&wizard, "Button4");
    QCOMPARE(page(&wizard), 1);
    auto *sheets = child<QComboBox>(&wizard, "ComboBox1");
    QCOMPARE(sheets->count(), 2);
    QCOMPARE(child<QTableView>(&wizard, "DBGridEh1")->model()->rowCount(), 4);
    press(&wizard, "Button4");
    QCOMPARE(page(&wizard), 2);
    auto *mapping = child<QTableWidget>(&wizard, "DBGrid2");
    QCOMPARE(mapping->rowCount(), 8);
    QCOMPARE(mapping->item(0, 0)->text(), QStringLiteral("员工编号"));
    // The mapping combo for a field is named after its column, here F_Dept.
    auto *dept = child<QComboBox>(&wizard, "F_Field_F_Dept");
    QCOMPARE(dept->currentText(), QStringLiteral("部门"));
    dept->setCurrentIndex(0); // cleared: the department is not imported
    press(&wizard, "Button4");
    QCOMPARE(page(&wizard), 3);
    // On the last page Button4 reads 完成, the button the refusal message tells the clerk to press.
    QCOMPARE(child<QPushButton>(&wizard, "Button4")->text(), QStringLiteral("完成"));
    ImportRowsModel *preview = wizard.preview();
    QCOMPARE(preview->rowCount(), 4);
    // The vertical header shows sheet row numbers, so the blank row at index 2 is labelled 4.
    QCOMPARE(preview->headerData(2, Qt::Vertical, Qt::DisplayRole).toInt(), 4);

    // The blank row goes; two rows get a duty in one go; an empty value changes nothing.
    selectRows(wizard, {2});
    wizard.deleteRows();
    QCOMPARE(program.prompter.texts().last(), QStringLiteral("真的要删除当前选中的多行数据吗？"));
    QCOMPARE(preview->rowCount(), 3);
    selectRows(wizard, {1, 2});
    whenShown<TDLGeditCurList>([](TDLGeditCurList *d) {
        child<QLineEdit>(d, "edtCurValue")->setText(QStringLiteral("车工"));
        QTest::mouseClick(child<QPushButton>(d, "btnOK"), Qt::LeftButton);
    });
    // Column 4 is duty in the mapping order code, name, sex, dept, duty; after the blank row went,
    // rows 1 and 2 are 1001 and a7, and the cancelled second edit leaves 车工 in place.
    wizard.bulkEdit(4);
    whenShown<TDLGeditCurList>([](TDLGeditCurList *d) { QTest::mouseClick(child<QPushButton>(d, "btnCancel"), Qt::LeftButton); });
    wizard.bulkEdit(4);
    QCOMPARE(preview->importRows().at(2).values.at(4), QStringLiteral("车工"));

    program.prompter.clear();
    press(&wizard, "Button4");
    QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("导入非常成功，请检查资料表核对！")});
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    // With || a NULL duty or department would make that employee's entry NULL and group_concat
    // would skip it, so the expected text also shows that no NULL was stored there.
    QCOMPARE(dm.QueryString(QStringLiteral("select group_concat(F_Code || ':' || F_Duty || ':' || F_Dept, ',') from t_employee")),
             QStringLiteral("0012:组长:,1001:车工:,a7:车工:"));
}

void TstImportWizard::aMissingWorkbookKeepsTheFirstPage()
{
    TestProgram program;
    program.connect();
    TfrmExcelImport wizard;
    // A path that does not exist keeps the wizard on page 0 and step 0.
    child<QLineEdit>(&wizard, "edtXlsFileName")->setText(program.path(QStringLiteral("nowhere.xls")));
    press(&wizard, "Button4");
    QCOMPARE(program.prompter.texts(), QStringList{QStringLiteral("请选择要导入的excel源文件！")});
    QCOMPARE(page(&wizard), 0);
    QCOMPARE(wizard.step(), 0);

    program.prompter.clear();
    program.prompter.fileAnswers.enqueue(kWorkbook);
    // Button2 browses for the file, and the queued file answer lands in the name field.
    press(&wizard, "Button2");
    QCOMPARE(child<QLineEdit>(&wizard, "edtXlsFileName")->text(), kWorkbook);
    // value(0) gives an empty request when none was made, so the compare fails instead of
    // crashing.
    QCOMPARE(program.prompter.fileRequests.value(0).filter, QStringLiteral("Excel文件|*.xlsx;*.xls;*.csv"));
    press(&wizard, "Button1"); // no sample beside the test program
    QCOMPARE(program.prompter.texts().last(), QStringLiteral("例子Excel文件不存在，请检查！"));
}

void TstImportWizard::backFromTheMappingOpensTheWorkbookAgain()
{
    TestProgram program;
    program.connect();
    TfrmExcelImport wizard;
    toPreview(wizard);
    // Two steps back from the preview reach page 1, where the workbook's two sheets are listed
    // again.
    press(&wizard, "Button3");
    press(&wizard, "Button3");
    QCOMPARE(page(&wizard), 1);
    QCOMPARE(child<QComboBox>(&wizard, "ComboBox1")->count(), 2);
    press(&wizard, "Button3");
    QCOMPARE(page(&wizard), 0);
    // Back on page 0, Button3 is disabled again.
    QVERIFY(!child<QPushButton>(&wizard, "Button3")->isEnabled());
}

void TstImportWizard::refusedRowsKeepThePreview()
{
    TestProgram program;
    TdmData &dm = program.connect();
    // A7 in the register clashes with the sheet's a7 once case is ignored.
    QVERIFY(dm.ExecSql(QStringLiteral("insert into t_employee(F_Code, F_Name) values('A7', '在册')")));
    TfrmExcelImport wizard;
    toPreview(wizard);
    press(&wizard, "Button4");
    QCOMPARE(program.prompter.texts().last(),
             QStringLiteral("以下各行不能导入，请修改或删除后再点“完成”：\n第4行：员工编号为空\n第4行：员工姓名为空\n"
                            "第5行：员工编号“a7”已存在"));
    // Refused rows keep the wizard on the preview with all four rows, and the register keeps only
    // its one employee.
    QCOMPARE(wizard.step(), 3);
    QCOMPARE(page(&wizard), 3);
    QCOMPARE(wizard.preview()->rowCount(), 4);
    QCOMPARE(dm.QueryInteger(QStringLiteral("select count(*) from t_employee")), 1);
}

QTEST_MAIN(TstImportWizard)
#include "tst_importwizard.moc"
