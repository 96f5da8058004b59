// The intention plan (业务机会, kind 客户业务意向): one sales opportunity with
// a customer, followed up by contact entries (业务跟进) that set its trace
// state (跟踪, 终止, 成交), count the contacts and move the last-visit date.
// From its card the user records a contact, opens the contact history and
// starts a general request (business trip) or a host delivery request for
// the customer; a request is tied back to the plan by a reply-log row and a
// work-flow row once it is saved, and a tie-back that fails is reported.
#pragma once

#include "core/HoldMenuOp.h"
#include "core/Syntax.h"
#include "crm/CRMPlanElement.h"
#include "product/CrmKindTables.h"
#include "product/HostInterfaces.h"
#include "product/PlanRequestInterfaces.h"
#include "product/TavDataViewCrm.h"
#include "product/TavVoucher.h"

class ICustElement;

class TCRMIntentionElement : public TCRMPlanOf<TTavPlan, TTavDataView::CRMIntention, CrmKindTables::Intention>,
                             public virtual ICRMIntentionElement,
                             public virtual ICRMPlanSeedAble,
                             public virtual ISyntax,
                             public virtual IHoldMenuAble,
                             public virtual IDoc {
public:
    static const QUuid TypeIID;
    using TTrace = TTavDataView::CRMIntention::Trace;

    QUuid GetTypeIID() override { return TypeIID; }
    QString GetSN() override { return TTavPlan::GetSN(); }
    // The customer's name; Cust_LinkMan without a customer.
    QString GetCaption() override { return CustNameOr(record_.Cust_LinkMan); }
    QString GetHint() override { return record_.InTentionTxt; }

    // ---- Rows and statements ----
    // The plan and, in the same batch, the customer's relationship plans
    // one intention higher.
    QString GetInsertSql() override;
    Ref<IInterface> GetEditor() override;
    void SeedFromRelationship(const TCRMPlanSeed& seed) override;

    // ---- Look-ups ----
    // The contact history (made once, read when shown).
    Ref<IInterface> GetTraceList();

    // ---- Commands (0 done; the completion callback follows a success) ----
    // "dotrace": the contact form, then the entry and the plan's state in one batch.
    HResult DoTrace();
    // The batch of one entry (the entry gets a new IID).
    QString GetTraceSql(TTrace& entry);
    // Writes the entry as DoTrace does after its form: the plan in memory
    // takes the state, one more contact and, for a visit, the date.
    HResult SaveTrace(TTrace& entry);
    // "buildtocustreq" and "buildCommRequest".
    HResult BuildToCustRequest();
    HResult BuildCommRequest();
    // The reply-log and work-flow rows that tie a saved document to the plan.
    QString GetTieBackSql(const QUuid& kind, const QString& caption, const QUuid& document, const QString& serial);

    // ---- Pages ----
    Ref<IInterface> GetChild(const QString& segment) override;
    std::int64_t GetLastAccess() override { return 0; }
    // "<history> <state> <delivery request> <general request>".
    QString GetActionLinks();
    QString GetDocHtml() override;
    HResult GetFriendElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;
    HResult GetContextMenu(QMenu& menu, TMenuCallback handler);

    QString GetHoldKey() override { return QStringLiteral("TCRMIntentionElement"); }
    QString GetHoldCaption(int index) override;
    bool GetHoldDefault(int) override { return true; }
    int GetHoldCount() override { return 2; }

};
