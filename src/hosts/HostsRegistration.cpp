#include "hosts/HostsRegistration.h"

#include "hosts/AdvHostInStorageElement.h"
#include "hosts/AdvHostMoveStorageElement.h"
#include "hosts/HostElement.h"
#include "hosts/HostInStorageConvert.h"
#include "hosts/HostMoveStorageConvert.h"
#include "hosts/HostMoveStorageManager.h"
#include "product/TavModuleTree.h"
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
    TTavVoucherClasses::Register(
        TavKinds::HostMoveStorage,
        {[]() -> Ref<IInterface> { return std::make_shared<TAdvHostMoveStorageElement>(); },
         [](const Ref<IInterface>& book) -> Ref<IVoucherConvert> {
             return std::make_shared<THostMoveStorageConvert>(book);
         }});
    // The move notes' node of the navigator ("物流管理"), found by the kind's type GUID.
    TTavModuleTree::Register({27, true, QStringLiteral("THostMoveStorageManager"),
                              [](const Ref<IInterface>& book, const Ref<IAccountElement>&) -> Ref<IInterface> {
                                  auto manager = std::make_shared<THostMoveStorageManager>();
                                  manager->SetAccountBook(book);
                                  return query<IInterface>(manager);
                              }});
}
