#include "crm/CrmRegistration.h"

#include "basic/CustLinkClasses.h"
#include "core/Guid.h"
#include "crm/AdvCRMIntentionElement.h"
#include "crm/AdvCRMRelationshipElement.h"
#include "crm/CRMIntentionConvert.h"
#include "crm/CRMIntentionManager.h"
#include "crm/CRMRelationshipConvert.h"
#include "crm/CRMRelationshipManager.h"
#include "crm/TraceLog.h"
#include "product/TavModuleTree.h"
#include "product/TavVoucherKinds.h"

namespace {

template <class TManager>
TModuleEntry CrmManagerEntry(int order, const char* name)
{
    return {order, true, QString::fromLatin1(name),
            [](const Ref<IInterface>& book, const Ref<IAccountElement>&) -> Ref<IInterface> {
                auto manager = std::make_shared<TManager>();
                manager->SetAccountBook(book);
                return query<IInterface>(manager);
            }};
}

template <class TAdv, class TConvert>
void RegisterCrmKind(const QUuid& kind)
{
    TTavVoucherClasses::Register(
        kind, {[]() -> Ref<IInterface> { return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TAdv>()); },
               [](const Ref<IInterface>& book) -> Ref<IVoucherConvert> { return std::make_shared<TConvert>(book); }});
}

} // namespace

void RegisterCrm()
{
    RegisterCrmKind<TAdvCRMRelationshipElement, TCRMRelationshipConvert>(TavKinds::CRMRelationship);
    RegisterCrmKind<TAdvCRMIntentionElement, TCRMIntentionConvert>(TavKinds::CRMIntention);
    TTavVoucherClasses::RegisterList(QStringLiteral("TTraceList"), [](const Ref<IInterface>& owner) -> Ref<IInterface> {
        auto plan = std::dynamic_pointer_cast<TCRMIntentionElement>(owner);
        if (!plan)
            return nullptr;
        return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TTraceList>(plan));
    });
    TCustLinkClasses::RegisterRelationshipPlan([](const Ref<IInterface>& book, const QUuid& cust, const QDate& date) -> Ref<IInterface> {
        auto plan = std::make_shared<TAdvCRMRelationshipElement>();
        plan->SetAccountBook(book);
        plan->InitNew();
        plan->SetIID(::NewGUID());
        plan->Prem().VrDate = QDateTime(date, QTime(0, 0));
        plan->SetSN(QString());
        plan->SetStatus(0);
        plan->Record().Cust_IID = cust;
        return std::static_pointer_cast<IAccountBookSyntax>(plan);
    });
    TTavModuleTree::Register(CrmManagerEntry<TCRMRelationshipManager>(30, "TCRMRelationshipManager"));
    TTavModuleTree::Register(CrmManagerEntry<TCRMIntentionManager>(31, "TCRMIntentionManager"));
}
