// A list of pre-received money, its rows the documents' list rows. A
// document asked for by IID is answered whether or not it loads.
#pragma once

#include "data/RvDbVoucherCollection.h"

class TPreReceivedCollection : public TRvDbVoucherCollection {
public:
    // The list column of the payment date, by which a fresh layout sorts, newest first.
    static constexpr int DateColumn = 13;

    explicit TPreReceivedCollection(const QUuid& id = QUuid());
    QString GetItemTypeName() override { return QStringLiteral("客户预收款单"); }
    HResult GetElementByIID(const QUuid& id, Ref<IInterface>& element) override;

protected:
    Ref<IVoucherConvert> CreateConverter() override;
};
