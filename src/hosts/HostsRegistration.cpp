#include "hosts/HostsRegistration.h"

#include "hosts/AdvHostInStorageElement.h"
#include "hosts/FilterHostCollection.h"
#include "hosts/FilterHostElement.h"
#include "hosts/HostElement.h"
#include "hosts/HostInStorageConvert.h"
#include "product/TavVoucherKinds.h"

void RegisterHosts()
{
    TTavVoucherClasses::RegisterHost([]() -> Ref<IInterface> { return std::make_shared<THostElement>(); });
    TTavVoucherClasses::Register(
        TavKinds::HostInStorage,
        {[]() -> Ref<IInterface> { return std::make_shared<TAdvHostInStorageElement>(); },
         [](const Ref<IInterface>& book) -> Ref<IVoucherConvert> {
             return std::make_shared<THostInStorageConvert>(book);
         }});
    TTavVoucherClasses::RegisterHostSearch(
        [](const QString& text, int column, bool contains) -> Ref<IInterface> {
            return std::make_shared<TFilterHostCollection>(text, column, contains);
        },
        []() -> Ref<IInterface> { return std::static_pointer_cast<IHostElement>(std::make_shared<TFilterHostElement>()); });
}
