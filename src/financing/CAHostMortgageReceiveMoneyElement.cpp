/*
 * Presents a deduction advanced by the company as an expense line of an account, dated by its due
 * date. The row's sum is the negated advance, so a balance of 1000 before an advance of 300
 * becomes 700 after it.
 */
#include "financing/CAHostMortgageReceiveMoneyElement.h"

#include "core/CellBits.h"
#include "core/ViewElement.h"

QString TCA_HostMortgageReceiveMoneyElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"日期", "摘要", "收入", "支出", "方式", "资金帐户", "票号", "单据号", "备注", "制单"};
    return column >= 0 && column < 10 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TCA_HostMortgageReceiveMoneyElement::GetOwnColumnValue(int column)
{
    switch (column) {
    case 0: return Record().MaturityDate;
    case 1: return QStringLiteral("公司垫 %1 期").arg(Record().PeriodIndex);
    // A default Currency is zero: an advance never counts as income.
    case 2: return QVariant::fromValue(Currency());
    case 3: return QVariant::fromValue(Record().Leasing);
    case 7: return GetSN();
    case 8: return GetComments();
    case 9: return GetMakerName();
    // Columns 4 to 6 have captions but no value in this kind of row.
    default: return QString();
    }
}

unsigned TCA_HostMortgageReceiveMoneyElement::GetOwnColumnFlags(int column)
{
    switch (column) {
    case 0: return CellBit::DateTime;
    case 1: return CellBit::Text | CellBit::TextLink;
    case 2:
    case 3: return CellBit::Money | CellBit::Summed;
    default: return CellBit::Text;
    }
}

QVariant TCA_HostMortgageReceiveMoneyElement::GetOwnColumnDisplayValue(int column)
{
    // Column 1 returns the row itself, to go with its TextLink flag.
    return column == 1 ? InterfaceToVariant(SelfRef()) : QVariant(GetOwnColumnCaption(column));
}
