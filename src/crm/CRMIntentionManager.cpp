/*
 * Builds the folder of intention plans on the shared list manager, setting just the prior month's
 * list IID itself.
 */
#include "crm/CRMIntentionManager.h"

TKindListIds CrmPlanListIds()
{
    TKindListIds ids;
    ids.PriorMonth = QUuid(QStringLiteral("{61E64CB0-A868-4DDF-BAC1-C93FA41C336C}"));
    return ids;
}

TCRMIntentionManager::TCRMIntentionManager() : TKindListsManager(TCRMIntentionElement::TypeIID, CrmPlanListIds()) {}
