/*
 * Registers factories that other parts of the program call later by name or through a callback;
 * apart from running the folder's kind registrations, nothing is created here. The list factories
 * receive their owner as a plain interface and return null when it is not of the type they need,
 * so callers must expect null.
 */
#include "crm/CrmRegistration.h"

#include "basic/CustLinkClasses.h"
#include "core/Guid.h"
#include "data/DerivedKinds.h"
#include "crm/AdvCRMRelationshipElement.h"
#include "crm/CRMIntentionElement.h"
#include "crm/CustCRMDebt.h"
#include "crm/CustCRMHostCheck.h"
#include "crm/TraceLog.h"
#include "product/OrganInterfaces.h"
#include "hosts/KindRegistration.h"
#include "product/TavModuleTree.h"
#include "product/TavVoucherKinds.h"


void RegisterCrm()
{
    // A debt plan's pre-received money.
    TDerivedKinds::Register({TavKinds::CRMDebt, TavKinds::PreReceived, QStringLiteral("生成"), TDerivedKinds::SaveFrom});
    // The document kinds: each registers its list-row class, converter and
    // manager from its own file.
    TKindClassRegistration::Run(TKindClassSet::Crm);
    // The name is the key under which the list is requested, so it must match the requesting side
    // exactly. The cast picks IAccountBookSyntax as the base through which the object becomes an
    // IInterface.
    TTavVoucherClasses::RegisterList(QStringLiteral("TCustCRMDebt"), [](const Ref<IInterface>& owner) -> Ref<IInterface> {
        auto cust = query<ICustElement>(owner);
        if (!cust)
            return nullptr;
        return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TCustCRMDebt>(cust));
    });
    TTavVoucherClasses::RegisterList(QStringLiteral("TCustCRMHostCheck"), [](const Ref<IInterface>& owner) -> Ref<IInterface> {
        auto cust = query<ICustElement>(owner);
        if (!cust)
            return nullptr;
        return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TCustCRMHostcheck>(cust));
    });
    TTavVoucherClasses::RegisterList(QStringLiteral("TTraceList"), [](const Ref<IInterface>& owner) -> Ref<IInterface> {
        // Asks for the concrete plan class, not an interface, because TTraceList is built from
        // that class.
        auto plan = std::dynamic_pointer_cast<TCRMIntentionElement>(owner);
        if (!plan)
            return nullptr;
        return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TTraceList>(plan));
    });
    // Runs for each new plan and returns it unsaved: fresh IID, empty number, status 0 and the
    // given day at midnight. Saving is left to the caller.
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
}
