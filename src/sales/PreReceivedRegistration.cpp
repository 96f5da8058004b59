#include "sales/PreReceivedRegistration.h"

#include "basic/CustLinkClasses.h"
#include "product/TavModuleTree.h"
#include "product/TavVoucherKinds.h"
#include "sales/CustSpliteAblePreReceived.h"
#include "sales/JournalAccountManagers.h"
#include "sales/PreReceivedManager.h"

namespace {

template <class TManager>
TModuleEntry ManagerEntry(int order, const char* name)
{
    return {order, true, QString::fromLatin1(name),
            [](const Ref<IInterface>& book, const Ref<IAccountElement>&) -> Ref<IInterface> {
                auto manager = std::make_shared<TManager>();
                manager->SetAccountBook(book);
                return query<IInterface>(manager);
            }};
}

template <class TAdv, class TConvert>
void RegisterKind(const QUuid& kind)
{
    TTavVoucherClasses::Register(
        kind, {[]() -> Ref<IInterface> { return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TAdv>()); },
               [](const Ref<IInterface>& book) -> Ref<IVoucherConvert> { return std::make_shared<TConvert>(book); }});
}

} // namespace

void RegisterPreReceived()
{
    RegisterKind<TAdvPreReceivedElement, TPreReceivedConvert>(TavKinds::PreReceived);
    RegisterKind<TAdvHostJournalAccountElement, THostJournalAccountConvert>(TavKinds::HostJournalAccount);
    RegisterKind<TAdvCommJournalAccountElement, TCommJournalAccountConvert>(TavKinds::CommJournalAccount);
    TCustLinkClasses::RegisterSplitAblePreReceived(
        [](const Ref<ICustElement>& cust, const Ref<IInterface>& book) -> Ref<IInterface> {
            auto list = std::make_shared<TCustSpliteAblePreReceived>(cust);
            list->SetAccountBook(book);
            return std::static_pointer_cast<IAccountBookSyntax>(list);
        });
    TTavModuleTree::Register(ManagerEntry<TPreReceivedManager>(34, "TPreReceivedManager"));
    TTavModuleTree::Register(ManagerEntry<TCommJournalAccountManager>(50, "TCommJournalAccountManager"));
    TTavModuleTree::Register(ManagerEntry<THostJournalAccountManager>(51, "THostJournalAccountManager"));
}
