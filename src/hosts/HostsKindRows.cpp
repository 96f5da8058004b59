// The document kinds of the hosts folder: the receipt into storage, the move
// note, the delivery note, the provider agreement, the price adjustment, the
// prepayment, the payment and the invoices received. Each kind's row is its
// registration (product/TavKindRegistry.h); the file is linked whole wherever
// the registry is read.
#include "data/StatusWhere.h"
#include "hosts/HostFactorExtPriceKind.h"
#include "product/AgreementKindTables.h"
#include "product/HostKindTables.h"
#include "product/InvoiceKindTables.h"
#include "product/KindRowBuilder.h"
#include "product/TavRegisterFolders.h"
#include "product/MoneyKindTables.h"
#include "product/TavVoucherKinds.h"

namespace {

using namespace KindRows;
namespace A = VoucherAction;
namespace SA = StatusActions;

// The row is passed as a lambda, so the registration takes a recipe and not a finished row.
// Navigator numbers count within a folder: receipt, move and delivery note hold 1 to 3 of 物流管理,
// and the settlement kinds start again at 1. The registration numbers and the HostLink numbers (1
// to 7 and 9) are each used once in these rows; a new kind must not reuse one.
const TTavKindRegistration hostInStorageKind(1, [] {
    return TKindRow(TavKinds::HostInStorage, "主机入库单", "THostInStorageElement", "物流管理")
        .Declared(HostKindTables::HostInStorage()).SalePlace(SalePlaceColumn())
        .Names({NamesSalePlace(), NamesProvider(), NamesModel()}).Actions(SA::Editable).Numbers(LiveNumbers())
        .Navigator(1).Task("acHostInStorage", "Ctrl+1").HostLink(2, "入库", false)
        .FormPicks({TavRegisters::Providers, TavRegisters::Models});
});

// A move is entered for the place the host leaves, and seen from both ends.
const TTavKindRegistration hostMoveStorageKind(2, [] {
    // The move spells out three action sets where the receipt and the delivery note take
    // SA::Editable: post and delete, then invalidate and recheck, then uncheck. Its HostLink flag
    // is true, as for price adjustments and payments; the kinds with a one-per-host rule pass
    // false.
    return TKindRow(TavKinds::HostMoveStorage, "主机调拨单", "THostMoveStorageElement", "物流管理")
        .Declared(HostKindTables::HostMoveStorage())
        .SalePlace({QStringLiteral("FromLocIID"), QStringLiteral("ToLocIID")}).Names(NamesMovePlaces())
        .Actions({A::Post | A::Delete, A::InValid | A::Recheck, A::UnCheck}).Numbers(LiveNumbers())
        .Navigator(2).Task("acHostMoveStorage", "Ctrl+6").HostLink(1, "调拨", true)
        .FormPicks({TavRegisters::Models, TavRegisters::SalePlaces, TavRegisters::Providers});
});

// One live note per host. The last argument of OnePerHost is a message text here, while the
// agreement and the two invoices give the name of a unique index. The text must stay the same,
// character for character, as the one the refusal of a second note carries. The %1 %2 in the
// prompt are places to fill, so a reworded prompt has to keep both.
const TTavKindRegistration hostToCustKind(3, [] {
    return TKindRow(TavKinds::HostToCust, "主机交车单", "THostToCustElement", "物流管理")
        .Declared(AgreementKindTables::HostToCust()).SalePlace(SalePlaceColumn()).Names({NamesCust(), NamesSalePlace()})
        .OneLive(OnePerHost("确认主机信息", "%1 %2 已经有交车单。\r\n\r\n",
                            {QStringLiteral("该主机已经有交车单(可能刚由其他交车单交车)")}))
        .Actions(SA::Editable).Numbers(LiveNumbers()).Navigator(3).Task("acHostToCust", "Ctrl+2")
        .HostLink(9, "交车", false, true).FormPicks({TavRegisters::Customers, TavRegisters::Models});
});

// The amount itself has to be above zero, so a reduction cannot be entered as a negative figure.
// Whoever needs the direction of an adjustment reads HostFactorExtPriceSignedAmount(), as the
// provider agreement's list does.
const TTavKindRegistration hostFactorExtPriceKind(5, [] {
    return TKindRow(TavKinds::HostFactorExtPrice, "主机结算调价单", "THostFactorExtPriceElement", "结算管理")
        .Declared(HostFactorExtPriceTable()).Names({NamesPriceHeading()})
        .Limits({NotValidAmount({AmountColumn()}, TTest::Above, AmountCaption(), Above0Hint())})
        .Numbers(LiveNumbers()).Navigator(2).Task("AcHostFactorExtPrice").HostLink(4, "调价", true);
});

// An agreement comes to its contract total netted with its host's price
// adjustments, which its lists read with their rows (the element takes them
// as the first column after its own).
const TTavKindRegistration hostProviderAgreementKind(9, [] {
    // HostExtPrice is no column of the agreement: ListFigure brings it in from
    // V_HostFactorExtPrice by Host_IID, and ListSum then uses it under the same name, so the two
    // spellings must agree. Just posted or rechecked adjustments count; one that is saved but not
    // posted leaves the list's total as it was. The limits let a deposit or freight of zero pass
    // and refuse a negative one.
    return TKindRow(TavKinds::HostProviderAgreement, "主机结算合同", "THostProviderAgreementElement", "结算管理")
        .Declared(HostKindTables::HostProviderAgreement()).NumberCaption("合同号").Names({NamesProvider()})
        .ListFigure({QStringLiteral("HostExtPrice"), QStringLiteral("V_HostFactorExtPrice"), QStringLiteral("Host_IID"),
                     HostFactorExtPriceSignedAmount(), StatusWhere::PostedOrRechecked()})
        .ListSum(MoneyTerms({QStringLiteral("HostPrice"), QStringLiteral("Earnestmoney"), QStringLiteral("Freight"),
                             QStringLiteral("HostExtPrice")}))
        .OneLive(OnePerHost("确认主机信息", "系统发现该主机%1 %2信息已经有结算合同。\r\n\r\n",
                            {QStringLiteral("UX_V_HostProviderAgreement_LiveHost")}))
        .Limits({NotNegative(QStringLiteral("Earnestmoney"), QStringLiteral("保证金")),
                 NotNegative(QStringLiteral("Freight"), QStringLiteral("运费"))})
        .Actions(SA::Editable).Numbers(LiveNumbers()).Navigator(1).Task("acProviderAgreement", "Ctrl+4")
        .HostLink(3, "结算合同", false);
});

// A prepayment names a provider and a capital account but has no HostLink, unlike the other kinds
// here, so it is not reached from a host. Its amount must be above zero. The form uses the shorter
// caption 预付款单, the same as the task.
const TTavKindRegistration prepaidKind(11, [] {
    return TKindRow(TavKinds::Prepaid, "预付主机款单", "TPrepaidElement", "结算管理")
        .Declared(MoneyKindTables::Prepaid()).Names({NamesProvider(), NamesCapitalAccount()})
        .Limits({NotValidAmount({QStringLiteral("TotalAmount")}, TTest::Above, AmountCaption())})
        .Numbers(LiveNumbers()).Navigator(3).TaskCaptioned("AcPrePaid", "预付款单").FormCaption("预付款单")
        .ContinueCaption("付款单");
});

// The amount is tested with NotEqual where the prepayment uses Above: a zero payment is refused,
// but a negative one passes this limit. ListSum adds up the same column that the limit tests.
const TTavKindRegistration hostPayMoneyKind(12, [] {
    return TKindRow(TavKinds::HostPayMoney, "主机付款单", "THostPayMoneyElement", "结算管理")
        .Declared(MoneyKindTables::HostPayMoney()).Names({NamesProvider(), NamesCapitalAccount()})
        .Limits({NotValidAmount({AmountColumn()}, TTest::NotEqual, AmountCaption())})
        .ListSum(MoneyTerms({AmountColumn()}))
        .Numbers(LiveNumbers()).Navigator(4).TaskCaptioned("AcHostPayMoney").HostLink(7, "付款", true);
});

// The misspelt InVocie is part of the kind's key, its class name and its index name, so correcting
// it in one place would break the match with the others. InvoiceLimits() is shared with the
// freight invoice; a change to it reaches both kinds.
const TTavKindRegistration hostInVocieReceivedKind(13, [] {
    return TKindRow(TavKinds::HostInVocieReceived, "主机进项发票", "THostInVocieReceivedElement", "结算管理")
        .Declared(InvoiceKindTables::HostInVocieReceived()).NumberCaption("发票号").Names({NamesProvider()})
        .OneLive(OnePerHost("确认主机信息", "系统发现该主机%1 %2已开主机发票。\r\n\r\n",
                            {QStringLiteral("UX_V_HostInVocieReceived_LiveHost")}))
        .Limits(InvoiceLimits())
        .Numbers(LiveNumbers()).Navigator(5).TaskCaptioned("AcHostInvoiceReceived").HostLink(5, "进项发票", false)
        .ContinueCaption("发票");
});

// Freight has a unique index of its own, apart from that of the host invoice, so one host may hold
// one live invoice of each kind. The longer 运费进项发票 names the kind, while the form shows 运费发票.
const TTavKindRegistration freightInVocieReceivedKind(14, [] {
    return TKindRow(TavKinds::FreightInVocieReceived, "运费进项发票", "TFreightInVocieReceivedElement", "结算管理")
        .Declared(InvoiceKindTables::FreightInVocieReceived()).NumberCaption("发票号").Names({NamesProvider()})
        .OneLive(OnePerHost("确认主机信息", "系统发现该主机%1 %2已开运费发票。\r\n\r\n",
                            {QStringLiteral("UX_V_FreightInVocieReceived_LiveHost")}))
        .Limits(InvoiceLimits())
        .Numbers(LiveNumbers()).Navigator(6).TaskCaptioned("AcFreightInvoiceReceived").HostLink(6, "运费发票", false)
        .FormCaption("运费发票").ContinueCaption("发票");
});

} // namespace
