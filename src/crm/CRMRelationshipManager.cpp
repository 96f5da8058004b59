/*
 * Gives the folder its lists: the constructor passes the base the element's type and the list ids,
 * and AddLeadingLists binds the no-agreement list to the manager's account book before adding it.
 */
#include "crm/CRMRelationshipManager.h"

#include "crm/CRMRelationshipCollection.h"

namespace {

TKindListIds RelationshipListIds()
{
    TKindListIds ids;
    ids.PriorMonth = QUuid(QStringLiteral("{61E64CB0-A868-4DDF-BAC1-C93FA41C336C}"));
    return ids;
}

} // namespace

TCRMRelationshipManager::TCRMRelationshipManager()
    : TKindListsManager(TCRMRelationshipElement::TypeIID, RelationshipListIds())
{
}

void TCRMRelationshipManager::AddLeadingLists()
{
    auto list = std::make_shared<TNoAgreementCRMRelationship>();
    list->SetAccountBook(GetAccountBook());
    AddList(std::static_pointer_cast<IAccountBookSyntax>(list));
}
