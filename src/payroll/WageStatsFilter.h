#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

// The filter boxes of the wage statistics over wg_salaryREC: the month range
// and the employee, name, department, deduction reason and signature boxes.
// Each box in use adds one condition with its value bound, in a fixed order.
struct WageStatsFilter
{
    std::optional<QDate> fromMonth; // ticked month pickers only
    std::optional<QDate> toMonth;
    QString code;      // from its start; exactly where a picked employee is meant
    bool exactCode = false;
    QString name;      // anywhere
    QString dept;      // anywhere
    QString reason;    // 扣款事由 (F_gzt00), anywhere
    QString signature; // 签名 (F_gzt09), anywhere

    // "yyyyMM": the key of the month the date falls in.
    static QString monthKey(const QDate &day);

    // " and F_Month >= :FromMonth and …" for the boxes in use (texts
    // trimmed, blank ones left out); the values go into params.
    QString conditions(QVariantMap &params) const;
};
