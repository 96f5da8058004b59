/*
 * Turns a column index into the caption, value, kind and cell flags of a fund voucher's row. The
 * four methods share nothing but that index, so a caption's place in the table has to match the
 * case numbers of the others. Outside 0 to 14 the caption is empty, the value invalid and the
 * flags 0.
 */
#include "sales/AdvCommJournalAccountElement.h"

#include "core/CellBits.h"

QString TAdvCommJournalAccountElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"单据编号", "往来单位", "单位路径", "摘要",     "绝对金额",
                                           "金额 ",    "方向",     "科目路径", "科目名称", "经办人",
                                           "资金账户", "支付方式", "支付日期", "备注",     "类型"};
    return column >= 0 && column < 15 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TAdvCommJournalAccountElement::GetOwnColumnValue(int column)
{
    const auto& r = Record();
    switch (column) {
    case 0: return GetSN();
    case 1: return OrganCaption();
    case 2: return OrganPath();
    case 3: return r.Summary;
    case 4: return GetSignedAmount().ToDouble();
    case 5: return QVariant::fromValue(r.Amount);
    case 6: return DirectionText();
    case 7: return HeadingPath();
    case 8: return HeadingName();
    case 9: return r.EmployeeName;
    case 10: return CapitalAccountName();
    case 11: return r.PayStyle;
    case 12: return ShortDateText(GetVrDate().date());
    case 13: return GetComments();
    case 14: return GetTypeName();
    default: return QVariant();
    }
}

int TAdvCommJournalAccountElement::GetOwnColumnKind(int column)
{
    // An index past 14 gets 0 as well, so a kind of 0 doesn't prove that the column exists.
    return column == 2 || column == 4 || column == 6 || column == 14 ? -1 : 0;
}

unsigned TAdvCommJournalAccountElement::GetOwnColumnFlags(int column)
{
    switch (column) {
    // Summed sits on the signed amount and not on the plain Amount of column 5.
    case 4: return CellBit::Money | CellBit::Summed;
    case 5: return CellBit::Money;
    default: return column >= 0 && column < 15 ? CellBit::Text : 0u;
    }
}
