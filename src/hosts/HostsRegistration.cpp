/*
 * Fills the product's look-up tables with makers for the host classes, so that other code can
 * create them by kind or by class name without including their headers. RegisterHosts is the one
 * entry point: it registers the host object, runs the registrations of the document kinds, then
 * adds two lists, the host search and two ways to derive one document from another. Nothing but
 * makers is stored here; the objects come into being when a maker is called.
 */
#include "hosts/HostsRegistration.h"

#include "hosts/FilterHostCollection.h"
#include "hosts/FilterHostElement.h"
#include "data/DerivedKinds.h"
#include "hosts/HostElement.h"
#include "hosts/HostPayMoneyElement.h"
#include "hosts/FactorAgreementHostFactorExtPriceByHostElementCollection.h"
#include "hosts/KindRegistration.h"
#include "hosts/PrepaidElement.h"
#include "hosts/SalePlaceHostToCust.h"
#include "product/TavModuleTree.h"
#include "product/TavVoucherKinds.h"

namespace {

// A list of one element, by the list's class name.
template <class TList>
TTavVoucherClasses::TListMaker OwnedListMaker()
{
    // The captureless lambda makes a new list on each call, tied to the owner it is given, so two
    // callers do not share rows.
    return [](const Ref<IInterface>& owner) -> Ref<IInterface> { return query<IInterface>(std::make_shared<TList>(owner)); };
}

} // namespace

void RegisterHosts()
{
    TTavVoucherClasses::RegisterHost([]() -> Ref<IInterface> { return std::make_shared<THostElement>(); });
    // The document kinds: each registers its list-row class, converter and
    // manager from its own file.
    TKindClassRegistration::Run(TKindClassSet::Hosts);
    TTavVoucherClasses::RegisterList(QStringLiteral("TSalePlaceHostToCust"), OwnedListMaker<TSalePlaceHostToCust>());

    TTavVoucherClasses::RegisterList(QStringLiteral("TFactorAgreementHostFactorExtPriceByHostElementCollection"),
                                     [](const Ref<IInterface>& host) -> Ref<IInterface> {
                                         // OwnedListMaker does not fit here, because this list is
                                         // built on a host: the owner is first asked for
                                         // IHostElement.
                                         auto list = std::make_shared<TFactorAgreementHostFactorExtPriceByHostElementCollection>(
                                             query<IHostElement>(host));
                                         // The cast names IAccountBookSyntax as the path by which
                                         // the list is turned into an IInterface.
                                         return std::static_pointer_cast<IAccountBookSyntax>(list);
                                     });

    TTavVoucherClasses::RegisterHostSearch(
        [](const QString& text, int column, bool contains) -> Ref<IInterface> {
            return std::make_shared<TFilterHostCollection>(text, column, contains);
        },
        []() -> Ref<IInterface> { return std::static_pointer_cast<IHostElement>(std::make_shared<TFilterHostElement>()); });

    // Documents made from others: a prepayment split into a payment, a
    // delivery note's move note.
    TDerivedKinds::Register({TavKinds::Prepaid, TavKinds::HostPayMoney, QStringLiteral("分解"),
                             [](const Ref<IInterface>& source, const Ref<IInterface>& document) -> HResult {
                                 auto prepaid = std::dynamic_pointer_cast<TPrepaidElement>(source);
                                 auto payment = std::dynamic_pointer_cast<THostPayMoneyElement>(document);
                                 // Both casts must succeed before the split runs; a source or
                                 // target of another class ends in E_FAIL with the payment
                                 // untouched.
                                 return prepaid && payment ? prepaid->SplitInto(*payment, false) : E_FAIL;
                             }});
    TDerivedKinds::Register({TavKinds::HostToCust, TavKinds::HostMoveStorage, QStringLiteral("生成"), TDerivedKinds::SaveFrom});
}
