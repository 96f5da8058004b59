#include "hosts/AdvHostProviderAgreementElement.h"

#include "core/CellBits.h"
#include "core/FormatRoutines.h"
#include "hosts/HostElement.h"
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
    return date.isValid() ? ShortDateText(date.date()) : QString();
}

} // namespace

QVariant TAdvHostProviderAgreementElement::HostColumnValue(int column)
{
    const auto money = [](Currency amount) { return QVariant::fromValue(amount); };
    // The adjustments the list read with the row: no statement, no host.
    if (column == AdjustmentColumn && ListedHostExtPrice())
        return money(*ListedHostExtPrice());
    auto host = HostObject();
    const auto invoiceOf = [&host](const QUuid& kind) { return host ? host->GetDocument(kind) : nullptr; };
    switch (column) {
    // The adjustments the row's sum nets (read once for both).
    case AdjustmentColumn: return money(host ? TotalLineAdjustment() : Currency());
    case 14: return host ? money(host->GetPaidAmount()) : QVariant();
    case 15:
    case 31: {
        if (!host)
            return column == 15 ? QVariant() : QVariant(QStringLiteral("是"));
        const Currency payable = GetPayable();
        if (column == 15)
            return money(payable);
        return payable > Currency() ? QStringLiteral("否") : QStringLiteral("是");
    }
    case 16: return money(host ? host->GetPaidHostPrice() : Currency());
    case 17: return money(host ? host->GetPaidDeposit() : Currency());
    case 18: return money(host ? host->GetPaidFreight() : Currency());
    case 19: return money(GetHostPricePayable());
    case 20: return money(GetEarnestPayable());
    case 21: return money(GetFreightPayable());
    case 23: {
        auto invoice = query<IHostInVocieReceivedElement>(invoiceOf(TavKinds::HostInVocieReceived));
        return money(invoice ? invoice->GetAmount() : Currency());
    }
    case 24: {
        auto invoice = query<IFreightInVocieReceivedElement>(invoiceOf(TavKinds::FreightInVocieReceived));
        return money(invoice ? invoice->GetAmount() : Currency());
    }
    case 27: return AgreementDateText(GetCurrentDueDate());
    case 28: return AgreementDateText(PayDueDate());
    case 29: {
        auto invoice = query<IVoucherElement>(invoiceOf(TavKinds::HostInVocieReceived));
        return invoice ? QVariant(invoice->GetVrDate()) : QVariant();
    }
    case 30: {
        const QDateTime delivered = DeliveryNoteDate();
        return delivered.isValid() ? QVariant(delivered) : QVariant();
    }
    default: return QVariant();
    }
}


QVariant TAdvHostProviderAgreementElement::GetOwnColumnValue(int column)
{
    const auto& r = Record();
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
        auto kept = kept_.find(column);
        if (kept == kept_.end())
            kept = kept_.emplace(column, HostColumnValue(column)).first;
        return kept->second;
    }
    case 22: return GetPayStyleText();
    case 25: return r.EmployeeName;
    case 26: return GetVrDate();
    case 32: return AgreementMoneyCell(r.PayStyleEx == 2 ? GetTotal() - r.FinancingPayment : Currency());
    case 33: return GetComments();
    default: return QVariant();
    }
}

Currency TAdvHostProviderAgreementElement::GetSum()
{
    const auto shown = kept_.find(AdjustmentColumn);
    if (shown == kept_.end())
        return THostProviderAgreementElement::GetSum();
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
    if (column >= 7 && column <= 21)
        return CellBit::Money | CellBit::Summed;
    if (column == 23 || column == 24 || column == 32)
        return CellBit::Money;
    if (column == 26 || column == 29 || column == 30)
        return CellBit::DateTime;
    return CellBit::Text;
}
