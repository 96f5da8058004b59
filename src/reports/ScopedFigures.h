// The business figures counted again over the logged-in user's sale places,
// for the charts and reports whose book functions count the whole company
// (the due-and-received charts and the monthly and yearly business
// reports). Each figure is a scalar statement over the rows the list behind
// it shows: the kind's view, its live documents (status 0 or 1, as the book's
// functions count them), a period on the list's date column and the kind's
// sale-place condition from the framework (TVoucherScope). A user of every
// sale place never needs them: the book's functions give the same figures.
#pragma once

#include <functional>

#include <QString>
#include <QUuid>

class TReportCollection;

class TScopedFigures {
public:
    // `period` gives the condition on a date column of a figure's rows, e.g.
    // "YEAR(%1)=F.Y" for the rows of a chart row's year.
    using TPeriod = std::function<QString(const QString& column)>;
    TScopedFigures(TReportCollection& report, TPeriod period);

    // Whether the user's sale places limit any kind the figures count; when
    // not, the book's functions are read as they stand.
    bool Limited();

    // The instalments falling due (R_Detail_PeriodAgreement by MaturityDate):
    // their amount and their number.
    QString Due();
    QString DueCount();
    // The customers' own money received (MoneySource 0): its amount and the
    // number of receipts.
    QString Received();
    QString ReceivedCount();
    // The live documents of a kind dated in the period.
    QString Documents(const QUuid& kind);
    // The customer agreements' host price and charges.
    QString AgreementAmount();
    // The payments to providers and their number.
    QString ProviderPayments();
    QString ProviderPaymentCount();

    // "<count> 笔" in the connection's dialect.
    QString CountText(const QString& count);

private:
    // "(select <what> From <view> D where <live> <period on column> and <condition of kind>)".
    QString Over(const QString& what, const QUuid& kind, const QString& view, const QString& dateColumn, const QString& more);
    // The money sum of an expression over D, 0 without rows.
    QString MoneySum(const QString& expression);
    // The view of a kind, as the registry names it.
    QString ViewOf(const QUuid& kind);

    TReportCollection& report_;
    TPeriod period_;
};
