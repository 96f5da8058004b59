/*
 * Runs the registration function of each part of the program, one after another, from a single
 * entry point that takes nothing and returns nothing.
 */
#include "reports/ProgramRegistration.h"

#include "basic/BasicRegisters.h"
#include "crm/CrmRegistration.h"
#include "crm/RequestRegistration.h"
#include "data/RvFlowElementFactory.h"
#include "financing/FinancingRegistration.h"
#include "grid/CellSetRegistration.h"
#include "hosts/HostsRegistration.h"
#include "product/ProductShell.h"
#include "reports/ReportsRegistration.h"
#include "sales/MoneyInRegistration.h"
#include "sales/PreReceivedRegistration.h"
#include "sales/SalesRegistration.h"
#include "shell/FmSelect.h"
#include "shell/FmUpgradeWizad.h"
#include "shell/MSNPopUp.h"
#include "shell/ProgressDialog.h"

// The calls run strictly in the order written and no result is looked at, so a part that relies on
// another part's registration has to stand below it.
void RegisterProgramParts()
{
    RegisterApprovalFlow();
    RegisterCellSetOperations();
    RegisterShellProgressSinks();
    RegisterSelectWindow();
    RegisterNoticeWindows();
    RegisterUpgradeWizard();
    RegisterProductShellParts();
    RegisterBasicRegisters();
    RegisterHosts();
    RegisterSales();
    RegisterMoneyIn();
    RegisterCrm();
    RegisterRequests();
    RegisterFinancing();
    RegisterPreReceived();
    RegisterReports();
}
