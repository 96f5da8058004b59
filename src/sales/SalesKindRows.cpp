// The document kinds of the sales folder: the customer and charge agreements,
// the money received and pre-received, the advance repayment, the invoice
// issued and the fund vouchers. Each kind's row is its registration
// (product/TavKindRegistry.h); the file is linked whole wherever the registry
// is read.
#include "product/AgreementKindTables.h"
#include "product/InvoiceKindTables.h"
#include "product/JournalKindTables.h"
#include "product/KindRowBuilder.h"
#include "product/TavRegisterFolders.h"
#include "product/MoneyKindTables.h"
#include "product/TavVoucherKinds.h"

namespace {

using namespace KindRows;
namespace A = VoucherAction;
namespace SA = StatusActions;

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

// The invoice issued's price without tax above 0 (a tax larger than the
// total is a slip), and its tax not above that price: the tax less the price
// at most 0 (a tax typed where the price goes, or a price typed where the
// tax goes, is one too).
QList<TKindLimit> InvoiceOutPriceAndTax()
{
    TKindLimit tax = NotValidAmount({QStringLiteral("Tax")}, TTest::AtMost, QStringLiteral("税金"),
                                    QStringLiteral("\r\n\r\n提示:在本系统中,税金不能大于不含税价"));
    tax.Less = {QStringLiteral("PurePrice")};
    return {NotValidAmount({QStringLiteral("PurePrice")}, TTest::Above, QStringLiteral("不含税价"),
                           QStringLiteral("\r\n\r\n提示:在本系统中,不含税价>0,税金不能大于价税合计")),
            tax};
}

const TTavKindRegistration hostCustAgreementKind(4, [] {
    return TKindRow(TavKinds::HostCustAgreement, "主机客户合同", "THostCustAgreementElement", "销售管理")
        .Declared(AgreementKindTables::HostCustAgreement()).NumberCaption("合同号").SalePlace(SalePlaceColumn())
        .Names({NamesCust(), NamesBank(), NamesSalePlace()})
        .OneLive(OnePerHost("确认主机信息", "系统发现该主机%1 %2信息已经有客户合同。\r\n\r\n",
                            {QStringLiteral("TR_V_HostCustAgreement_OneLive"), QStringLiteral("该主机已经有客户合同")}))
        .Limits(QList<TKindLimit>{NotValidAmount({QStringLiteral("HostPrice")}, TTest::Above, QStringLiteral("价格"))}
                + CustAgreementDownPayment())
        .ListSum(MoneyTerms({QStringLiteral("HostPrice"), QStringLiteral("ChargePrice")}))
        .Actions({A::Edit | A::Post, A::Edit | A::InValid | A::Recheck, A::UnCheck}).Numbers(LiveNumbers()).Navigator(1)
        .Task("acCustAgreement").HostLink(10, "客户合同", false)
        .FormPicks({TavRegisters::Customers, TavRegisters::Models, TavRegisters::Banks});
});

const TTavKindRegistration preReceivedKind(6, [] {
    return TKindRow(TavKinds::PreReceived, "客户预收款单", "TPreReceivedElement", "客户关系")
        .Declared(MoneyKindTables::PreReceived()).SalePlace(SalePlaceColumn())
        .Names({NamesCust(), NamesSalePlace(), NamesCapitalAccount()})
        .Limits({NotValidAmount({QStringLiteral("TotalAmount")}, TTest::Above, AmountCaption()),
                 AtMostTenThousands(QStringLiteral("TotalAmount"), 5000)})
        .ListSum(MoneyTerms({QStringLiteral("RemainAmount")}))
        .Numbers(LiveNumbers()).Navigator(5).Task("AcPreReceived");
});

// Money received may be negative (only 0 is refused), within ten million either way.
const TTavKindRegistration hostReceiveMoneyKind(7, [] {
    return TKindRow(TavKinds::HostReceiveMoney, "主机收款单", "THostReceiveMoneyElement", "销售管理")
        .Declared(MoneyKindTables::HostReceiveMoney()).SalePlace(SalePlaceColumn())
        .Names({NamesCust(), NamesSalePlace(), KeepingRow(NamesCapitalAccount())})
        .Limits({NotValidAmount({AmountColumn()}, TTest::NotEqual, AmountCaption()), AtMostTenThousands(AmountColumn(), 1000),
                 AtLeastMinusTenThousands(AmountColumn(), 1000)})
        .ListSum(MoneyTerms({AmountColumn()}))
        .Actions(SA::Editable).Numbers(LiveNumbers()).Navigator(3).TaskCaptioned("AcHostReceiveMoney")
        .HostLink(13, "收款", true).ContinueCaption("收款单")
        .FormPicks({TavRegisters::Customers, TavRegisters::Models, TavRegisters::CapitalAccounts});
});

const TTavKindRegistration hostInVocieOutKind(8, [] {
    return TKindRow(TavKinds::HostInVocieOut, "主机销项发票", "THostInVocieOutElement", "销售管理")
        .Declared(InvoiceKindTables::HostInVocieOut()).NumberCaption("发票号").SalePlace(SalePlaceColumn()).Names({NamesCust(), NamesSalePlace()})
        .OneLive(OnePerHost("确认主机信息", "系统发现该主机%1 %2已开主机发票。\r\n\r\n",
                            {QStringLiteral("UX_V_HostInVocieOut_LiveHost")}))
        // An invoice issued: its total above 0, its price without tax too,
        // and its tax not above that price.
        .Limits(InvoiceLimits() + InvoiceOutPriceAndTax())
        .ListSum(MoneyTerms({QStringLiteral("PurePrice"), QStringLiteral("Tax")}))
        .Actions({A::Edit | A::Post | A::Delete, A::InValid | A::Recheck | A::Red, A::UnCheck | A::Red, A::Delete})
        .Numbers(LiveNumbers()).Navigator(4).TaskCaptioned("AcHostInVoiceOut").HostLink(12, "销项发票", false)
        .ContinueCaption("发票").FormPicks({TavRegisters::Customers, TavRegisters::Models});
});

// The charge agreement leaves its drafts' numbers free.
const TTavKindRegistration hostChargeAgreementKind(10, [] {
    return TKindRow(TavKinds::HostChargeAgreement, "主机费用明细", "THostChargeAgreementElement", "销售管理")
        .Declared(AgreementKindTables::HostChargeAgreement()).SalePlace(SalePlaceColumn())
        .Names({NamesCust(), NamesSalePlace(), NamesHostCharges()})
        .OneLive(OnePerHost("数据无效", "系统发现该主机%1 %2信息已经有费用明细单。\r\n\r\n",
                            {QStringLiteral("TR_V_HostChargeAgreement_OneLive"), QStringLiteral("该主机已经有费用明细单")}))
        .Actions({A::Edit | A::Post, A::Edit | A::InValid | A::Recheck, A::UnCheck, A::Delete})
        .Numbers(TNumberRule{{VoucherStatus::Posted, VoucherStatus::Rechecked}})
        .Navigator(2).Task("AcHostChargeAgreement").HostLink(11, "费用明细", false)
        .FormPicks({TavRegisters::Customers, TavRegisters::Models});
});

const TTavKindRegistration hostJournalAccountKind(15, [] {
    return TKindRow(TavKinds::HostJournalAccount, "主机资金凭证", "THostJournalAccountElement", "资金管理")
        .Declared(JournalKindTables::HostJournalAccount()).Limits(JournalLimits())
        .Names(NamesCounterpart() + QList<TRegisterRef>{NamesAccountHeading(), NamesCapitalAccount()})
        .ListSum(AmountSignedByDirection())
        .Actions({A::Edit | A::Post | A::Delete, A::InValid | A::Recheck, A::UnCheck}).Numbers(LiveNumbers()).Navigator(1)
        .Task("AcHostJournalAcount");
});

const TTavKindRegistration commJournalAccountKind(16, [] {
    return TKindRow(TavKinds::CommJournalAccount, "一般资金凭证", "TCommJournalAccountElement", "资金管理")
        .Declared(JournalKindTables::CommJournalAccount()).Limits(JournalLimits())
        .Names(NamesCounterpart() + QList<TRegisterRef>{KeepingRow(NamesAccountHeading()), NamesCapitalAccount()})
        .ListSum(AmountSignedByDirection())
        .Numbers(LiveNumbers()).Navigator(2).Task("AcCommJournalAccount");
});

const TTavKindRegistration hostLeasingReceivedKind(21, [] {
    return TKindRow(TavKinds::HostLeasingReceived, "代垫还款单", "THostLeasingReceivedElement", "融资管理")
        .Declared(MoneyKindTables::HostLeasingReceived()).SalePlace(SalePlaceColumn())
        .Names({NamesCust(), NamesSalePlace(), NamesCapitalAccount()})
        .Limits({NotValidAmount({AmountColumn()}, TTest::Above, AmountCaption()), AtMostTenThousands(AmountColumn(), 1000)})
        .ListSum(MoneyTerms({AmountColumn()}))
        .Numbers(LiveNumbers()).Navigator(4).Task("AcHostLeasingReceived").FormCaption("融资代垫还款单");
});

} // namespace
