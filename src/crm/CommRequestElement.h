// The general request (一般事项申请): an everyday matter of one applicant of
// a sale place (a business trip, a car, leave, overtime, towing, other)
// with a title and a description, approved through the flow. Once approved,
// its card offers "费用报销申请..." which makes a fee request carrying its
// number, date, sale place, applicant and description, written in one batch
// with the reply and the link from this request.
#pragma once

#include "crm/PlaceRequest.h"
#include "data/KindTableDocument.h"
#include "product/RequestKindTables.h"
#include "product/RequestInterfaces.h"
#include "product/TavDataViewMoney.h"

class TCommRequestElement : public TKindTableDocument<TPlaceRequest, TTavDataView::CommRequest, &RequestKindTables::CommRequest>,
                            public virtual ICommRequestElement {
    using TTableDocument = TKindTableDocument<TPlaceRequest, TTavDataView::CommRequest, &RequestKindTables::CommRequest>;

public:
    static const QUuid TypeIID;
    static const QUuid FlowRightIID;
    // The six entries of "申请类型".
    static const QStringList Catalogs;

    QUuid GetTypeIID() override { return TypeIID; }
    QString GetSN() override { return TPlaceRequest::GetSN(); }
    // `Catalog`; the hint "申请人:<name>\r\n<title>".
    QString GetCaption() override { return record_.Catalog; }
    QString GetHint() override;

    // ---- ICommRequestElement ----
    QUuid GetSalePlaceIID() override { return record_.SalePlace_IID; }
    QUuid GetEmployeeIID() override { return record_.Employee_IID; }
    QString GetEmployeeName() override { return record_.EmployeeName; }
    QString GetCatalog() override { return record_.Catalog; }
    QString GetReqTitle() override { return record_.ReqTitle; }
    QString GetReqDesc() override { return record_.ReqDesc; }
    int CreateFeesRequest() override;

    // ---- The place request ----
    QUuid PlaceIID() override { return record_.SalePlace_IID; }
    QUuid ApplicantIID() override { return record_.Employee_IID; }
    QString ApplicantName() override { return record_.EmployeeName; }
    QUuid FlowRight() override { return FlowRightIID; }
    void FillFromPlan(const TPlanRequestFields& fields) override;
    void CopyFrom(TCommRequestElement& other);

    // ---- Statements: the request and its LReqLog row; the update sets ModifiedTime ----
    QString GetInsertSql() override;
    QString GetRedSql() override { return QString(); }
    Ref<IInterface> GetEditor() override;
    QString GetHoldKey() override { return QStringLiteral("TCommRequestElement"); }

    // ---- Card and commands ----
    // "审批[…]" and, once approved, the button "费用报销申请...".
    QString GetApprovalCaption() override;
    // "newFeesRequest" runs CreateFeesRequest; others go to the base.
    Ref<IInterface> GetActionEvent(const QString& command) override;
    QStringList CardValues();
    void GetViewData(QVariant& data) override;
};

// The general request as a row of its lists: nine columns of its own.
class TAdvCommRequestElement : public TCommRequestElement {
public:
    int GetOwnColumnCount() override { return 9; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    int GetOwnColumnKind(int) override { return 0; }
    unsigned GetOwnColumnFlags(int column) override;
};
