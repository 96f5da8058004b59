#include "product/TavDatabaseModel.h"

#include "product/HostInterfaces.h"
#include "product/DeclaredKinds.h"
#include "data/VoucherInterfaces.h"
#include "product/TavVoucherKinds.h"

namespace {

// Type GUID, caption, view and columns of each document kind, in registry
// order; the kinds declared with their tables leave view and columns to it.
QList<TVourcherTable> TavDocumentKinds()
{
    const struct {
        const char* type;
        const char* caption;
        const char* view;
        const char* fields;
    } kinds[] = {
        {"{E70A6F42-6941-41F0-B3D3-04236103191E}", "主机入库单", nullptr, nullptr},
        {"{F1FFD0F2-225D-4C23-A02C-0C96DFB05CF2}", "主机调拨单", nullptr, nullptr},
        {"{BFDF21C7-4872-4EDA-8E9D-3F9081BBCF4B}", "主机交车单", nullptr, nullptr},
        {"{871492D4-C25F-4384-9D0B-0E730D556BE5}", "主机客户合同", nullptr, nullptr},
        {"{656A19D9-C8F7-44D3-94A8-FE83106F60EE}", "主机结算调价单", nullptr, nullptr},
        {"{1F492B35-9FF2-47C0-81F2-55099CC360A1}", "客户预收款单", nullptr, nullptr},
        {"{DA9A45E6-1BA5-4B77-B3FD-12AEA76F7855}", "主机收款单", nullptr, nullptr},
        {"{D43EBEB7-5BBA-4C64-9FDB-A47E56D6A3BE}", "主机销项发票", nullptr, nullptr},
        {"{C8B0F7E5-AFF4-4A84-B174-C5ACFECFBEA2}", "主机结算合同", nullptr, nullptr},
        {"{C65759BA-BA13-43AD-8369-622A4402BCE7}", "主机费用明细", nullptr, nullptr},
        {"{8A0D685C-836C-4BA8-8C19-F52ECB65053F}", "预付主机款单", nullptr, nullptr},
        {"{4DEAC571-6E20-425E-9EBA-C9ECCA745F31}", "主机付款单", nullptr, nullptr},
        {"{E2E575E8-E8FD-4368-8874-B2B983A46B1E}", "主机进项发票", nullptr, nullptr},
        {"{EE6DE080-F777-4E29-B406-BBFC1C83C7C7}", "运费进项发票", nullptr, nullptr},
        {"{DBF1CA02-1E4E-498D-917A-06D1F60EEEB2}", "主机资金凭证", nullptr, nullptr},
        {"{C95B2E89-5EA4-4991-9D31-9112DD31B182}", "一般资金凭证", nullptr, nullptr},
        {"{042D169E-58E6-45B5-8F45-BCCFB7335BB1}", "主机融资合同", nullptr, nullptr},
        {"{9D6E391D-7785-49EA-B502-D7F3B16FFE80}", "主机交车申请", nullptr, nullptr},
        {"{9A992A1C-33E1-4A88-A597-3D3F0F26C3EC}", "主机融资进度", nullptr, nullptr},
        {"{CA6CF96A-6527-4141-8F78-94C153E0D1BB}", "融资扣款单", nullptr, nullptr},
        {"{E5D35836-A88F-4ADE-AA72-CE290928BA71}", "代垫还款单", nullptr, nullptr},
        {"{A15A83C9-3931-47A6-80BF-8DB72998BF38}", "客户业务意向", nullptr, nullptr},
        {"{6A863F92-F07A-47F0-AA96-9751FAB1D5CF}", "客户债权催收", nullptr, nullptr},
        {"{E1B6D30D-10EA-4B3D-8A53-2151A6614144}", "主机点检计划", nullptr, nullptr},
        {"{51A7D294-FD4D-4BC2-B00F-6DDDE453BB64}", "客户关系维护", nullptr, nullptr},
        {"{F4FB002C-2B2F-47E8-AB5E-7CAC646D3957}", "费用报销申请", nullptr, nullptr},
        {"{96C66B78-D16D-4D4D-AC0F-2FCDAA294E2A}", "一般事项申请", nullptr, nullptr},
    };
    QList<TVourcherTable> rows;
    for (const auto& k : kinds) {
        const QUuid type(QString::fromLatin1(k.type));
        QString view = QString::fromLatin1(k.view), fields = QString::fromLatin1(k.fields);
        // A kind declared with its table (no view here) takes both from its declaration.
        if (!k.view)
            DeclaredKinds::ViewOfKind(type, view, fields);
        rows.append({type, QString::fromUtf8(k.caption), view, fields});
    }
    return rows;
}

// The kinds limited by sale place, with the columns that carry it; the first
// is the place a document is entered for (a move is entered for the place the
// host leaves, and is seen from both ends). One line per kind.
const QList<std::pair<QUuid, QStringList>>& TavSalePlaceColumns()
{
    static const QString one = QStringLiteral("SalePlace_IID");
    static const QList<std::pair<QUuid, QStringList>> columns{
        {TavKinds::HostInStorage, {one}},
        {TavKinds::HostMoveStorage, {QStringLiteral("FromLocIID"), QStringLiteral("ToLocIID")}},
        {TavKinds::CommRequest, {one}},
        {TavKinds::FeesRequest, {one}},
        {TavKinds::HostToCustRequest, {one}},
        {TavKinds::HostToCust, {one}},
        {TavKinds::CRMRelationship, {one}},
        {TavKinds::CRMIntention, {one}},
        {TavKinds::CRMHostCheck, {one}},
        {TavKinds::CRMDebt, {one}},
        {TavKinds::HostCustAgreement, {one}},
        {TavKinds::HostChargeAgreement, {one}},
        {TavKinds::PreReceived, {one}},
        {TavKinds::HostReceiveMoney, {one}},
        {TavKinds::HostInVocieOut, {one}},
        {TavKinds::HostMortgageAgreement, {one}},
        {TavKinds::HostMortgageReceiveMoney, {one}},
        {TavKinds::HostLeasingReceived, {one}},
    };
    return columns;
}

// ---- One live document per key ----------------------------------------------------------------

// The host a host document names.
QVariantList HostKeyOf(const Ref<IInterface>& document)
{
    auto host = query<IHostVoucherElement>(document);
    return host ? QVariantList{host->GetHostIID()} : QVariantList();
}

// The model's name and the host's number, which fill the messages about a host.
const QString& HostSubjectSql()
{
    static const QString sql = QStringLiteral(
        "select m.ModelName, h.Host_serial_number From CHostObject h left join EModel m on m.IID=h.Host_model_IID "
        "where h.IID=%1;");
    return sql;
}

// One live document of the kind per host, refused with the kind's own
// message ("%1 %2": the host's model and number); `marks` are what the data
// base says when it refuses the row itself.
TOneLiveRule OnePerHost(const char* title, const char* text, QStringList marks)
{
    TOneLiveRule rule;
    rule.KeyColumns = {QStringLiteral("Host_IID")};
    rule.KeyOf = HostKeyOf;
    rule.SubjectSql = HostSubjectSql();
    rule.Title = QString::fromUtf8(title);
    rule.Text = QString::fromUtf8(text);
    rule.EngineMarks = std::move(marks);
    return rule;
}

// A plan per customer (the relationship plan): "%1" is the customer's name.
TOneLiveRule OnePlanPerCust()
{
    TOneLiveRule rule;
    rule.KeyColumns = {QStringLiteral("Cust_IID")};
    rule.KeyOf = [](const Ref<IInterface>& document) {
        auto plan = query<ICRMRelationshipElement>(document);
        return plan ? QVariantList{plan->GetCustIID()} : QVariantList();
    };
    rule.SubjectSql = QStringLiteral("select CustomerName From ECust where IID=%1;");
    rule.Title = QStringLiteral("%1 已建立相关客户关系记录");
    rule.Text = QStringLiteral("\r\n\r\n提示:不能重复建立同一客户的相关记录");
    rule.EngineMarks = {QStringLiteral("TR_V_CRMRelationship_OneLive"), QStringLiteral("该客户已建立客户关系管理")};
    return rule;
}

// A deduction per period of a host's mortgage: "%1" is the period.
TOneLiveRule OneDeductionPerPeriod()
{
    TOneLiveRule rule;
    rule.KeyColumns = {QStringLiteral("Host_IID"), QStringLiteral("PeriodIndex")};
    rule.KeyOf = [](const Ref<IInterface>& document) {
        auto host = query<IHostVoucherElement>(document);
        auto deduction = query<IHostMortgageReceiveMoneyElement>(document);
        return host && deduction ? QVariantList{host->GetHostIID(), deduction->GetPeriodIndex()} : QVariantList();
    };
    rule.SubjectSql = QStringLiteral("select %2;");
    rule.Title = QStringLiteral("%1 不是合法的还款期数。");
    rule.EngineMarks = {QStringLiteral("UX_V_HostMortgageReceiveMoney_LivePeriod")};
    return rule;
}

// The one-live rules of the kinds; the data base holds each of them too
// (16_provider, 17_delivery, 19_money_in, 20_mortgage and 40_one_live.sql,
// and their T-SQL twins).
const QList<std::pair<QUuid, QList<TOneLiveRule>>>& TavOneLiveRules()
{
    static const QList<std::pair<QUuid, QList<TOneLiveRule>>> rules{
        {TavKinds::HostProviderAgreement,
         {OnePerHost("确认主机信息", "系统发现该主机%1 %2信息已经有结算合同。\r\n\r\n",
                     {QStringLiteral("UX_V_HostProviderAgreement_LiveHost")})}},
        {TavKinds::HostInVocieReceived,
         {OnePerHost("确认主机信息", "系统发现该主机%1 %2已开主机发票。\r\n\r\n",
                     {QStringLiteral("UX_V_HostInVocieReceived_LiveHost")})}},
        {TavKinds::FreightInVocieReceived,
         {OnePerHost("确认主机信息", "系统发现该主机%1 %2已开运费发票。\r\n\r\n",
                     {QStringLiteral("UX_V_FreightInVocieReceived_LiveHost")})}},
        {TavKinds::HostToCust,
         {OnePerHost("确认主机信息", "%1 %2 已经有交车单。\r\n\r\n",
                     {QStringLiteral("该主机已经有交车单(可能刚由其他交车单交车)")})}},
        {TavKinds::HostInVocieOut,
         {OnePerHost("确认主机信息", "系统发现该主机%1 %2已开主机发票。\r\n\r\n",
                     {QStringLiteral("UX_V_HostInVocieOut_LiveHost")})}},
        {TavKinds::HostMortgageAgreement,
         {OnePerHost("数据无效", "系统发现该主机%1 %2信息已经有融资合同。\r\n\r\n",
                     {QStringLiteral("UX_V_HostMortgageAgreement_LiveHost")})}},
        {TavKinds::HostMortgageReceiveMoney, {OneDeductionPerPeriod()}},
        {TavKinds::HostCustAgreement,
         {OnePerHost("确认主机信息", "系统发现该主机%1 %2信息已经有客户合同。\r\n\r\n",
                     {QStringLiteral("TR_V_HostCustAgreement_OneLive"), QStringLiteral("该主机已经有客户合同")})}},
        {TavKinds::HostChargeAgreement,
         {OnePerHost("数据无效", "系统发现该主机%1 %2信息已经有费用明细单。\r\n\r\n",
                     {QStringLiteral("TR_V_HostChargeAgreement_OneLive"), QStringLiteral("该主机已经有费用明细单")})}},
        {TavKinds::CRMRelationship, {OnePlanPerCust()}},
        {TavKinds::CRMHostCheck,
         {OnePerHost("确认主机信息", "%1 %2 已经有点检计划。\r\n\r\n",
                     {QStringLiteral("TR_V_CRMHostCheck_OneLive"), QStringLiteral("该主机已经有点检计划")})}},
    };
    return rules;
}

// ---- Limits of the amounts ------------------------------------------------------------------------

using TTest = TKindLimit::TTest;

TKindLimit Limit(QStringList columns, TTest test, std::int64_t bound, const QString& title, const QString& text)
{
    return TKindLimit{std::move(columns), test, Currency::FromInt(bound), title, text};
}

// "金额 不是合法的数值。": the amount is 0 (or, where the kind says so, not above 0).
TKindLimit NotValidAmount(QStringList columns, TTest test, const QString& caption,
                          const QString& hint = QStringLiteral("\r\n\r\n提示:在本系统中,金额需<>0"))
{
    return Limit(std::move(columns), test, 0, QStringLiteral("%1 不是合法的数值。").arg(caption), hint);
}

// "为限制误录,金额 金额不能大于1000万。" and its like.
TKindLimit AtMostTenThousands(const QString& column, int tenThousands)
{
    return Limit({column}, TTest::AtMost, std::int64_t(tenThousands) * 10000,
                 QStringLiteral("为限制误录,%1 金额不能大于%2万。").arg(QStringLiteral("金额")).arg(tenThousands),
                 QStringLiteral("\r\n\r\n提示:请检查该收款金额 单位"));
}

// The same slip of the keyboard on the negative side, for kinds whose
// amounts may be negative: not below minus the bound, and the message names
// that bound ("为限制误录,金额 金额不能小于-1000万。").
TKindLimit AtLeastMinusTenThousands(const QString& column, int tenThousands)
{
    return Limit({column}, TTest::AtLeast, -std::int64_t(tenThousands) * 10000,
                 QStringLiteral("为限制误录,%1 金额不能小于-%2万。").arg(QStringLiteral("金额")).arg(tenThousands),
                 QStringLiteral("\r\n\r\n提示:请检查该收款金额 单位"));
}

// "必录项" / "[%s]不能为空。": a term of the mortgage that must be above 0.
TKindLimit RequiredAbove0(const QString& column, const QString& caption)
{
    return Limit({column}, TTest::Above, 0, QStringLiteral("必录项"), QStringLiteral("[%1]不能为空。").arg(caption));
}

// "数据无效" / "请确认 %1 大于或等于零": an amount of an agreement with a provider that is never negative.
TKindLimit NotNegative(const QString& column, const QString& caption)
{
    return Limit({column}, TTest::AtLeast, 0, QStringLiteral("数据无效"), QStringLiteral("请确认 %1 大于或等于零").arg(caption));
}

// The customer agreement's financed pay styles ("按揭" and "融资租赁", full
// and low down payment), whose down payment is part of the price.
TKindLimit OnFinancedPages(TKindLimit limit)
{
    limit.WhenColumn = QStringLiteral("PayStyleEx");
    limit.WhenIn = {1, 2, 4, 5};
    return limit;
}

// The customer agreement's down payment of a financed pay style: above 0, and
// below the price with the charges.
QList<TKindLimit> CustAgreementDownPayment()
{
    static const QString down = QStringLiteral("首付(含费用)");
    TKindLimit below = Limit({QStringLiteral("HostPrice"), QStringLiteral("ChargePrice")}, TTest::Above, 0,
                             QStringLiteral("%1 过大。").arg(down), QStringLiteral("首付(含费用) 不能大于 主机价+费用"));
    below.Less = {QStringLiteral("InitialPayment")};
    return {OnFinancedPages(NotValidAmount({QStringLiteral("InitialPayment")}, TTest::Above, down)), OnFinancedPages(below)};
}

// A mortgage's loan is its price less the down payment.
TKindLimit LoanIsPriceLessDownPayment()
{
    TKindLimit limit = Limit({QStringLiteral("LoanAmount"), QStringLiteral("InitPayMent")}, TTest::Equal, 0,
                             QStringLiteral("数据无效"), QStringLiteral("%1 <> 车价-首付款，请检查金额").arg(QStringLiteral("贷款金额")));
    limit.Less = {QStringLiteral("HostPrice")};
    return limit;
}

// The limits and signs of the kinds' amounts, as their forms check them.
const QList<std::pair<QUuid, QList<TKindLimit>>>& TavLimits()
{
    static const QString amount = QStringLiteral("Amount");
    static const QString money = QStringLiteral("金额");
    static const QStringList invoiceTotal{QStringLiteral("PurePrice"), QStringLiteral("Tax")};
    static const QString above0 = QStringLiteral("\r\n\r\n提示:在本系统中,金额>0");
    static const QList<std::pair<QUuid, QList<TKindLimit>>> limits{
        // Money received may be negative (only 0 is refused), within ten million either way.
        {TavKinds::HostReceiveMoney,
         {NotValidAmount({amount}, TTest::NotEqual, money), AtMostTenThousands(amount, 1000),
          AtLeastMinusTenThousands(amount, 1000)}},
        {TavKinds::HostLeasingReceived,
         {NotValidAmount({amount}, TTest::Above, money), AtMostTenThousands(amount, 1000)}},
        {TavKinds::PreReceived,
         {NotValidAmount({QStringLiteral("TotalAmount")}, TTest::Above, money),
          AtMostTenThousands(QStringLiteral("TotalAmount"), 5000)}},
        {TavKinds::HostMortgageAgreement,
         {RequiredAbove0(QStringLiteral("HostPrice"), QStringLiteral("主机价格")),
          RequiredAbove0(QStringLiteral("LoanAmount"), QStringLiteral("贷款金额")), LoanIsPriceLessDownPayment(),
          RequiredAbove0(QStringLiteral("LoanMonth"), QStringLiteral("贷款期限"))}},
        {TavKinds::HostMortgageReceiveMoney,
         {NotValidAmount({QStringLiteral("Principay")}, TTest::AtLeast, QStringLiteral("本金")),
          NotValidAmount({QStringLiteral("Interest")}, TTest::AtLeast, QStringLiteral("利息"))}},
        {TavKinds::HostCustAgreement,
         QList<TKindLimit>{NotValidAmount({QStringLiteral("HostPrice")}, TTest::Above, QStringLiteral("价格"))}
             + CustAgreementDownPayment()},
        // The request's price, and a down payment that is never negative (its pay page asks more of it).
        {TavKinds::HostToCustRequest,
         {NotValidAmount({QStringLiteral("HostPrice")}, TTest::Above, QStringLiteral("价格")),
          NotValidAmount({QStringLiteral("InitialPayment")}, TTest::AtLeast, QStringLiteral("首付金额"))}},
        {TavKinds::HostProviderAgreement,
         {NotNegative(QStringLiteral("Earnestmoney"), QStringLiteral("保证金")), NotNegative(QStringLiteral("Freight"), QStringLiteral("运费"))}},
        // An invoice issued: its total above 0, and its price without tax too
        // (a tax larger than the total is a slip).
        {TavKinds::HostInVocieOut,
         {NotValidAmount(invoiceTotal, TTest::Above, QStringLiteral("不含税价"), above0),
          NotValidAmount({QStringLiteral("PurePrice")}, TTest::Above, QStringLiteral("不含税价"),
                         QStringLiteral("\r\n\r\n提示:在本系统中,不含税价>0,税金不能大于价税合计"))}},
        {TavKinds::HostInVocieReceived, {NotValidAmount(invoiceTotal, TTest::Above, QStringLiteral("不含税价"), above0)}},
        {TavKinds::FreightInVocieReceived, {NotValidAmount(invoiceTotal, TTest::Above, QStringLiteral("不含税价"), above0)}},
        {TavKinds::HostFactorExtPrice, {NotValidAmount({amount}, TTest::Above, money, above0)}},
        {TavKinds::HostPayMoney, {NotValidAmount({amount}, TTest::NotEqual, money)}},
        {TavKinds::Prepaid, {NotValidAmount({QStringLiteral("TotalAmount")}, TTest::Above, money)}},
        {TavKinds::HostJournalAccount,
         {Limit({amount}, TTest::NotEqual, 0, QStringLiteral("数据无效"), QStringLiteral("请确认 %1 不等于零").arg(money))}},
        {TavKinds::CommJournalAccount,
         {Limit({amount}, TTest::NotEqual, 0, QStringLiteral("数据无效"), QStringLiteral("请确认 %1 不等于零").arg(money))}},
    };
    return limits;
}

// ---- Numbers -----------------------------------------------------------------------------------

// The kinds whose documents bring their own numbers, and the statuses whose
// numbers they may not take again: a draft's, a posted and a rechecked
// document's; the charge agreement leaves its drafts' numbers free. The data
// base keeps an index on each of their tables' numbers (41_document_numbers.sql).
const QList<std::pair<QUuid, TNumberRule>>& TavNumberRules()
{
    using namespace VoucherStatus;
    static const TNumberRule live{{Draft, Posted, Rechecked}};
    static const QList<std::pair<QUuid, TNumberRule>> rules{
        {TavKinds::HostInStorage, live},
        {TavKinds::HostMoveStorage, live},
        {TavKinds::HostToCust, live},
        {TavKinds::HostCustAgreement, live},
        {TavKinds::HostFactorExtPrice, live},
        {TavKinds::PreReceived, live},
        {TavKinds::HostReceiveMoney, live},
        {TavKinds::HostInVocieOut, live},
        {TavKinds::HostProviderAgreement, live},
        {TavKinds::HostChargeAgreement, TNumberRule{{Posted, Rechecked}}},
        {TavKinds::Prepaid, live},
        {TavKinds::HostPayMoney, live},
        {TavKinds::HostInVocieReceived, live},
        {TavKinds::FreightInVocieReceived, live},
        {TavKinds::HostJournalAccount, live},
        {TavKinds::CommJournalAccount, live},
        {TavKinds::HostMortgageAgreement, live},
        {TavKinds::HostToCustRequest, live},
        {TavKinds::HostLoanStepLog, live},
        {TavKinds::HostMortgageReceiveMoney, live},
        {TavKinds::HostLeasingReceived, live},
        {TavKinds::CRMIntention, live},
        {TavKinds::CRMDebt, live},
        {TavKinds::CRMHostCheck, live},
        {TavKinds::CRMRelationship, live},
        {TavKinds::FeesRequest, live},
        {TavKinds::CommRequest, live},
    };
    return rules;
}

QList<TVourcherTable> DeclaredTavKinds()
{
    QList<TVourcherTable> rows = TavDocumentKinds();
    for (auto& row : rows) {
        for (const auto& [kind, columns] : TavSalePlaceColumns())
            if (row.TypeIID == kind)
                row.SalePlaceColumns = columns;
        for (const auto& [kind, rules] : TavOneLiveRules())
            if (row.TypeIID == kind)
                row.OneLiveRules = rules;
        for (const auto& [kind, limits] : TavLimits())
            if (row.TypeIID == kind)
                row.Limits = limits;
        for (const auto& [kind, numbers] : TavNumberRules())
            if (row.TypeIID == kind)
                row.Numbers = numbers;
    }
    return rows;
}

}  // namespace

TTavDatabaseModel::TTavDatabaseModel() : TRvDatabaseModel(DeclaredTavKinds()) {}
