/*
 * Sets up the debt folder with its kind and the common plan lists.
 */
#include "crm/CRMDebtManager.h"

#include "crm/CRMIntentionManager.h"

TCRMDebtManager::TCRMDebtManager() : TKindListsManager(TCRMDebtElement::TypeIID, CrmPlanListIds()) {}
