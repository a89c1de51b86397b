/*
 * Builds the filter panel shared by the production statistics windows and reads it back as a
 * ProductionFilter. The constructor adds the boxes in panel order, and each choice box fills its
 * list from ProductionStats. The type and spec boxes exist only on the detail panel; filter()
 * leaves those fields empty when the boxes are absent.
 */
#include "production/ProductionStatsWindow.h"

#include "app/TdmData.h"
#include "app/ui/CheckedDateEdit.h"
#include "app/ui/SuggestionBox.h"
#include "masterdata/TDlgEmpXz.h"

#include <QLineEdit>

// m_stats works on the application's shared TdmData.
ProductionStatsWindow::ProductionStatsWindow(WindowSpec spec, Panel panel, QWidget *parent)
    : StatsWindow(std::move(spec), parent), m_stats(TdmData::instance())
{
    // Adds the from and to dates that fromBound() and toBound() read.
    addPeriodFilter(QStringLiteral("生产日期：自"));
    // Unticked: a plain 查询 lists every record.
    fromDate()->setChecked(false);
    toDate()->setChecked(false);
    // The order-number box is bound to F_ShengChanCode of wg_ShengChanRec.
    m_orderNo = addTextFilter("edtSCcode", QStringLiteral("生产单号："), QStringLiteral("wg_ShengChanRec"),
                              QStringLiteral("F_ShengChanCode"));
    // The employee picker opens with whatever is typed in the box.
    addEmployeeFilter([this](const QString &typed) { return PickEmployee(typed, this); });
    m_dept = addChoiceFilter("cbbDept", QStringLiteral("部    门："), [this] { return m_stats.departments(); });
    m_stepName = addChoiceFilter("cbbGxName", QStringLiteral("工序名称："), [this] { return m_stats.stepNames(); });
    m_product = addChoiceFilter("cbbGoodName", QStringLiteral("产品名称："), [this] { return m_stats.productNames(); });
    // On the totals panel m_type and m_spec stay null.
    if (panel == Panel::Detail) {
        m_type = addChoiceFilter("cbbType", QStringLiteral("产品类型："), [this] { return m_stats.types(); });
        m_spec = addChoiceFilter("cbbSpec", QStringLiteral("产品规格："), [this] { return m_stats.specs(); });
    }
}

ProductionFilter ProductionStatsWindow::filter() const
{
    ProductionFilter f;
    f.from = fromBound();
    f.to = toBound();
    f.orderNo = filterText(m_orderNo);
    f.empCode = filterText(empCodeBox());
    f.empName = filterText(empNameBox());
    f.dept = filterText(m_dept);
    f.stepName = filterText(m_stepName);
    f.product = filterText(m_product);
    // The null checks keep type and spec empty on the totals panel.
    if (m_type)
        f.type = filterText(m_type);
    if (m_spec)
        f.spec = filterText(m_spec);
    return f;
}
