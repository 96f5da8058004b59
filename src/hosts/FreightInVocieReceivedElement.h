// The freight invoice received (运费进项发票): the invoice a provider issues
// for the freight of one host. Its view keeps the total in a column of its
// own (Amount), written with the row and never read back.
#pragma once

#include "hosts/InvoiceReceivedElement.h"

class TFreightInVocieReceivedElement : public TInvoiceReceivedElement, public virtual IFreightInVocieReceivedElement {
public:
    static const QUuid TypeIID;

    QUuid GetTypeIID() override { return TypeIID; }
    Currency GetAmount() override { return InvoiceAmount(); }
    bool HostHasInvoice(const Ref<IHostElement>& host) override;
    QString GetHoldKey() override { return QStringLiteral("TFreightInVocieReceivedElement"); }
    Ref<IInterface> GetEditor() override;
    QString SearchCompany();
    Currency SearchAmount() { return InvoiceAmount(); }

protected:
    QString CardTemplate() override { return QStringLiteral("FreightInVocieReceived.htm"); }
    QString CardKindText() override { return QStringLiteral("运费"); }
    QString ProviderHoldCaption() override { return QStringLiteral("保持供货厂家"); }
    const TKindTable<TTavDataView::InvoiceReceived>& DeclaredTable() override;
};
