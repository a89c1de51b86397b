/*
 * Describes the main window's tab pages as a constant table built once, and lays out each group's
 * buttons according to the operator's Gating.
 */
#include "shell/ShellPages.h"

QList<PageCell> PageGroup::cells(const Gating &gating) const
{
    QList<PageCell> placed;
    for (const QString &action : actions)
        if (gating.sees(action)) {
            // The index counts only placed buttons. In a 4-column group of five actions with the
            // second hidden, the other four fill row 0, columns 0 to 3; with all five visible, the
            // fifth goes to row 1, column 0.
            const int index = int(placed.size());
            placed.append({action, index / columns, index % columns});
        }
    return placed;
}

const QList<ShellPage> &ShellPages::all()
{
    // A function-local static, so the table is built on the first call and the same list is
    // returned on every later call.
    static const QList<ShellPage> pages = [] {
        auto names = [](std::initializer_list<const char *> codes) {
            QStringList list;
            for (const char *code : codes)
                list.append(QStringLiteral("Action") + QLatin1String(code));
            return list;
        };
        return QList<ShellPage>{
            {QStringLiteral("ti200"), QStringLiteral("日常管理"),
             QStringLiteral("记录每天的生产计件和代扣、应发项目，月底核算工资并按面额发放零币。"), true,
             {{QString(), 4, names({"301", "302", "303", "304", "305"})}}},
            // Employee statistics on the left, their department counterparts on the right.
            {QStringLiteral("ti300"), QStringLiteral("报表中心"),
             QStringLiteral("按期间、员工、部门、产品和工序统计计件与工资，打印或导出报表。"), false,
             {{QStringLiteral("生产计件报表"), 2, names({"501", "502"})},
              {QStringLiteral("工资核算报表"), 2, names({"503", "504"})},
              {QStringLiteral("员工及部门工资汇总统计"), 2, names({"505", "506", "507", "508", "509", "510"})}}},
            {QStringLiteral("ti400"), QStringLiteral("基本资料"),
             QStringLiteral("维护员工档案、产品及其工序单价和工资项目，它们是日常计件和工资核算的基础。"), true,
             {{QString(), 3, names({"201", "202", "203"})}}},
            {QStringLiteral("ti100"), QStringLiteral("系统管理"),
             QStringLiteral("填写公司信息，管理操作员及其权限，修改自己的登录密码。"), true,
             {{QString(), 3, names({"101", "102", "103"})}}},
            {QStringLiteral("TabSheet1"), QStringLiteral("数据维护"),
             QStringLiteral("备份与恢复、清理和压缩数据库，从电子表格导入或导出员工资料。"), true,
             {{QString(), 4, names({"401", "402", "403", "406", "404", "405"})}}},
        };
    }();
    return pages;
}
