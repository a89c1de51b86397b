/*
 * Defines the cumulative-withholding tax scheme as a fixed list of wage items, each with a column
 * code, a display name, a formula and an order, together with help text describing the same
 * scheme. The formulas read other columns, so each item's order must put it after every column it
 * reads. The sequence is contributions, income, deductions, the cumulative taxable amount, the tax
 * due, this month's tax and the pay.
 */
#include "payroll/CumulativeTax.h"

namespace CumulativeTax {

namespace {

// Builds f_gz200+f_gz201+…+f_gz219, the twenty pay columns summed as this month's income.
QString additions()
{
    QStringList columns;
    for (int n = 200; n <= 219; ++n)
        columns.append(QStringLiteral("f_gz%1").arg(n));
    return columns.join(QLatin1Char('+'));
}

// The year's taxable income so far, this month included: income less the
// tax-free contributions, the special deductions and 5,000 a month.
const QString cumulativeTaxable = QStringLiteral(
    "f_gz104+ytd(f_gz104)-f_gz105-ytd(f_gz105)-f_gz106-ytd(f_gz106)-f_gz109");

// The yearly brackets on the cumulative taxable amount f_gz117.
const QString cumulativeTaxDue = QStringLiteral(
    "iif(f_gz117<=36000,f_gz117*0.03,iif(f_gz117<=144000,f_gz117*0.1-2520,iif(f_gz117<=300000,f_gz117*0.2-16920,"
    "iif(f_gz117<=420000,f_gz117*0.25-31920,iif(f_gz117<=660000,f_gz117*0.3-52920,iif(f_gz117<=960000,"
    "f_gz117*0.35-85920,f_gz117*0.45-181920))))))");

} // namespace

// Worked example: a cumulative taxable amount of 50,000 falls in the second bracket,
// 50000*0.1-2520 = 2480. If earlier months withheld 1,500, f_gz118 is 980. A result at or below 0
// gives 0, so nothing is refunded.
const QList<Item> &items()
{
    // Built once on first call and returned by reference. Items with an empty formula are typed in
    // the sheet. f_gz106 reads itself, keeping a typed nonzero value and otherwise taking the
    // previous month's through prev.
    static const QList<Item> list{
        {QStringLiteral("f_gz310"), QStringLiteral("养老保险"), QString(), 220},
        {QStringLiteral("f_gz311"), QStringLiteral("医疗保险"), QString(), 221},
        {QStringLiteral("f_gz312"), QStringLiteral("失业保险"), QString(), 222},
        {QStringLiteral("f_gz313"), QStringLiteral("住房公积金"), QString(), 223},
        {QStringLiteral("f_gz104"), QStringLiteral("本月收入"), additions(), 306},
        {QStringLiteral("f_gz105"), QStringLiteral("免税社保公积金"), QStringLiteral("f_gz310+f_gz311+f_gz312+f_gz313"), 307},
        {QStringLiteral("f_gz106"), QStringLiteral("专项附加扣除"), QStringLiteral("iif(f_gz106<>0,f_gz106,prev(f_gz106))"), 308},
        {QStringLiteral("f_gz109"), QStringLiteral("累计减除费用"), QStringLiteral("5000*ytdmonths()"), 309},
        {QStringLiteral("f_gz117"), QStringLiteral("累计应纳税所得额"),
         QStringLiteral("iif(%1>0,%1,0)").arg(cumulativeTaxable), 310},
        {QStringLiteral("f_gz114"), QStringLiteral("累计应纳税额"), cumulativeTaxDue, 312},
        {QStringLiteral("f_gz118"), QStringLiteral("本月应扣个税"),
         QStringLiteral("iif(f_gz114-ytd(f_gz118)>0,round(f_gz114-ytd(f_gz118),2),0)"), 315},
        {QStringLiteral("f_gz119"), QStringLiteral("税后工资"), QStringLiteral("f_gz116-f_gz118"), 320},
        {QStringLiteral("f_gz115"), QStringLiteral("实发工资"), QStringLiteral("f_gz119"), 325},
    };
    return list;
}

// The figures here are written out by hand, so they must be changed together with the formulas
// above.
QString helpText()
{
    return QStringLiteral(
        "累计预扣个税方案：每月按本年累计应纳税所得额和年度税率表计算累计应纳税额，"
        "减去本年以前月份已扣的个税，即为本月应扣个税（不足 0 按 0，保留到分，不退税）。\n"
        "栏目（均设为有效，并按下列顺序计算）：\n"
        "  f_gz310～f_gz313 养老保险、医疗保险、失业保险、住房公积金：应扣项目，每月录入，可在税前扣除；\n"
        "  f_gz104 本月收入 = 全部应发项目 f_gz200～f_gz219 之和；\n"
        "  f_gz105 免税社保公积金 = f_gz310+f_gz311+f_gz312+f_gz313（其他可税前扣除的应扣项目请加入此公式）；\n"
        "  f_gz106 专项附加扣除：每月录入；未录入（为 0）时沿用上月的数额 prev(f_gz106)；\n"
        "  f_gz109 累计减除费用 = 5000 × 本年有工资的月数 ytdmonths()；\n"
        "  f_gz117 累计应纳税所得额 = 本年累计收入 − 累计免税社保公积金 − 累计专项附加扣除 − 累计减除费用（不小于 0）；\n"
        "  f_gz114 累计应纳税额：不超过 36000 元 3%；36000～144000 元 10% 减 2520；144000～300000 元 20% 减 16920；"
        "300000～420000 元 25% 减 31920；420000～660000 元 30% 减 52920；660000～960000 元 35% 减 85920；"
        "超过 960000 元 45% 减 181920；\n"
        "  f_gz118 本月应扣个税 = 累计应纳税额 − 本年以前月份的本月应扣个税 ytd(f_gz118)；\n"
        "  f_gz119 税后工资 = 应发工资 f_gz116 − 本月应扣个税；f_gz115 实发工资 = 税后工资。\n"
        "累计数只取同一年中月份在前的工资表（按员工编号），一月份从零开始；应发工资 f_gz116 须先于这些栏目计算。\n"
        "本方案不处理的情况，请在工资表中手工调整：上年收入不超过 6 万元的员工本年一次扣除 6 万元减除费用；"
        "年中从其他单位调入的员工以前的收入和已扣税款；某月没有工资记录时该月不计入减除费用；"
        "同一员工同月有两条记录时按两人分别计算；全年一次性奖金和劳务报酬等其他所得。");
}

} // namespace CumulativeTax
