// A list of payments to providers, its rows the payments' list rows.
#pragma once

#include "data/RvDbVoucherCollection.h"

class THostPayMoneyCollection : public TRvDbVoucherCollection {
public:
    explicit THostPayMoneyCollection(const QUuid& id = QUuid()) : TRvDbVoucherCollection(nullptr, id) {}
    QString GetItemTypeName() override { return QStringLiteral("主机付款单"); }

protected:
    Ref<IVoucherConvert> CreateConverter() override;
};
