/*
 * Edits the backup folder and the automatic backup mode, and runs a backup now or a restore. Every
 * action hands the folder text to a BackupStore built over the shared TdmData instance. The mode
 * radio buttons take their captions from BackupStore::modeCaptions and their ids from their
 * position, so the checked id is the mode number given to saveSettings. Stored settings are loaded
 * into the widgets once, in the constructor, and are written only by 确定. A restore disables its
 * button and retitles the window while it runs, and may end the application.
 */
#include "maintenance/TFrmDataBack.h"

#include "app/TdmData.h"
#include "maintenance/TDlgSelectPath.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TFrmDataBack::TFrmDataBack(QWidget *parent) : QDialog(parent), m_store(TdmData::instance())
{
    setObjectName(QStringLiteral("FrmDataBack"));
    setWindowTitle(QStringLiteral("系统备份及恢复"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(10);

    auto *modes = new QGroupBox(QStringLiteral("自动备份"), this);
    modes->setObjectName(QStringLiteral("RadioGroup1"));
    auto *modeGrid = new QGridLayout(modes);
    m_modes = new QButtonGroup(this);
    const QStringList captions = BackupStore::modeCaptions();
    for (int i = 0; i < captions.size(); ++i) {
        auto *radio = new QRadioButton(captions.at(i), modes);
        radio->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        // The button id equals the caption index, so checkedId() and the store's mode() use one
        // numbering.
        m_modes->addButton(radio, i);
        // Two radios per row: caption 3 goes to row 1, column 1.
        modeGrid->addWidget(radio, i / 2, i % 2);
    }
    layout->addWidget(modes);

    auto *pathBox = new QGroupBox(QStringLiteral("备份路径"), this);
    pathBox->setObjectName(QStringLiteral("GroupBox1"));
    auto *pathLayout = new QVBoxLayout(pathBox);
    auto *pathRow = new QHBoxLayout;
    m_folder = new QLineEdit(pathBox);
    m_folder->setObjectName(QStringLiteral("edtBackPath"));
    m_folder->setMaxLength(255);
    auto *pick = new QToolButton(pathBox);
    pick->setObjectName(QStringLiteral("SpeedButton1"));
    pick->setText(QStringLiteral("…"));
    pick->setToolTip(QStringLiteral("选择文件路径"));
    pathRow->addWidget(m_folder, 1);
    pathRow->addWidget(pick);
    pathLayout->addLayout(pathRow);
    auto *note = new QLabel(QStringLiteral("注意：路径指的是数据库所在机器上的目录"), pathBox);
    note->setStyleSheet(QStringLiteral("color: #b00000;"));
    pathLayout->addWidget(note);
    layout->addWidget(pathBox);

    auto *buttons = new QHBoxLayout;
    auto make = [this](const char *name, const char *text) {
        auto *b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumSize(72, 28);
        // With auto-default off, pressing Enter in the folder field presses none of these buttons.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *backupButton = make("BackData", "备份");
    m_recover = make("RecoverData", "恢复");
    QPushButton *ok = make("Button1", "确定");
    QPushButton *close = make("Button2", "关闭");
    buttons->addWidget(backupButton);
    buttons->addWidget(m_recover);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(pick, &QToolButton::clicked, this, &TFrmDataBack::chooseFolder);
    connect(backupButton, &QPushButton::clicked, this, &TFrmDataBack::backup);
    connect(m_recover, &QPushButton::clicked, this, &TFrmDataBack::restore);
    connect(ok, &QPushButton::clicked, this, &TFrmDataBack::saveAndClose);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    m_folder->setText(m_store.savedFolder());
    // The stored mode selects the radio with the same id.
    m_modes->button(m_store.mode())->setChecked(true);
    setFixedSize(420, 290);
}

void TFrmDataBack::chooseFolder()
{
    const QString current = m_folder->text().trimmed();
    // choose returns current when the picker is cancelled, so the field is rewritten only when a
    // different folder comes back.
    const QString chosen = TDlgSelectPath::choose(this, current);
    if (chosen != current)
        m_folder->setText(chosen);
}

void TFrmDataBack::saveAndClose()
{
    // If saveSettings refuses, the dialog stays open with focus on the folder field so the path
    // can be corrected.
    if (m_store.saveSettings(m_folder->text(), m_modes->checkedId()))
        accept();
    else
        m_folder->setFocus();
}

// Backs up to the folder as typed, without storing it as the setting.
void TFrmDataBack::backup() { m_store.backup(m_folder->text()); }

void TFrmDataBack::restore()
{
    // Nothing happens unless the restore password is accepted.
    if (!m_store.askRestorePassword())
        return;
    // The button stays disabled until restoreChosenFile returns, so a second restore cannot be
    // started from it meanwhile.
    m_recover->setEnabled(false);
    setWindowTitle(QStringLiteral("正在恢复数据...."));
    const BackupStore::RestoreOutcome outcome = m_store.restoreChosenFile(m_folder->text());
    m_recover->setEnabled(true);
    setWindowTitle(QStringLiteral("数据备份及恢复"));
    // The operator starts the program again on the restored data.
    if (outcome == BackupStore::RestoreOutcome::EndProgram)
        QCoreApplication::exit(0);
}
