// The host check plan (主机点检计划): one sold host followed through its
// periodic checks (点检) by running hours: the customer and the contact
// there, the address and trade, the sale place and the after-sales
// representative, the checks done, the next check, and the place and hours
// found at the last check. Each check, or the ending of the plan, is one
// entry of the check log that moves the plan's counters in the same batch;
// the data base keeps the hours of the newest check and refuses a check
// whose hours do not exceed them. From its card the user records a check,
// opens the check history, and starts a business-trip general request or a
// fee request, each tied back to the plan once it is saved.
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

class TCRMHostCheckElement : public TCRMPlanOf<TTavHostVoucher, TTavDataView::CRMHostCheck, CrmKindTables::HostCheck>,
                             public virtual ICRMHostCheckElement,
                             public virtual ICRMPlanSeedAble,
                             public virtual ISyntax,
                             public virtual IHoldMenuAble,
                             public virtual IDoc {
public:
    static const QUuid TypeIID;
    using TTrace = TTavDataView::CRMHostCheck::Trace;

    // The customer page of the edit form (0 a person, 1 an enterprise)
    // while the plan is open; no column holds it (0 for a plan read).
    int GetCustType() const { return custType_; }
    void SetCustType(int type) { custType_ = type; }
    QUuid GetTypeIID() override { return TypeIID; }
    QUuid GetHostIID() override { return record_.Host_IID; }
    QString GetSN() override { return TTavHostVoucher::GetSN(); }
    // "主机:<host>\r\n联系人:..\r\n电话:..\r\n客服:.."; empty without the host.
    QString GetHint() override;

    // ---- Rows and statements ----
    Ref<IInterface> GetEditor() override;
    void SeedFromRelationship(const TCRMPlanSeed& seed) override;

    // ---- Look-ups ----
    // The customer's name; Cust_Linkman without a customer.
    QString GetCustName() { return CustNameOr(record_.Cust_Linkman); }
    // The check history (made once, read when shown).
    Ref<IInterface> GetTraceList();

    // ---- Commands (0 done; the completion callback follows a success) ----
    // "dotrace": the check form, then the entry and the plan's counters in one batch.
    HResult DoTrace();
    // The batch of one entry (the entry gets a new IID).
    QString GetTraceSql(TTrace& entry);
    // Writes the entry as DoTrace does after its form; the plan in memory
    // then takes its counters, state and last check as stored.
    HResult SaveTrace(TTrace& entry);
    // "buildFeesRequest" and "buildCommRequest".
    HResult BuildFeesRequest();
    HResult BuildCommRequest();

    // ---- Pages ----
    Ref<IInterface> GetChild(const QString& segment) override;
    std::int64_t GetLastAccess() override { return 0; }
    // "<history> <state> <fee request> <general request>".
    QString GetActionLinks();
    QString GetDocHtml() override;
    // The customer's relationship plan.
    HResult GetSourceElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;

    QString GetHoldKey() override { return QStringLiteral("TCRMHostCheckElement"); }
    // "自动编号", a separator, "保持上一次时间" (on at first),
    // "保持上一次主机型号" and "保持上一次省区组"; a new plan reads the first
    // two, the last two only keep their marks.
    QString GetHoldCaption(int index) override;
    bool GetHoldDefault(int index) override { return index == KeepDate; }
    int GetHoldCount() override { return 5; }
    enum HoldIndex : int { AutoNumber = HoldFlag::AutoNumber, KeepDate = 2, KeepModel = 3, KeepRegion = 4 };


    void InitNew() override;
    // The other plan's document, record and customer page.
    void CopyFrom(TCRMHostCheckElement& other);

private:
    int custType_ = 0;
};
