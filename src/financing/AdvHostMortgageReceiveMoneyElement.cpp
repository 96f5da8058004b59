/*
 * Gives the monthly deduction its two list forms. The full row answers captions, values, kinds and
 * flags for its own columns by one shared numbering. The compact row, used among one host's
 * documents, replaces just the cells 6 and 7 and leaves the others to GetHostColumnValue.
 */
#include "financing/AdvHostMortgageReceiveMoneyElement.h"

#include "core/CellBits.h"
#include "core/FormatRoutines.h"
#include "product/OrganInterfaces.h"

QString TAdvHostMortgageReceiveMoneyElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"单据编号", "主机型号", "主机号",   "销售网点", "客户",     "期数",
                                           "扣款合计", "本金",     "利息",     "逾期罚息", "扣款模型", "资金来源",
                                           "代垫金额", "到期日",   "扣款日",   "备注"};
    // The bound must match both the array and GetOwnColumnCount.
    return column >= 0 && column < 16 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TAdvHostMortgageReceiveMoneyElement::GetOwnColumnValue(int column)
{
    const auto& r = Record();
    switch (column) {
    case 0: return GetSN();
    case 1: return GetModelName();
    case 2: return GetHostNo();
    case 3: {
        auto place = query<IElement>(GetSalePlace());
        return place ? place->GetCaption() : QString();
    }
    case 4: {
        auto cust = query<ICustElement>(GetCust());
        return cust ? cust->GetCustomerName() : QString();
    }
    case 5: return r.PeriodIndex;
    case 6: return QVariant::fromValue(GetSum());
    case 7: return QVariant::fromValue(r.Principay);
    case 8: return QVariant::fromValue(r.Interest);
    case 9: return QVariant::fromValue(r.Forfeit);
    case 10: return GetRepaymentMethodText();
    case 11: return GetMoneySourceText();
    case 12: return QVariant::fromValue(r.Leasing);
    // The due date comes from the record, while the next column shows the document's own date as
    // the day of deduction.
    case 13: return r.MaturityDate;
    case 14: return GetVrDate();
    case 15: return GetComments();
    default: return QVariant();
    }
}

int TAdvHostMortgageReceiveMoneyElement::GetOwnColumnKind(int column)
{
    // The parts in columns 7 to 9 start hidden; the total in column 6 stays visible.
    return column >= 7 && column <= 9 ? -1 : 0;
}

unsigned TAdvHostMortgageReceiveMoneyElement::GetOwnColumnFlags(int column)
{
    switch (column) {
    case 5: return CellBit::Number;
    case 6:
    case 7:
    case 8:
    case 9:
    case 12: return CellBit::Money;
    case 13:
    case 14: return CellBit::DateTime;
    default: return CellBit::Text;
    }
}

QVariant TSrchHostMortgageReceiveMoneyElement::GetValue(int index)
{
    switch (index) {
    case 6: {
        auto cust = query<ICustElement>(GetCust());
        const QString name = cust ? cust->GetCustomerName() : QString();
        const auto& r = Record();
        // Source 0 for customer A and period 5 reads "A [5 期] "; source 1 adds 代垫 and the advanced
        // amount. A missing customer leaves the name empty but keeps the period.
        if (r.MoneySource == 0)
            return QStringLiteral("%1 [%2 期] ").arg(name).arg(r.PeriodIndex);
        if (r.MoneySource == 1)
            return QStringLiteral("%1 [%2 期] 代垫 %3 ").arg(name).arg(r.PeriodIndex).arg(FormatMoneyShort(r.Leasing));
        // For other sources this text replaces the whole cell, customer and period included.
        return QStringLiteral("未知");
    }
    case 7: return QVariant::fromValue(GetSum());
    default: return GetHostColumnValue(index);
    }
}
