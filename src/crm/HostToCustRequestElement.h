// The delivery request (主机交车申请): a sale place asks, through the
// approval flow, for leave to deliver a host (or a host of a given model) to
// a customer under a price and one of six pay styles. Once approved it
// builds the delivery note and the customer agreement, each while no live
// one exists: the built document, the reply, the link and the host written
// back into the request go in one batch, in which the request is read again
// (a request voided, no longer approved or built meanwhile writes nothing).
// Voiding the built note makes the build possible again.
#pragma once

#include <functional>

#include "core/HoldMenuOp.h"
#include "data/KindTableDocument.h"
#include "product/HostInterfaces.h"
#include "product/PlanRequestInterfaces.h"
#include "product/RequestInterfaces.h"
#include "product/RequestKindTables.h"
#include "product/TavDataViewDocuments.h"
#include "product/TavVoucher.h"

class IModelElement;
class ISqlDataConn;

class THostToCustRequestElement
    : public TKindTableDocument<TTavHostRequest, TTavDataView::HostToCustRequest, &RequestKindTables::HostToCustRequest>,
      public virtual IHostToCustRequestElement,
      public virtual IHostVoucherElement,
      public virtual IAuthoryVoucherElement,
      public virtual IHoldApplyAble,
      public virtual IPlanRequestElement {
    using TTableDocument =
        TKindTableDocument<TTavHostRequest, TTavDataView::HostToCustRequest, &RequestKindTables::HostToCustRequest>;

public:
    static const QUuid TypeIID;
    static const QUuid FlowRightIID;
    // The three texts of "担保方式".
    static const QStringList& Securities();

    QUuid GetTypeIID() override { return TypeIID; }
    QString GetSN() override { return TTavHostRequest::GetSN(); }
    // The number, as every document's (the window title of its card); the
    // hint is the request title.
    QString GetCaption() override { return TTavHostRequest::GetCaption(); }
    QString GetHint() override { return GetReqTitle(); }
    // The first screen's rows: their hosts and sale places, read together.
    void ReadForRows(const QList<Ref<IInterface>>& rows) override;
    // The base's reset; no host, and the customer's name, address and phone emptied.
    void InitNew() override;
    // The reset of the form: InitNew, a new number with "自动编号", the date
    // kept with "保持开票时间".
    void ApplyHoldFlags(quint32 flags) override;
    void FillFromPlan(const TPlanRequestFields& fields) override;
    void CopyFrom(THostToCustRequestElement& other);

    // ---- IHostToCustRequestElement ----
    QUuid GetSalePlaceIID() override { return record_.SalePlace_IID; }
    QUuid GetHostIID() override { return record_.Host_IID; }
    bool HasBuiltNote() override;
    // With a host, whether it has a live delivery note; without, HasBuiltNote.
    bool HasHostToCust();
    bool IsAuthorized() override;

    // ---- Look-ups (the host also as IHostVoucherElement) ----
    Ref<IInterface> GetSalePlace();
    Ref<IInterface> GetCust();
    Ref<IHostElement> GetHost() override;
    Ref<IModelElement> GetRequestedModel();
    // The host's model name with a host, else the requested model's.
    QString ModelName();
    QString HostSerial();

    // ---- Pay style ----
    QString GetPayStyleText();
    QString GetPayPlanText();
    // Years as a plain number ("2", "1.5").
    static QString YearsText(const Currency& years);
    // The delivery note's sale-style text of the pay style.
    QString SaleStyleText();

    // ---- Request hooks ----
    QString GetReqTitle() override;
    // The sale place and the login name of the user who made the request.
    QString GetReqFrom() override;
    QUuid GetSubPlaceIID() override { return record_.SalePlace_IID; }
    bool CanDesignFlow() override { return HasFlowRight(0); }
    // Operation 1 of the flow right ("退回申请"); the base asks it as CanHandleFlow.
    bool CanUseFlow() { return HasFlowRight(1); }
    bool CanHandleFlow() override { return CanUseFlow(); }
    bool CanWithdrawFlow() override { return HasFlowRight(2); }
    bool HasFlowRight(int operation);
    QString GetApprovalCaption() override;
    // "buildhosttocust", "viewhosttocust", "buildCustAgreement",
    // "viewhostCustAgreement"; others go to the base.
    Ref<IInterface> GetActionEvent(const QString& command) override;
    // 0 built; the refusal's or the form's code otherwise.
    int BuildHostToCust();
    int BuildCustAgreement();

    // ---- Statements: the request and its LReqLog row; the update sets ModifiedTime ----
    QString GetInsertSql() override;
    QString GetRedSql() override { return QString(); }
    Ref<IInterface> GetEditor() override;
    HResult LoadEmployeeNames(QStringList& names);

    QStringList CardValues();
    void GetViewData(QVariant& data) override;
    // The relation diagram: the host's customer agreement and delivery note.
    HResult GetFriendElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;
    // The bar above the card: "关系图", the label "申请", and with a host
    // "交车" and "客户合同", each for a user with any right on that kind.
    void Init_NavBars(const Ref<IInterfaceList>& list) override;

    // ---- Hold flags: six, the first two act ----
    enum HoldIndex : int { AutoNumber = HoldFlag::AutoNumber, KeepDate = 1, HoldCount = 6 };
    QString GetHoldKey() override { return QStringLiteral("THostToCustRequestElement"); }
    QString GetHoldCaption(int index) override;
    bool GetHoldDefault(int index) override { return index > AutoNumber && index < HoldCount; }
    int GetHoldCount() override { return HoldCount; }

private:
    // The prepared document through its form, then its batch with the
    // reply, the link and its host written back; `guard` counts the live
    // documents that refuse it (given the host of the document).
    int CarryOut(const Ref<IInterface>& made, TRaveltoVoucher& document, const QString& caption,
                 const std::function<QString(ISqlDataConn&, const QUuid&)>& guard);

    Ref<IInterface> salePlace_, cust_, model_;
    Ref<IHostElement> host_;
};

// The delivery request as a row of its lists: seventeen columns of its own.
class TAdvHostToCustRequestElement : public THostToCustRequestElement {
public:
    int GetOwnColumnCount() override { return 17; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    int GetOwnColumnKind(int column) override { return column >= 8 && column <= 10 ? -1 : 0; }
    unsigned GetOwnColumnFlags(int column) override;
    // The first screen's rows: besides the hosts and sale places, their
    // approval states and whether each was delivered (its host's delivery
    // note, else one made from the request), read together.
    void ReadForRows(const QList<Ref<IInterface>>& rows) override;

private:
    int delivered_ = -1;
    bool stateRead_ = false;
    QString state_;
};

// The delivery request as a row of the list of one host's documents (the
// search by host and by number): the fifteen host-document columns, the
// host's model (else the requested one) and number, the customer's name as
// the company, no amount.
class TSrchHostToCustRequestElement : public THostToCustRequestElement {
public:
    int GetColumnCount() override;
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    // Hidden: the engine model and number, the configuration and the maker.
    int GetColumnKind(int index) override;
    unsigned GetColumnFlags(int index) override;
};
