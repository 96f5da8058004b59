/*
 * Joins a receipt with its host's agreement in one 27-column row. Columns about the receipt come
 * from the record; due date, overdue time, agreed price and the like come from Agreement(), which
 * may report that no agreement exists. OverdueDays feeds three columns, and SalePlaceDiffers
 * decides the colour flag of the sale place, so asking for flags can read the agreement too.
 */
#include "sales/AdvHostReceiveMoneyElement.h"

#include <cmath>

#include "core/CellBits.h"
#include "core/FormatRoutines.h"
#include "hosts/HostElement.h"

QString TAdvHostReceiveMoneyElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"单据编号", "销售网点", "付款单位", "合同单位", "主机型号", "主机号",
                                           "金额",     "用途",     "资金来源", "资金性质", "票号",     "方式",
                                           "出票日",   "承兑到期", "资金帐户", "付款日期", "合同到期", "交机日期",
                                           "逾期(日)", "逾期(月)", "逾期(年)", "合同金额", "销售方式", "是否放贷",
                                           "我签人",   "最后付款日", "备注"};
    return column >= 0 && column < 27 ? QString::fromUtf8(captions[column]) : QString();
}

// The result -1 is a marker and not a number of days, so callers have to handle it before
// calculating or printing.
int TAdvHostReceiveMoneyElement::OverdueDays()
{
    const auto& agreement = Agreement();
    if (!agreement.Exists)
        return -1;
    const QDateTime paid = GetVrDate();
    // This compares full date-times, while the count below uses dates: due at 00:00 and paid at
    // 15:00 the same day gets past the test and still gives 0. Due on 1 March and paid on 11 March
    // gives 10.
    if (!agreement.DueDate.isValid() || !paid.isValid() || agreement.DueDate >= paid)
        return 0;
    return int(agreement.DueDate.date().daysTo(paid.date()));
}

QString TAdvHostReceiveMoneyElement::ListedSalePlace()
{
    const QString own = SalePlaceCaption();
    // The test is on the caption, so a receipt whose place yields no text also falls back to the
    // agreement's place.
    if (!own.isEmpty())
        return own;
    return Agreement().SalePlaceCaption;
}

bool TAdvHostReceiveMoneyElement::SalePlaceDiffers()
{
    const auto& agreement = Agreement();
    // Ids are compared, not captions. A receipt showing the agreement's place as a fallback can
    // therefore still count as different, since its own id is what is tested.
    return agreement.Exists && agreement.SalePlaceIID != Record().SalePlace_IID;
}

QVariant TAdvHostReceiveMoneyElement::GetOwnColumnValue(int column)
{
    const auto& r = Record();
    switch (column) {
    case 0: return GetSN();
    case 1: return ListedSalePlace();
    case 2: return r.Cust_Name;
    case 3: return Agreement().CustName;
    case 4: return GetModelName();
    case 5: return GetHostNo();
    case 6: return QVariant::fromValue(r.Amount);
    case 7: return r.UseFor;
    case 8: return ShortSourceText();
    case 9: return FundNature();
    case 10: return r.BankdraftSN;
    case 11: return r.PayStyle;
    case 12: return BillDateText(r.AcceptDateFrom);
    case 13: return BillDateText(r.AcceptDateToo);
    case 14: return AccountName();
    case 15: return ShortDateText(GetVrDate().date());
    case 16: {
        const auto& agreement = Agreement();
        return agreement.Exists && agreement.DueDate.isValid() ? ShortDateText(agreement.DueDate.date()) : QString();
    }
    case 17: return DeliveryText();
    case 18: {
        const int days = OverdueDays();
        // The marker -1 becomes the text 无合同, which keeps it apart from 0, an agreement that isn't
        // overdue.
        return days < 0 ? QStringLiteral("无合同") : QString::number(days);
    }
    // A month is 365.25 / 12 = 30.4375 days and only full ones count: 45 days give 1, 400 give 13.
    // Without an agreement, -1 is floored to -1 and max lifts it to 0, so this column can't tell
    // that case from a payment on time.
    case 19: return std::max(0, int(std::floor(OverdueDays() / 30.4375)));
    // Full years by the same rule: 365 days still give 0, 400 give 1.
    case 20: return std::max(0, int(std::floor(OverdueDays() / 365.25)));
    // Without an agreement the price is an empty string, so it can't be mistaken for an agreed
    // price of 0.
    case 21: return Agreement().Exists ? QVariant::fromValue(Agreement().TotalPrice()) : QVariant(QString());
    case 22: return Agreement().PayStyleText;
    case 23: return PaidByLoan();
    case 24: return Agreement().EmployeeName;
    case 25: return LastReceiptText();
    case 26: return GetComments();
    default: return QString();
    }
}

int TAdvHostReceiveMoneyElement::GetOwnColumnKind(int column)
{
    switch (column) {
    case 3:
    case 12:
    case 13:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25: return -1;
    default: return column >= 0 && column <= 26 ? 0 : -1;
    }
}

unsigned TAdvHostReceiveMoneyElement::GetOwnColumnFlags(int column)
{
    switch (column) {
    case 1: return SalePlaceDiffers() ? CellBit::Text | CellBit::Olive : CellBit::Text;
    case 6: return CellBit::Money | CellBit::Summed;
    case 19:
    case 20: return CellBit::Number;
    case 21: return CellBit::Money;
    case 23: return CellBit::CheckBox;
    default: return CellBit::Text;
    }
}
