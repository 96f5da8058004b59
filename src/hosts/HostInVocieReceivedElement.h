// The host invoice received (主机进项发票): the invoice the provider issues to
// the dealer for one host. Usually prepared from the host's provider
// agreement (its host price as the price) and completed in the form.
#pragma once

#include "hosts/InvoiceReceivedElement.h"

class THostInVocieReceivedElement : public TInvoiceReceivedElement, public virtual IHostInVocieReceivedElement {
public:
    static const QUuid TypeIID;

    QUuid GetTypeIID() override { return TypeIID; }
    Currency GetAmount() override { return InvoiceAmount(); }
    bool HostHasInvoice(const Ref<IHostElement>& host) override;
    QString GetHoldKey() override { return QStringLiteral("THostInVocieReceivedElement"); }
    Ref<IInterface> GetEditor() override;
    // The search rows: the provider and the total.
    QString SearchCompany();
    Currency SearchAmount() { return InvoiceAmount(); }

protected:
    QString CardTemplate() override { return QStringLiteral("HostInVocieReceived.htm"); }
    QString CardKindText() override { return QStringLiteral("主机价"); }
    QString ProviderHoldCaption() override { return QStringLiteral("保持出票单位"); }
    const TKindTable<TTavDataView::InvoiceReceived>& DeclaredTable() override;
};
