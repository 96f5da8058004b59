// The provider agreement as a row of its lists: 34 columns of its own (the
// agreement, its prices, the host's adjustments, payments and payables, its
// terms, the host's invoices and due dates) before the five common document
// columns. The host's adjustments ("调价", which the row's sum nets) come
// with the row from the list's statement. What else a row reads from the
// host is read once per row element and column, at the column's first look
// (a list reads only the rows and columns it paints), so a list shows the
// values of the moment it was read.
#pragma once

#include <map>
#include <optional>

#include "hosts/HostProviderAgreementElement.h"

class TAdvHostProviderAgreementElement : public THostProviderAgreementElement {
public:
    int GetOwnColumnCount() override { return 34; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    // Shown: 0-2, 6, 10-13, 22, 25, 26 and 33; the others hidden until shown.
    int GetOwnColumnKind(int column) override;
    unsigned GetOwnColumnFlags(int column) override;
    // ISumAble: what the agreement comes to. Once the row's "调价" has been
    // looked at, the row nets what that column shows, so that a list opened
    // again totals ("合计") the adjustments its column shows, not newer ones.
    Currency GetSum() override;

private:
    // "调价": the host's adjustments of every price type.
    static constexpr int AdjustmentColumn = 13;
    // The value of a column that reads the host, computed at its first look.
    QVariant HostColumnValue(int column);

    // What the columns show of the host's money: what was paid for it, in
    // all and for each use, and its price adjustments, in all and of each
    // price type (0 host price, 1 freight, 2 earnest money).
    struct THostSums {
        Currency Paid, PaidHostPrice, PaidDeposit, PaidFreight;
        Currency Adjusted, AdjustedBy[3];
    };
    // The host's sums, read with the page's rows where the row was shown on
    // one, else alone; zero without a host.
    const THostSums& HostSums();
    // The newest host or freight invoice of the host, read likewise.
    Ref<IInterface> Invoice(const QUuid& kind);

    // The values read so far, by column.
    std::map<int, QVariant> kept_;
    std::optional<THostSums> hostSums_;
    std::optional<Ref<IInterface>> hostInvoice_, freightInvoice_;
};
