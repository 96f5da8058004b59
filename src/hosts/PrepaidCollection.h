// A list of prepayments to providers, its rows the prepayments' list rows.
#pragma once

#include "data/RvDbVoucherCollection.h"

class TPrepaidCollection : public TRvDbVoucherCollection {
public:
    explicit TPrepaidCollection(const QUuid& id = QUuid()) : TRvDbVoucherCollection(nullptr, id) {}
    QString GetItemTypeName() override { return QStringLiteral("预付主机款单"); }

protected:
    Ref<IVoucherConvert> CreateConverter() override;
};
