/*
 * Answers for a receipt's nine-column row: an index goes in, and the caption table, the value
 * switch and the flag test each read it on their own. Moving a column means changing the three
 * together, along with the kind test in the header, which gives -1 for the model and the host
 * number.
 */
#include "sales/Adv2HostReceiveMoneyElement.h"

#include "core/CellBits.h"
#include "core/FormatRoutines.h"

QString TAdv2HostReceiveMoneyElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"单据编号", "主机型号", "主机号",   "金额", "方式",
                                           "用途",     "资金账户", "资金来源", "日期"};
    return column >= 0 && column < 9 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TAdv2HostReceiveMoneyElement::GetOwnColumnValue(int column)
{
    const auto& r = Record();
    switch (column) {
    case 0: return GetSN();
    case 1: return GetModelName();
    case 2: return GetHostNo();
    case 3: return QVariant::fromValue(r.Amount);
    case 4: return r.PayStyle;
    case 5: return r.UseFor;
    case 6: {
        // Without an account the cell is an empty string; the null test has to come before
        // GetName.
        auto account = GetCapitalAccount();
        return account ? account->GetName() : QString();
    }
    case 7: return ShortSourceText();
    case 8: return ShortDateText(GetVrDate().date());
    default: return QString();
    }
}

unsigned TAdv2HostReceiveMoneyElement::GetOwnColumnFlags(int column)
{
    return column == 3 ? CellBit::Money | CellBit::Summed : CellBit::Text;
}
