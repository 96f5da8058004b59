#include "product/TavKindRegistry.h"

#include <algorithm>

#include <QHash>

#include "data/VoucherInterfaces.h"
#include "product/AgreementKindTables.h"
#include "product/CrmKindTables.h"
#include "product/FinancingKindTables.h"
#include "product/HostInterfaces.h"
#include "product/HostKindTables.h"
#include "product/InvoiceKindTables.h"
#include "product/JournalKindTables.h"
#include "product/MoneyKindTables.h"
#include "product/RequestKindTables.h"

namespace {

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

// ---- The rows ----------------------------------------------------------------------------------

// One kind's row as it is written below: what every kind states first, then
// only what the kind has.
class TKindRowBuilder {
public:
    TKindRowBuilder(const QUuid& type, const char* caption, const char* className, const char* group)
    {
        row_.Table.TypeIID = type;
        row_.Table.Caption = QString::fromUtf8(caption);
        row_.ClassName = QString::fromLatin1(className);
        row_.Group = QString::fromUtf8(group);
    }
    // The view and the field list of the kind's declared table.
    template <class TTable>
    TKindRowBuilder& Declared(const TTable& table)
    {
        table.ViewAndFields(row_.Table.ViewName, row_.Table.FieldList);
        row_.Shape = table.Shape();
        return *this;
    }
    // A user limited to some sale places sees the kind's documents by these columns.
    TKindRowBuilder& SalePlace(QStringList columns)
    {
        row_.Table.SalePlaceColumns = std::move(columns);
        return *this;
    }
    TKindRowBuilder& OneLive(TOneLiveRule rule)
    {
        row_.Table.OneLiveRules.append(std::move(rule));
        return *this;
    }
    TKindRowBuilder& Limits(QList<TKindLimit> limits)
    {
        row_.Table.Limits = std::move(limits);
        return *this;
    }
    TKindRowBuilder& Numbers(TNumberRule rule)
    {
        row_.Table.Numbers = std::move(rule);
        return *this;
    }
    TKindRowBuilder& Actions(const TStatusActions& actions)
    {
        row_.Actions = actions;
        return *this;
    }
    // The manager's place in the navigator folder of the right's group, or of `folder`.
    TKindRowBuilder& Navigator(int order, const char* folder = nullptr)
    {
        row_.Navigator = TTavKindPlace{folder ? QString::fromUtf8(folder) : row_.Group, order};
        return *this;
    }
    // The task-panel button, which shows the right's caption.
    TKindRowBuilder& Task(const char* action, const char* shortcut = "")
    {
        row_.Task = TTavKindTask{QString::fromLatin1(action), true, QString(), QString::fromLatin1(shortcut)};
        return *this;
    }
    // A task-panel button with a caption of its own (the kind's caption unless given).
    TKindRowBuilder& TaskCaptioned(const char* action, const char* caption = nullptr)
    {
        row_.Task = TTavKindTask{QString::fromLatin1(action), false,
                                 caption ? QString::fromUtf8(caption) : row_.Table.Caption, QString()};
        return *this;
    }
    // The link on the host's bar: a list of the host's documents of the kind,
    // or its newest live one; `needsRight`: shown only to a user with a right on the kind.
    TKindRowBuilder& HostLink(int order, const char* caption, bool list, bool needsRight = false)
    {
        row_.HostLink = THostNavLink{QString::fromUtf8(caption), row_.Table.TypeIID, list, needsRight};
        row_.HostLinkOrder = order;
        return *this;
    }
    operator TTavKindRow() const { return row_; }

private:
    TTavKindRow row_;
};

using K = TKindRowBuilder;

QList<TTavKindRow> TavKindRows()
{
    using namespace VoucherStatus;
    namespace A = VoucherAction;
    namespace SA = StatusActions;
    const TNumberRule live{{Draft, Posted, Rechecked}};
    const QStringList salePlace{QStringLiteral("SalePlace_IID")};
    const QString amount = QStringLiteral("Amount");
    const QString money = QStringLiteral("金额");
    const QStringList invoiceTotal{QStringLiteral("PurePrice"), QStringLiteral("Tax")};
    const QString above0 = QStringLiteral("\r\n\r\n提示:在本系统中,金额>0");
    const auto invoiceLimits = [&] { return QList<TKindLimit>{NotValidAmount(invoiceTotal, TTest::Above, QStringLiteral("不含税价"), above0)}; };
    const auto journalLimits = [&] {
        return QList<TKindLimit>{Limit({amount}, TTest::NotEqual, 0, QStringLiteral("数据无效"),
                                       QStringLiteral("请确认 %1 不等于零").arg(money))};
    };
    // The one-live rules are held by the data base too (16_provider,
    // 17_delivery, 19_money_in, 20_mortgage and 40_one_live.sql, and their
    // T-SQL twins); the numbers by an index on each kind's table
    // (41_document_numbers.sql).
    return {
        K(TavKinds::HostInStorage, "主机入库单", "THostInStorageElement", "物流管理")
            .Declared(HostKindTables::HostInStorage()).SalePlace(salePlace).Actions(SA::Editable).Numbers(live)
            .Navigator(1).Task("acHostInStorage", "Ctrl+1").HostLink(2, "入库", false),
        // A move is entered for the place the host leaves, and seen from both ends.
        K(TavKinds::HostMoveStorage, "主机调拨单", "THostMoveStorageElement", "物流管理")
            .Declared(HostKindTables::HostMoveStorage())
            .SalePlace({QStringLiteral("FromLocIID"), QStringLiteral("ToLocIID")})
            .Actions({A::Post | A::Delete, A::InValid | A::Recheck, A::UnCheck}).Numbers(live)
            .Navigator(2).Task("acHostMoveStorage", "Ctrl+6").HostLink(1, "调拨", true),
        K(TavKinds::HostToCust, "主机交车单", "THostToCustElement", "物流管理")
            .Declared(AgreementKindTables::HostToCust()).SalePlace(salePlace)
            .OneLive(OnePerHost("确认主机信息", "%1 %2 已经有交车单。\r\n\r\n",
                                {QStringLiteral("该主机已经有交车单(可能刚由其他交车单交车)")}))
            .Actions(SA::Editable).Numbers(live).Navigator(3).Task("acHostToCust", "Ctrl+2")
            .HostLink(9, "交车", false, true),
        K(TavKinds::HostCustAgreement, "主机客户合同", "THostCustAgreementElement", "销售管理")
            .Declared(AgreementKindTables::HostCustAgreement()).SalePlace(salePlace)
            .OneLive(OnePerHost("确认主机信息", "系统发现该主机%1 %2信息已经有客户合同。\r\n\r\n",
                                {QStringLiteral("TR_V_HostCustAgreement_OneLive"), QStringLiteral("该主机已经有客户合同")}))
            .Limits(QList<TKindLimit>{NotValidAmount({QStringLiteral("HostPrice")}, TTest::Above, QStringLiteral("价格"))}
                    + CustAgreementDownPayment())
            .Actions({A::Edit | A::Post, A::Edit | A::InValid | A::Recheck, A::UnCheck}).Numbers(live).Navigator(1)
            .Task("acCustAgreement").HostLink(10, "客户合同", false),
        K(TavKinds::HostFactorExtPrice, "主机结算调价单", "THostFactorExtPriceElement", "结算管理")
            .Declared(HostKindTables::HostFactorExtPrice())
            .Limits({NotValidAmount({amount}, TTest::Above, money, above0)})
            .Numbers(live).Navigator(2).Task("AcHostFactorExtPrice").HostLink(4, "调价", true),
        K(TavKinds::PreReceived, "客户预收款单", "TPreReceivedElement", "客户关系")
            .Declared(MoneyKindTables::PreReceived()).SalePlace(salePlace)
            .Limits({NotValidAmount({QStringLiteral("TotalAmount")}, TTest::Above, money),
                     AtMostTenThousands(QStringLiteral("TotalAmount"), 5000)})
            .Numbers(live).Navigator(5).Task("AcPreReceived"),
        // Money received may be negative (only 0 is refused), within ten million either way.
        K(TavKinds::HostReceiveMoney, "主机收款单", "THostReceiveMoneyElement", "销售管理")
            .Declared(MoneyKindTables::HostReceiveMoney()).SalePlace(salePlace)
            .Limits({NotValidAmount({amount}, TTest::NotEqual, money), AtMostTenThousands(amount, 1000),
                     AtLeastMinusTenThousands(amount, 1000)})
            .Actions(SA::Editable).Numbers(live).Navigator(3).TaskCaptioned("AcHostReceiveMoney")
            .HostLink(13, "收款", true),
        K(TavKinds::HostInVocieOut, "主机销项发票", "THostInVocieOutElement", "销售管理")
            .Declared(InvoiceKindTables::HostInVocieOut()).SalePlace(salePlace)
            .OneLive(OnePerHost("确认主机信息", "系统发现该主机%1 %2已开主机发票。\r\n\r\n",
                                {QStringLiteral("UX_V_HostInVocieOut_LiveHost")}))
            // An invoice issued: its total above 0, and its price without tax
            // too (a tax larger than the total is a slip).
            .Limits(invoiceLimits()
                    + QList<TKindLimit>{NotValidAmount({QStringLiteral("PurePrice")}, TTest::Above, QStringLiteral("不含税价"),
                                                       QStringLiteral("\r\n\r\n提示:在本系统中,不含税价>0,税金不能大于价税合计"))})
            .Actions({A::Edit | A::Post | A::Delete, A::InValid | A::Recheck | A::Red, A::UnCheck | A::Red, A::Delete})
            .Numbers(live).Navigator(4).TaskCaptioned("AcHostInVoiceOut").HostLink(12, "销项发票", false),
        K(TavKinds::HostProviderAgreement, "主机结算合同", "THostProviderAgreementElement", "结算管理")
            .Declared(HostKindTables::HostProviderAgreement())
            .OneLive(OnePerHost("确认主机信息", "系统发现该主机%1 %2信息已经有结算合同。\r\n\r\n",
                                {QStringLiteral("UX_V_HostProviderAgreement_LiveHost")}))
            .Limits({NotNegative(QStringLiteral("Earnestmoney"), QStringLiteral("保证金")),
                     NotNegative(QStringLiteral("Freight"), QStringLiteral("运费"))})
            .Actions(SA::Editable).Numbers(live).Navigator(1).Task("acProviderAgreement", "Ctrl+4")
            .HostLink(3, "结算合同", false),
        // The charge agreement leaves its drafts' numbers free.
        K(TavKinds::HostChargeAgreement, "主机费用明细", "THostChargeAgreementElement", "销售管理")
            .Declared(AgreementKindTables::HostChargeAgreement()).SalePlace(salePlace)
            .OneLive(OnePerHost("数据无效", "系统发现该主机%1 %2信息已经有费用明细单。\r\n\r\n",
                                {QStringLiteral("TR_V_HostChargeAgreement_OneLive"), QStringLiteral("该主机已经有费用明细单")}))
            .Actions({A::Edit | A::Post, A::Edit | A::InValid | A::Recheck, A::UnCheck, A::Delete})
            .Numbers(TNumberRule{{Posted, Rechecked}})
            .Navigator(2).Task("AcHostChargeAgreement").HostLink(11, "费用明细", false),
        K(TavKinds::Prepaid, "预付主机款单", "TPrepaidElement", "结算管理")
            .Declared(MoneyKindTables::Prepaid())
            .Limits({NotValidAmount({QStringLiteral("TotalAmount")}, TTest::Above, money)})
            .Numbers(live).Navigator(3).TaskCaptioned("AcPrePaid", "预付款单"),
        K(TavKinds::HostPayMoney, "主机付款单", "THostPayMoneyElement", "结算管理")
            .Declared(MoneyKindTables::HostPayMoney())
            .Limits({NotValidAmount({amount}, TTest::NotEqual, money)})
            .Numbers(live).Navigator(4).TaskCaptioned("AcHostPayMoney").HostLink(7, "付款", true),
        K(TavKinds::HostInVocieReceived, "主机进项发票", "THostInVocieReceivedElement", "结算管理")
            .Declared(InvoiceKindTables::HostInVocieReceived())
            .OneLive(OnePerHost("确认主机信息", "系统发现该主机%1 %2已开主机发票。\r\n\r\n",
                                {QStringLiteral("UX_V_HostInVocieReceived_LiveHost")}))
            .Limits(invoiceLimits())
            .Numbers(live).Navigator(5).TaskCaptioned("AcHostInvoiceReceived").HostLink(5, "进项发票", false),
        K(TavKinds::FreightInVocieReceived, "运费进项发票", "TFreightInVocieReceivedElement", "结算管理")
            .Declared(InvoiceKindTables::FreightInVocieReceived())
            .OneLive(OnePerHost("确认主机信息", "系统发现该主机%1 %2已开运费发票。\r\n\r\n",
                                {QStringLiteral("UX_V_FreightInVocieReceived_LiveHost")}))
            .Limits(invoiceLimits())
            .Numbers(live).Navigator(6).TaskCaptioned("AcFreightInvoiceReceived").HostLink(6, "运费发票", false),
        K(TavKinds::HostJournalAccount, "主机资金凭证", "THostJournalAccountElement", "资金管理")
            .Declared(JournalKindTables::HostJournalAccount()).Limits(journalLimits())
            .Actions({A::Edit | A::Post | A::Delete, A::InValid | A::Recheck, A::UnCheck}).Numbers(live).Navigator(1)
            .Task("AcHostJournalAcount"),
        K(TavKinds::CommJournalAccount, "一般资金凭证", "TCommJournalAccountElement", "资金管理")
            .Declared(JournalKindTables::CommJournalAccount()).Limits(journalLimits())
            .Numbers(live).Navigator(2).Task("AcCommJournalAccount"),
        K(TavKinds::HostMortgageAgreement, "主机融资合同", "THostMortgageAgreementElement", "融资管理")
            .Declared(FinancingKindTables::MortgageAgreement()).SalePlace(salePlace)
            .OneLive(OnePerHost("数据无效", "系统发现该主机%1 %2信息已经有融资合同。\r\n\r\n",
                                {QStringLiteral("UX_V_HostMortgageAgreement_LiveHost")}))
            .Limits({RequiredAbove0(QStringLiteral("HostPrice"), QStringLiteral("主机价格")),
                     RequiredAbove0(QStringLiteral("LoanAmount"), QStringLiteral("贷款金额")), LoanIsPriceLessDownPayment(),
                     RequiredAbove0(QStringLiteral("LoanMonth"), QStringLiteral("贷款期限"))})
            .Actions(SA::Editable).Numbers(live).Navigator(2).Task("AcHostMortgageAgreement")
            .HostLink(14, "融资合同", false),
        // The request's price, and a down payment that is never negative (its pay page asks more of it).
        K(TavKinds::HostToCustRequest, "主机交车申请", "THostToCustRequestElement", "申请管理")
            .Declared(RequestKindTables::HostToCustRequest()).SalePlace(salePlace)
            .Limits({NotValidAmount({QStringLiteral("HostPrice")}, TTest::Above, QStringLiteral("价格")),
                     NotValidAmount({QStringLiteral("InitialPayment")}, TTest::AtLeast, QStringLiteral("首付金额"))})
            .Actions(SA::Editable).Numbers(live).Navigator(1).Task("AcHostToCustRequest").HostLink(8, "交车申请", false),
        // A loan step's draft is written with its step-history row and is
        // never rewritten: it is posted or deleted (its edit would be lost).
        K(TavKinds::HostLoanStepLog, "主机融资进度", "THostLoanStepLogElement", "融资管理")
            .Declared(FinancingKindTables::LoanStepLog())
            .Actions({A::Post | A::Delete, A::InValid | A::Recheck, A::UnCheck, A::Delete}).Numbers(live).Navigator(1)
            .Task("AcLoanStepLog"),
        // Its right stands with the sales, its manager with the financing.
        K(TavKinds::HostMortgageReceiveMoney, "融资扣款单", "THostMortgageReceiveMoneyElement", "销售管理")
            .Declared(FinancingKindTables::MortgageReceiveMoney()).SalePlace(salePlace)
            .OneLive(OneDeductionPerPeriod())
            .Limits({NotValidAmount({QStringLiteral("Principay")}, TTest::AtLeast, QStringLiteral("本金")),
                     NotValidAmount({QStringLiteral("Interest")}, TTest::AtLeast, QStringLiteral("利息"))})
            .Actions(SA::Editable).Numbers(live).Navigator(3, "融资管理"),
        K(TavKinds::HostLeasingReceived, "代垫还款单", "THostLeasingReceivedElement", "融资管理")
            .Declared(MoneyKindTables::HostLeasingReceived()).SalePlace(salePlace)
            .Limits({NotValidAmount({amount}, TTest::Above, money), AtMostTenThousands(amount, 1000)})
            .Numbers(live).Navigator(4).Task("AcHostLeasingReceived"),
        K(TavKinds::CRMIntention, "客户业务意向", "TCRMIntentionElement", "客户关系")
            .Declared(CrmKindTables::Intention()).SalePlace(salePlace).Numbers(live).Navigator(2)
            .Task("AcCRMIntention"),
        K(TavKinds::CRMDebt, "客户债权催收", "TCRMDebtElement", "客户关系")
            .Declared(CrmKindTables::Debt()).SalePlace(salePlace).Numbers(live).Navigator(3).Task("AcCRMDebt"),
        K(TavKinds::CRMHostCheck, "主机点检计划", "TCRMHostCheckElement", "客户关系")
            .Declared(CrmKindTables::HostCheck()).SalePlace(salePlace)
            .OneLive(OnePerHost("确认主机信息", "%1 %2 已经有点检计划。\r\n\r\n",
                                {QStringLiteral("TR_V_CRMHostCheck_OneLive"), QStringLiteral("该主机已经有点检计划")}))
            .Numbers(live).Navigator(4).Task("AcCrmHostCheck"),
        K(TavKinds::CRMRelationship, "客户关系维护", "TCRMRelationshipElement", "客户关系")
            .Declared(CrmKindTables::Relationship()).SalePlace(salePlace).OneLive(OnePlanPerCust())
            .Numbers(live).Navigator(1).Task("AcCRMRelationShip"),
        K(TavKinds::FeesRequest, "费用报销申请", "TFeesRequestElement", "申请管理")
            .Declared(RequestKindTables::FeesRequest()).SalePlace(salePlace).Numbers(live).Navigator(2)
            .Task("AcFeesRequest"),
        K(TavKinds::CommRequest, "一般事项申请", "TCommRequestElement", "申请管理")
            .Declared(RequestKindTables::CommRequest()).SalePlace(salePlace).Actions(SA::Editable).Numbers(live).Navigator(3)
            .Task("AcCommRequest"),
    };
}

} // namespace

QString TTavKindRow::RightClassName() const
{
    QString stem = ClassName;
    if (stem.endsWith(QLatin1String("Element")))
        stem.chop(7);
    return stem + QStringLiteral("AuthorityElement");
}

namespace TavKindRegistry {

const QList<TTavKindRow>& Rows()
{
    static const QList<TTavKindRow> rows = TavKindRows();
    return rows;
}

const TTavKindRow* Find(const QUuid& kind)
{
    static const QHash<QUuid, const TTavKindRow*> byKind = [] {
        QHash<QUuid, const TTavKindRow*> rows;
        for (const TTavKindRow& row : Rows())
            rows.insert(row.Table.TypeIID, &row);
        return rows;
    }();
    return byKind.value(kind, nullptr);
}

QList<TVourcherTable> Tables()
{
    QList<TVourcherTable> tables;
    for (const TTavKindRow& row : Rows())
        tables.append(row.Table);
    return tables;
}

QList<QUuid> NavigatorChildren(const QString& folder)
{
    QList<const TTavKindRow*> placed;
    for (const TTavKindRow& row : Rows())
        if (row.Navigator && row.Navigator->Folder == folder)
            placed.append(&row);
    std::stable_sort(placed.begin(), placed.end(), [](const TTavKindRow* a, const TTavKindRow* b) {
        return a->Navigator->Order < b->Navigator->Order;
    });
    QList<QUuid> kinds;
    for (const TTavKindRow* row : placed)
        kinds.append(row->Table.TypeIID);
    return kinds;
}

QList<THostNavLink> HostLinks()
{
    QList<const TTavKindRow*> linked;
    for (const TTavKindRow& row : Rows())
        if (row.HostLink)
            linked.append(&row);
    std::stable_sort(linked.begin(), linked.end(),
                     [](const TTavKindRow* a, const TTavKindRow* b) { return a->HostLinkOrder < b->HostLinkOrder; });
    QList<THostNavLink> links;
    for (const TTavKindRow* row : linked)
        links.append(*row->HostLink);
    return links;
}

} // namespace TavKindRegistry
