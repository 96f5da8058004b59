/*
 * Shows a provider agreement as a list row, drawing on two sources. Prices and terms come straight
 * from the agreement's record, while figures about the host go through HostColumnValue and are
 * kept per column in kept_. Those figures rest on HostSums and Invoice, which give HostFigure one
 * reader for many hosts at once and another for a single host. GetSum reads kept_ as well, so its
 * result depends on whether the adjustment column was asked for before.
 */
#include "hosts/AdvHostProviderAgreementElement.h"

#include "core/CellBits.h"
#include "core/FormatRoutines.h"
#include "hosts/HostElement.h"
#include "hosts/HostFactorExtPriceKind.h"
#include "hosts/HostPageReads.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"

QString TAdvHostProviderAgreementElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {
        "合同号",     "主机型号",   "主机号",     "发动机型号", "发动机号", "配置",     "供货商",   "基价",
        "折价",       "利息",       "主机结算价", "保证金",     "运费",     "调价",     "已付款",   "应付款",
        "已付主机款", "已付保证金", "已付运费",   "应付主机款", "应付保证金", "应付运费", "结算约定", "主机票",
        "运费票",     "厂方代表",   "签订日期",   "到期日期",   "最后到期日", "开票日期", "交车日期", "结清?",
        "使用授信额度金额", "备注"};
    return column >= 0 && column < 34 ? QString::fromUtf8(captions[column]) : QString();
}

namespace {

QVariant AgreementMoneyCell(Currency amount)
{
    return QVariant::fromValue(amount);
}

QString AgreementDateText(const QDateTime& date)
{
    // A missing date shows as an empty cell.
    return date.isValid() ? ShortDateText(date.date()) : QString();
}

} // namespace

// Hands HostFigure the member to keep the result in, a default of zero sums, a reader for a list
// of hosts and a reader for one host. Both readers must fill the same fields with the same
// meaning, or a row would show different figures depending on how it was read.
const TAdvHostProviderAgreementElement::THostSums& TAdvHostProviderAgreementElement::HostSums()
{
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    return HostFigure<&TAdvHostProviderAgreementElement::hostSums_, TAdvHostProviderAgreementElement>(
        THostSums(),
        [&book](const QList<QUuid>& hosts) -> std::optional<QHash<QUuid, THostSums>> {
            // No value means the sums could not be read, which is different from an empty table of
            // sums.
            auto conn = book ? book->GetDataConn() : nullptr;
            if (!conn)
                return std::nullopt;
            const auto paidFor = [&conn](const QString& use) {
                return THostPageReads::Where(QStringLiteral("UseFor=%1").arg(conn->QuotedStr(use)), QStringLiteral("Amount"));
            };
            const QString adjusted = HostFactorExtPriceSignedAmount();
            const auto adjustedBy = [&adjusted](int type) {
                return THostPageReads::Where(QStringLiteral("PriceType=%1").arg(type), adjusted);
            };
            // The order of the four expressions fixes the indexes used below: p[0] is everything
            // paid, p[1] the host price, p[2] the deposit and p[3] the freight.
            const auto paid = THostPageReads::Sums(*book, QStringLiteral("V_HostPayMoney"),
                                                   {QStringLiteral("Amount"), paidFor(QStringLiteral("主机款")),
                                                    paidFor(QStringLiteral("保证金")), paidFor(QStringLiteral("运费"))},
                                                   hosts);
            // The adjustments are read only when the payments were, so the one check below covers
            // a failure of either read.
            const auto adjustments = paid ? THostPageReads::Sums(*book, QStringLiteral("V_HostFactorExtPrice"),
                                                                 {adjusted, adjustedBy(0), adjustedBy(1), adjustedBy(2)}, hosts)
                                          : std::nullopt;
            if (!adjustments)
                return std::nullopt;
            QHash<QUuid, THostSums> sums;
            for (auto it = paid->begin(); it != paid->end(); ++it) {
                // The fallback list has four entries, so a[0] to a[3] stay in range for a host
                // without adjustments.
                const QList<Currency> p = *it, a = adjustments->value(it.key(), QList<Currency>(4));
                sums.insert(it.key(), THostSums{p[0], p[1], p[2], p[3], a[0], {a[1], a[2], a[3]}});
            }
            return sums;
        },
        [](IHostElement& element) {
            THostSums s;
            // An element that is not a THostElement keeps the zero sums.
            if (auto* host = dynamic_cast<THostElement*>(&element)) {
                s.Paid = host->GetPaidAmount();
                s.PaidHostPrice = host->GetPaidHostPrice();
                s.PaidDeposit = host->GetPaidDeposit();
                s.PaidFreight = host->GetPaidFreight();
                s.Adjusted = host->GetExtPriceTotal();
                s.AdjustedBy[0] = host->GetExtPriceType0();
                s.AdjustedBy[1] = host->GetExtPriceType1();
                s.AdjustedBy[2] = host->GetExtPriceType2();
            }
            return s;
        });
}

// Each invoice kind has its own kept member, so the host invoice and the freight invoice of one
// row cannot replace each other. Every kind other than freight lands in hostInvoice_, so a third
// kind would need a member of its own.
Ref<IInterface> TAdvHostProviderAgreementElement::Invoice(const QUuid& kind)
{
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    const auto together = [&book, &kind](const QList<QUuid>& hosts) {
        return book ? THostPageReads::NewestDocuments(*book, kind, hosts) : std::nullopt;
    };
    const auto alone = [&kind](IHostElement& host) { return host.GetDocument(kind); };
    if (kind == TavKinds::FreightInVocieReceived)
        return HostFigure<&TAdvHostProviderAgreementElement::freightInvoice_, TAdvHostProviderAgreementElement>(nullptr, together, alone);
    return HostFigure<&TAdvHostProviderAgreementElement::hostInvoice_, TAdvHostProviderAgreementElement>(nullptr, together, alone);
}

// Computes a host column afresh on each call; GetOwnColumnValue does the keeping, so call it from
// there. The listed adjustment is tried before HostObject() so that this column need not fetch the
// host.
QVariant TAdvHostProviderAgreementElement::HostColumnValue(int column)
{
    const auto money = [](Currency amount) { return QVariant::fromValue(amount); };
    // The adjustments the list read with the row: no statement, no host.
    if (column == AdjustmentColumn && ListedHostExtPrice())
        return money(*ListedHostExtPrice());
    auto host = HostObject();
    const auto& r = Record();
    // A payable: the host's adjustments and the agreement's amount less what
    // was paid; the agreement's amount without a host.
    const auto payable = [&host](Currency adjusted, Currency own, Currency paid) { return host ? adjusted + own - paid : own; };
    switch (column) {
    // The adjustments the row's sum nets (read once for both).
    case AdjustmentColumn: return money(host ? TotalLineAdjustment() : Currency());
    case 14: return host ? money(HostSums().Paid) : QVariant();
    case 15:
    case 31: {
        // Without a host the amount due is blank, yet the settled column still answers "是".
        if (!host)
            return column == 15 ? QVariant() : QVariant(QStringLiteral("是"));
        // With adjustments of 500, a total of 10000 and 3000 paid, 7500 is due and column 31
        // answers "否". Exactly zero, or a negative amount after overpayment, answers "是".
        const Currency due = payable(HostSums().Adjusted, GetTotal(), HostSums().Paid);
        if (column == 15)
            return money(due);
        return due > Currency() ? QStringLiteral("否") : QStringLiteral("是");
    }
    case 16: return money(HostSums().PaidHostPrice);
    case 17: return money(HostSums().PaidDeposit);
    case 18: return money(HostSums().PaidFreight);
    case 19: return money(payable(HostSums().AdjustedBy[0], r.HostPrice, HostSums().PaidHostPrice));
    // The price types do not follow the column order: the deposit is type 2 and the freight type
    // 1, so this column takes index 2 and the next one index 1.
    case 20: return money(payable(HostSums().AdjustedBy[2], r.Earnestmoney, HostSums().PaidDeposit));
    case 21: return money(payable(HostSums().AdjustedBy[1], r.Freight, HostSums().PaidFreight));
    case 23: {
        auto invoice = query<IHostInVocieReceivedElement>(Invoice(TavKinds::HostInVocieReceived));
        // Without an invoice the amount shows as zero, whereas the invoice date in column 29 stays
        // empty.
        return money(invoice ? invoice->GetAmount() : Currency());
    }
    case 24: {
        auto invoice = query<IFreightInVocieReceivedElement>(Invoice(TavKinds::FreightInVocieReceived));
        return money(invoice ? invoice->GetAmount() : Currency());
    }
    // The paid amount is passed as a function, so this call reads the host's sums only if
    // CurrentDueDate asks for them.
    case 27: return AgreementDateText(CurrentDueDate([this] { return HostSums().Paid; }));
    case 28: return AgreementDateText(PayDueDate());
    case 29: {
        auto invoice = query<IVoucherElement>(Invoice(TavKinds::HostInVocieReceived));
        return invoice ? QVariant(invoice->GetVrDate()) : QVariant();
    }
    case 30: {
        const QDateTime delivered = DeliveryNoteDate();
        return delivered.isValid() ? QVariant(delivered) : QVariant();
    }
    default: return QVariant();
    }
}


// Splits the columns by source: 0 to 5 go to GetHostColumnValue, which is not the HostColumnValue
// above, the kept group goes through kept_, and the rest read the agreement itself each time.
QVariant TAdvHostProviderAgreementElement::GetOwnColumnValue(int column)
{
    const auto& r = Record();
    // HostPriceFromXml must run before the switch, since columns 7 to 9 read the NativePrice,
    // DiscountedPrice and Interest members that it prepares.
    if (column >= 7 && column <= 9)
        HostPriceFromXml();
    if (column <= 5)
        return GetHostColumnValue(column);
    switch (column) {
    case 6: return SearchCompany();
    case 7: return AgreementMoneyCell(NativePrice);
    case 8: return AgreementMoneyCell(DiscountedPrice);
    case 9: return AgreementMoneyCell(Interest);
    case 10: return AgreementMoneyCell(r.HostPrice);
    case 11: return AgreementMoneyCell(r.Earnestmoney);
    case 12: return AgreementMoneyCell(r.Freight);
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 23:
    case 24:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31: {
        // The test is whether an entry exists, not whether its value is valid. An empty result is
        // therefore kept too and not computed again.
        auto kept = kept_.find(column);
        if (kept == kept_.end())
            kept = kept_.emplace(column, HostColumnValue(column)).first;
        return kept->second;
    }
    case 22: return GetPayStyleText();
    case 25: return r.EmployeeName;
    case 26: return GetVrDate();
    // Only pay style 2 uses credit: a total of 10000 with 8000 financed shows 2000. Other styles
    // show zero.
    case 32: return AgreementMoneyCell(r.PayStyleEx == 2 ? GetTotal() - r.FinancingPayment : Currency());
    case 33: return GetComments();
    default: return QVariant();
    }
}

Currency TAdvHostProviderAgreementElement::GetSum()
{
    const auto shown = kept_.find(AdjustmentColumn);
    // Until column 13 has been asked for, the base class works out the sum. Looking the entry up
    // without creating it keeps a call for the sum from filling the column.
    if (shown == kept_.end())
        return THostProviderAgreementElement::GetSum();
    // The kept cell must hold a Currency, as HostColumnValue stores it for this column; a text
    // there would not convert back. A total of 10000 with a shown adjustment of -200 gives 9800.
    return GetTotal() + shown->second.value<Currency>();
}

int TAdvHostProviderAgreementElement::GetOwnColumnKind(int column)
{
    switch (column) {
    case 0:
    case 1:
    case 2:
    case 6:
    case 10:
    case 11:
    case 12:
    case 13:
    case 22:
    case 25:
    case 26:
    case 33: return 0;
    default: return -1;
    }
}

unsigned TAdvHostProviderAgreementElement::GetOwnColumnFlags(int column)
{
    // The price, payment and payable columns are summed, while the invoice amounts and the credit
    // amount are money without a total. The due dates in columns 27 and 28 are strings and so fall
    // through to text.
    if (column >= 7 && column <= 21)
        return CellBit::Money | CellBit::Summed;
    if (column == 23 || column == 24 || column == 32)
        return CellBit::Money;
    if (column == 26 || column == 29 || column == 30)
        return CellBit::DateTime;
    return CellBit::Text;
}
