/*
 * Connects pre-received money to the program's registries: its classes, the list opened from a
 * customer, and one derivation for each of the four kinds it can be split into. The derivations
 * share one function, which passes source and new document to TPreReceivedSplit::Save.
 */
#include "sales/PreReceivedRegistration.h"

#include "basic/CustLinkClasses.h"
#include "data/DerivedKinds.h"
#include "hosts/KindRegistration.h"
#include "sales/CustSpliteAblePreReceived.h"
#include "sales/JournalAccountManagers.h"
#include "data/RaveltoVoucher.h"
#include "sales/PreReceivedElement.h"
#include "sales/PreReceivedSplit.h"

void RegisterPreReceived()
{
    // The document kinds: each registers its list-row class, converter and
    // manager from its own file.
    TKindClassRegistration::Run(TKindClassSet::PreReceived);
    TCustLinkClasses::RegisterSplitAblePreReceived(
        [](const Ref<ICustElement>& cust, const Ref<IInterface>& book) -> Ref<IInterface> {
            return NewBoundList<TCustSpliteAblePreReceived>(book, cust);
        });
    // Pre-received money split into each kind it can pay.
    for (const QUuid& kind : {TavKinds::HostReceiveMoney, TavKinds::HostLeasingReceived, TavKinds::HostJournalAccount,
                              TavKinds::CommJournalAccount})
        TDerivedKinds::Register({TavKinds::PreReceived, kind, QStringLiteral("分解"),
                                 [](const Ref<IInterface>& source, const Ref<IInterface>& document) -> HResult {
                                     auto from = std::dynamic_pointer_cast<TPreReceivedElement>(source);
                                     auto made = std::dynamic_pointer_cast<TRaveltoVoucher>(document);
                                     QString refusal;
                                     // The refusal text stays local, so callers on this path see
                                     // only the code: S_FALSE for a refused amount, E_FAIL when
                                     // either object is of another class. Run is the path that
                                     // shows the text.
                                     return from && made ? TPreReceivedSplit::Save(*from, *made, refusal) : E_FAIL;
                                 }});
}
