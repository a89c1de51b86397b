/*
 * Asks once, then runs the delete statements of each ticked group on the program's connection
 * inside one transaction. It reports success or failure in a message box only after that
 * transaction has ended.
 */
#include "maintenance/DataClearing.h"

#include "app/Prompter.h"
#include "app/TdmData.h"

DataClearing::DataClearing(TdmData &dm) : m_dm(dm) {}

const QList<DataClearing::Group> &DataClearing::groups()
{
    // Built once; an index passed to clear is a position in this list, so reordering entries
    // changes which box empties which tables.
    static const QList<Group> all{
        {QStringLiteral("人事档案资料"), {QStringLiteral("delete from t_employee")}},
        {QStringLiteral("产品工序定义"), {QStringLiteral("delete from wg_WorkingProduct")}},
        {QStringLiteral("生产统计记录"), {QStringLiteral("delete from wg_ShengChanRec")}},
        {QStringLiteral("员工工资核算"), {QStringLiteral("delete from wg_Month"), QStringLiteral("delete from wg_salaryREC")}},
        {QStringLiteral("日常支出收入管理"), {QStringLiteral("delete from wg_EnterOut")}},
    };
    return all;
}

bool DataClearing::clear(const QList<int> &ticked)
{
    if (ShowMsg(QStringLiteral("数据清理，将删除所有列表框所选中的所有数据表的数据，\n"
                               "建议您在清理之前，备份当前数据，真的要清除当前数据吗？"),
                MsgQuestion)
        != MsgOk)
        return false;
    Database &db = m_dm.ADOcnn();
    bool done = false;
    {
        Transaction transaction(db);
        done = transaction.isActive();
        // Because done is part of the condition, the loop stops at the first failed statement.
        // Indexes that point past the list are never reached.
        for (int i = 0; i < groups().size() && done; ++i) {
            if (!ticked.contains(i))
                continue;
            for (const QString &statement : groups().at(i).statements)
                if (done && !db.exec(statement))
                    done = false;
        }
        // The commit is tried only when every ticked statement ran.
        done = done && transaction.commit();
    }
    // Told once the transaction has ended, so no other workstation waits on the box.
    if (!done) {
        qWarning("clearing failed: %s", qPrintable(db.errorText()));
        ShowMsg(QStringLiteral("操作失败，请检查连接..."), MsgError);
        return false;
    }
    ShowMsg(QStringLiteral("数据清理成功！"), MsgInformation);
    return true;
}
