/*
 * Presents a host's mortgage-back state as a kanban row whose captions, values, kinds and flags
 * share one column numbering. GetValue gives the plain content of a cell, while GetDisplayValue
 * gives the object behind a link cell or else a text. The last three columns are consecutive due
 * dates, which DueText and DuePassed work out from the first repayment date and the index of the
 * last deducted period. Nothing is stored in this class, so each call reflects the current state
 * of the base row.
 */
#include "financing/AdvHostMortgageBackElement.h"

#include "core/CellBits.h"
#include "core/FormatRoutines.h"
#include "core/ViewElement.h"
#include "product/OrganInterfaces.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavAccountBookElement.h"

namespace {

const char* const kCaptions[] = {"网点",     "客户",     "身份证号", "还款账户", "主机型号", "机号",    "融资机构",
                                 "融资金额", "期数(月)", "当前月利率", "还款模型", "已还期数", "已还本金", "已还利息",
                                 "已还罚息", "逾期期数", "扣款日1",  "扣款日2",  "扣款日3"};

} // namespace

Ref<IInterface> TAdvHostMortgageBackElement::QueryInterface(const InterfaceId& id)
{
    // These two ids go straight to TAggregateParentUniqueElement, passing over the override in
    // THostMortgageBackElement; other ids take the usual route through it.
    if (id.Is<IPriorityListItem>() || id.Is<IRichListItem>())
        return TAggregateParentUniqueElement::QueryInterface(id);
    return THostMortgageBackElement::QueryInterface(id);
}

QString TAdvHostMortgageBackElement::GetColumnCaption(int index)
{
    return index >= 0 && index < 19 ? QString::fromUtf8(kCaptions[index]) : QString();
}

QString TAdvHostMortgageBackElement::DueText(int ahead)
{
    // With a period index of 3, ahead 0 gives period 4 and ahead 2 gives period 6.
    const int period = GetBackPeriodIndex() + 1 + ahead;
    // On a loan of 12 months with index 11, the next date is period 12, and the two after it are
    // blank.
    if (period > GetLoanMonth())
        return QString();
    // Period 1 falls on the first repayment date itself, hence period - 1: a first date of 15
    // January puts period 4 on 15 April.
    return QStringLiteral("%1期 %2").arg(period).arg(
        ShortDateText(LoanComputations::AddMonths(GetRepaymentDate(), period - 1).date()));
}

bool TAdvHostMortgageBackElement::DuePassed(int ahead)
{
    // Must stay the same sum as in DueText, or the red colour would belong to another date than
    // the one shown. A period past the loan is never passed, so a blank cell does not turn red.
    const int period = GetBackPeriodIndex() + 1 + ahead;
    return period <= GetLoanMonth() && LoanComputations::Now() > LoanComputations::AddMonths(GetRepaymentDate(), period - 1);
}

QVariant TAdvHostMortgageBackElement::GetValue(int index)
{
    // Either of these can be null, and each case that uses them then falls back to an empty text.
    auto cust = query<ICustElement>(GetCust());
    auto host = GetHost();
    switch (index) {
    case 0: {
        auto place = query<IElement>(GetSalePlace());
        return place ? place->GetCaption() : QString();
    }
    case 1: return cust ? cust->GetCustomerName() : QString();
    case 2: return cust ? cust->GetIDCard() : QString();
    case 3: return GetRepaymentAccount();
    case 4: {
        auto model = host ? host->GetModel() : nullptr;
        return model ? model->GetModelName() : QString();
    }
    case 5: return host ? host->GetSerialNumber() : QString();
    case 6: {
        auto bank = GetBank();
        return bank ? bank->GetFullName() : QString();
    }
    case 7: return QVariant::fromValue(GetLoanAmount());
    case 8: return GetLoanMonth();
    case 9: return QVariant::fromValue(GetLoanMonthRate());
    case 10: return GetRepaymentMethodText();
    case 11: return QStringLiteral("%1 期").arg(GetBackPeriodIndex());
    case 12: return QVariant::fromValue(GetBackPrincipayTotal());
    case 13: return QVariant::fromValue(GetBackInterestTotal());
    case 14: return QVariant::fromValue(GetBackForfeitTotal());
    case 15:
        // Full deduction is tested first, so a finished loan reads as finished whatever the
        // overdue test says.
        if (IsFullyDeducted())
            return QStringLiteral("还款完毕");
        // A number when overdue and a text otherwise; GetColumnFlags makes the same distinction
        // for this column.
        return IsOverdue() ? QVariant(GetOverdueCount()) : QVariant(QStringLiteral("无逾期"));
    case 16: return IsFullyDeducted() ? QStringLiteral("还款完毕") : DueText(0);
    case 17: return DueText(1);
    case 18: return DueText(2);
    default: return QVariant();
    }
}

int TAdvHostMortgageBackElement::GetColumnKind(int index)
{
    switch (index) {
    case 2:
    case 3:
    case 10:
    case 12:
    case 13:
    case 14: return -1;
    default: return 0;
    }
}

unsigned TAdvHostMortgageBackElement::GetColumnFlags(int index)
{
    using namespace CellBit;
    // The link flags on columns 1, 11 and 16 go with the objects that GetDisplayValue returns for
    // them, so change the two together.
    switch (index) {
    case 1: return Text | TextLink;
    case 7:
    case 12:
    case 13:
    case 14: return Money;
    case 8:
    case 9: return Number;
    case 11: return Text | TextLink;
    case 15:
        // Overdue from the first moment after the next due date.
        return !IsFullyDeducted() && IsOverdue() ? Number | Red : Text;
    case 16:
        if (IsFullyDeducted())
            return Text;
        // The next date takes its colour from IsOverdue, whereas the two later ones compare their
        // own dates through DuePassed.
        return Text | CellLink | (IsOverdue() ? Red : 0u);
    case 17: return Text | (DuePassed(1) ? Red : 0u);
    case 18: return Text | (DuePassed(2) ? Red : 0u);
    default: return Text;
    }
}

QVariant TAdvHostMortgageBackElement::GetDisplayValue(int column)
{
    switch (column) {
    case 1: return InterfaceToVariant(GetCust());
    case 11: {
        auto book = query<ITavAccountBookElement>(GetAccountBook());
        auto host = GetHost();
        // Without a book or a host the cell carries a null interface.
        return InterfaceToVariant(book && host ? book->GetHostMortgageReceiveMoneyByHost(host) : nullptr);
    }
    // The action is made anew on each call, and a fully deducted loan gets the plain caption
    // instead, so no further deduction can be started from its cell.
    case 16: return IsFullyDeducted() ? QVariant(GetColumnCaption(16)) : InterfaceToVariant(NewBackAction());
    // Columns 10, 17 and 18 answer with a wording that differs from their captions.
    case 10: return QStringLiteral("融资方式");
    case 17: return QStringLiteral("下期还款日2");
    case 18: return QStringLiteral("下期还款日3");
    default: return GetColumnCaption(column);
    }
}
