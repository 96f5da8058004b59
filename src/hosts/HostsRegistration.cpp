#include "hosts/HostsRegistration.h"

#include "hosts/AdvHostInStorageElement.h"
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
}
