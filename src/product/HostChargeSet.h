// The charges billed with a host, kept in a charge agreement's column as
//   <HostChargeSet><HostChargeRow …/>…</HostChargeSet>
// and, in its older tagged form, as <HostChargeset><HostChargeRow>…. The
// agreement keeps the set while the hash of its column text matches.
#pragma once

#include "product/XmlRowSet.h"

class THostChargeSet : public TXmlRowSet, public virtual IHostChargeSet {
public:
    // IHostChargeSet
    int GetRowCount() override;
    QString GetRowText(int index) override;

    // No summary: the hint is empty.
    QString GetHint() override { return QString(); }

    QString RootName() const override { return QStringLiteral("HostChargeSet"); }
    QString RowName() const override { return QStringLiteral("HostChargeRow"); }

protected:
    Ref<IInterface> CreateRow() override;
    QString ListTag() const override { return QStringLiteral("HostChargeset"); }
    bool ServesHash() const override { return true; }
};
