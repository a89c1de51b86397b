/*
 * The list of daily additions to pay: the shared daily item list set to the additions kind,
 * entering through TfrmEnterInEdit.
 */
#include "production/TFrmEnterInMan.h"

#include "production/TfrmEnterInEdit.h"

TFrmEnterInMan::TFrmEnterInMan(QWidget *parent) : DailyItemList(DailyItemKind::additions(), parent) {}

void TFrmEnterInMan::showWindow()
{
    TFrmEnterInMan window;
    window.openModal();
}

// The dialog works on this window's grid and reports each saved id through saved.
std::unique_ptr<DailyItemDialog> TFrmEnterInMan::createDialog(DailyItemDialog::Mode mode, std::function<void(qint64)> saved)
{
    return std::make_unique<TfrmEnterInEdit>(mode, grid(), std::move(saved), this);
}
