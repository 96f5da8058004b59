/*
 * Answers the captions, flags and values of a price row by column index; outside 0 to 3 the
 * caption is empty and the value invalid.
 */
#include "hosts/HostFactorAgreementPriceItem.h"

#include "core/CellBits.h"
#include "core/OrvikDataView.h"

QString THostFactorAgreementPriceItem::PriceColumnCaption(int index)
{
    static const char* const captions[] = {"结算项目", "调价项目", "金额", "备注"};
    return index >= 0 && index < 4 ? QString::fromUtf8(captions[index]) : QString();
}

unsigned THostFactorAgreementPriceItem::PriceColumnFlags(int index)
{
    // "|" binds tighter than "?:", so column 2 gets both bits and any other index gets Text.
    return index == 2 ? CellBit::Money | CellBit::Summed : CellBit::Text;
}

QVariant THostFactorAgreementPriceItem::GetValue(int index)
{
    switch (index) {
    case 0: return caption_;
    case 1: return QString();
    case 2: return QVariant::fromValue(amount_);
    case 3: return remarks_;
    default: return QVariant();
    }
}
