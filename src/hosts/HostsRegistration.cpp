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
#include "hosts/HostToCustConvert.h"
#include "hosts/HostToCustManager.h"
#include "hosts/SalePlaceHostToCust.h"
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

// A document kind: new list rows of the class, converters of the class.
template <class TRow, class TConvert>
TTavVoucherClass HostKindClass()
{
    return {[]() -> Ref<IInterface> { return std::make_shared<TRow>(); },
            [](const Ref<IInterface>& book) -> Ref<IVoucherConvert> { return std::make_shared<TConvert>(book); }};
}

// A list of one element, by the list's class name.
template <class TList>
TTavVoucherClasses::TListMaker OwnedListMaker()
{
    return [](const Ref<IInterface>& owner) -> Ref<IInterface> { return query<IInterface>(std::make_shared<TList>(owner)); };
}

} // namespace

void RegisterHosts()
{
    TTavVoucherClasses::RegisterHost([]() -> Ref<IInterface> { return std::make_shared<THostElement>(); });
    // The document kinds: their list-row class and converter, one line each.
    TTavVoucherClasses::Register(TavKinds::HostInStorage, HostKindClass<TAdvHostInStorageElement, THostInStorageConvert>());
    TTavVoucherClasses::Register(TavKinds::HostMoveStorage, HostKindClass<TAdvHostMoveStorageElement, THostMoveStorageConvert>());
    TTavVoucherClasses::Register(TavKinds::HostToCust, HostKindClass<TAdvHostToCustElement, THostToCustConvert>());
    TTavVoucherClasses::RegisterList(QStringLiteral("TSalePlaceHostToCust"), OwnedListMaker<TSalePlaceHostToCust>());

    TTavVoucherClasses::RegisterHostSearch(
        [](const QString& text, int column, bool contains) -> Ref<IInterface> {
            return std::make_shared<TFilterHostCollection>(text, column, contains);
        },
        []() -> Ref<IInterface> { return std::static_pointer_cast<IHostElement>(std::make_shared<TFilterHostElement>()); });

    // The managers of the module tree, at their places in its order.
    TTavModuleTree::Register(HostsManagerEntry<THostInStorageManager>(26, "THostInStorageManager"));
    TTavModuleTree::Register(HostsManagerEntry<THostMoveStorageManager>(27, "THostMoveStorageManager"));
    TTavModuleTree::Register(HostsManagerEntry<THostToCustManager>(29, "THostToCustManager"));
}
