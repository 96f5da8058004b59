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

const TAdvHostProviderAgreementElement::THostFacts& TAdvHostProviderAgreementElement::Facts()
{
    if (facts_)
        return *facts_;
    THostFacts f;
    HostPriceFromXml();
    auto host = HostObject();
    f.hasHost = host != nullptr;
    if (host) {
        f.adjusted = host->GetExtPriceTotal();
        f.paid = host->GetPaidAmount();
        f.paidHostPrice = host->GetPaidHostPrice();
        f.paidDeposit = host->GetPaidDeposit();
        f.paidFreight = host->GetPaidFreight();
        f.payable = f.adjusted + GetTotal() - f.paid;
        f.hostPricePayable = host->GetExtPriceType0() + Record().HostPrice - f.paidHostPrice;
        f.freightPayable = host->GetExtPriceType1() + Record().Freight - f.paidFreight;
        f.earnestPayable = host->GetExtPriceType2() + Record().Earnestmoney - f.paidDeposit;
        if (auto invoice = query<IHostInVocieReceivedElement>(host->GetDocument(TavKinds::HostInVocieReceived))) {
            f.hostInvoice = invoice->GetAmount();
            if (auto voucher = query<IVoucherElement>(invoice))
                f.hostInvoiceDate = voucher->GetVrDate();
        }
        if (auto invoice = query<IFreightInVocieReceivedElement>(host->GetDocument(TavKinds::FreightInVocieReceived)))
            f.freightInvoice = invoice->GetAmount();
        f.deliveryDate = DeliveryNoteDate();
    }
    f.due = GetCurrentDueDate();
    f.lastDue = PayDueDate();
    facts_ = f;
    return *facts_;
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

QVariant TAdvHostProviderAgreementElement::GetOwnColumnValue(int column)
{
    const auto& r = Record();
    if (column >= 7 && column <= 9)
        HostPriceFromXml();
    switch (column) {
    case 0: return GetSN();
    case 1: return GetModelName();
    case 2: return GetHostNo();
    case 3: return GetEngineModel();
    case 4: return GetEngineNo();
    case 5: return GetConfiguration();
    case 6: return SearchCompany();
    case 7: return AgreementMoneyCell(NativePrice);
    case 8: return AgreementMoneyCell(DiscountedPrice);
    case 9: return AgreementMoneyCell(Interest);
    case 10: return AgreementMoneyCell(r.HostPrice);
    case 11: return AgreementMoneyCell(r.Earnestmoney);
    case 12: return AgreementMoneyCell(r.Freight);
    case 13: return AgreementMoneyCell(Facts().adjusted);
    case 14: return Facts().hasHost ? AgreementMoneyCell(Facts().paid) : QVariant();
    case 15: return Facts().hasHost ? AgreementMoneyCell(Facts().payable) : QVariant();
    case 16: return AgreementMoneyCell(Facts().paidHostPrice);
    case 17: return AgreementMoneyCell(Facts().paidDeposit);
    case 18: return AgreementMoneyCell(Facts().paidFreight);
    case 19: return AgreementMoneyCell(Facts().hasHost ? Facts().hostPricePayable : r.HostPrice);
    case 20: return AgreementMoneyCell(Facts().hasHost ? Facts().earnestPayable : r.Earnestmoney);
    case 21: return AgreementMoneyCell(Facts().hasHost ? Facts().freightPayable : r.Freight);
    case 22: return GetPayStyleText();
    case 23: return AgreementMoneyCell(Facts().hostInvoice);
    case 24: return AgreementMoneyCell(Facts().freightInvoice);
    case 25: return r.EmployeeName;
    case 26: return GetVrDate();
    case 27: return AgreementDateText(Facts().due);
    case 28: return AgreementDateText(Facts().lastDue);
    case 29: return Facts().hostInvoiceDate.isValid() ? QVariant(Facts().hostInvoiceDate) : QVariant();
    case 30: return Facts().deliveryDate.isValid() ? QVariant(Facts().deliveryDate) : QVariant();
    case 31: return Facts().payable > Currency() ? QStringLiteral("否") : QStringLiteral("是");
    case 32: return AgreementMoneyCell(r.PayStyleEx == 2 ? GetTotal() - r.FinancingPayment : Currency());
    case 33: return GetComments();
    default: return QVariant();
    }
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
