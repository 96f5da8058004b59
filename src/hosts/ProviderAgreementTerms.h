// The payment terms of a provider agreement worked out on their own: the
// due dates, the amounts that fall due by a moment, and the texts of the
// pay style and of the terms. They read only the agreement's columns, the
// host's delivery date and the agreement's schedules, so the payables of the
// agreement (which add the host's payments and price adjustments) and the
// tests use the same arithmetic.
//
// Pay styles (PayStyleEx): 0 一次性结算, 1 按揭结算.全首付, 2 按揭结算.低首付,
// 3 分期付款, 4 融资租赁.全首付, 5 融资租赁.低首付. D, the delivery date, is
// the date of the host's delivery note, the agreement's own date while the
// host has none; "X + n" is n whole days after X.
#pragma once

#include <functional>

#include <QDateTime>
#include <QList>
#include <QString>

#include "core/Currency.h"
#include "core/Interface.h"
#include "product/TavDataViewDocuments.h"

class IInstallmentSet;

class TProviderAgreementTerms {
public:
    const TTavDataView::HostProviderAgreement& Record;
    QDateTime VrDate;
    // The delivery note's date; invalid while the host has none.
    QDateTime Delivery;
    // Pay style 3: the instalments (row 0 the down payment). Pay styles 2
    // and 5: the schedule of what is left after the financed part.
    Ref<IInstallmentSet> Instalments;
    Ref<IInstallmentSet> Remainder;

    // The caption of a pay style; "未知" outside 0 .. 5.
    static QString PayStyleCaption(int payStyleEx);

    Currency Total() const;
    QDateTime DeliveryDate() const;
    // Whether a remainder schedule stands beside the financed part: only
    // while the financed part is less than the total (a "全款" agreement
    // keeps no remainder, whatever schedule text it still carries).
    bool HasRemainder() const;

    // The due date of what is owed when `paid` has been paid (pay style 3
    // finds the instalment the payments have not yet covered).
    QDateTime DueDateFor(Currency paid) const;
    // The agreement's last due date; the empty date 0 where it has none.
    QDateTime LastDueDate() const;
    // What falls due strictly before `moment` by the terms alone.
    Currency AmountDueBy(const QDateTime& moment) const;
    // The first due date whose amount, with all due before it, is more than
    // `covered` (what was paid less the price adjustments): where money
    // became overdue when it is overdue now. Invalid when nothing due by the
    // terms is uncovered.
    QDateTime OverdueSince(Currency covered) const;

    QString PayStyleText() const;
    // The sentence of the terms as HTML (typed texts escaped); `html` gives a
    // schedule's HTML table.
    QString PayTermsText(const std::function<QString(const Ref<IInstallmentSet>&)>& html) const;

private:
    // Every date at which an amount falls due, earliest first.
    QList<QDateTime> DueDates() const;
    static QDateTime Plus(const QDateTime& day, int days) { return day.addDays(days); }
    // The due date of pay style 0 or 4 (PayStyle decides), as the due date gives it.
    QDateTime SimpleDueDate() const;
    QString LeasingSentence() const;
};
