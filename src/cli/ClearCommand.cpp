// varnel-tool clear <db> <group>...: the chosen groups of tables emptied, all
// in one transaction, by the rules of the data clearing window. A group is
// named by its caption in that window (人事档案资料, 产品工序定义, ...).

#include "cli/Commands.h"

#include "app/Prompter.h"
#include "app/TdmData.h"
#include "maintenance/DataClearing.h"

#include <QTextStream>

namespace {

// Naming the groups on the command line is the operator's answer to the
// window's question; every other message goes to standard error.
class ConfirmedPrompter : public Prompter
{
public:
    explicit ConfirmedPrompter(Prompter &console) : m_console(console) {}
    int showMsg(const QString &text, int kind) override
    {
        return kind == MsgQuestion ? MsgOk : m_console.showMsg(text, kind);
    }
    QString openFileName(const FileRequest &) override { return {}; }
    QString saveFileName(const FileRequest &) override { return {}; }
    QString existingFolder(const FileRequest &) override { return {}; }
    bool inputText(const QString &, const QString &, QString &) override { return false; }
    bool openWithSystem(const QUrl &) override { return false; }
    bool startProgram(const QString &, const QStringList &) override { return false; }
    bool printerSetup() override { return false; }

private:
    Prompter &m_console;
};

} // namespace

int clearCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QStringList captions;
    for (const DataClearing::Group &group : DataClearing::groups())
        captions.append(group.caption);
    QList<int> ticked;
    for (int i = 1; i < args.size(); ++i) {
        const int index = captions.indexOf(args.at(i).trimmed());
        if (index < 0) {
            err << "没有这一类数据：" << args.at(i) << "（可选：" << captions.join(QStringLiteral("、")) << "）\n";
            return 2;
        }
        ticked.append(index);
    }
    if (ticked.isEmpty()) {
        err << "用法：varnel-tool clear <数据库文件或服务器地址> <数据类别>...（" << captions.join(QStringLiteral("、")) << "）\n";
        return 2;
    }
    TdmData dm;
    if (!openCommandData(dm, args.at(0), err))
        return 1;
    ConfirmedPrompter confirmed(Prompter::current());
    Prompter::install(&confirmed);
    const bool cleared = DataClearing(dm).clear(ticked);
    Prompter::install(nullptr);
    if (!cleared)
        return 1;
    out << "已清除：" << args.mid(1).join(QStringLiteral("、")) << '\n';
    return 0;
}
