#pragma once

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QTreeView;

// 选择文件路径: a drive list and a folder list; the folder selected on
// 确定, otherwise the folder it was given.
class TDlgSelectPath : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgSelectPath(const QString &folder, QWidget *parent = nullptr);

    QString selectedFolder() const;
    static QString choose(QWidget *parent, const QString &folder);

private:
    void showDrive(const QString &drive);
    void showFolder(const QString &folder);

    QComboBox *m_drives;
    QTreeView *m_folders;
    QFileSystemModel *m_model;
    QLabel *m_path;
    QString m_selected;
};
