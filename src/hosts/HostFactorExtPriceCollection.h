// A list of price adjustments, its rows the adjustments' list rows, guarded
// by the kind's right.
#pragma once

#include "data/RvDbVoucherCollection.h"

class THostFactorExtPriceCollection : public TRvDbVoucherCollection {
public:
    explicit THostFactorExtPriceCollection(const QUuid& id = QUuid()) : TRvDbVoucherCollection(nullptr, id) {}
    QString GetItemTypeName() override { return QStringLiteral("主机结算调价单"); }

protected:
    Ref<IVoucherConvert> CreateConverter() override;
};
