/*
 * Shows a folder picker made of a drive combo box and a tree that lists only folders, and hands
 * back the folder the operator chose. Picking a drive and moving the tree's current item both go
 * through showFolder. showFolder records the folder in m_selected, shows it in the path label and
 * moves the tree onto it. The constructor starts on the given folder when it is a directory, else
 * on the first drive, but then clears m_selected. Because of that, choose returns the caller's
 * folder unless the operator picks one. Results use native separators.
 */
#include "maintenance/TDlgSelectPath.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

TDlgSelectPath::TDlgSelectPath(const QString &folder, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgSelectPath"));
    setWindowTitle(QStringLiteral("选择文件路径"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(new QLabel(QStringLiteral("驱动器:"), this), 0, 0);
    m_drives = new QComboBox(this);
    m_drives->setObjectName(QStringLiteral("DriveComboBox1"));
    for (const QFileInfo &drive : QDir::drives())
        m_drives->addItem(QDir::toNativeSeparators(drive.absoluteFilePath()), drive.absoluteFilePath());
    layout->addWidget(m_drives, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("路径名："), this), 1, 0);
    m_path = new QLabel(this);
    m_path->setObjectName(QStringLiteral("Label3"));
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_path, 1, 1);

    m_model = new QFileSystemModel(this);
    // Only directories and drive roots are listed; "." and ".." entries are left out.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // An empty root path lets the model cover every drive, so any drive chosen in the combo box
    // can be found in the tree.
    m_model->setRootPath(QString());
    m_folders = new QTreeView(this);
    m_folders->setObjectName(QStringLiteral("DirectoryListBox1"));
    m_folders->setModel(m_model);
    // Only column 0, the name, stays visible; the model's other columns are hidden.
    for (int c = 1; c < m_model->columnCount(); ++c)
        m_folders->hideColumn(c);
    m_folders->header()->hide();
    layout->addWidget(m_folders, 2, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("确定[&O]"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto *cancel = new QPushButton(QStringLiteral("取消[&C]"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 3, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Item data holds the absolute drive path; the shown text is the same path with native
    // separators.
    connect(m_drives, &QComboBox::activated, this, [this](int i) { showDrive(m_drives->itemData(i).toString()); });
    // Selecting a folder in the tree, by mouse or by keyboard, feeds its path back into
    // showFolder.
    connect(m_folders->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { showFolder(m_model->filePath(current)); });

    // The lists start on the given folder when it exists, else on its drive.
    const QFileInfo given(folder);
    QString start = given.isDir() ? given.absoluteFilePath() : QString();
    if (start.isEmpty() && m_drives->count() > 0)
        start = m_drives->itemData(0).toString();
    // Case-insensitive prefix match selects the drive that holds start, and the last match wins;
    // for example, start "d:/work/in" selects the item whose data is "D:/".
    for (int i = 0; i < m_drives->count(); ++i)
        if (start.startsWith(m_drives->itemData(i).toString(), Qt::CaseInsensitive))
            m_drives->setCurrentIndex(i);
    // This also sets m_selected, even when start is only the fallback drive.
    showFolder(start);
    // Without a real given folder, nothing counts as chosen until the operator moves the tree or
    // picks a drive.
    m_selected = given.isDir() ? start : QString();
    resize(380, 380);
}

void TDlgSelectPath::showDrive(const QString &drive) { showFolder(drive); }

void TDlgSelectPath::showFolder(const QString &folder)
{
    // An empty path changes nothing, for example when there is no given folder and no drive.
    if (folder.isEmpty())
        return;
    m_selected = folder;
    m_path->setText(QDir::toNativeSeparators(folder));
    const QModelIndex index = m_model->index(folder);
    // The check against the current index stops setCurrentIndex from emitting currentChanged back
    // into this method for the same folder. A path the model has no index for only updates the
    // label and m_selected.
    if (index.isValid() && m_folders->currentIndex() != index) {
        m_folders->setCurrentIndex(index);
        m_folders->scrollTo(index);
        m_folders->expand(index);
    }
}

QString TDlgSelectPath::selectedFolder() const { return QDir::toNativeSeparators(m_selected); }

QString TDlgSelectPath::choose(QWidget *parent, const QString &folder)
{
    TDlgSelectPath dialog(folder, parent);
    // A cancelled dialog, or one closed with nothing chosen, returns the caller's folder
    // unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFolder().isEmpty())
        return folder;
    return dialog.selectedFolder();
}
