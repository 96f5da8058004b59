// The price adjustments of one host (the book's GetFactorExtPriceByHostCollection):
// posted, rechecked and red-reversal adjustments, newest first, as rows of
// a provider agreement's price table; the agreement's card takes them by
// price type.
#pragma once

#include "hosts/HostFactorExtPriceCollection.h"
#include "product/ProviderInterfaces.h"

class TFactorAgreementHostFactorExtPriceByHostElementCollection : public THostFactorExtPriceCollection,
                                                                   public virtual IFactorExtPriceListByHostElement {
public:
    explicit TFactorAgreementHostFactorExtPriceByHostElementCollection(const Ref<IHostElement>& host);

    QString GetCaption() override { return QString(); }
    QString GetHint() override { return QString(); }
    QString GetTypeName() override { return QString(); }
    QString GetSelectSql() override;
    QString GetCountSql() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    Ref<IInterfaceList> GetByPriceType(int priceType) override;

private:
    QString Where();

    Ref<IHostElement> host_;
};
