#pragma once

#include "production/DailyItemDialog.h"

// Enters or changes one addition to an employee's pay.
class TfrmEnterInEdit : public DailyItemDialog
{
    Q_OBJECT
public:
    TfrmEnterInEdit(Mode mode, DataGrid *list, std::function<void(qint64 id)> saved, QWidget *parent = nullptr);
};
