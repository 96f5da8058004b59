// The fees of a fee request, kept in its column as
//   <FeeSet><FeeRow …/>…</FeeSet>
// with the total amount, the total receipt count, the row count and the
// summary stored beside it.
#pragma once

#include "product/XmlRowSet.h"

class TFeeSet : public TXmlRowSet, public virtual IFeeSet {
public:
    // IFeeSet
    Currency GetTotalAmount() override;
    int GetTotalNumber() override;
    int GetRowCount() override;
    bool Validate(TRowSetPosition& position, QString& message) override { return ValidateRows(position, message); }

    QString RootName() const override { return QStringLiteral("FeeSet"); }
    QString RowName() const override { return QStringLiteral("FeeRow"); }

protected:
    Ref<IInterface> CreateRow() override;
};
