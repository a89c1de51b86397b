/*
 * Defines the reference wage item list and the reference display orders as two lazily built
 * constant lists. items() gives each wage column its name, enabled mark, formula and order.
 * Columns with nothing but an enabled mark come from the blanks helpers. orders() pairs codes with
 * orders on their own. The formulas chain into one another: the gross amount feeds the taxable
 * amount, which feeds the tax, which feeds the after-tax pay.
 */
#include "payroll/ReferenceWageItems.h"

namespace ReferenceWageItems {

namespace {

// The sum of the twenty earning columns 200 to 219, minus the sum of the twenty deduction columns
// 300 to 319; it is the formula of f_gz116.
const QString gross = QStringLiteral(
    "(f_gz200+f_gz201+f_gz202 +f_gz203+f_gz204+f_gz205+f_gz206+f_gz207+f_gz208+f_gz209+f_gz210+f_gz211+f_gz212 "
    "+f_gz213+f_gz214+f_gz215+f_gz216+f_gz217+f_gz218+f_gz219) - (f_gz300+f_gz301+f_gz302+f_gz303+f_gz304+f_gz305+"
    "f_gz306+f_gz307+f_gz308+f_gz309+f_gz310+f_gz311+f_gz312+f_gz313+f_gz314+f_gz315+f_gz316+f_gz317+f_gz318+f_gz319)");

// The seven brackets of the monthly wage tax on the taxable amount.
const QString incomeTax = QStringLiteral(
    "iif(f_gz117<1500,f_gz117*.03,iif(f_gz117>=1500 and f_gz117<4500,f_gz117*0.1-105,iif(f_gz117>=4500 and "
    "f_gz117<9000,f_gz117*0.2-555, iif(f_gz117>=9000 and f_gz117<35000,f_gz117*0.25-1005,iif(f_gz117>=35000 and "
    "f_gz117<55000,f_gz117*0.3-2755,iif(f_gz117>=55000 and f_gz117<80000,f_gz117*0.35-5505,f_gz117*0.45-13505))))))");

// Builds a numeric column code, e.g. 205 gives "f_gz205".
QString code(int number) { return QStringLiteral("f_gz%1").arg(number); }

// Items without name, formula or order: only their enabled mark matters.
void blanks(QList<Item> &list, int from, int to, int enabled)
{
    for (int n = from; n <= to; ++n)
        list.append({code(n), QString(), enabled, QString(), 0});
}

// Text columns take a two-digit zero-padded number, e.g. 5 gives "f_gzt05".
void blankTexts(QList<Item> &list, int from, int to, int enabled)
{
    for (int n = from; n <= to; ++n)
        list.append({QStringLiteral("f_gzt%1").arg(n, 2, 10, QLatin1Char('0')), QString(), enabled, QString(), 0});
}

} // namespace

const QList<Item> &items()
{
    // Built once, on the first call, by the immediately invoked lambda; every later call returns
    // the same list.
    static const QList<Item> list = [] {
        QList<Item> l;
        l.append({code(100), QStringLiteral("出勤日"), 0, QString(), 112});
        l.append({code(101), QStringLiteral("日工资"), 0, QString(), 113});
        l.append({code(102), QStringLiteral("加班时数"), 1, QString(), 116});
        l.append({code(103), QStringLiteral("时工资"), 1, QString(), 117});
        // Runs of blanks alternate enabled marks, so each range boundary matters: 104–106 are off,
        // 107–108 on, 109–110 off, 111–112 on, 113–114 off.
        blanks(l, 104, 106, 0);
        blanks(l, 107, 108, 1);
        blanks(l, 109, 110, 0);
        blanks(l, 111, 112, 1);
        blanks(l, 113, 114, 0);
        l.append({code(115), QStringLiteral("实发工资"), 0, QString(), 325});
        l.append({code(116), QStringLiteral("应发工资"), 1, gross, 305});
        // For example, a gross of 5500 gives a taxable amount of 2000; a gross of 3500 or less
        // gives 0.
        l.append({code(117), QStringLiteral("应纳税所得额"), 0, QStringLiteral("iif(f_gz116 > 3500,f_gz116 - 3500,0)"), 310});
        // Tracing 2000 through the brackets: it is not under 1500 but is under 4500, so the tax is
        // 2000*0.1-105 = 95.
        l.append({code(118), QStringLiteral("个人所得税"), 0, incomeTax, 315});
        // Continuing the example: 5500 - 95 = 5405.
        l.append({code(119), QStringLiteral("税后工资"), 0, QStringLiteral("(f_gz116-f_gz118)"), 320});
        l.append({code(200), QStringLiteral("基本工资"), 1, QString(), 100});
        l.append({code(201), QStringLiteral("职务津贴"), 1, QString(), 120});
        l.append({code(202), QStringLiteral("全勒奖金"), 1, QString(), 125});
        l.append({code(203), QStringLiteral("夜餐补贴"), 0, QString(), 135});
        l.append({code(204), QStringLiteral("其他津贴"), 0, QString(), 140});
        // -1 leaves this column's existing enabled mark as it is.
        l.append({code(205), QStringLiteral("计件工资"), -1, QString(), 105});
        l.append({code(206), QStringLiteral("考勤工资"), 0, QStringLiteral("f_gz100 * f_gz101"), 115});
        l.append({code(207), QStringLiteral("加班工资"), 1, QStringLiteral("f_gz102 * f_gz103"), 130});
        l.append({code(208), QStringLiteral("计时工资"), 0, QString(), 110});
        blanks(l, 209, 219, 0);
        l.append({code(300), QStringLiteral("伙食费"), 1, QString(), 205});
        l.append({code(301), QStringLiteral("住宿费"), 1, QString(), 210});
        l.append({code(302), QStringLiteral("其他费用"), 0, QString(), 215});
        blanks(l, 303, 319, 0);
        l.append({QStringLiteral("f_gzt01"), QStringLiteral("扣款事由"), 1, QString(), 450});
        blankTexts(l, 2, 4, 0);
        blankTexts(l, 5, 5, 1);
        blankTexts(l, 6, 8, 0);
        l.append({QStringLiteral("f_gzt09"), QStringLiteral("签名"), 1, QString(), 500});
        return l;
    }();
    return list;
}

const QList<Order> &orders()
{
    // The orders here repeat the orders given in items() for the same codes.
    static const QList<Order> list{
        {code(200), 100}, {code(205), 105}, {code(208), 110}, {code(100), 112}, {code(101), 113},
        {code(206), 115}, {code(102), 116}, {code(103), 117}, {code(201), 120}, {code(202), 125},
        {code(207), 130}, {code(300), 205}, {code(301), 210}, {code(302), 215}, {code(116), 305},
        {code(117), 310}, {code(118), 315}, {code(119), 320}, {code(115), 325}, {QStringLiteral("f_gzt00"), 450},
        {QStringLiteral("f_gzt09"), 500},
    };
    return list;
}

} // namespace ReferenceWageItems
