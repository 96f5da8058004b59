// A list of hosts kept in a document column as
//   <HostList><HostRow …/>…</HostList>
// and, in its older tagged form, as <HostList><HostRow><IID>…</IID>…
#pragma once

#include "product/XmlRowSet.h"

class THostList : public TXmlRowSet, public virtual IHostList {
public:
    // IHostList
    int GetRowCount() override;
    Currency GetTotalAmount() override;
    bool Validate(TRowSetPosition& position, QString& message) override { return ValidateRows(position, message); }

    QString RootName() const override { return QStringLiteral("HostList"); }
    QString RowName() const override { return QStringLiteral("HostRow"); }

protected:
    Ref<IInterface> CreateRow() override;
    QString ListTag() const override { return QStringLiteral("HostList"); }
};
