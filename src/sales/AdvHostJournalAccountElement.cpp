/*
 * Describes the row of a host's fund voucher, one column index at a time. Model and host number
 * sit at 3 and 4, so the summary and what follows start at 5; the kind and flag methods use the
 * same numbers as the caption table and must shift with it.
 */
#include "sales/AdvHostJournalAccountElement.h"

#include "core/CellBits.h"

QString TAdvHostJournalAccountElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"单据编号", "往来单位", "单位路径", "主机型号", "主机号",   "摘要",
                                           "绝对金额", "金额 ",    "方向",     "科目路径", "科目名称", "经办人",
                                           "资金账户", "支付方式", "支付日期", "备注"};
    return column >= 0 && column < 16 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TAdvHostJournalAccountElement::GetOwnColumnValue(int column)
{
    const auto& r = Record();
    switch (column) {
    case 0: return GetSN();
    case 1: return OrganCaption();
    case 2: return OrganPath();
    case 3: return GetModelName();
    case 4: return GetHostNo();
    case 5: return r.Summary;
    // The signed amount leaves as a double, while the plain one below stays a Currency inside the
    // variant; code reading these cells meets two types.
    case 6: return GetSignedAmount().ToDouble();
    case 7: return QVariant::fromValue(r.Amount);
    case 8: return DirectionText();
    case 9: return HeadingPath();
    case 10: return HeadingName();
    case 11: return r.EmployeeName;
    case 12: return CapitalAccountName();
    case 13: return r.PayStyle;
    case 14: return ShortDateText(GetVrDate().date());
    case 15: return GetComments();
    default: return QVariant();
    }
}

int TAdvHostJournalAccountElement::GetOwnColumnKind(int column)
{
    return column == 2 || column == 6 || column == 8 ? -1 : 0;
}

unsigned TAdvHostJournalAccountElement::GetOwnColumnFlags(int column)
{
    switch (column) {
    case 6: return CellBit::Money | CellBit::Summed;
    case 7: return CellBit::Money;
    // Unlike the kind method, which gives 0 past the end, this one tells a real column from a
    // missing one: 15 gives Text, 16 gives 0.
    default: return column >= 0 && column < 16 ? CellBit::Text : 0u;
    }
}
