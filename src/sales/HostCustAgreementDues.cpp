// What a customer agreement has due, and when: the pay style's terms held
// against the money the host object sums for the host. Nothing is stored.
#include "hosts/HostElement.h"
#include "hosts/HostPageReads.h"
#include "product/TavAccountBookElement.h"
#include "sales/HostCustAgreementElement.h"

namespace {

// Money results are whole days: the time is cut off.
QDateTime WholeDay(const QDateTime& value)
{
    // An unset date stays invalid here, so callers can still tell "no date" from a real one. A
    // value of 5 March 14:30 becomes 5 March at the start of the day.
    return value.isValid() ? value.date().startOfDay() : QDateTime();
}

// Adds elapsed seconds rather than calendar days. The calls below pass 1440, 1080 and 600 hours,
// which are 60, 45 and 25 days. The widening to qint64 comes before the multiplication, so a large
// hour count cannot overflow an int.
QDateTime AddHours(const QDateTime& value, int hours)
{
    return value.isValid() ? value.addSecs(qint64(hours) * 3600) : QDateTime();
}

// The due date of the row at which the running total exceeds `received`,
// or the schedule's last due date when no row does.
QDateTime DueByRunningTotal(const Ref<IInstallmentSet>& schedule, Currency received)
{
    if (auto row = schedule->FindRowByRunningTotal(received))
        return row->GetDueDate();
    // A null row is a normal answer, not an error: a schedule that is paid up still reports a
    // date, its last one.
    return schedule->GetLastDueDate();
}

// A down payment paid along a schedule: once `received` covers it, due at
// `settled`; before, by the row the received sum reaches (the down-payment
// date `payDate` without a schedule). The schedule is read only when needed.
template <class TSchedule>
QDateTime ScheduledDownPaymentDue(Currency down, Currency received, const QDateTime& settled, const QDateTime& payDate,
                                  TSchedule schedule)
{
    // Written as "not greater", so an exact payment counts as settled: 50000 received against
    // 50000 moves to `settled`, 49999 does not. A down payment of zero is settled from the start.
    if (!(down > received))
        return WholeDay(settled);
    auto set = schedule();
    // There are two fallbacks: without a schedule the answer is `payDate`, and with one whose rows
    // are all passed it is the last due date from DueByRunningTotal.
    return WholeDay(set ? DueByRunningTotal(set, received) : payDate);
}

// An empty XML text is a schedule without rows (the schedule would make a
// first row on demand).
Currency AmountDueBy(const Ref<IInstallmentSet>& schedule, const QString& text, const QDateTime& date)
{
    // Text of blanks alone counts as empty too. A null schedule and a blank text both give zero,
    // so callers for whom a missing schedule means something else must test for it first, as
    // GetCustDueBy does.
    return schedule && !text.trimmed().isEmpty() ? schedule->GetAmountDueBy(date) : Currency();
}

} // namespace

// Gets the four received sums for the hosts of a list page in one read, instead of one host object
// at a time. Null means the element is not on a page, and the four Received methods without a date
// then ask the host object. Those callers copy one amount out at once and do not keep the pointer,
// because SetFieldFromRow resets received_.
const THostCustAgreementElement::TReceived* THostCustAgreementElement::PageReceived()
{
    if (!OnPage())
        return nullptr;
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    return &HostFigure<&THostCustAgreementElement::received_, THostCustAgreementElement>(
        TReceived(),
        [&book](const QList<QUuid>& hosts) -> std::optional<QHash<QUuid, TReceived>> {
            // Without a connection the answer is nullopt, not an empty hash: nullopt says that
            // nothing was read, an empty hash that no host had a sum.
            auto conn = book ? book->GetDataConn() : nullptr;
            if (!conn)
                return std::nullopt;
            const QString amount = QStringLiteral("Amount"), fromCust = QStringLiteral("MoneySource=0"),
                          hostPart = QStringLiteral("UseFor=%1").arg(conn->QuotedStr(QStringLiteral("主机款")));
            // The sums are matched by position with the TReceived initialisers below: all, from
            // the customer, host part, host part from the customer. Changing the order in one
            // place and not in the others would swap amounts without any error.
            const auto sums = THostPageReads::Sums(
                *book, QStringLiteral("V_HostReceiveMoney"),
                {amount, THostPageReads::Where(fromCust, amount), THostPageReads::Where(hostPart, amount),
                 THostPageReads::Where(QStringLiteral("%1 and %2").arg(hostPart, fromCust), amount)},
                hosts);
            if (!sums)
                return std::nullopt;
            QHash<QUuid, TReceived> received;
            for (auto it = sums->begin(); it != sums->end(); ++it)
                received.insert(it.key(), TReceived{it->at(0), it->at(1), it->at(2), it->at(3)});
            return received;
        },
        [](IHostElement& element) {
            // The figures for a single element come from the host object's own getters, in the
            // same order as the sums above. An element of another class counts as having received
            // nothing.
            auto* host = dynamic_cast<THostElement*>(&element);
            return host ? TReceived{host->GetReceivedAmount(), host->GetReceivedFromCust(), host->GetReceivedHostPart(),
                                    host->GetReceivedHostPartFromCust()}
                        : TReceived();
        });
}

// On a page, sums the dated receipts already read for the page's hosts, so that another moment
// needs no new query. Otherwise the host object works out the sum.
Currency THostCustAgreementElement::ReceivedHostPriceBefore(const QDateTime& moment)
{
    if (OnPage()) {
        auto book = query<ITavAccountBookElement>(GetAccountBook());
        auto conn = book ? book->GetDataConn() : nullptr;
        // The empty filter marks a missing connection. The reader below tests it, and so does not
        // run a query that would take in money received for other uses.
        const QString hostPrice = conn ? QStringLiteral("UseFor=%1").arg(conn->QuotedStr(QStringLiteral("主机款"))) : QString();
        // Dated receipts are kept only as read with the page's rows.
        using TDated = std::optional<THostPageReads::TDatedAmounts>;
        // An unset optional and an empty list are different answers here. The unset one sends
        // control on to the host object below, while an empty list is summed as it stands.
        const TDated& dated = HostFigure<&THostCustAgreementElement::hostPriceReceipts_, THostCustAgreementElement>(
            THostPageReads::TDatedAmounts(),
            [&book, &hostPrice](const QList<QUuid>& hosts) -> std::optional<QHash<QUuid, TDated>> {
                const auto read = book && !hostPrice.isEmpty()
                                      ? THostPageReads::DatedAmounts(*book, QStringLiteral("V_HostReceiveMoney"), hostPrice, hosts)
                                      : std::nullopt;
                if (!read)
                    return std::nullopt;
                QHash<QUuid, TDated> kept;
                for (auto it = read->begin(); it != read->end(); ++it)
                    kept.insert(it.key(), *it);
                return kept;
            },
            [](IHostElement&) { return TDated(); });
        if (dated)
            return THostPageReads::SumBefore(*dated, moment);
    }
    auto host = HostObject();
    return host ? host->GetReceivedHostPriceBefore(moment) : Currency();
}

// Asks the host object again on each call off the page, as ReceivedHostPart does. The two customer
// sums further down are kept in fields instead.
Currency THostCustAgreementElement::ReceivedAll()
{
    if (const TReceived* received = PageReceived())
        return received->All;
    auto host = HostObject();
    return host ? host->GetReceivedAmount() : Currency();
}

Currency THostCustAgreementElement::ReceivedHostPart()
{
    if (const TReceived* received = PageReceived())
        return received->HostPart;
    auto host = HostObject();
    return host ? host->GetReceivedHostPart() : Currency();
}

Currency THostCustAgreementElement::ReceivedFromCust()
{
    if (const TReceived* received = PageReceived())
        return received->FromCust;
    // A flag marks the sum as read, because zero is a valid sum and could not serve as the mark. A
    // missing host is remembered as zero as well, until SetFieldFromRow clears the flag.
    if (!fromCustRead_) {
        auto host = HostObject();
        fromCust_ = host ? host->GetReceivedFromCust() : Currency();
        fromCustRead_ = true;
    }
    return fromCust_;
}

Currency THostCustAgreementElement::ReceivedHostPartFromCust()
{
    if (const TReceived* received = PageReceived())
        return received->HostPartFromCust;
    // Kept in the same way as the sum in ReceivedFromCust, but under its own flag, so that reading
    // one does not mark the other as read.
    if (!hostPartFromCustRead_) {
        auto host = HostObject();
        hostPartFromCust_ = host ? host->GetReceivedHostPartFromCust() : Currency();
        hostPartFromCustRead_ = true;
    }
    return hostPartFromCust_;
}

// The part of a scheduled down payment that comes after its first row. Rows of 30000, 20000 and
// 10000 give 60000 - 30000 = 30000. Styles without a scheduled down payment give zero.
Currency THostCustAgreementElement::GetDeferredDownPayment()
{
    if (deferredRead_)
        return deferred_;
    deferred_ = Currency();
    const bool style = record_.PayStyleEx == PayStyles::MortgageLow || record_.PayStyleEx == PayStyles::LeaseLow;
    // The blank-text test must come before GetFirst, since asking an empty schedule for its first
    // row would make one.
    if (auto schedule = style ? GetStyleSchedule() : nullptr; schedule && !record_.Initial_Instalment_XML.trimmed().isEmpty()) {
        auto first = schedule->GetFirst();
        deferred_ = schedule->GetTotalAmount() - (first ? first->GetAmount() : Currency());
    }
    deferredRead_ = true;
    return deferred_;
}

// For MortgageLow this is the whole down payment, even when it is paid in parts;
// GetFirstPeriodAmount gives the first part. An instalment sale without rows gives zero, and an
// unknown style the host price.
Currency THostCustAgreementElement::GetFirstPayment()
{
    switch (record_.PayStyleEx) {
    case PayStyles::Full: return record_.HostPrice;
    case PayStyles::MortgageFull:
    case PayStyles::MortgageLow:
    case PayStyles::LeaseFull: return record_.InitialPayment;
    case PayStyles::Instalments: {
        auto schedule = record_.Instalment_Xml.trimmed().isEmpty() ? nullptr : GetInstalmentSet();
        auto first = schedule ? schedule->GetFirst() : nullptr;
        return first ? first->GetAmount() : Currency();
    }
    // The form writes PayStyle 1 for a lease whose head money is scheduled.
    case PayStyles::LeaseLow: return record_.PayStyle == PayStyles::ToMortgage ? record_.InitialPayment : Currency();
    default: return record_.HostPrice;
    }
}

Currency THostCustAgreementElement::GetFirstPeriodAmount()
{
    switch (record_.PayStyleEx) {
    case PayStyles::Full: return record_.HostPrice;
    case PayStyles::MortgageFull:
    case PayStyles::LeaseFull: return record_.InitialPayment;
    case PayStyles::MortgageLow: {
        auto schedule = record_.Initial_Instalment_XML.trimmed().isEmpty() ? nullptr : GetDownPaymentSet();
        auto first = schedule ? schedule->GetFirst() : nullptr;
        // With no rows to read, the whole down payment counts as one period.
        return first ? first->GetAmount() : record_.InitialPayment;
    }
    case PayStyles::Instalments: {
        auto schedule = record_.Instalment_Xml.trimmed().isEmpty() ? nullptr : GetInstalmentSet();
        auto first = schedule ? schedule->GetFirst() : nullptr;
        return first ? first->GetAmount() : Currency();
    }
    default: return record_.HostPrice;
    }
}

Currency THostCustAgreementElement::GetReceivable()
{
    // Not cut off at zero, unlike GetReceiveAbleAt: a total of 100 with 120 received gives -20.
    return GetTotalPrice() - ReceivedAll();
}

// The date on which the next money is expected, given what has been received so far. It weighs the
// customer's money for mortgages, the host part for instalments and all money for leases.
QDateTime THostCustAgreementElement::GetCurrentDueDate()
{
    const auto& r = record_;
    switch (r.PayStyleEx) {
    case PayStyles::Full: return WholeDay(r.BeforeDate);
    case PayStyles::MortgageFull:
        // With a down payment of 50000 due on 1 March, 49999 received still gives 1 March, while
        // 50000 gives 30 April, 60 days later.
        return WholeDay(ReceivedFromCust() < r.InitialPayment ? r.InitialPayDate : AddHours(r.InitialPayDate, 1440));
    case PayStyles::MortgageLow:
        return ScheduledDownPaymentDue(r.InitialPayment, ReceivedFromCust(), AddHours(r.InitialPayDate, 1440),
                                       r.InitialPayDate, [this] { return GetDownPaymentSet(); });
    case PayStyles::Instalments: {
        auto schedule = GetInstalmentSet();
        return WholeDay(schedule ? DueByRunningTotal(schedule, ReceivedHostPart()) : r.BeforeDate);
    }
    case PayStyles::LeaseFull:
        // Once the down payment is covered, the rest is due 45 days after the voucher's date, not
        // after the down-payment date as for a mortgage.
        return WholeDay(r.InitialPayment > ReceivedAll() ? r.InitialPayDate : AddHours(GetVrDate(), 1080));
    case PayStyles::LeaseLow:
        return ScheduledDownPaymentDue(r.InitialPayment, ReceivedAll(), AddHours(GetVrDate(), 1080), r.InitialPayDate,
                                       [this] { return GetLeasingDownPaymentSet(); });
    default: return WholeDay(AddHours(GetVrDate(), 600));
    }
}

// Follows GetCurrentDueDate but counts money received for the host part alone. `date` matters for
// instalments; the other styles go by the sums as they stand now.
QDateTime THostCustAgreementElement::GetCurrentDueDateAt(const QDateTime& date)
{
    const auto& r = record_;
    switch (r.PayStyleEx) {
    case PayStyles::Full: return WholeDay(r.BeforeDate);
    case PayStyles::MortgageFull:
        return WholeDay(ReceivedHostPartFromCust() < r.InitialPayment ? r.InitialPayDate
                                                                      : AddHours(r.InitialPayDate, 1440));
    case PayStyles::MortgageLow:
        return ScheduledDownPaymentDue(r.InitialPayment, ReceivedHostPartFromCust(), AddHours(r.InitialPayDate, 1440),
                                       r.InitialPayDate, [this] { return GetDownPaymentSet(); });
    case PayStyles::Instalments: {
        auto schedule = GetInstalmentSet();
        // Without a schedule the date is 25 days after the voucher's date, where GetCurrentDueDate
        // takes BeforeDate.
        if (!schedule)
            return WholeDay(AddHours(GetVrDate(), 600));
        return WholeDay(DueByRunningTotal(schedule, ReceivedHostPriceBefore(date)));
    }
    case PayStyles::LeaseFull:
        return WholeDay(r.InitialPayment > ReceivedHostPart() ? r.InitialPayDate : AddHours(GetVrDate(), 1080));
    case PayStyles::LeaseLow:
        return ScheduledDownPaymentDue(r.InitialPayment, ReceivedHostPart(), AddHours(GetVrDate(), 1080),
                                       r.InitialPayDate, [this] { return GetLeasingDownPaymentSet(); });
    default: return WholeDay(AddHours(GetVrDate(), 600));
    }
}

QDateTime THostCustAgreementElement::GetLastDueDate()
{
    const auto& r = record_;
    switch (r.PayStyleEx) {
    case PayStyles::Full: return WholeDay(r.BeforeDate);
    case PayStyles::MortgageFull:
        return WholeDay(ReceivedHostPartFromCust() < r.InitialPayment ? r.InitialPayDate
                                                                      : AddHours(r.InitialPayDate, 1440));
    case PayStyles::MortgageLow: {
        // A covered down payment skips the schedule and gives 60 days after the down-payment date.
        // Until then the last row counts, not the row the received sum has reached.
        if (!(ReceivedHostPartFromCust() < r.InitialPayment))
            return WholeDay(AddHours(r.InitialPayDate, 1440));
        auto schedule = GetDownPaymentSet();
        return WholeDay(schedule ? schedule->GetLastDueDate() : r.InitialPayDate);
    }
    case PayStyles::Instalments: {
        auto schedule = GetInstalmentSet();
        return WholeDay(schedule ? schedule->GetLastDueDate() : AddHours(GetVrDate(), 600));
    }
    default: return WholeDay(AddHours(GetVrDate(), 600));
    }
}

// What the customer should have paid by `date`, before anything received is taken off. The
// comparisons are strict: a sum dated 10 May 00:00 is not yet due at that very moment, but is a
// minute later.
Currency THostCustAgreementElement::GetCustDueBy(const QDateTime& date)
{
    const auto& r = record_;
    switch (r.PayStyleEx) {
    case PayStyles::Full: return date > r.BeforeDate ? GetTotalPrice() : Currency();
    case PayStyles::MortgageFull:
    case PayStyles::LeaseFull: return date > r.InitialPayDate ? r.InitialPayment : Currency();
    case PayStyles::MortgageLow: return AmountDueBy(GetDownPaymentSet(), r.Initial_Instalment_XML, date);
    case PayStyles::Instalments: {
        auto schedule = GetInstalmentSet();
        // A missing schedule makes the total due, while a schedule whose text is blank makes
        // nothing due.
        return schedule ? AmountDueBy(schedule, r.Instalment_Xml, date) : GetTotalPrice();
    }
    case PayStyles::LeaseLow: return AmountDueBy(GetLeasingDownPaymentSet(), r.Initial_Instalment_XML, date);
    default: return GetTotalPrice();
    }
}

// Styles 1 and 4 follow style 2: before the down-payment date the financed
// part (the total less the down payment) is due, after it the total.
Currency THostCustAgreementElement::GetContractDueBy(const QDateTime& date)
{
    const auto& r = record_;
    const Currency total = GetTotalPrice();
    switch (r.PayStyleEx) {
    case PayStyles::Full: return date > r.BeforeDate ? total : Currency();
    case PayStyles::MortgageFull:
    // With a total of 500000 and a down payment of 100000, 400000 is due up to InitialPayDate and
    // 500000 after it.
    case PayStyles::LeaseFull: return date > r.InitialPayDate ? total : total - r.InitialPayment;
    case PayStyles::MortgageLow: {
        if (date > r.InitialPayDate)
            return total;
        auto schedule = GetDownPaymentSet();
        // The sum is formed before the choice: rows of 40000 due so far, a total of 500000 and a
        // down payment of 100000 give 440000. Without a schedule the result is zero.
        return schedule ? AmountDueBy(schedule, r.Initial_Instalment_XML, date) + total - r.InitialPayment : Currency();
    }
    case PayStyles::Instalments: return AmountDueBy(GetInstalmentSet(), r.Instalment_Xml, date);
    case PayStyles::LeaseLow: {
        if (r.PayStyle != PayStyles::ToMortgage)
            return total;
        auto schedule = GetLeasingDownPaymentSet();
        return schedule ? AmountDueBy(schedule, r.Initial_Instalment_XML, date) + total - r.InitialPayment : Currency();
    }
    default: return total;
    }
}

// The overdue amount at `date`: what GetCustDueBy asks for, less what has come in, and not below
// zero.
Currency THostCustAgreementElement::GetReceiveAbleAt(const QDateTime& date)
{
    Currency due;
    const int style = record_.PayStyleEx;
    // The range test needs the known styles to be numbered without a gap from Full to LeaseLow.
    // Any other number goes to the branch that sets the host price against all money.
    if (style >= PayStyles::Full && style <= PayStyles::LeaseLow) {
        due = GetCustDueBy(date);
        // When nothing is due the received sums are not read at all.
        if (due > Currency()) {
            // For the financed styles the due amount is the customer's own share, so money from
            // other sources must not reduce it. With 100000 due, 60000 from the customer and
            // 400000 from elsewhere, 40000 stays open; counting all money would give zero.
            if (style == PayStyles::Full || style == PayStyles::Instalments)
                due -= ReceivedAll();
            else
                due -= ReceivedFromCust();
        }
    } else {
        due = record_.HostPrice - ReceivedAll();
    }
    return due > Currency() ? due : Currency();
}

Currency THostCustAgreementElement::GetReceiveAbleToday()
{
    // The start of the day together with the strict comparisons in GetCustDueBy means that a sum
    // dated today at midnight counts from tomorrow.
    return GetReceiveAbleAt(BusinessDate().startOfDay());
}

Currency THostCustAgreementElement::GetReceiveAbleThisMonth()
{
    const QDate day = BusinessDate();
    const QDate last(day.year(), day.month(), day.daysInMonth());
    // The last millisecond of the month takes in sums dated on its last day. In February 2024 that
    // is 29 February 23:59:59.999.
    return GetReceiveAbleAt(QDateTime(last, QTime(23, 59, 59, 999)));
}
