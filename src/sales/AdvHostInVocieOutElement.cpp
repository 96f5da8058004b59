/*
 * Lays out an issued invoice as fifteen columns, mostly straight from its record, with captions,
 * values and flags tied together by the column index. The total is worked out when asked for and
 * not read from a stored field.
 */
#include "sales/AdvHostInVocieOutElement.h"

#include "core/CellBits.h"

QString TAdvHostInVocieOutElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"发票号", "销售网点", "主机型号", "主机号", "价税合计", "价",       "税",   "发票类型",
                                           "收票单位", "地址",   "税号",     "账号",   "开户行",   "开票日期", "备注"};
    return column >= 0 && column < 15 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TAdvHostInVocieOutElement::GetOwnColumnValue(int column)
{
    const auto& r = Record();
    switch (column) {
    case 0: return GetSN();
    case 1: return SalePlaceCaption();
    case 2: return GetModelName();
    case 3: return GetHostNo();
    // Adding here keeps the total in step with the two columns after it: a price of 100 and a tax
    // of 13 show 113.
    case 4: return QVariant::fromValue(r.PurePrice + r.Tax);
    case 5: return QVariant::fromValue(r.PurePrice);
    case 6: return QVariant::fromValue(r.Tax);
    case 7: return InvoiceTypeText(r.InvoiceType);
    case 8: return r.Cust_Name;
    case 9: return r.Cust_Address;
    case 10: return r.Cust_taxCode;
    case 11: return r.Cust_Acount;
    case 12: return r.Cust_Bankofdeposit;
    case 13: return GetVrDate();
    case 14: return GetComments();
    default: return QString();
    }
}

unsigned TAdvHostInVocieOutElement::GetOwnColumnFlags(int column)
{
    // Total, price and tax are money without Summed, so the flags ask for no column sum.
    if (column >= 4 && column <= 6)
        return CellBit::Money;
    return column == 13 ? CellBit::DateTime : CellBit::Text;
}
