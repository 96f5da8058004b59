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
#include "hosts/KindRegistration.h"
#include "product/TavModuleTree.h"
#include "product/TavVoucherKinds.h"


void RegisterCrm()
{
    RegisterKindClasses<TAdvCRMRelationshipElement, TCRMRelationshipConvert>(TavKinds::CRMRelationship);
    RegisterKindClasses<TAdvCRMIntentionElement, TCRMIntentionConvert>(TavKinds::CRMIntention);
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
    TTavModuleTree::Register(KindManagerEntry<TCRMRelationshipManager>(30, "TCRMRelationshipManager"));
    TTavModuleTree::Register(KindManagerEntry<TCRMIntentionManager>(31, "TCRMIntentionManager"));
}
