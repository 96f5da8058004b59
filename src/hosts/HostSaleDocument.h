// What the documents of a host's sale have alike (the delivery note, the
// customer agreement, the charge agreement): each is for one host, at a sale
// place, for one customer. Its own row is its kind's declared table, read
// back by IID from the view that table names; the sale place and the
// customer it names are looked up in the book and held while their IIDs
// stay. A kind adds what only it has (the note's identity card, the
// agreement's payment schedules, the charge lines).
#pragma once

#include <QString>
#include <QUuid>

#include "data/KindTableDocument.h"
#include "hosts/LookedUpElement.h"
#include "product/TavVoucher.h"

template <class TBase, class TRecord, class IKind, const TKindTable<TRecord>& (*Table)()>
class THostSaleDocument : public TKindTableDocument<TBase, TRecord, Table>, public virtual IKind {
    using TTableDocument = TKindTableDocument<TBase, TRecord, Table>;

public:
    QUuid GetHostIID() override { return record_.Host_IID; }
    Ref<IHostElement> GetHost() override { return TBase::GetHost(); }
    QString GetSN() override { return TBase::GetSN(); }
    QString GetCaption() override { return GetSN(); }

    Ref<IInterface> GetSalePlace() override
    {
        return salePlace_.Get(TLookedUpElement::TKind::SalePlace, record_.SalePlace_IID, this->GetAccountBook());
    }
    Ref<IInterface> GetCust() override
    {
        return cust_.Get(TLookedUpElement::TKind::Cust, record_.Cust_IID, this->GetAccountBook());
    }
    // The first screen's rows: their hosts, sale places and customers, read
    // together.
    void ReadForRows(const QList<Ref<IInterface>>& rows) override
    {
        TTableDocument::ReadForRows(rows);
        TLookedUpElement::ReadForRows<THostSaleDocument>(
            rows, this->GetAccountBook(), [](THostSaleDocument& d) { return std::pair{&d.salePlace_, d.record_.SalePlace_IID}; },
            [](THostSaleDocument& d) { return std::pair{&d.cust_, d.record_.Cust_IID}; });
    }

protected:
    using TTableDocument::record_;

private:
    TLookedUpElement salePlace_, cust_;
};
