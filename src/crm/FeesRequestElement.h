// The fee request (费用报销申请): the expenses of one applicant of a sale
// place as fee lines (account heading, receipt count, amount, remark) with
// their totals, a fee type and a description, approved through the flow.
// Once approved, its card offers "报销支付[一般凭证]..." and "报销支付[主机凭证]
// ...", each making a fund voucher on the expense side with the applicant as
// counterpart, written in one batch with the reply and the link. A request
// paid out before asks before a further voucher is made.
#pragma once

#include "crm/PlaceRequest.h"
#include "data/KindTableDocument.h"
#include "product/RequestKindTables.h"
#include "product/RequestInterfaces.h"
#include "product/RowSetInterfaces.h"
#include "product/TavDataViewMoney.h"
#include "product/TavVoucherKinds.h"

class TFeesRequestElement : public TKindTableDocument<TPlaceRequest, TTavDataView::FeesRequest, &RequestKindTables::FeesRequest>,
                            public virtual IFeesRequestElement {
    using TTableDocument = TKindTableDocument<TPlaceRequest, TTavDataView::FeesRequest, &RequestKindTables::FeesRequest>;

public:
    static const QUuid TypeIID;
    static const QUuid FlowRightIID;
    // The four entries of "报销类型".
    static const QStringList Catalogs;

    QUuid GetTypeIID() override { return TypeIID; }
    QString GetSN() override { return TPlaceRequest::GetSN(); }
    QString GetCaption() override { return TPlaceRequest::GetCaption(); }
    // "金额:<amount>", CRLF, "申请人:<name>", CRLF, the title.
    QString GetHint() override;
    // "费用报销 <fee type>".
    QString GetReqTitle() override;

    // ---- IFeesRequestElement ----
    QUuid GetSalePlaceIID() override { return record_.SalePlace_IID; }
    QUuid GetEmployeeIID() override { return record_.Employee_IID; }
    QString GetEmployeeName() override { return record_.EmployeeName; }
    QString GetCatalog() override { return record_.Catalog; }
    QString GetFeeDesc() override { return record_.FeeDesc; }
    Currency GetFeeAmount() override { return record_.FeeAmount; }
    int CreateCommJournalAccount() override { return PayOut(TavKinds::CommJournalAccount); }
    int CreateHostJournalAccount() override { return PayOut(TavKinds::HostJournalAccount); }

    // ---- The place request ----
    QUuid PlaceIID() override { return record_.SalePlace_IID; }
    QUuid ApplicantIID() override { return record_.Employee_IID; }
    QString ApplicantName() override { return record_.EmployeeName; }
    QUuid FlowRight() override { return FlowRightIID; }
    void FillFromPlan(const TPlanRequestFields& fields) override;
    void CopyFrom(TFeesRequestElement& other);

    // ---- The fee lines ----
    // A new set read from FeeSetXML (bound to the book); null when it cannot be made.
    Ref<IFeeSet> LoadFeeSet();
    // The lines with a heading into FeeSetXML, and the summary, amount,
    // receipt count and line count of the set read back from it.
    void TakeFeeSet(const Ref<IFeeSet>& set);

    // ---- Statements: the request and its LReqLog row; the update sets ModifiedTime ----
    QString GetInsertSql() override;
    QString GetRedSql() override { return QString(); }
    Ref<IInterface> GetEditor() override;
    QString GetHoldKey() override { return QStringLiteral("TFeesRequestElement"); }

    // ---- Card and commands ----
    // "审批[…]" and, once approved, the two pay-out buttons; without a flow
    // the design link and the plain word "报销支付".
    QString GetApprovalCaption() override;
    // "newCommJournalAccount" and "newHostJournalAccount"; others go to the base.
    Ref<IInterface> GetActionEvent(const QString& command) override;
    // The number of vouchers paid out from this request; -1 when it cannot be read.
    int CountPayOuts();
    // Paying out into a fund voucher of the kind (see the header).
    int PayOut(const QUuid& kind);
    QStringList CardValues();
    void GetViewData(QVariant& data) override;
};

// The fee request as a row of its lists: eleven columns of its own.
class TAdvFeesRequestElement : public TFeesRequestElement {
public:
    int GetOwnColumnCount() override { return 11; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    int GetOwnColumnKind(int column) override { return column == 8 ? -1 : 0; }
    unsigned GetOwnColumnFlags(int column) override;
};
