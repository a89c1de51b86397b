/*
 * The list of daily deductions: the shared daily item list set to the deductions kind, entering
 * through TFrmEnterOutEdit.
 */
#include "production/TFrmEnterOutMan.h"

#include "production/TFrmEnterOutEdit.h"

TFrmEnterOutMan::TFrmEnterOutMan(QWidget *parent) : DailyItemList(DailyItemKind::deductions(), parent) {}

void TFrmEnterOutMan::showWindow()
{
    TFrmEnterOutMan window;
    window.openModal();
}

// The dialog works on this window's grid and reports each saved id through saved.
std::unique_ptr<DailyItemDialog> TFrmEnterOutMan::createDialog(DailyItemDialog::Mode mode, std::function<void(qint64)> saved)
{
    return std::make_unique<TFrmEnterOutEdit>(mode, grid(), std::move(saved), this);
}
