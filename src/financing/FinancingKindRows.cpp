// The document kinds of the financing folder: the mortgage agreement, the loan
// steps and the monthly deductions. Each kind's row is its registration
// (product/TavKindRegistry.h); the file is linked whole wherever the registry
// is read.
#include "product/FinancingKindTables.h"
#include "product/HostInterfaces.h"
#include "product/KindRowBuilder.h"
#include "product/TavRegisterFolders.h"
#include "product/TavVoucherKinds.h"

namespace {

using namespace KindRows;
namespace A = VoucherAction;
namespace SA = StatusActions;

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

// A mortgage's loan is its price less the down payment.
TKindLimit LoanIsPriceLessDownPayment()
{
    TKindLimit limit = Limit({QStringLiteral("LoanAmount"), QStringLiteral("InitPayMent")}, TTest::Equal, 0,
                             QStringLiteral("数据无效"), QStringLiteral("%1 <> 车价-首付款，请检查金额").arg(QStringLiteral("贷款金额")));
    limit.Less = {QStringLiteral("HostPrice")};
    return limit;
}

const TTavKindRegistration hostMortgageAgreementKind(17, [] {
    return TKindRow(TavKinds::HostMortgageAgreement, "主机融资合同", "THostMortgageAgreementElement", "融资管理")
        .Declared(FinancingKindTables::MortgageAgreement()).SalePlace(SalePlaceColumn())
        .Names({NamesCust(), NamesBank(), NamesSalePlace()})
        .OneLive(OnePerHost("数据无效", "系统发现该主机%1 %2信息已经有融资合同。\r\n\r\n",
                            {QStringLiteral("UX_V_HostMortgageAgreement_LiveHost")}))
        .Limits({RequiredAbove0(QStringLiteral("HostPrice"), QStringLiteral("主机价格")),
                 RequiredAbove0(QStringLiteral("LoanAmount"), QStringLiteral("贷款金额")), LoanIsPriceLessDownPayment(),
                 RequiredAbove0(QStringLiteral("LoanMonth"), QStringLiteral("贷款期限"))})
        .Actions(SA::Editable).Numbers(LiveNumbers()).Navigator(2).Task("AcHostMortgageAgreement")
        .HostLink(14, "融资合同", false);
});

// A loan step's draft is written with its step-history row and is
// never rewritten: it is posted or deleted (its edit would be lost). Its
// right, THostLoanStepLogAuthorityElement, is the one the kanban's next
// step checks.
const TTavKindRegistration hostLoanStepLogKind(19, [] {
    return TKindRow(TavKinds::HostLoanStepLog, "主机融资进度", "THostLoanStepLogElement", "融资管理")
        .Declared(FinancingKindTables::LoanStepLog()).Names({NamesWorkProcess()})
        .Actions({A::Post | A::Delete, A::InValid | A::Recheck, A::UnCheck, A::Delete}).Numbers(LiveNumbers()).Navigator(1)
        .Task("AcLoanStepLog");
});

// Its right stands with the sales, its manager with the financing.
const TTavKindRegistration hostMortgageReceiveMoneyKind(20, [] {
    return TKindRow(TavKinds::HostMortgageReceiveMoney, "融资扣款单", "THostMortgageReceiveMoneyElement", "销售管理")
        .Declared(FinancingKindTables::MortgageReceiveMoney()).SalePlace(SalePlaceColumn())
        .Names({NamesCust(), NamesSalePlace()})
        .OneLive(OneDeductionPerPeriod())
        .Limits({NotValidAmount({QStringLiteral("Principay")}, TTest::AtLeast, QStringLiteral("本金")),
                 NotValidAmount({QStringLiteral("Interest")}, TTest::AtLeast, QStringLiteral("利息"))})
        .ListSum(MoneyTerms({QStringLiteral("Principay"), QStringLiteral("Interest"), QStringLiteral("Forfeit")}))
        .Actions(SA::Editable).Numbers(LiveNumbers()).Navigator(3, "融资管理").FormPicks({TavRegisters::Customers});
});

} // namespace
