#pragma once

#include "production/DailyItemList.h"

// The daily additions to pay.
class TFrmEnterInMan : public DailyItemList
{
    Q_OBJECT
public:
    explicit TFrmEnterInMan(QWidget *parent = nullptr);

    // Creates, places and shows the window modally.
    static void showWindow();

protected:
    std::unique_ptr<DailyItemDialog> createDialog(DailyItemDialog::Mode mode,
                                                  std::function<void(qint64 id)> saved) override;
};
