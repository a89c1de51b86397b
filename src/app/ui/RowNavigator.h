#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class DataGrid;
class QBoxLayout;
class QCheckBox;
class QPushButton;

// The first, prior, next and last buttons of an edit dialog in change mode
// (DBNavigator1): they move the list window's cursor, and the dialog reloads
// its fields from the new row.
class RowNavigator : public QWidget
{
    Q_OBJECT
public:
    RowNavigator(DataGrid *list, std::function<void()> moved, QWidget *parent = nullptr);
};

// What the bottom row of a record dialog says: the 连续 box and the save and
// cancel buttons, with their object names.
struct RecordButtonTexts
{
    QString continuous = QStringLiteral("连续增加");
    QString save = QStringLiteral("保存(&S)");
    QString saveName = QStringLiteral("btnSave");
    QString cancel = QStringLiteral("取消(&C)");
    QString cancelName = QStringLiteral("btnCancel");

    // 连续新增, 确定 (Button1) and 取消 (Button2), as the employee and step
    // dialogs name them.
    static RecordButtonTexts confirmCancel()
    {
        return {QStringLiteral("连续新增"), QStringLiteral("确定"), QStringLiteral("Button1"), QStringLiteral("取消"),
                QStringLiteral("Button2")};
    }
};

// The bottom row of a record dialog: the 连续 box that keeps the dialog open
// for the next record (adding only), the navigator over the list (changing
// only), then the save and cancel buttons. The dialog connects the buttons.
struct RecordButtons
{
    QCheckBox *continuous = nullptr; // CheckBox1, hidden when changing
    QPushButton *save = nullptr;
    QPushButton *cancel = nullptr;

    static RecordButtons add(QBoxLayout *layout, QWidget *dialog, bool adding, DataGrid *list,
                             std::function<void()> moved, const RecordButtonTexts &texts = {});
};
