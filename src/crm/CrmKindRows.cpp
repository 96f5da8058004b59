// The document kinds of the CRM folder: the delivery, fee and general requests
// and the four CRM plans. Each kind's row is its registration
// (product/TavKindRegistry.h); the file is linked whole wherever the registry
// is read.
#include "data/VoucherInterfaces.h"
#include "product/CrmKindTables.h"
#include "product/HostInterfaces.h"
#include "product/KindRowBuilder.h"
#include "product/RequestKindTables.h"
#include "product/TavVoucherKinds.h"

namespace {

using namespace KindRows;
namespace A = VoucherAction;
namespace SA = StatusActions;

// A plan per customer (the relationship plan): "%1" is the customer's name.
TOneLiveRule OnePlanPerCust()
{
    TOneLiveRule rule;
    // The key columns and the values KeyOf returns go together by position: one column here, so
    // one value. A document that is not a relationship plan gives an empty list, which means no
    // key.
    rule.KeyColumns = {QStringLiteral("Cust_IID")};
    rule.KeyOf = [](const Ref<IInterface>& document) {
        auto plan = query<ICRMRelationshipElement>(document);
        return plan ? QVariantList{plan->GetCustIID()} : QVariantList();
    };
    // The "%1" here stands for the customer's IID, while the one in Title stands for the name this
    // query selects.
    rule.SubjectSql = QStringLiteral("select CustomerName From ECust where IID=%1;");
    rule.Title = QStringLiteral("%1 已建立相关客户关系记录");
    rule.Text = QStringLiteral("\r\n\r\n提示:不能重复建立同一客户的相关记录");
    rule.EngineMarks = {QStringLiteral("TR_V_CRMRelationship_OneLive"), QStringLiteral("该客户已建立客户关系管理")};
    return rule;
}

// The request's price, and a down payment that is never negative (its pay page asks more of it).
const TTavKindRegistration hostToCustRequestKind(18, [] {
    // Above excludes the bound and AtLeast admits it, so a price of 0 is refused while a down
    // payment of 0 passes. No code refers to this constant by name: constructing it is what hands
    // over the kind's number and the function that builds its row. The number has to differ from
    // those of the other kinds.
    return TKindRow(TavKinds::HostToCustRequest, "主机交车申请", "THostToCustRequestElement", "申请管理")
        .Declared(RequestKindTables::HostToCustRequest()).NumberCaption("单据号").SalePlace(SalePlaceColumn())
        .Names({NamesCust(), NamesSalePlace(), NamesModel()})
        .Limits({NotValidAmount({QStringLiteral("HostPrice")}, TTest::Above, QStringLiteral("价格")),
                 NotValidAmount({QStringLiteral("InitialPayment")}, TTest::AtLeast, QStringLiteral("首付金额"))})
        .Actions(SA::Editable).Numbers(LiveNumbers()).Navigator(1).Task("AcHostToCustRequest")
        .HostLink(8, "交车申请", false);
});

// The list type is spelled out because a bare braced list cannot stand on the left of +, and the
// reference to the person column is joined on there. The same form is used in the rows below.
const TTavKindRegistration cRMIntentionKind(22, [] {
    return TKindRow(TavKinds::CRMIntention, "客户业务意向", "TCRMIntentionElement", "客户关系")
        .Declared(CrmKindTables::Intention()).SalePlace(SalePlaceColumn())
        .Names(QList<TRegisterRef>{NamesCust(), NamesSalePlace()} + NamesLinkMen({QStringLiteral("Employee_IID")}))
        .Numbers(LiveNumbers()).Navigator(2)
        .Task("AcCRMIntention");
});

// A debt plan names two persons, the employee and the credit employee, so both columns are listed;
// a person column left out here would not be among the kind's declared references.
const TTavKindRegistration cRMDebtKind(23, [] {
    return TKindRow(TavKinds::CRMDebt, "客户债权催收", "TCRMDebtElement", "客户关系")
        .Declared(CrmKindTables::Debt()).SalePlace(SalePlaceColumn())
        .Names(QList<TRegisterRef>{NamesCust(), NamesSalePlace()}
               + NamesLinkMen({QStringLiteral("Employee_IID"), QStringLiteral("CreditEmployee_IID")}))
        .Numbers(LiveNumbers()).Navigator(3).Task("AcCRMDebt");
});

// The one-live rule is keyed by the machine and not by the customer, so it comes from OnePerHost
// with its own title, text and marks instead of from OnePlanPerCust.
const TTavKindRegistration cRMHostCheckKind(24, [] {
    return TKindRow(TavKinds::CRMHostCheck, "主机点检计划", "TCRMHostCheckElement", "客户关系")
        .Declared(CrmKindTables::HostCheck()).SalePlace(SalePlaceColumn())
        .Names(QList<TRegisterRef>{NamesCust(), NamesSalePlace()} + NamesLinkMen({QStringLiteral("Employee_IID")}))
        .OneLive(OnePerHost("确认主机信息", "%1 %2 已经有点检计划。\r\n\r\n",
                            {QStringLiteral("TR_V_CRMHostCheck_OneLive"), QStringLiteral("该主机已经有点检计划")}))
        .Numbers(LiveNumbers()).Navigator(4).Task("AcCrmHostCheck");
});

// The three columns are the ones the element looks up for its business, credit and service
// representatives. Navigator numbers run within a folder: in 客户关系 this kind is 1, the intention 2,
// the debt 3 and the host check 4, while 申请管理 starts again from 1. A new kind needs a number still
// free in its own folder.
const TTavKindRegistration cRMRelationshipKind(25, [] {
    return TKindRow(TavKinds::CRMRelationship, "客户关系维护", "TCRMRelationshipElement", "客户关系")
        .Declared(CrmKindTables::Relationship()).SalePlace(SalePlaceColumn())
        .Names(QList<TRegisterRef>{NamesCust(), NamesSalePlace()}
               + NamesLinkMen({QStringLiteral("Business_IID"), QStringLiteral("Credit_IID"), QStringLiteral("Service_IID")}))
        .OneLive(OnePlanPerCust())
        .Numbers(LiveNumbers()).Navigator(1).Task("AcCRMRelationShip");
});

// This kind has no customer column among its names, only the sale place, the fee headings and the
// employee. The general request makes its fee requests through this same kind id,
// TavKinds::FeesRequest.
const TTavKindRegistration feesRequestKind(26, [] {
    return TKindRow(TavKinds::FeesRequest, "费用报销申请", "TFeesRequestElement", "申请管理")
        .Declared(RequestKindTables::FeesRequest()).NumberCaption("单据号").SalePlace(SalePlaceColumn())
        .Names(QList<TRegisterRef>{NamesSalePlace(), NamesFeeHeadings()} + NamesLinkMen({QStringLiteral("Employee_IID")}))
        .Numbers(LiveNumbers()).Navigator(2)
        .Task("AcFeesRequest");
});

// Only the sale place and the applicant are references; the type, title and description are plain
// text of the request. Like the delivery request, and unlike the fee request, this row sets the
// Editable actions itself.
const TTavKindRegistration commRequestKind(27, [] {
    return TKindRow(TavKinds::CommRequest, "一般事项申请", "TCommRequestElement", "申请管理")
        .Declared(RequestKindTables::CommRequest()).NumberCaption("单据号").SalePlace(SalePlaceColumn())
        .Names(QList<TRegisterRef>{NamesSalePlace()} + NamesLinkMen({QStringLiteral("Employee_IID")})).Actions(SA::Editable)
        .Numbers(LiveNumbers()).Navigator(3).Task("AcCommRequest");
});

} // namespace
