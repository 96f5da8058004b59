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
    RegisterKind<TAdvPreReceivedElement, TPreReceivedConvert, TPreReceivedManager>(TavKinds::PreReceived, 34, "TPreReceivedManager");
    RegisterKind<TAdvHostJournalAccountElement, THostJournalAccountConvert, THostJournalAccountManager>(TavKinds::HostJournalAccount, 51, "THostJournalAccountManager");
    RegisterKind<TAdvCommJournalAccountElement, TCommJournalAccountConvert, TCommJournalAccountManager>(TavKinds::CommJournalAccount, 50, "TCommJournalAccountManager");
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
                                     return from && made ? TPreReceivedSplit::Save(*from, *made, refusal) : E_FAIL;
                                 }});
}
