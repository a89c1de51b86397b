/*
 * Lets the operator tick groups of tables from DataClearing::groups and empties the ticked ones
 * through a DataClearing built over the shared TdmData. Each box's position in m_boxes equals its
 * group's index, and clearTicked passes those indexes to DataClearing::clear. 全选 and 全清 only
 * change the boxes. 确定 runs the clearing and does not close the dialog; only 关闭 does.
 */
#include "maintenance/TFrmDataClear.h"

#include "app/TdmData.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmDataClear::TFrmDataClear(QWidget *parent) : QDialog(parent), m_clearing(TdmData::instance())
{
    setObjectName(QStringLiteral("FrmDataClear"));
    setWindowTitle(QStringLiteral("数据清理"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(10);
    auto *heading = new QLabel(QStringLiteral("数据清理"), this);
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 5);
    big.setBold(true);
    heading->setFont(big);
    layout->addWidget(heading);

    auto *frame = new QGroupBox(this);
    auto *grid = new QGridLayout(frame);
    grid->setContentsMargins(18, 12, 18, 12);
    grid->setVerticalSpacing(10);
    const QList<DataClearing::Group> &groups = DataClearing::groups();
    for (int i = 0; i < groups.size(); ++i) {
        auto *box = new QCheckBox(groups.at(i).caption, frame);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        // Boxes fill columns of three: group index 4 lands in row 1, column 1.
        grid->addWidget(box, i % 3, i / 3);
        m_boxes.append(box);
    }
    layout->addWidget(frame);

    auto *note = new QLabel(QStringLiteral("    清理掉不需要的数据，及测试数据，数据被清理将不能恢复，请做好备份"), this);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #b00000;"));
    layout->addWidget(note);

    auto *buttons = new QHBoxLayout;
    // The order of these specs matters: indexes 0 to 3 are wired below as 全选, 全清, 确定 and 关闭.
    const QList<std::pair<const char *, const char *>> specs{
        {"Button3", "全选"}, {"Button4", "全清"}, {"Button1", "确定"}, {"Button2", "关闭"}};
    QList<QPushButton *> pressed;
    for (const auto &[name, text] : specs) {
        auto *b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumSize(76, 28);
        b->setAutoDefault(false);
        pressed.append(b);
    }
    buttons->addWidget(pressed.at(0));
    buttons->addWidget(pressed.at(1));
    buttons->addStretch(1);
    buttons->addWidget(pressed.at(2));
    buttons->addWidget(pressed.at(3));
    layout->addLayout(buttons);
    connect(pressed.at(0), &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(pressed.at(1), &QPushButton::clicked, this, [this] { tickAll(false); });
    connect(pressed.at(2), &QPushButton::clicked, this, &TFrmDataClear::clearTicked);
    connect(pressed.at(3), &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(400, 280);
}

void TFrmDataClear::tickAll(bool ticked)
{
    for (QCheckBox *box : m_boxes)
        box->setChecked(ticked);
}

bool TFrmDataClear::clearTicked()
{
    // Indexes come out in ascending order; with nothing ticked the empty list is still passed on.
    QList<int> ticked;
    for (int i = 0; i < m_boxes.size(); ++i)
        if (m_boxes.at(i)->isChecked())
            ticked.append(i);
    // When this runs from the 确定 button, the clicked signal does nothing with the returned result.
    return m_clearing.clear(ticked);
}
