#include "production/DailyItemKind.h"

const DailyItemKind &DailyItemKind::additions()
{
    static const DailyItemKind kind{
        Additions,
        1,
        2,
        // Left out of the addition items by their codes, whichever items of a
        // catalogue carry them. f_gz205 holds the piece-rate total, which the
        // calculation brings in from the piece counts: a daily amount booked
        // on it would replace a month's piece work.
        {QStringLiteral("f_gz20"), QStringLiteral("f_gz25"), QStringLiteral("f_gz27"), QStringLiteral("f_gz205")},
        QStringLiteral("TFrmEnterInMan"),
        QStringLiteral("TfrmEnterInEdit"),
        QStringLiteral("员工工资应发记录管理"),
        QStringLiteral("员工应发项目记录 - 新增"),
        QStringLiteral("员工应发项目记录 - 修改"),
        QStringLiteral("备注信息："),
        QStringLiteral("应发项目"),
        QStringLiteral("日期"),
        QStringLiteral("打印应发凭证"),
        QStringLiteral("打印应发列表"),
        QStringLiteral("设置应发凭证"),
        QStringLiteral("设置应发列表"),
        QStringLiteral("frEnterInMan"),
        QStringLiteral("frEnterInMan1"),
        QStringLiteral("员工应发项目统计列表"),
        QStringLiteral("enterinman"),
    };
    return kind;
}

const DailyItemKind &DailyItemKind::deductions()
{
    static const DailyItemKind kind{
        Deductions,
        -1,
        3,
        {},
        QStringLiteral("TFrmEnterOutMan"),
        QStringLiteral("TFrmEnterOutEdit"),
        QStringLiteral("员工工资代扣记录管理"),
        QStringLiteral("员工代扣项目记录 - 新增"),
        QStringLiteral("员工代扣项目记录 - 修改"),
        QStringLiteral("说明备注："),
        QStringLiteral("代扣项目"),
        QStringLiteral("支出日期"),
        QStringLiteral("打印代扣凭证"),
        QStringLiteral("打印记录列表"),
        QStringLiteral("设置代扣凭证"),
        QStringLiteral("设置记录列表"),
        QStringLiteral("frEnterOutMan"),
        QStringLiteral("frEnterOutMan1"),
        QStringLiteral("员工应扣项目统计列表"),
        QStringLiteral("enteroutman"),
    };
    return kind;
}
