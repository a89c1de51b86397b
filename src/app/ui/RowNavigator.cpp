/*
 * RowNavigator makes four tool buttons from a table of move functions; a click computes the new
 * row from the list's current row and row count, makes it the list's cursor and calls moved.
 * RecordButtons::add lays out a dialog's bottom row and hands back its controls.
 */
#include "app/ui/RowNavigator.h"

#include "app/ui/DataGrid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

RowNavigator::RowNavigator(DataGrid *list, std::function<void()> moved, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DBNavigator1"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    struct Move
    {
        const char *mark;
        const char *tip;
        int (*to)(int current, int count);
    };
    // With 10 rows and the cursor on 9, next gives min(9, 10) = 9 and stays put; with no current
    // row (-1), prior gives 0 and next gives min(9, 0) = 0.
    static const Move moves[] = {
        {"|<", "首项", [](int, int) { return 0; }},
        {"<", "前项", [](int current, int) { return std::max(0, current - 1); }},
        {">", "后项", [](int current, int count) { return std::min(count - 1, current + 1); }},
        {">|", "末项", [](int, int count) { return count - 1; }},
    };
    for (int i = 0; i < 4; ++i) {
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("DBNavigator1_") + QString::number(i));
        button->setText(QString::fromUtf8(moves[i].mark));
        button->setToolTip(QString::fromUtf8(moves[i].tip));
        // NoFocus keeps a click from taking focus from the dialog's fields.
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
        connect(button, &QToolButton::clicked, this, [list, moved, to = moves[i].to] {
            // A missing or empty list ignores the click, and moved is not called.
            if (!list || list->rowCount() == 0)
                return;
            list->setCurrentRow(to(list->currentRow(), list->rowCount()));
            moved();
        });
    }
}

RecordButtons RecordButtons::add(QBoxLayout *layout, QWidget *dialog, bool adding, DataGrid *list,
                                 std::function<void()> moved, const RecordButtonTexts &texts)
{
    RecordButtons buttons;
    auto *bottom = new QHBoxLayout;
    buttons.continuous = new QCheckBox(texts.continuous, dialog);
    buttons.continuous->setObjectName(QStringLiteral("CheckBox1"));
    buttons.continuous->setVisible(adding);
    bottom->addWidget(buttons.continuous);
    if (!adding)
        bottom->addWidget(new RowNavigator(list, std::move(moved), dialog));
    // The stretch pushes save and cancel to the right.
    bottom->addStretch();
    buttons.save = new QPushButton(texts.save, dialog);
    buttons.save->setObjectName(texts.saveName);
    buttons.cancel = new QPushButton(texts.cancel, dialog);
    buttons.cancel->setObjectName(texts.cancelName);
    bottom->addWidget(buttons.save);
    bottom->addWidget(buttons.cancel);
    layout->addLayout(bottom);
    return buttons;
}
