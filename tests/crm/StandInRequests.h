// General and fee requests of the tests' own on their real tables (Req_Comm,
// Req_Fees) in place of the request kinds the program does not have yet;
// their edit form is a stand-in that confirms or cancels as a user would.
// A plan fills them, they are saved, and only then tied back to the plan.
#pragma once

#include "crm/CrmBookFixture.h"
#include "hosts/ColumnValues.h"
#include "product/PlanRequestInterfaces.h"

// What the user does in the request's form: confirm (2) or cancel (0).
inline int& StandInFormAnswer()
{
    static int answer = 2;
    return answer;
}

class TStandInForm : public TInterfacedObject, public virtual IEditUI2 {
public:
    QUuid GetIID() override { return QUuid(); }
    HResult ReadFrom(const Ref<IInterface>&) override { return S_OK; }
    HResult WriteTo(const Ref<IInterface>&) override { return S_OK; }
    int ShowEdit(int) override { return StandInFormAnswer(); }
    int ShowNew(int) override { return StandInFormAnswer(); }
    int ShowPrepared(int) override { return StandInFormAnswer(); }
};

// kind 0 the general request (Req_Comm), 1 the fee request (Req_Fees).
template <int Kind>
class TStandInRequest : public TTavPlan, public virtual IPlanRequestElement {
public:
    TPlanRequestFields fields;

    QUuid GetTypeIID() override { return Kind == 0 ? TavKinds::CommRequest : TavKinds::FeesRequest; }
    void FillFromPlan(const TPlanRequestFields& f) override { fields = f; }
    void SetFieldFromRow(int, const QVariant&) override {}
    QString GetInsertSql() override
    {
        auto conn = GetDataConn();
        TColumnValues own{{QStringLiteral("SalePlace_IID"), conn->GuidToSql(fields.SalePlace_IID)},
                          {QStringLiteral("Catalog"), conn->QuotedStr(fields.Catalog)},
                          {QStringLiteral("Employee_IID"), conn->GuidToSql(fields.Employee_IID)},
                          {QStringLiteral("EmployeeName"), conn->QuotedStr(fields.EmployeeName)}};
        if (Kind == 0)
            own += TColumnValues{{QStringLiteral("ReqTitle"), conn->QuotedStr(fields.ReqTitle)},
                                 {QStringLiteral("ReqDesc"), conn->QuotedStr(fields.ReqDesc)}};
        else
            own += TColumnValues{{QStringLiteral("FeeDesc"), conn->QuotedStr(fields.FeeDesc)}};
        return InsertColumns(*conn, Kind == 0 ? QStringLiteral("Req_Comm") : QStringLiteral("Req_Fees"),
                             DocumentColumns(*conn, *this, true) + own);
    }
    QString GetUpdateSql() override { return QString(); }
    QString GetRedSql() override { return QString(); }
    Ref<IInterface> GetEditor() override { return std::make_shared<TStandInForm>(); }
    void GetViewData(QVariant& data) override { data = GetSN(); }
    int GetOwnColumnCount() override { return 0; }
    QString GetOwnColumnCaption(int) override { return QString(); }
    QVariant GetOwnColumnValue(int) override { return QVariant(); }
    int GetOwnColumnKind(int) override { return 0; }
};

// Registers both stand-ins while it lives.
class TStandInRequests {
public:
    TStandInRequests()
    {
        StandInFormAnswer() = 2;
        TTavVoucherClasses::Register(TavKinds::CommRequest, {[] { return Make<0>(); }, nullptr});
        TTavVoucherClasses::Register(TavKinds::FeesRequest, {[] { return Make<1>(); }, nullptr});
    }
    ~TStandInRequests()
    {
        TTavVoucherClasses::Register(TavKinds::CommRequest, {});
        TTavVoucherClasses::Register(TavKinds::FeesRequest, {});
    }

private:
    template <int Kind>
    static Ref<IInterface> Make()
    {
        return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TStandInRequest<Kind>>());
    }
};
