// The price adjustment (主机结算调价单): an amount that raises or lowers what
// the dealer owes a provider for one host, on one price item (the host
// settlement price, the freight, the earnest money or other costs), by a
// price heading whose direction decides the sign. Posted and rechecked
// adjustments make the host's adjustment sums, which the provider agreement
// adds to its payables.
#pragma once

#include "data/KindTableDocument.h"
#include "hosts/ColumnValues.h"
#include "hosts/HostFactorExtPriceKind.h"
#include "hosts/ProviderVoucher.h"
#include "product/ProviderInterfaces.h"
#include "product/TavVoucher.h"

class IPriceHeadingElement;

class THostFactorExtPriceElement
    : public TKindTableDocument<TProviderVoucher<TTavHostVoucher>, TTavDataView::HostFactorExtPrice,
                                &HostFactorExtPriceTable>,
      public virtual IHostFactorExtPriceElement {
public:
    static const QUuid TypeIID;

    QUuid GetTypeIID() override { return TypeIID; }
    QUuid GetHostIID() override { return record_.Host_IID; }
    Ref<IHostElement> GetHost() override { return TTavHostVoucher::GetHost(); }
    QString GetSN() override { return TTavHostVoucher::GetSN(); }

    // ---- Statements (the kind's table; an edit writes the own columns of a draft, the only adjustments edited) ----
    QString GetRedSql() override { return QString(); }
    Ref<IInterface> GetEditor() override;
    // The card "HostFactorExtPrice.htm" (9 arguments).
    void GetViewData(QVariant& data) override;
    QStringList CardValues();

    // ---- IHostFactorExtPriceElement ----
    Currency GetSignedAmount() override { return record_.Direction ? record_.Amount : -record_.Amount; }
    int GetPriceType() override { return record_.PriceType; }
    QString GetPriceTypeCaption() override { return PriceTypeCaption(record_.PriceType); }
    // "主机结算价", "运费", "保证金", "其他费用"; empty for any other value.
    static QString PriceTypeCaption(int priceType);

    // The price heading, kept while its IID stays; its name ("" without one).
    Ref<IPriceHeadingElement> GetPriceHeading();
    QString PriceHeadingName();
    QString SearchCompany() { return PriceHeadingName(); }
    Currency SearchAmount() { return GetSignedAmount(); }

private:
    Ref<IPriceHeadingElement> heading_;
};
