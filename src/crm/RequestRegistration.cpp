/*
 * Makes the request kinds known to the program's registries: which documents an approved request
 * can produce, the classes of the kinds, and how a new request of each kind is created and preset.
 * RegisterRequests only stores callbacks and saves no request itself. The callbacks capture
 * nothing, so they stay usable after the function and its local table are gone.
 */
#include "crm/RequestRegistration.h"

#include "crm/RequestDerived.h"
#include "crm/RequestKinds.h"
#include "data/DerivedKinds.h"
#include "data/RaveltoRequest.h"
#include "data/RaveltoVoucher.h"
#include "hosts/KindRegistration.h"
#include "product/TavReqManager.h"

void RegisterRequests()
{
    // What an approved request carries out: its document, saved with the
    // reply and the link in one batch.
    const std::pair<QUuid, QUuid> carriedOut[] = {{TavKinds::HostToCustRequest, TavKinds::HostToCust},
                                                  {TavKinds::HostToCustRequest, TavKinds::HostCustAgreement},
                                                  {TavKinds::FeesRequest, TavKinds::HostJournalAccount},
                                                  {TavKinds::FeesRequest, TavKinds::CommJournalAccount},
                                                  {TavKinds::CommRequest, TavKinds::FeesRequest}};
    // One callback serves all the pairs. Delivery and fee requests stand in the table twice
    // because each can lead to either of two document kinds.
    for (const auto& [request, kind] : carriedOut)
        TDerivedKinds::Register({request, kind, QStringLiteral("申请生成"),
                                 [](const Ref<IInterface>& source, const Ref<IInterface>& document) -> HResult {
                                     auto from = std::dynamic_pointer_cast<TRaveltoRequest>(source);
                                     auto made = std::dynamic_pointer_cast<TRaveltoVoucher>(document);
                                     // A null pointer fails the cast just as an object of another
                                     // class does, and both end in E_FAIL before anything is
                                     // written.
                                     if (!from || !made)
                                         return E_FAIL;
                                     // Only the caption is set and the other texts keep their
                                     // defaults, so no guard count runs and no extra statements
                                     // follow. The live and approved checks of Save still apply.
                                     TRequestDerivedTexts texts;
                                     texts.Caption = made->GetTypeName();
                                     QString refusal;
                                     return TRequestDerived::Save(*from, *made, texts, refusal);
                                 }});
    // The document kinds: each registers its list-row class, converter and
    // manager from its own file.
    TKindClassRegistration::Run(TKindClassSet::Requests);
    // The centre's defaults: a general request is a business trip ("出差"),
    // a fee request starts without a sale place.
    TTavReqManager::RegisterRequestKind(
        TTavRequestKind::Comm,
        {[]() -> Ref<TRaveltoVoucher> { return std::make_shared<TAdvCommRequestElement>(); },
         [](TRaveltoVoucher& request) {
             // An object of another class is left unchanged by the failed cast.
             if (auto* comm = dynamic_cast<TCommRequestElement*>(&request))
                 comm->Record().Catalog = QStringLiteral("出差");
         }});
    // The empty second member means that a delivery request gets no preset values.
    TTavReqManager::RegisterRequestKind(
        TTavRequestKind::HostToCust, {[]() -> Ref<TRaveltoVoucher> { return std::make_shared<TAdvHostToCustRequestElement>(); }, {}});
    TTavReqManager::RegisterRequestKind(
        TTavRequestKind::Fees,
        {[]() -> Ref<TRaveltoVoucher> { return std::make_shared<TAdvFeesRequestElement>(); },
         [](TRaveltoVoucher& request) {
             // The null id replaces whatever sale place the new request holds at this point.
             if (auto* fees = dynamic_cast<TFeesRequestElement*>(&request))
                 fees->Record().SalePlace_IID = QUuid();
         }});
}
