// The pickers of the CRM forms: a register of the account book found by its
// GUID (the customers, sale places, link men), and a select function over it
// that takes only elements with the named interface; a sale place among the
// user's own.
#pragma once

#include "core/AccountBookElement.h"
#include "core/Guid.h"
#include "grid/ElementEdit.h"
#include "hosts/HostFormBoxes.h"
#include "product/TavRegisterFolders.h"

inline Ref<IInterface> CrmRegisterOf(const Ref<IInterface>& book, const QUuid& id)
{
    Ref<IInterface> found;
    if (auto orvik = query<IOrvikAccountBookElement>(book))
        orvik->GetSyntax(GUIDToString(id), found);
    return found;
}

template <class I>
TElementTextFunc CrmPicker(const Ref<IInterface>& book, const QUuid& registerIID)
{
    auto source = CrmRegisterOf(book, registerIID);
    if (!source)
        return {};
    const TElementTextFunc select = TElementEdit::ProgramPicker(source);
    return [select](const QString& text) -> Ref<IInterface> {
        auto picked = select(text);
        return query<I>(picked) ? picked : nullptr;
    };
}

// Puts the element into the edit with its picker; none clears it. The sale
// place a plan or a request is entered for is picked among the user's own
// (EnterableSalePlacePicker).
template <class I>
void CrmBindEdit(TElementEdit* edit, const Ref<IInterface>& book, const QUuid& registerIID, const Ref<IInterface>& element)
{
    auto held = query<IUniqueObject>(element);
    const TElementTextFunc pick = registerIID == TavRegisters::SalePlaces
                                      ? EnterableSalePlacePicker(book, held ? held->GetIID() : QUuid())
                                      : CrmPicker<I>(book, registerIID);
    edit->SetSelectFunction(pick);
    edit->SetFindFunction(pick);
    edit->SetElement(element);
}

// The element of the account book behind a plan's IID field (kind 1 a sale
// place, 2 a customer, any other a link man), kept in `kept` and made again
// only when the field names another one.
Ref<IInterface> CrmLookup(const Ref<IInterface>& book, Ref<IInterface>& kept, const QUuid& id, int kind);

class TElmentListEdit;
namespace TTavDataView {
struct CRMLinkMen;
}
// The people of a list edit as a contact's or a grading's link men: their
// captions, IID list and count, and the first one's IID and caption.
void CrmFillLinkMen(TTavDataView::CRMLinkMen& men, const TElmentListEdit& list);

// "我方人员+", "评级人员+": the link men the user picks from the link-man
// register (searched for `word` when one is given), added to the list edit
// (each once).
void CrmAddPickedLinkMen(const Ref<IInterface>& book, TElmentListEdit& list, const QString& word = QString());

class ICustElement;
class ICustLinkManElement;
// "客户人员+": one of the contact people of the customer's relationship
// plan, picked by the user; none without a plan or a pick.
Ref<ICustLinkManElement> CrmPickCustLinkMan(const Ref<ICustElement>& cust);
