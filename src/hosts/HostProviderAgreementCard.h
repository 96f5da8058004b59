// The card of a provider agreement ("HostProviderAgreement.htm", 13
// arguments): number, date, comments, the host, the provider's link, the
// factory's representative, the total line with the host's adjustments, the
// pay style, the terms (with the price table when the host has adjustments)
// and what is paid, payable and overdue, then the status block. Overdue is
// measured on the business date, the same day the overdue amount is taken
// on, so the card never shows an overdue time beside an amount of 0.
#pragma once

#include <QString>
#include <QStringList>

class THostProviderAgreementElement;

class THostProviderAgreementCard {
public:
    explicit THostProviderAgreementCard(THostProviderAgreementElement& agreement) : agreement_(agreement) {}

    // The 13 arguments, not escaped (7, 11 and 12 are HTML).
    QStringList Values();
    // The card filled from its template.
    QString Html();

    // "<total>=主机结算价(<breakdown>)+保证金(..)+运费(..)" and the adjustments' part.
    QString TotalLine();
    // The price rows with the host's adjustments as an HTML table.
    QString PriceTable();
    // "<Br>已付金额.. 待付金额合计 ..<Br>逾期金额 .. 逾期 n 月/天,截至本月底应付 .." or
    // "<Br>无逾期金额,截至本月底应付 ..".
    QString OverdueText();
    // "发动机 <engine model>" and "其他 <configuration>" where the host has them.
    QString ConfigurationLine();

private:
    THostProviderAgreementElement& agreement_;
};
