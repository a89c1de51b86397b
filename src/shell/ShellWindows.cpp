/*
 * Ties each action name to the window it opens, through WindowRegistry. Windows with a static
 * showWindow are registered with add and that function; the others are registered by type with
 * addModal. Every name here also appears on one of the tab pages.
 */
#include "shell/ShellWindows.h"

#include "maintenance/TFrmDataBack.h"
#include "maintenance/TFrmDataClear.h"
#include "maintenance/TfrmExcelImport.h"
#include "masterdata/TFrmGoodMan.h"
#include "masterdata/TfrmEmpMan.h"
#include "misc/TFrmUserInfo.h"
#include "payroll/TFrmMonthWageGl.h"
#include "payroll/TFrmWageItemGl.h"
#include "payroll/TFrmWagePutOutGl.h"
#include "payroll/TFrmGZHSdetailTJ.h"
#include "payroll/TfrmBMGZtotalTJ.h"
#include "payroll/TfrmBMNBtotalTJ.h"
#include "payroll/TfrmBMTZtotalTJ.h"
#include "payroll/TfrmGZHStotalTJ.h"
#include "payroll/TfrmYGGZtotalTJ.h"
#include "payroll/TfrmYGNBtotalTJ.h"
#include "payroll/TfrmYGTZtotalTJ.h"
#include "production/TFrmEnterInMan.h"
#include "production/TFrmEnterOutMan.h"
#include "production/TFrmSCJJcountGl.h"
#include "production/TFrmSCJJtotalTJ.h"
#include "production/TfrmSCJJdetailTJ.h"
#include "shell/TfrmModPass.h"
#include "shell/TfrmOperGl.h"
#include "shell/WindowRegistry.h"

// One line per window. An action missing here tells the operator that its
// function is still to come.
void registerShellWindows()
{
    // The three system management actions, from the company information to the operator list, are
    // registered by type.
    WindowRegistry::addModal<TFrmUserInfo>(QStringLiteral("Action101"));
    WindowRegistry::addModal<TfrmModPass>(QStringLiteral("Action102"));
    WindowRegistry::addModal<TfrmOperGl>(QStringLiteral("Action103"));
    // Employees and products open through their own showWindow, while Action203 of the same page
    // is registered by type further down.
    WindowRegistry::add(QStringLiteral("Action201"), &TfrmEmpMan::showWindow);
    WindowRegistry::add(QStringLiteral("Action202"), &TFrmGoodMan::showWindow);
    WindowRegistry::add(QStringLiteral("Action305"), &TFrmEnterInMan::showWindow);
    WindowRegistry::add(QStringLiteral("Action304"), &TFrmEnterOutMan::showWindow);
    WindowRegistry::add(QStringLiteral("Action301"), &TFrmSCJJcountGl::showWindow);
    WindowRegistry::addModal<TFrmWageItemGl>(QStringLiteral("Action203"));
    WindowRegistry::add(QStringLiteral("Action303"), &TFrmWagePutOutGl::showWindow);
    WindowRegistry::add(QStringLiteral("Action302"), &TFrmMonthWageGl::showWindow);
    // The maintenance actions 402, 403 and 404 are all registered by type.
    WindowRegistry::addModal<TFrmDataBack>(QStringLiteral("Action402"));
    WindowRegistry::addModal<TFrmDataClear>(QStringLiteral("Action403"));
    WindowRegistry::addModal<TfrmExcelImport>(QStringLiteral("Action404"));
    // On the report page, only Action501 and Action502 go through showWindow; the other eight,
    // Action503 to Action510, are registered by type.
    WindowRegistry::add(QStringLiteral("Action501"), &TfrmSCJJdetailTJ::showWindow);
    WindowRegistry::add(QStringLiteral("Action502"), &TFrmSCJJtotalTJ::showWindow);
    WindowRegistry::addModal<TFrmGZHSdetailTJ>(QStringLiteral("Action503"));
    WindowRegistry::addModal<TfrmGZHStotalTJ>(QStringLiteral("Action504"));
    WindowRegistry::addModal<TfrmYGGZtotalTJ>(QStringLiteral("Action505"));
    WindowRegistry::addModal<TfrmBMGZtotalTJ>(QStringLiteral("Action506"));
    WindowRegistry::addModal<TfrmYGNBtotalTJ>(QStringLiteral("Action507"));
    WindowRegistry::addModal<TfrmBMNBtotalTJ>(QStringLiteral("Action508"));
    WindowRegistry::addModal<TfrmYGTZtotalTJ>(QStringLiteral("Action509"));
    WindowRegistry::addModal<TfrmBMTZtotalTJ>(QStringLiteral("Action510"));
}
