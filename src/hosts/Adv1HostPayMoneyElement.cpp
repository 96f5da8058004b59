/*
 * Answers a payment row's caption, value and flags by one shared column index, so a column added
 * or moved must change in all three switches and in the header's count of 6.
 */
#include "hosts/Adv1HostPayMoneyElement.h"

#include "core/CellBits.h"

QString TAdv1HostPayMoneyElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"单据编号", "主机型号", "主机号", "金额", "用途", "日期"};
    return column >= 0 && column < 6 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TAdv1HostPayMoneyElement::GetOwnColumnValue(int column)
{
    switch (column) {
    case 0: return GetSN();
    case 1: return GetModelName();
    case 2: return GetHostNo();
    case 3: return QVariant::fromValue(Record().Amount);
    case 4: return Record().UseFor;
    case 5: return GetEstablishTime();
    default: return QVariant();
    }
}

unsigned TAdv1HostPayMoneyElement::GetOwnColumnFlags(int column)
{
    // Only the amount carries Summed; an index out of range gets Text.
    if (column == 3)
        return CellBit::Money | CellBit::Summed;
    return column == 5 ? CellBit::DateTime : CellBit::Text;
}
