#include "hosts/HostsRegistration.h"

#include "hosts/AdvHostInStorageElement.h"
#include "hosts/AdvHostMoveStorageElement.h"
#include "hosts/FilterHostCollection.h"
#include "hosts/FilterHostElement.h"
#include "hosts/HostElement.h"
#include "hosts/HostInStorageConvert.h"
#include "hosts/HostInStorageManager.h"
#include "hosts/HostMoveStorageConvert.h"
#include "hosts/HostMoveStorageManager.h"
#include "product/TavModuleTree.h"
#include "product/TavVoucherKinds.h"

namespace {

// A module of the tree: a new manager of the class, bound to the book.
template <class TManager>
TModuleEntry HostsManagerEntry(int order, const char* name)
{
    return {order, true, QString::fromLatin1(name),
            [](const Ref<IInterface>& book, const Ref<IAccountElement>&) -> Ref<IInterface> {
                auto manager = std::make_shared<TManager>();
                manager->SetAccountBook(book);
                return query<IInterface>(manager);
            }};
}

} // namespace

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

    TTavVoucherClasses::RegisterHostSearch(
        [](const QString& text, int column, bool contains) -> Ref<IInterface> {
            return std::make_shared<TFilterHostCollection>(text, column, contains);
        },
        []() -> Ref<IInterface> { return std::static_pointer_cast<IHostElement>(std::make_shared<TFilterHostElement>()); });

    // The managers of the module tree, at their places in its order.
    TTavModuleTree::Register(HostsManagerEntry<THostInStorageManager>(26, "THostInStorageManager"));
    TTavModuleTree::Register(HostsManagerEntry<THostMoveStorageManager>(27, "THostMoveStorageManager"));
}
