#pragma once

#include "maintenance/BackupStore.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QPushButton;

// 系统备份及恢复: the backup folder, the automatic backup mode, a backup
// now and a restore, all of the database in use.
class TFrmDataBack : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmDataBack(QWidget *parent = nullptr);

    void chooseFolder(); // SpeedButton1
    void saveAndClose(); // 确定
    void backup();       // 备份
    void restore();      // 恢复

private:
    BackupStore m_store;
    QLineEdit *m_folder;
    QButtonGroup *m_modes;
    QPushButton *m_recover;
};
