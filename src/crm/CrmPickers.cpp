/*
 * Turns what the user picks, or an IID stored in a record, into elements of the account book. The
 * pick functions go through the program's select dialogs and leave their target as it was when
 * nothing is chosen. The lookup keeps its last result with the caller to spare repeated reads.
 */
#include "crm/CrmPickers.h"

#include "core/Program.h"
#include "grid/ElmentListEdit.h"
#include "product/HostInterfaces.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavDataViewCrm.h"
#include "product/TavRegisterFolders.h"

Ref<IInterface> CrmLookup(const Ref<IInterface>& book, Ref<IInterface>& kept, const QUuid& id, int kind)
{
    if (id.isNull())
        return nullptr;
    // The kept element serves only while its IID equals the field's; a changed field falls through
    // to a new read.
    if (auto unique = query<IUniqueObject>(kept); unique && unique->GetIID() == id)
        return kept;
    auto tav = query<ITavAccountBookElement>(book);
    if (!tav)
        return nullptr;
    // The result replaces the kept element even when it is null, so a failed read is tried again
    // next time.
    kept = kind == 1 ? tav->GetSalePlace(id) : kind == 2 ? tav->GetCust(id) : tav->GetLinkMan(id);
    return kept;
}

void CrmFillLinkMen(TTavDataView::CRMLinkMen& men, const TElmentListEdit& list)
{
    men.LinkMansTxt = list.GetCaptionsText();
    men.LinkMansXml = list.Get_IIDListXML();
    men.LinkMansCnt = list.GetCount();
    // Cleared first, so an empty list leaves no first person from an earlier fill.
    men.LinkMan_IID = QUuid();
    men.LinkMan_Name.clear();
    auto elements = list.Elements();
    if (!elements || elements->Count() == 0)
        return;
    if (auto first = query<IUniqueObject>(elements->Get(0)))
        men.LinkMan_IID = first->GetIID();
    if (auto first = query<IElement>(elements->Get(0)))
        men.LinkMan_Name = first->GetCaption();
}

void CrmAddPickedLinkMen(const Ref<IInterface>& book, TElmentListEdit& list, const QString& word)
{
    auto program = GetProgram();
    auto source = CrmRegisterOf(book, TavRegisters::LinkMen);
    if (!program || !source)
        return;
    Ref<IInterfaceList> picked;
    if (program->SelectElements(source, word, picked) == S_OK && picked)
        list.AddElements(picked);
}

Ref<ICustLinkManElement> CrmPickCustLinkMan(const Ref<ICustElement>& cust)
{
    Ref<IInterface> found;
    // Both a failed call and a missing plan end as null here, and then no dialog opens.
    auto plan = cust && cust->GetCRMRelationship(found) == S_OK ? query<ICRMRelationshipElement>(found) : nullptr;
    auto program = GetProgram();
    Ref<IInterface> picked;
    if (!plan || !program || program->SelectElement(plan->GetLinkManList(), QString(), picked) != S_OK)
        return nullptr;
    return query<ICustLinkManElement>(picked);
}
