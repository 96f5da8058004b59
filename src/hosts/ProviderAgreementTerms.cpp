/*
 * Works out, from one agreement's record, its two dates and its two optional schedules, when money
 * falls due, how much is due by a given moment and how the terms read. PayStyleEx picks the branch
 * in most methods, and PayStyle then picks the starting date or the wording where a style has
 * several. DueDates gathers the candidate dates and OverdueSince tests them against AmountDueBy,
 * so these two must agree on which date belongs to which style. Nothing is cached, and Record is a
 * reference: it must outlive the object, and a change to it shows in the next call.
 */
#include "hosts/ProviderAgreementTerms.h"

#include <algorithm>

#include "core/FormatRoutines.h"
#include "product/RowSetInterfaces.h"

namespace {

// The values are the stored PayStyleEx numbers and also the index into the caption table below, so
// an entry cannot move without changing both.
enum TPayStyleEx { PsOneOff = 0, PsMortgageFull = 1, PsMortgageLow = 2, PsInstalments = 3, PsLeasingFull = 4, PsLeasingLow = 5 };

} // namespace

QString TProviderAgreementTerms::PayStyleCaption(int payStyleEx)
{
    static const char* const captions[] = {"一次性结算", "按揭结算.全首付", "按揭结算.低首付",
                                           "分期付款",   "融资租赁.全首付", "融资租赁.低首付"};
    return payStyleEx >= 0 && payStyleEx < 6 ? QString::fromUtf8(captions[payStyleEx]) : QStringLiteral("未知");
}

Currency TProviderAgreementTerms::Total() const
{
    return Record.HostPrice + Record.Earnestmoney + Record.Freight;
}

QDateTime TProviderAgreementTerms::DeliveryDate() const
{
    return Delivery.isValid() ? Delivery : VrDate;
}

bool TProviderAgreementTerms::HasRemainder() const
{
    // With a total of 100, a financed part of 60 leaves a remainder if a schedule is there; a
    // financed part of 100 leaves none, because the comparison is strict.
    return Remainder && Record.FinancingPayment < Total();
}

QDateTime TProviderAgreementTerms::SimpleDueDate() const
{
    const int n = Record.DelayDateNum;
    if (Record.PayStyleEx == PsOneOff) {
        switch (Record.PayStyle) {
        case 0: return Plus(VrDate, n);
        case 1: return Plus(DeliveryDate(), n);
        case 2: return Record.BeforeDate;
        case 3:
        case 4: return VrDate;
        // No date for an unknown PayStyle: DueDateFor replaces it with the signing date, while
        // LastDueDate hands it on invalid.
        default: return QDateTime();
        }
    }
    // Under the leasing style 0 and 1 mean the opposite of the one-off style.
    switch (Record.PayStyle) {
    case 0: return Plus(DeliveryDate(), n);
    case 1: return Plus(VrDate, n);
    case 2: return Record.BeforeDate;
    default: return VrDate;
    }
}

QDateTime TProviderAgreementTerms::DueDateFor(Currency paid) const
{
    switch (Record.PayStyleEx) {
    case PsOneOff: {
        // A PayStyle the form never writes is due on the signing date.
        const QDateTime due = SimpleDueDate();
        return due.isValid() ? due : VrDate;
    }
    case PsLeasingFull: return SimpleDueDate();
    case PsMortgageFull:
    case PsMortgageLow: return Plus(DeliveryDate(), Record.DelayDateNum2);
    case PsInstalments: {
        if (!Instalments)
            return VrDate;
        // The row found for the paid sum gives the date; when there is no such row, the schedule's
        // last due date stands in.
        if (auto row = Instalments->FindRowByRunningTotal(paid))
            return row->GetDueDate();
        return Instalments->GetLastDueDate();
    }
    case PsLeasingLow: return Plus(DeliveryDate(), Record.DelayDateNum);
    default: return VrDate;
    }
}

QDateTime TProviderAgreementTerms::LastDueDate() const
{
    switch (Record.PayStyleEx) {
    case PsOneOff: return SimpleDueDate();
    case PsInstalments: return Instalments ? Instalments->GetLastDueDate() : QDateTime();
    // The styles that get here do not look at the paid amount, so zero serves as well as another
    // sum.
    default: return DueDateFor(Currency());
    }
}

Currency TProviderAgreementTerms::AmountDueBy(const QDateTime& moment) const
{
    // Strictly later: at the very moment of the due date nothing is due yet. An invalid date never
    // makes an amount due.
    const auto after = [&moment](const QDateTime& due) { return due.isValid() && moment > due; };
    switch (Record.PayStyleEx) {
    case PsOneOff:
    // Going through DueDateFor gives a one-off agreement with an unknown PayStyle the signing
    // date, so its total still falls due.
    case PsLeasingFull: return after(DueDateFor(Currency())) ? Total() : Currency();
    case PsMortgageFull: return after(Plus(DeliveryDate(), Record.DelayDateNum2)) ? Total() : Currency();
    case PsMortgageLow:
    case PsLeasingLow: {
        const int days = Record.PayStyleEx == PsMortgageLow ? Record.DelayDateNum2 : Record.DelayDateNum;
        // The financed part falls due as a whole and the schedule adds its own rows. With 60 of
        // 100 financed, this is 60 once the days after delivery have passed, plus whatever of the
        // other 40 the schedule has due by then.
        Currency due = after(Plus(DeliveryDate(), days)) ? Record.FinancingPayment : Currency();
        if (HasRemainder())
            due += Remainder->GetAmountDueBy(moment);
        return due;
    }
    case PsInstalments: return Instalments ? Instalments->GetAmountDueBy(moment) : Currency();
    // An unknown pay style counts as wholly due, whatever moment is asked about.
    default: return Total();
    }
}

QList<QDateTime> TProviderAgreementTerms::DueDates() const
{
    QList<QDateTime> dates;
    const auto rowsOf = [&dates](const Ref<IInstallmentSet>& set) {
        for (auto row = set ? set->GetFirst() : nullptr; row; row = row->GetNext())
            dates << row->GetDueDate();
    };
    switch (Record.PayStyleEx) {
    case PsMortgageLow:
    case PsLeasingLow:
        dates << Plus(DeliveryDate(), Record.PayStyleEx == PsMortgageLow ? Record.DelayDateNum2 : Record.DelayDateNum);
        if (HasRemainder())
            rowsOf(Remainder);
        break;
    case PsInstalments: rowsOf(Instalments); break;
    default: dates << DueDateFor(Currency()); break;
    }
    // Invalid dates can never be overdue. The sort is needed because a remainder row may fall
    // before the financed part's date, and OverdueSince returns the first date that matches.
    dates.removeIf([](const QDateTime& date) { return !date.isValid(); });
    std::sort(dates.begin(), dates.end());
    return dates;
}

// Walks the dates in order and asks what is due at the start of the following day. With 60 due on
// 1 March, 40 due on 1 April and 60 covered, 2 March gives 60, which is not more than 60, and 2
// April gives 100, so the answer is 1 April.
QDateTime TProviderAgreementTerms::OverdueSince(Currency covered) const
{
    // An amount due on a day counts from the next day on (a schedule's row
    // once its day has ended, the others once the moment is past).
    for (const QDateTime& date : DueDates())
        if (AmountDueBy(date.date().addDays(1).startOfDay()) > covered)
            return date;
    return QDateTime();
}

QString TProviderAgreementTerms::PayStyleText() const
{
    const int style = Record.PayStyleEx;
    switch (style) {
    case PsOneOff: return PayStyleCaption(PsOneOff);
    case PsMortgageFull:
    case PsMortgageLow:
    case PsLeasingFull:
    // The two-argument arg fills both places in one pass, so a "%2" typed in the channel is not
    // taken for a place marker.
    case PsLeasingLow: return QStringLiteral("%1[%2]").arg(PayStyleCaption(style), Record.Financing_Channel);
    case PsInstalments:
        if (!Instalments)
            return PayStyleCaption(PsInstalments);
        // Row 0 is the down payment and is not counted as a period: four rows read as "3期".
        return QStringLiteral("%1 %2期").arg(PayStyleCaption(PsInstalments)).arg(Instalments->GetCount() - 1);
    default: return QStringLiteral("未知");
    }
}

QString TProviderAgreementTerms::LeasingSentence() const
{
    // 0 counts from delivery and 1 from signing, the reverse of the one-off sentences in
    // PayTermsText and in step with SimpleDueDate.
    switch (Record.PayStyle) {
    case 0: return QStringLiteral("交车%1 天内付款").arg(Record.DelayDateNum);
    case 1: return QStringLiteral("签订合同%1 天内付款").arg(Record.DelayDateNum);
    case 2: return QStringLiteral("在 %1 日之前").arg(ShortDateText(Record.BeforeDate.date()));
    default: return QStringLiteral("未知");
    }
}

QString TProviderAgreementTerms::PayTermsText(const std::function<QString(const Ref<IInstallmentSet>&)>& html) const
{
    const auto& r = Record;
    // The sentence is HTML (it may carry a schedule's table): typed texts are escaped.
    const QString channelText = r.Financing_Channel.toHtmlEscaped();
    // Built apart and appended after the day counts are filled in, so a percent sign typed in the
    // channel cannot disturb their place markers.
    const QString channel = QStringLiteral("按揭渠道:%1").arg(channelText);
    const QString remainder = HasRemainder() ? QStringLiteral("余款付款约定") + html(Remainder) : QString();
    switch (r.PayStyleEx) {
    case PsOneOff:
        switch (r.PayStyle) {
        case 0: return QStringLiteral("签订合同%1 天内付款").arg(r.DelayDateNum);
        case 1: return QStringLiteral("交车%1 天内付款").arg(r.DelayDateNum);
        case 2: return QStringLiteral("在 %1 日之前").arg(ShortDateText(r.BeforeDate.date()));
        case 4: return QStringLiteral("以货物抵账");
        default: return QStringLiteral("未知");
        }
    case PsMortgageFull:
        return QStringLiteral("银行按揭放贷后 %1 个工作日内付清全款,但最迟不超过向客户交车后 %2 天。")
                   .arg(r.DelayDateNum)
                   .arg(r.DelayDateNum2)
            + channel;
    case PsMortgageLow:
        // When the financed part covers the total, the sentence names no amount and no remainder
        // follows.
        if (r.FinancingPayment >= Total())
            return QStringLiteral("按揭放款%1 天内、交机后 %2 天内(以先到日期为准)结清").arg(r.DelayDateNum).arg(r.DelayDateNum2)
                + channel;
        return QStringLiteral("银行按揭放贷 %1 个工作日内,但最迟不超过向客户交车后 %2 天付清 %3。")
                   .arg(r.DelayDateNum)
                   .arg(r.DelayDateNum2)
                   .arg(FormatMoneyShort(r.FinancingPayment))
            + channel + remainder;
    case PsInstalments: return Instalments ? html(Instalments) : PayStyleCaption(PsInstalments);
    case PsLeasingFull: return LeasingSentence() + QStringLiteral("融资租赁:%1").arg(channelText);
    case PsLeasingLow: return LeasingSentence() + QStringLiteral("融资租赁:%1").arg(channelText) + remainder;
    default: return QStringLiteral("未知");
    }
}
