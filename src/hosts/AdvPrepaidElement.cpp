/*
 * Feeds a list with the caption, value, visibility and flags of each of the prepayment's own
 * columns, matched by column index across the four methods. Amounts stay Currency values, while
 * dates are turned into text here. The provider and the account are looked up when their cell is
 * asked for, and a missing one gives an empty text.
 */
#include "hosts/AdvPrepaidElement.h"

#include "core/CellBits.h"
#include "core/FormatRoutines.h"

QString TAdvPrepaidElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"单据编号", "收款单位", "原总金额", "现余金额", "用途",
                                           "票号",     "方式",     "出票日",   "到期日",   "合同号",
                                           "合同主机", "帐户",     "付款日期", "备注",     "类型"};
    return column >= 0 && column < 15 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TAdvPrepaidElement::GetOwnColumnValue(int column)
{
    const auto& r = Record();
    // Only pay style 1 shows the two bill dates. For other styles the cells stay empty, whatever
    // dates the record holds.
    const bool bill = r.PayStyleEx == 1;
    switch (column) {
    case 0: return GetSN();
    case 1: {
        auto provider = GetProvider();
        return provider ? provider->GetProviderName() : QString();
    }
    case 2: return QVariant::fromValue(r.TotalAmount);
    case 3: return QVariant::fromValue(r.RemainAmount);
    case 4: return r.UseFor;
    case 5: return r.BankdraftSN;
    case 6: return r.PayStyle;
    case 7: return bill ? ShortDateText(r.AcceptDateFrom.date()) : QString();
    case 8: return bill ? ShortDateText(r.AcceptDateToo.date()) : QString();
    case 9: return r.Agreement_SN;
    case 10: return GetOwnColumnCaption(10);
    case 11: {
        auto account = GetCapitalAccount();
        return account ? account->GetName() : QString();
    }
    case 12: return ShortDateText(GetVrDate().date());
    case 13: return GetComments();
    case 14: return GetTypeName();
    default: return QVariant();
    }
}

int TAdvPrepaidElement::GetOwnColumnKind(int column)
{
    switch (column) {
    case 2:
    case 7:
    case 8:
    case 10:
    case 14: return -1;
    default: return 0;
    }
}

unsigned TAdvPrepaidElement::GetOwnColumnFlags(int column)
{
    // Both amounts are money without the summed bit, and the date columns count as text because
    // their values are already strings.
    return column == 2 || column == 3 ? CellBit::Money : CellBit::Text;
}
