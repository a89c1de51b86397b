#pragma once

#include "production/DailyItemDialog.h"

// Enters or changes one deduction from an employee's pay.
class TFrmEnterOutEdit : public DailyItemDialog
{
    Q_OBJECT
public:
    TFrmEnterOutEdit(Mode mode, DataGrid *list, std::function<void(qint64 id)> saved, QWidget *parent = nullptr);
};
