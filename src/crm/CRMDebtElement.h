// The debt plan (客户债权, kind 客户债权催收): one debt a customer owes the
// dealer and its collection: the customer and the contact there, the trade,
// the amount and description, the sale place, the business and the credit
// representatives and the debt grade. Collection entries (债权跟踪) set the
// plan's trace state (催收, 终止, 完成), count one more collection, may move
// the last collection date and, for a general collection, set the grade;
// the plan in memory then takes what is stored, so a second user's entry
// in between is counted too. From its card the user records a collection,
// opens the history, and starts pre-received money or a business-trip
// general request, each tied back to the plan once it is saved.
#pragma once

#include "core/HoldMenuOp.h"
#include "core/Syntax.h"
#include "crm/CRMPlanElement.h"
#include "product/CrmKindTables.h"
#include "product/CrmPlanInterfaces.h"
#include "product/HostInterfaces.h"
#include "product/PlanRequestInterfaces.h"
#include "product/TavDataViewCrm.h"
#include "product/TavVoucher.h"

class ICustElement;

class TCRMDebtElement : public TCRMPlanOf<TTavPlan, TTavDataView::CRMDebt, CrmKindTables::Debt>,
                        public virtual ICRMDebtElement,
                        public virtual ICRMPlanSeedAble,
                        public virtual ISyntax,
                        public virtual IHoldMenuAble,
                        public virtual IDoc {
public:
    static const QUuid TypeIID;
    using TTrace = TTavDataView::CRMDebt::Trace;

    QUuid GetTypeIID() override { return TypeIID; }
    QString GetSN() override { return TTavPlan::GetSN(); }
    QString GetHint() override { return record_.DebtTxt; }

    // ---- Rows and statements ----
    Ref<IInterface> GetEditor() override;
    void SeedFromRelationship(const TCRMPlanSeed& seed) override;

    // ---- Look-ups ----
    Ref<IInterface> GetCreditEmployee() { return Lookup(creditEmployee_, record_.CreditEmployee_IID, 0); }
    // The customer's name; Cust_LinkMan without a customer.
    QString GetCustName() { return CustNameOr(record_.Cust_LinkMan); }
    // The collection history (made once, read when shown).
    Ref<IInterface> GetTraceList();

    // ---- Commands (0 done; the completion callback follows a success) ----
    // "dotrace": the collection form, then the entry and the plan's state in one batch.
    HResult DoTrace();
    // The batch of one entry (the entry gets a new IID).
    QString GetTraceSql(TTrace& entry);
    // Writes the entry as DoTrace does after its form; the plan in memory
    // then takes its state, count, last date and grade as stored.
    HResult SaveTrace(TTrace& entry);
    // "buildPreReceivd" and "buildCommRequest".
    HResult BuildPreReceived();
    HResult BuildCommRequest();

    // ---- Pages ----
    Ref<IInterface> GetChild(const QString& segment) override;
    std::int64_t GetLastAccess() override { return 0; }
    // "<history> <state> <pre-received money> <general request>".
    QString GetActionLinks();
    QString GetDocHtml() override;
    // The customer's relationship plan.
    HResult GetFriendElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;

    QString GetHoldKey() override { return QStringLiteral("TCRMDebtElement"); }
    QString GetHoldCaption(int index) override;
    bool GetHoldDefault(int) override { return true; }
    int GetHoldCount() override { return 2; }

private:
    Ref<IInterface> creditEmployee_;
};
