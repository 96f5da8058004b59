/*
 * Feeds a list with the caption, value, visibility and flags of each of the payment's own columns.
 * The four methods share nothing but the column index, so a column must keep the same number in
 * the caption array, the value switch, the hidden set and the flag tests. Dates leave here already
 * turned into text.
 */
#include "hosts/AdvHostPayMoneyElement.h"

#include "core/CellBits.h"
#include "core/FormatRoutines.h"

QString TAdvHostPayMoneyElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"单据编号", "主机型号", "主机号",   "付款单位", "合同单位", "金额",
                                           "用途",     "票号",     "方式",     "出票日",   "承兑到期", "帐户",
                                           "付款日期", "合同到期", "交机日期", "逾期(日)", "逾期(月)", "逾期(年)",
                                           "合同金额", "最后付款日", "备注",   "类型"};
    return column >= 0 && column < 22 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TAdvHostPayMoneyElement::GetOwnColumnValue(int column)
{
    const auto& r = Record();
    switch (column) {
    case 0: return GetSN();
    case 1: return GetModelName();
    case 2: return GetHostNo();
    case 3: return SearchCompany();
    case 4:
    case 13:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19: return GetOwnColumnCaption(column);
    case 5: return QVariant::fromValue(r.Amount);
    case 6: return r.UseFor;
    case 7: return r.BankdraftSN;
    case 8: return r.PayStyle;
    case 9: return BillDateText(r.AcceptDateFrom);
    case 10: return BillDateText(r.AcceptDateToo);
    case 11: return AccountName();
    case 12: return ShortDateText(GetVrDate().date());
    case 14: return DeliveryText();
    case 20: return GetComments();
    case 21: return GetTypeName();
    default: return QVariant();
    }
}

int TAdvHostPayMoneyElement::GetOwnColumnKind(int column)
{
    switch (column) {
    case 4:
    case 9:
    case 10:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 21: return -1;
    default: return 0;
    }
}

unsigned TAdvHostPayMoneyElement::GetOwnColumnFlags(int column)
{
    // Only the paid amount carries the summed bit; column 18 is money without it. The date columns
    // fall through to plain text because their values are strings by then.
    if (column == 5)
        return CellBit::Money | CellBit::Summed;
    if (column == 18)
        return CellBit::Money;
    if (column >= 15 && column <= 17)
        return CellBit::Number;
    return CellBit::Text;
}
