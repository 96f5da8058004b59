/*
 * Sets up the host check folder with its kind and the common plan lists.
 */
#include "crm/CRMHostCheckManager.h"

#include "crm/CRMIntentionManager.h"

TCRMHostCheckManager::TCRMHostCheckManager() : TKindListsManager(TCRMHostCheckElement::TypeIID, CrmPlanListIds()) {}
