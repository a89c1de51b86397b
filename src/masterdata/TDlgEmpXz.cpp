/*
 * Employee picker dialog. It opens on the list from EmployeePicker::openingStatement, or on one
 * set through setOpeningList, and searches with the code, name and department boxes through
 * EmployeePicker::searchStatement. OK closes it, and so does a double-click unless a row action
 * was set. PickEmployee runs it modally and turns its outcome into an employee code through
 * EmployeePicker::result.
 */
#include "masterdata/TDlgEmpXz.h"

#include "app/TdmData.h"
#include "app/ui/DataGrid.h"
#include "app/ui/TextLimit.h"
#include "masterdata/EmployeePicker.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// The default opening list, with no parameters; setOpeningList must come before listInService to
// replace it.
TDlgEmpXz::TDlgEmpXz(QWidget *parent) : EditDialog(parent), m_openingSql(EmployeePicker::openingStatement())
{
    setObjectName(QStringLiteral("DlgEmpXz"));
    setWindowTitle(QStringLiteral("员工选择"));
    resize(640, 440);
    auto *layout = new QVBoxLayout(this);

    auto *panel = new QGroupBox(this);
    auto *search = new QGridLayout(panel);
    m_code = new QLineEdit(panel);
    m_code->setObjectName(QStringLiteral("edtCode"));
    m_name = new QLineEdit(panel);
    m_name->setObjectName(QStringLiteral("edtName"));
    m_dept = new QComboBox(panel);
    m_dept->setObjectName(QStringLiteral("cbbDept"));
    // Editable, so a department can be typed as well as chosen.
    m_dept->setEditable(true);
    m_dept->setMinimumWidth(120);
    const QString employees = QStringLiteral("t_employee");
    limitToField(m_code, employees, QStringLiteral("F_Code"), QStringLiteral("员工编码"));
    limitToField(m_name, employees, QStringLiteral("F_Name"), QStringLiteral("员工姓名"));
    limitToField(m_dept, employees, QStringLiteral("F_Dept"), QStringLiteral("部门"));
    auto *find = new QPushButton(QStringLiteral("查询"), panel);
    find->setObjectName(QStringLiteral("BitBtn3"));
    search->addWidget(new QLabel(QStringLiteral("员工编码："), panel), 0, 0);
    search->addWidget(m_code, 0, 1);
    search->addWidget(new QLabel(QStringLiteral("员工姓名："), panel), 0, 2);
    search->addWidget(m_name, 0, 3);
    search->addWidget(new QLabel(QStringLiteral("部    门："), panel), 0, 4);
    search->addWidget(m_dept, 0, 5);
    search->addWidget(find, 0, 6);
    layout->addWidget(panel);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    m_grid->setColumns({GridColumn::text(QStringLiteral("F_Code"), QStringLiteral("员工编码")),
                        GridColumn::text(QStringLiteral("F_Name"), QStringLiteral("员工姓名")),
                        GridColumn::text(QStringLiteral("F_Sex"), QStringLiteral("性别"), 50),
                        GridColumn::text(QStringLiteral("F_Dept"), QStringLiteral("部门")),
                        GridColumn::text(QStringLiteral("F_Duty"), QStringLiteral("职务")),
                        GridColumn::text(QStringLiteral("F_Phone"), QStringLiteral("联系电话"), 100),
                        GridColumn::text(QStringLiteral("F_Mem"), QStringLiteral("备注"), 120)});
    layout->addWidget(m_grid, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(find, &QPushButton::clicked, this, &TDlgEmpXz::search);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // With a row action set, a double-click runs the action on the clicked row and the dialog
    // stays open.
    connect(m_grid, &DataGrid::rowDoubleClicked, this, [this](int row) {
        if (m_rowAction)
            m_rowAction(m_grid->rows(), row);
        else
            accept();
    });

    // Distinct, non-empty departments in sorted order; index -1 leaves the box blank at opening.
    m_dept->addItems(TdmData::instance().FillComboBox(
        QStringLiteral("select distinct F_Dept from t_employee where F_Dept <> '' order by F_Dept")));
    m_dept->setCurrentIndex(-1);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TDlgEmpXz::listInService()
{
    RowSet rows;
    // Unless setOpeningList gave parameters, the map is empty and binds nothing.
    TdmData::instance().OpenQuery(m_openingSql, m_openingParams, rows);
    m_grid->setRows(std::move(rows));
}

void TDlgEmpXz::setOpeningList(const QString &sql, const QVariantMap &params)
{
    m_openingSql = sql;
    m_openingParams = params;
}

void TDlgEmpXz::search()
{
    QVariantMap params;
    // currentText() is used, so a typed department counts as well as a chosen one.
    const QString sql = EmployeePicker::searchStatement(m_code->text(), m_name->text(), m_dept->currentText(), &params);
    RowSet rows;
    TdmData::instance().OpenQuery(sql, params, rows);
    m_grid->setRows(std::move(rows));
}

QString PickEmployee(const QString &code, QWidget *parent)
{
    // Without a parent, the active window becomes the parent.
    TDlgEmpXz dialog(parent ? parent : QApplication::activeWindow());
    dialog.listInService();
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    // The dialog still lives on the stack, so its grid rows and current row can be read after
    // exec().
    return EmployeePicker::result(code, confirmed, dialog.grid()->rows(), dialog.grid()->currentRow());
}
