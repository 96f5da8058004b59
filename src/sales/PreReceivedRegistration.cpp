#include "sales/PreReceivedRegistration.h"

#include "basic/CustLinkClasses.h"
#include "data/DerivedKinds.h"
#include "hosts/KindRegistration.h"
#include "sales/CustSpliteAblePreReceived.h"
#include "sales/JournalAccountManagers.h"
#include "data/RaveltoVoucher.h"
#include "sales/PreReceivedElement.h"
#include "sales/PreReceivedManager.h"
#include "sales/PreReceivedSplit.h"

void RegisterPreReceived()
{
    RegisterKindClasses<TAdvPreReceivedElement, TPreReceivedConvert>(TavKinds::PreReceived);
    RegisterKindClasses<TAdvHostJournalAccountElement, THostJournalAccountConvert>(TavKinds::HostJournalAccount);
    RegisterKindClasses<TAdvCommJournalAccountElement, TCommJournalAccountConvert>(TavKinds::CommJournalAccount);
    TCustLinkClasses::RegisterSplitAblePreReceived(
        [](const Ref<ICustElement>& cust, const Ref<IInterface>& book) -> Ref<IInterface> {
            return NewBoundList<TCustSpliteAblePreReceived>(book, cust);
        });
    TTavModuleTree::Register(KindManagerEntry<TPreReceivedManager>(34, "TPreReceivedManager"));
    TTavModuleTree::Register(KindManagerEntry<TCommJournalAccountManager>(50, "TCommJournalAccountManager"));
    TTavModuleTree::Register(KindManagerEntry<THostJournalAccountManager>(51, "THostJournalAccountManager"));
    // Pre-received money split into each kind it can pay.
    for (const QUuid& kind : {TavKinds::HostReceiveMoney, TavKinds::HostLeasingReceived, TavKinds::HostJournalAccount,
                              TavKinds::CommJournalAccount})
        TDerivedKinds::Register({TavKinds::PreReceived, kind, QStringLiteral("分解"),
                                 [](const Ref<IInterface>& source, const Ref<IInterface>& document) -> HResult {
                                     auto from = std::dynamic_pointer_cast<TPreReceivedElement>(source);
                                     auto made = std::dynamic_pointer_cast<TRaveltoVoucher>(document);
                                     QString refusal;
                                     return from && made ? TPreReceivedSplit::Save(*from, *made, refusal) : E_FAIL;
                                 }});
}
