#include "crm/RequestRegistration.h"

#include "crm/RequestKinds.h"
#include "hosts/KindRegistration.h"
#include "product/TavReqManager.h"

void RegisterRequests()
{
    RegisterKindClasses<TAdvCommRequestElement, TCommRequestConvert>(TavKinds::CommRequest);
    RegisterKindClasses<TAdvFeesRequestElement, TFeesRequestConvert>(TavKinds::FeesRequest);
    RegisterKindClasses<TAdvHostToCustRequestElement, THostToCustRequestConvert>(TavKinds::HostToCustRequest);
    TTavModuleTree::Register(KindManagerEntry<TCommRequestManager>(24, "TCommRequestManager"));
    TTavModuleTree::Register(KindManagerEntry<TFeesRequestManager>(25, "TFeesRequestManager"));
    TTavModuleTree::Register(KindManagerEntry<THostToCustRequestManager>(28, "THostToCustRequestManager"));
    // The centre's defaults: a general request is a business trip ("出差"),
    // a fee request starts without a sale place.
    TTavReqManager::RegisterRequestKind(
        TTavRequestKind::Comm,
        {[]() -> Ref<TRaveltoVoucher> { return std::make_shared<TAdvCommRequestElement>(); },
         [](TRaveltoVoucher& request) {
             if (auto* comm = dynamic_cast<TCommRequestElement*>(&request))
                 comm->Record().Catalog = QStringLiteral("出差");
         }});
    TTavReqManager::RegisterRequestKind(
        TTavRequestKind::HostToCust, {[]() -> Ref<TRaveltoVoucher> { return std::make_shared<TAdvHostToCustRequestElement>(); }, {}});
    TTavReqManager::RegisterRequestKind(
        TTavRequestKind::Fees,
        {[]() -> Ref<TRaveltoVoucher> { return std::make_shared<TAdvFeesRequestElement>(); },
         [](TRaveltoVoucher& request) {
             if (auto* fees = dynamic_cast<TFeesRequestElement*>(&request))
                 fees->Record().SalePlace_IID = QUuid();
         }});
}
