/*
 * Follows the monthly bank deductions of a host's loan: what is due next, how far it is overdue,
 * how each payment splits into principal and interest, and how the next deduction is made.
 * Everything rests on BackPeriodIndex, the number of periods already deducted, which also serves
 * as the month offset of the next due date. Amounts come from a repayment plan kept per method
 * until the row is read again. NewBackVoucher takes period, due date and amounts from this state,
 * opens the new document and rereads the row once it is saved.
 */
#include "product/HostMortgageBackElement.h"

#include "core/ActionEvent.h"
#include "core/FormatRoutines.h"
#include "core/OrvikDataView.h"
#include "core/NoPowerOp.h"
#include "core/Program.h"
#include "product/TavAccountBookElement.h"
#include "product/TavAccountElement.h"
#include "product/TavVoucherKinds.h"
#include "product/ProductLog.h"

THostMortgageBackElement::THostMortgageBackElement()
    : THostRecordElement(QStringLiteral("CHostObject_MortgageBack"), ColumnList())
{
}

void THostMortgageBackElement::SetRowField(int column, const QVariant& value)
{
    // A row read again lays its plan out again.
    schedules_[0].clear();
    schedules_[1].clear();
    TTavDataView::MortgageBack::Columns().Set(row_, column, value);
}

QString THostMortgageBackElement::GetRepaymentMethodText() const
{
    return row_.RepaymentMethod == 1 ? QStringLiteral("等额本金还款法") : QStringLiteral("等额本息还款法");
}

QDateTime THostMortgageBackElement::GetNextDueDate() const
{
    if (IsFullyDeducted())
        return QDateTime();
    // RepaymentDate is the due date of the first period, so the count of deducted periods is the
    // right offset. With 3 periods deducted the fourth is due three months after RepaymentDate.
    return LoanComputations::AddMonths(row_.RepaymentDate, row_.BackPeriodIndex);
}

bool THostMortgageBackElement::IsOverdue() const
{
    const QDateTime due = GetNextDueDate();
    // An invalid date means that nothing is left to deduct, which is never overdue.
    return due.isValid() && LoanComputations::Now() > due;
}

int THostMortgageBackElement::GetOverdueCount() const
{
    const QDateTime due = GetNextDueDate();
    if (!due.isValid())
        return 0;
    // The period that is due counts as well as the full months since. Due on 10 March and asked on
    // 25 April, one full month has passed, which gives 2: the March and April periods. The added
    // one also applies before the due date, so the status texts ask IsOverdue first.
    return static_cast<int>(LoanComputations::MonthsBetween(LoanComputations::Now(), due)) + 1;
}

namespace {

// The shown text is escaped here, so callers pass it plain; the command is inserted as it is and
// must be a plain name.
QString CommandLink(const QString& command, const QString& text)
{
    return QStringLiteral("<a title=\"%1\" href=\"zuride:%2\">%3</a>")
        .arg(QString(), QStringLiteral("self.%1").arg(command), text.toHtmlEscaped());
}

QString NextDueText(const QDateTime& due)
{
    return QStringLiteral("无逾期,下期扣款日%1").arg(ShortDateText(due.date()));
}

} // namespace

QString THostMortgageBackElement::GetBackStatusText()
{
    QString status;
    // The order matters, as a fully deducted loan has no next due date. The overdue count is
    // capped at the periods that remain: with 12 months, 10 deducted and 4 counted as overdue, the
    // text says 2.
    if (IsFullyDeducted())
        status = QStringLiteral("扣款完毕");
    else if (IsOverdue())
        status = QStringLiteral("%1 期逾期").arg(qMin(GetOverdueCount(), row_.LoanMonth - row_.BackPeriodIndex));
    else
        status = NextDueText(GetNextDueDate());
    const QString deducted =
        row_.BackPeriodIndex <= 0 ? QStringLiteral("尚未扣款") : QStringLiteral("已扣 %1 期").arg(row_.BackPeriodIndex);
    return status + QLatin1Char(',') + deducted;
}

QString THostMortgageBackElement::GetLeasingStatusText()
{
    QString status;
    if (IsFullyDeducted())
        status = QStringLiteral("扣款完毕");
    else if (IsOverdue())
        status = QStringLiteral("逾期 %1 期").arg(GetOverdueCount());
    else
        status = NextDueText(GetNextDueDate());
    const QString deducted = row_.BackPeriodIndex < 1
        ? CommandLink(QStringLiteral("viewHostBackList"), QStringLiteral("尚未扣款"))
        : QStringLiteral("已扣 %1").arg(CommandLink(QStringLiteral("viewHostBackList"),
                                                   QStringLiteral("%1 期").arg(row_.BackPeriodIndex)));
    // When the host is not found the two amounts stay empty, but their links are still written.
    auto host = HostOfRecord();
    const QString received = host ? FormatMoneyShort(host->GetAdvanceReceived()) : QString();
    const QString receivable = host ? FormatMoneyShort(host->GetAdvanceReceivable()) : QString();
    // The count fills %1 first, then one arg call fills %2 and %3 together, so nothing inside the
    // amount or the link is taken for a placeholder.
    const QString advances = QStringLiteral("垫 %1期计 %2,已还 %3")
                                 .arg(row_.LeasingCnt)
                                 .arg(FormatMoneyShort(row_.LeasingTotal).toHtmlEscaped(), CommandLink(QStringLiteral("viewLeasingReceived"), received));
    const QString outstanding =
        QStringLiteral("待还 %1").arg(CommandLink(QStringLiteral("ViewLeasingReceivAlbe"), receivable));
    // Only the status is escaped at this point. The other parts already hold links, and escaping
    // them again would show their tags as text.
    return QStringList{status.toHtmlEscaped(), deducted, advances, outstanding}.join(QLatin1Char(','));
}

const LoanComputations::TLoanPeriod& THostMortgageBackElement::Period(int period, int method)
{
    // Each method other than 1 shares slot 0, the annuity, so only two plans are ever kept.
    const int kind = method == 1 ? 1 : 0;
    auto& plan = schedules_[kind];
    if (plan.isEmpty())
        plan = LoanComputations::Schedule(row_.LoanAmount, row_.LoanMonth, row_.LoanMonthRate, kind, row_.BackAmountPerMonth);
    // Periods count from 1 and the plan from 0. For a 12-month plan period 12 reads entry 11,
    // while 0 and 13 throw; an empty plan throws for every period.
    if (period < 1 || period > plan.size())
        throw LoanComputations::TLoanError("PeriodSplit");
    return plan[period - 1];
}

Currency THostMortgageBackElement::GetPeriodPrincipay(int period, int method)
{
    // Equal principal has no bound past the last period (L / n, as the formula gives).
    if (method == 1 && period > row_.LoanMonth)
        return LoanComputations::PeriodPrincipal(row_.LoanAmount, row_.LoanMonth, row_.LoanMonthRate, period, method);
    return Period(period, method).Principal;
}

Currency THostMortgageBackElement::GetPeriodInterest(int period, int method)
{
    // The plan ends with the last period, so a later one under equal principal goes to the formula
    // directly, as for the principal. A period below 1 still reaches Period and throws.
    if (method == 1 && period > row_.LoanMonth)
        return LoanComputations::PeriodInterest(row_.LoanAmount, row_.LoanMonth, row_.LoanMonthRate, period, method);
    return Period(period, method).Interest;
}

Ref<IInterface> THostMortgageBackElement::GetMortgagePlan()
{
    return Guarded<Ref<IInterface>>(lcProduct(), nullptr, [&] {
        auto plan = TTavVoucherClasses::NewList(QStringLiteral("THostMortgagePlan"), SelfRef());
        if (auto syntax = query<IAccountBookSyntax>(plan))
            syntax->SetAccountBook(GetAccountBook());
        return plan;
    });
}

int THostMortgageBackElement::NewBack()
{
    Ref<IInterface> voucher;
    // For callers that need only the result; the saved document is dropped here.
    return NewBackVoucher(voucher);
}

int THostMortgageBackElement::NewBackVoucher(Ref<IInterface>& voucher)
{
    // Cleared first, so the caller holds a document only when the result is 0.
    voucher = nullptr;
    return Guarded<int>(lcProduct(), E_FAIL, [&]() -> int {
        // A user who may not make deductions learns nothing of the loan here.
        auto book = Book();
        auto account = book ? book->GetAccount() : nullptr;
        if (!account || !account->CheckRight(TavKinds::HostMortgageReceiveMoney, 1))
            return 1;
        if (IsFullyDeducted()) {
            ProgramMessageBox(QStringLiteral("该主机的 %1 期融资已全部扣款,不能再新增扣款。").arg(row_.LoanMonth),
                              QStringLiteral("融资扣款单"), MsgBox::IconInformation);
            return 1;
        }
        auto document = TTavVoucherClasses::NewRowElement(TavKinds::HostMortgageReceiveMoney);
        auto prepare = query<IPreparableMortgageDeduction>(document);
        auto syntax = query<IAccountBookSyntax>(document);
        // Both interfaces are checked before anything is filled in, so a document class that
        // cannot be prepared ends in a message rather than a half-filled form.
        if (!prepare || !syntax) {
            ProgramMessageBox(QStringLiteral("融资扣款单尚不能在本程序中建立。"), QStringLiteral("融资扣款单"),
                              MsgBox::IconInformation);
            return E_NOTIMPL;
        }
        syntax->SetAccountBook(GetAccountBook());
        TMortgageDeductionDraft draft;
        draft.Host_IID = GetIID();
        draft.SalePlace_IID = SalePlaceIID();
        draft.Cust_IID = CustIID();
        draft.LoanMonthRate = row_.LoanMonthRate;
        draft.RepaymentMethod = row_.RepaymentMethod;
        // The two lines differ by one on purpose: with 3 periods deducted this is period 4, due
        // RepaymentDate plus 3 months, the same date GetNextDueDate gives.
        draft.PeriodIndex = row_.BackPeriodIndex + 1;
        draft.MaturityDate = LoanComputations::AddMonths(row_.RepaymentDate, row_.BackPeriodIndex);
        // Worked out before PrepareFrom, so a period outside the plan throws here and no form is
        // opened.
        draft.Principay = GetPeriodPrincipay(draft.PeriodIndex, row_.RepaymentMethod);
        draft.Interest = GetPeriodInterest(draft.PeriodIndex, row_.RepaymentMethod);
        prepare->PrepareFrom(draft);
        auto newOne = query<INewOneAble>(document);
        if (!newOne)
            return 1;
        const int result = newOne->NewOne();
        if (result != 0)
            return result;
        // The row is read again after the save so that BackPeriodIndex and the status texts follow
        // the new deduction; without it a second call could prepare the same period again.
        GetReadOp().Synchronize(0, nullptr);
        voucher = document;
        return 0;
    });
}

Ref<IInterface> THostMortgageBackElement::NewBackAction()
{
    // The action holds the record weakly: it does not keep it alive, and does nothing once the
    // record is gone.
    std::weak_ptr<IInterface> weak = SelfRef();
    return std::make_shared<TActionEvent>([weak](IActionEvent*, const Ref<IInterface>&) {
        auto self = std::dynamic_pointer_cast<THostMortgageBackElement>(weak.lock());
        if (!self)
            return;
        auto book = self->Book();
        auto account = book ? book->GetAccount() : nullptr;
        // The right is checked when the action runs, not when it is made, and NewBackVoucher
        // checks it again for its other callers. The result is not passed on, as the action has no
        // one to give it to.
        if (account && account->CheckRight(TavKinds::HostMortgageReceiveMoney, 1))
            self->NewBack();
    });
}
