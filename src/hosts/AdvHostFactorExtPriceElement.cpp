/*
 * Describes a price adjustment by column index: 0 to 5 are passed to GetHostColumnValue, 6 to 12
 * are answered from the adjustment, and captions and flags must keep the same order.
 */
#include "hosts/AdvHostFactorExtPriceElement.h"

#include "core/CellBits.h"

QString TAdvHostFactorExtPriceElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"单据编号", "主机型号", "主机号",   "发动机型号",   "发动机号", "配置", "绝对金额",
                                           "金额",     "方向",     "价格科目", "对应价格项目", "摘要",     "备注"};
    return column >= 0 && column < 13 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TAdvHostFactorExtPriceElement::GetOwnColumnValue(int column)
{
    // A negative index also goes this way; only those above 12 reach the empty default.
    if (column <= 5)
        return GetHostColumnValue(column);
    switch (column) {
    case 6: return QVariant::fromValue(GetSignedAmount());
    case 7: return QVariant::fromValue(Record().Amount);
    case 8: return Record().Direction ? QStringLiteral("加价") : QStringLiteral("降价");
    case 9: return PriceHeadingName();
    case 10: return GetPriceTypeCaption();
    case 11: return Record().Summary;
    case 12: return GetComments();
    default: return QVariant();
    }
}

unsigned TAdvHostFactorExtPriceElement::GetOwnColumnFlags(int column)
{
    // Both amounts are Money without Summed.
    return column == 6 || column == 7 ? CellBit::Money : CellBit::Text;
}
