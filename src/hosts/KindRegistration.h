// What a folder registers for its document kinds at start-up: a kind's
// list-row class and converter with its manager in the module tree (a new
// manager of the class, bound to the book), and the lists of one element
// that other folders ask for by class name.
#pragma once

#include <type_traits>

#include "data/KindTableDocument.h"
#include "product/TavKindRegistry.h"
#include "product/TavModuleTree.h"
#include "product/TavVoucherKinds.h"

template <class TManager>
TModuleEntry KindManagerEntry(int order, const char* name)
{
    return {order, true, QString::fromLatin1(name),
            [](const Ref<IInterface>& book, const Ref<IAccountElement>&) -> Ref<IInterface> {
                auto manager = std::make_shared<TManager>();
                manager->SetAccountBook(book);
                return query<IInterface>(manager);
            }};
}

// A kind's classes; its document class binds its declared table through
// the family base (data/KindTableDocument.h), or this does not compile.
template <class TAdv, class TConvert>
void RegisterKindClasses(const QUuid& kind)
{
    static_assert(std::is_base_of_v<IKindTableBound, TAdv>,
                  "a document kind binds its declared table through TKindTableDocument");
    TTavVoucherClasses::Register(
        kind, {[]() -> Ref<IInterface> { return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TAdv>()); },
               [](const Ref<IInterface>& book) -> Ref<IVoucherConvert> { return std::make_shared<TConvert>(book); }});
}

// A document kind's classes and its manager at `order` in the module tree:
// the one line a folder's registration holds for a kind.
template <class TAdv, class TConvert, class TManager>
void RegisterKind(const QUuid& kind, int order, const char* managerName)
{
    RegisterKindClasses<TAdv, TConvert>(kind);
    TTavModuleTree::Register(KindManagerEntry<TManager>(order, managerName));
}

// Registers the list of one element (its owner) under the list's class name.
template <class TList>
void RegisterKindList(const char* className)
{
    TTavVoucherClasses::RegisterList(QString::fromLatin1(className), [](const Ref<IInterface>& owner) -> Ref<IInterface> {
        return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TList>(owner));
    });
}
