// The customer agreement as a row of its lists: 20 columns of its own (the
// agreement, its host, prices, what was received and is receivable, its pay
// terms, due dates and the dates of the host's delivery note and invoice)
// before the five common document columns. The columns that read the host's
// sums are computed at their first look and kept for the row's life.
#pragma once

#include <map>
#include <optional>

#include "sales/HostCustAgreementElement.h"

class TAdVHostCustAgreementElement : public THostCustAgreementElement {
public:
    int GetOwnColumnCount() override { return 20; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    // 0, or -1 for the columns that read the host (7, 8, 13, 14, 15, 17, 18).
    int GetOwnColumnKind(int column) override;
    unsigned GetOwnColumnFlags(int column) override;

private:
    QVariant Computed(int column);
    // The host's newest invoice, and the date of its newest document of a
    // kind (its delivery note, its invoice), read with the page's rows where
    // the row was shown on one.
    Ref<IInterface> Invoice();
    QDateTime LastDate(const QUuid& kind);
    std::map<int, QVariant> kept_;
    std::optional<Ref<IInterface>> invoice_;
    std::optional<QDateTime> delivered_, invoiced_;
};
