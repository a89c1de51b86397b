#pragma once

// A small factory for the wage-sheet tests: a register with bank accounts,
// piece counts of May 2004 (one employee in two departments, one who is not
// in the register), a fixed clock and an operator.

#include "support/TestProgram.h"

#include "app/AppInfo.h"
#include "app/Clock.h"
#include "payroll/MonthSheetStore.h"

#include <QTest>

class MonthSheetFixture
{
public:
    MonthSheetFixture() : clock(QDateTime(QDate(2004, 6, 2), QTime(8, 15, 30)))
    {
        Clock::install(&clock);
        dm = &program.connect();
        setCurrentOperator(QStringLiteral("张会计"));
    }
    ~MonthSheetFixture() { Clock::install(nullptr); }

    void addEmployees()
    {
        exec("insert into t_employee(F_Code, F_Name, F_Dept, F_bank, F_Flag) values"
             "('01', '王小明', '缝纫', '6222-0001', 0),"
             "('02', 'O''Neil \"小李\"', '包装''二组', '6222-0002', 0),"
             "('03', '赵六', '包装', '6222-0003', 1)");
    }

    // 01 worked in 缝纫 and then in 包装 (the register has him in 缝纫 by
    // now); 09 is not in the register; a count just outside the period on
    // either side belongs to no one here.
    void addPieceCounts()
    {
        exec("insert into wg_ShengChanRec(F_DateTime, F_EmpCode, F_EmpName, F_Dept, F_Bank, F_Amount, F_Price, F_TotalPrice) values"
             "('2004-05-03', '01', '王小明', '缝纫', '', 10, 1.5, 15),"
             "('2004-05-20', '01', '王小明', '包装', '', 10, 2, 20),"
             "('2004-05-31', '02', '李', '包装', '', 1, 1, 1),"
             "('2004-05-10', '09', '临时工甲', '后整', '', 1, 1, 1),"
             "('2004-05-31 17:30:00', '09', '临时工乙', '后''整', '6222-0009', 1, 1, 1),"
             "('2004-04-30', '03', '赵六', '包装', '', 1, 1, 1),"
             "('2004-06-01', '04', '孙七', '包装', '', 1, 1, 1)");
    }

    void exec(const char *sql) { QVERIFY2(program.db().exec(QString::fromUtf8(sql)), qPrintable(program.db().errorText())); }

    QVariant value(const QString &sql, const QVariantMap &params = {}) { return program.db().firstValue(sql, params); }
    int count(const QString &sql) { return value(sql).toInt(); }

    RowSet rows(const QString &sql)
    {
        RowSet result;
        program.db().select(sql, {}, &result);
        return result;
    }

    static SheetRequest may(SheetSource source = SheetSource::PieceCounts)
    {
        SheetRequest request;
        request.month = QStringLiteral("200405");
        request.from = QDate(2004, 5, 1);
        request.to = QDate(2004, 5, 31);
        request.source = source;
        return request;
    }

    MonthSheetStore::Outcome create(const SheetRequest &request,
                                    MonthSheetStore::Existing existing = MonthSheetStore::Existing::Ask)
    {
        return MonthSheetStore(program.db()).create(request, existing);
    }

    // Everything stored under a month, for "nothing changed" checks.
    QString snapshot(const QString &month)
    {
        QStringList lines;
        for (const QString &table : {QStringLiteral("select * from wg_Month where F_TableName = '%1' order by F_ID"),
                                     QStringLiteral("select * from Sys_wgcols where F_tblName = '%1' order by F_ID"),
                                     QStringLiteral("select * from wg_salaryREC where F_Month = '%1' order by F_ID")}) {
            const RowSet set = rows(table.arg(month));
            for (const QVariantList &row : set.rows()) {
                QStringList cells;
                for (const QVariant &cell : row)
                    cells.append(cell.isNull() ? QStringLiteral("<null>") : cell.toString());
                lines.append(cells.join(QLatin1Char('|')));
            }
        }
        return lines.join(QLatin1Char('\n'));
    }

    FixedClock clock;
    TestProgram program;
    TdmData *dm = nullptr;
};
