// The lists of fund vouchers, their rows the vouchers' list rows; a voucher
// asked for by IID that does not load is none.
#pragma once

#include "data/RvDbVoucherCollection.h"
#include "sales/JournalAccountConverts.h"

template <class TConvert>
class TJournalAccountCollection : public TRvDbVoucherCollection {
public:
    TJournalAccountCollection(const QString& itemTypeName, const QUuid& id)
        : TRvDbVoucherCollection(nullptr, id), itemTypeName_(itemTypeName)
    {
    }
    QString GetItemTypeName() override { return itemTypeName_; }

protected:
    Ref<IVoucherConvert> CreateConverter() override { return std::make_shared<TConvert>(GetAccountBook()); }

private:
    QString itemTypeName_;
};

class THostJournalAccountCollection : public TJournalAccountCollection<THostJournalAccountConvert> {
public:
    explicit THostJournalAccountCollection(const QUuid& id = QUuid())
        : TJournalAccountCollection(QStringLiteral("主机资金凭证"), id)
    {
    }
};

class TCommJournalAccountCollection : public TJournalAccountCollection<TCommJournalAccountConvert> {
public:
    explicit TCommJournalAccountCollection(const QUuid& id = QUuid())
        : TJournalAccountCollection(QStringLiteral("一般资金凭证"), id)
    {
    }
};
