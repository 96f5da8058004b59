/*
 * Builds the texts and HTML of one provider agreement's card, reading the figures from the
 * agreement it refers to and keeping none itself. Html puts the arguments from Values into the
 * template, and Values gathers them from the agreement, its host and the other methods here. The
 * parts of the host price live in the agreement and are set by HostPriceFromXml, which has to run
 * before PriceBreakdown is asked for.
 */
#include "hosts/HostProviderAgreementCard.h"

#include "core/FormatRoutines.h"
#include "core/InterfaceList.h"
#include "core/ListItemCollection.h"
#include "grid/CellsetOp.h"
#include "hosts/HostCard.h"
#include "hosts/HostElement.h"
#include "hosts/HostFactorAgreementPriceItem.h"
#include "hosts/HostProviderAgreementElement.h"
#include "hosts/HostsLog.h"
#include "product/TavAccountBookElement.h"

// A part enters the pattern only when the host has a value for it, while both values are passed
// each time. The numbered places keep them matched: with no engine model and configuration B the
// result is 其他 B.
QString THostProviderAgreementCard::ConfigurationLine()
{
    auto host = agreement_.GetHost();
    const QString engine = host ? host->GetEngineModel() : QString();
    const QString configuration = host ? host->GetDisposition() : QString();
    QString pattern;
    if (!engine.isEmpty())
        pattern += QStringLiteral("发动机 %0:s");
    if (!configuration.isEmpty())
        pattern += QStringLiteral("其他 %1:s");
    return FormatIndexed(pattern, {engine, configuration});
}

QString THostProviderAgreementCard::TotalLine()
{
    agreement_.HostPriceFromXml();
    const Currency adjusted = agreement_.TotalLineAdjustment();
    const Currency total = agreement_.GetTotal();
    // The leading figure already includes the adjustments. Price 100, deposit 10, freight 5 and
    // adjustments of -8 give 107=主机结算价(100)+保证金(10)+运费(5)-调价合计(8).
    QString line = QStringLiteral("%1=主机结算价(%2)+保证金(%3)+运费(%4)")
                       .arg(FormatMoneyShort(adjusted + total), agreement_.PriceBreakdown(),
                            FormatMoneyShort(agreement_.GetEarnestmoney()), FormatMoneyShort(agreement_.GetFreight()));
    // The sign is part of the label, so a reduction is negated before it is formatted; adjustments
    // of 0 add nothing.
    if (adjusted > Currency())
        line += QStringLiteral("+调价合计(%1)").arg(FormatMoneyShort(adjusted));
    else if (adjusted < Currency())
        line += QStringLiteral("-调价合计(%1)").arg(FormatMoneyShort(-adjusted));
    return line;
}

QString THostProviderAgreementCard::PriceTable()
{
    agreement_.HostPriceFromXml();
    auto rows = std::make_shared<TInterfaceList>();
    auto book = query<ITavAccountBookElement>(agreement_.GetAccountBook());
    auto host = agreement_.GetHost();
    // Null without a book or a host; addAdjustments then adds no rows and the three contract rows
    // remain.
    auto adjustments = query<IFactorExtPriceListByHostElement>(
        book && host ? book->GetFactorExtPriceByHostCollection(std::static_pointer_cast<IInterface>(host)) : nullptr);
    const auto addAdjustments = [&](int priceType) {
        auto list = adjustments ? adjustments->GetByPriceType(priceType) : nullptr;
        for (int i = 0, n = list ? list->Count() : 0; i < n; ++i)
            rows->Add(list->Get(i));
    };
    // The order of these calls is the order of the table: adjustments of type 0 follow the
    // settlement price, type 1 the freight, types 2 and 3 the deposit.
    rows->Add(std::make_shared<THostFactorAgreementPriceItem>(QStringLiteral("主机结算价"), agreement_.GetHostPrice(),
                                                              agreement_.PriceBreakdown()));
    addAdjustments(0);
    rows->Add(std::make_shared<THostFactorAgreementPriceItem>(QStringLiteral("运费"), agreement_.GetFreight(), QString()));
    addAdjustments(1);
    rows->Add(
        std::make_shared<THostFactorAgreementPriceItem>(QStringLiteral("保证金"), agreement_.GetEarnestmoney(), QString()));
    addAdjustments(2);
    addAdjustments(3);
    auto table = TFilterCollection::CreateFromList(rows.get());
    QString html;
    // The HTML has to be made before ReleaseItems lets the rows go.
    CellsetHtml(table->GetCellSet(), nullptr, false, html);
    table->ReleaseItems();
    return html;
}

QString THostProviderAgreementCard::OverdueText()
{
    auto& buff = agreement_.GetSmartBuff();
    const Currency payable = buff.RecalcCurrency(SmartKeyOf<&THostProviderAgreementElement::GetPayable>(&agreement_),
                                                 [this] { return agreement_.GetPayable(); });
    const Currency monthEnd =
        buff.RecalcCurrency(SmartKeyOf<&THostProviderAgreementElement::GetPayableByMonthEnd>(&agreement_),
                            [this] { return agreement_.GetPayableByMonthEnd(); });
    const Currency paid = agreement_.HostPaid();
    const QDateTime today = agreement_.BusinessMoment();
    QString line;
    if (payable > Currency()) {
        const Currency overdue =
            buff.RecalcCurrency(SmartKeyOf<&THostProviderAgreementElement::GetOverdueAmount>(&agreement_),
                                [this] { return agreement_.GetOverdueAmount(); });
        // What is overdue counts from the first due date the payments did not
        // cover, which for a remainder schedule may come before the date the
        // financed part is due; nothing due by the terms yet (a price cut, a
        // payment ahead of the schedule) is nothing overdue.
        const QDateTime since = overdue > Currency() ? agreement_.OverdueSince() : QDateTime();
        if (since.isValid()) {
            const qint64 days = since.date().daysTo(today.date());
            // A month counts as 365.25 / 12 days and the cast drops the fraction: 30 days give 0
            // months and are shown as days, 31 give 1, 75 give 2.
            const int months = static_cast<int>(static_cast<double>(days) / 30.4375);
            line = months != 0 ? QStringLiteral("<Br>逾期金额 %1 逾期 %2 月,截至本月底应付 %3")
                                     .arg(FormatMoneyShort(overdue))
                                     .arg(months)
                                     .arg(FormatMoneyShort(monthEnd))
                               : QStringLiteral("<Br>逾期金额 %1 逾期 %2 天,截至本月底应付 %3")
                                     .arg(FormatMoneyShort(overdue))
                                     .arg(days)
                                     .arg(FormatMoneyShort(monthEnd));
        }
    }
    // Still empty when nothing is payable, nothing is overdue or no uncovered due date was found.
    if (line.isEmpty())
        line = QStringLiteral("<Br>无逾期金额,截至本月底应付 %1").arg(FormatMoneyShort(monthEnd));
    return QStringLiteral("<Br>已付金额%1 待付金额合计 %2").arg(FormatMoneyShort(paid), FormatMoneyShort(payable)) + line;
}

QStringList THostProviderAgreementCard::Values()
{
    agreement_.HostPriceFromXml();
    auto host = agreement_.GetHost();
    auto model = host ? host->GetModel() : nullptr;
    auto provider = agreement_.GetProvider();
    QString status;
    agreement_.GetStatusHtml(status);
    // The price table is shown only while the host has adjustments.
    const QString terms = (agreement_.TermsAdjustment().IsZero() ? QString() : PriceTable())
                          + agreement_.PayTermsText() + OverdueText();
    // A value's position is its argument number in the template, so the empty fourth entry must
    // stay to keep the later ones in place.
    return {agreement_.GetSN(),
            ShortDateText(agreement_.GetVrDate().date()),
            agreement_.GetComments(),
            QString(),
            model ? model->GetModelName() : QString(),
            host ? host->GetSerialNumber() : QString(),
            ConfigurationLine(),
            provider ? provider->GetLinkHtml() : QString(),
            agreement_.GetEmployeeName(),
            TotalLine(),
            agreement_.GetPayStyleText(),
            terms,
            status};
}

QString THostProviderAgreementCard::Html()
{
    // Arguments 7, 11 and 12 (provider link, terms, status) are already HTML. Moving an entry in
    // Values means changing this list and the numbers in the pattern too.
    return FillHostCard(QStringLiteral("HostProviderAgreement.htm"), Values(), {7, 11, 12},
                        QStringLiteral("<h3>主机结算合同 %0:s</h3><p>%4:s %5:s %7:s</p><p>%9:s</p><p>%10:s</p><p>%11:s</p>"
                                       "<p>%12:s</p>"));
}
