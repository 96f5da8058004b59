#include "sales/PreReceivedRegistration.h"

#include "basic/CustLinkClasses.h"
#include "hosts/KindRegistration.h"
#include "sales/CustSpliteAblePreReceived.h"
#include "sales/JournalAccountManagers.h"
#include "sales/PreReceivedManager.h"

void RegisterPreReceived()
{
    RegisterKindClasses<TAdvPreReceivedElement, TPreReceivedConvert>(TavKinds::PreReceived);
    RegisterKindClasses<TAdvHostJournalAccountElement, THostJournalAccountConvert>(TavKinds::HostJournalAccount);
    RegisterKindClasses<TAdvCommJournalAccountElement, TCommJournalAccountConvert>(TavKinds::CommJournalAccount);
    TCustLinkClasses::RegisterSplitAblePreReceived(
        [](const Ref<ICustElement>& cust, const Ref<IInterface>& book) -> Ref<IInterface> {
            auto list = std::make_shared<TCustSpliteAblePreReceived>(cust);
            list->SetAccountBook(book);
            return std::static_pointer_cast<IAccountBookSyntax>(list);
        });
    TTavModuleTree::Register(KindManagerEntry<TPreReceivedManager>(34, "TPreReceivedManager"));
    TTavModuleTree::Register(KindManagerEntry<TCommJournalAccountManager>(50, "TCommJournalAccountManager"));
    TTavModuleTree::Register(KindManagerEntry<THostJournalAccountManager>(51, "THostJournalAccountManager"));
}
