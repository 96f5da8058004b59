// What the general and the fee request share: one applicant (a link man) of
// one sale place asks through the approval flow. The flow is chosen by the
// kind and the sale place; the kind's flow right guards designing (operation
// 0), handling (1) and withdrawing (2) the flow. The request keeps its sale
// place and applicant looked up once, offers the six hold flags of the
// request forms (only "自动编号" and "保持开票时间" act) and takes the fields a
// CRM plan hands over.
#pragma once

#include "core/HoldMenuOp.h"
#include "product/PlanRequestInterfaces.h"
#include "product/TavVoucher.h"

class TPlaceRequest : public TTavRequest,
                      public virtual IHoldApplyAble,
                      public virtual IPlanRequestElement,
                      public virtual IRowPageReader {
public:
    QString GetSN() override { return TTavRequest::GetSN(); }

    // ---- The kind's fields ----
    virtual QUuid PlaceIID() = 0;
    virtual QUuid ApplicantIID() = 0;
    virtual QString ApplicantName() = 0;
    // The flow right of the kind ("一般申请流程", "费用报销流程").
    virtual QUuid FlowRight() = 0;

    // ---- Looked up once ----
    Ref<IInterface> GetSalePlace();
    Ref<IInterface> GetApplicant();
    QString SalePlaceCaption();
    // The applicant's name: the link man's, else the stored name.
    QString ApplicantCaption();
    // "<sale place link> <applicant link>"; the stored name without a link man.
    QString PlaceAndApplicantHtml();
    // The approval state word of the lists, read once: "未处理" without a flow.
    QString ApprovalStateText();
    // The first screen's rows: their sale places and approval states, read
    // together.
    void ReadForRows(const QList<Ref<IInterface>>& rows) override;

    // ---- Request hooks ----
    // "<sale place> <applicant>"; the applicant alone without a sale place.
    QString GetReqFrom() override;
    QUuid GetMainPlaceIID() override { return ApplicantIID(); }
    QUuid GetSubPlaceIID() override { return PlaceIID(); }
    bool CanDesignFlow() override { return HasFlowRight(0); }
    // Operation 1 of the flow right ("退回申请"); the base asks it as CanHandleFlow.
    bool CanUseFlow() { return HasFlowRight(1); }
    bool CanHandleFlow() override { return CanUseFlow(); }
    bool CanWithdrawFlow() override { return HasFlowRight(2); }
    bool HasFlowRight(int operation);
    // The base's "审批[…]" read afresh (the list's state word with it).
    QString ApprovalCaptionHead();

    // ---- Hold flags: six, the first two act ----
    enum HoldIndex : int { AutoNumber = HoldFlag::AutoNumber, KeepDate = 1, HoldCount = 6 };
    QString GetHoldCaption(int index) override;
    bool GetHoldDefault(int index) override { return index > AutoNumber && index < HoldCount; }
    int GetHoldCount() override { return HoldCount; }
    // A new request of the form: the base's new values (status, logs), a new
    // number with "自动编号" (else the number it was given), the date it had
    // with "保持开票时间"; the own fields stay as given.
    void ApplyHoldFlags(quint32 flags) override;

private:
    Ref<IInterface> salePlace_, applicant_;
    bool stateRead_ = false;
    QString stateText_;
};
