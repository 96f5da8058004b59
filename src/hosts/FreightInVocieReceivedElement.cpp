#include "hosts/FreightInVocieReceivedElement.h"

#include "core/FormatRoutines.h"
#include "hosts/FmFreightInVocieReceived.h"
#include "product/InvoiceKindTables.h"
#include "product/TavVoucherKinds.h"

const QUuid TFreightInVocieReceivedElement::TypeIID = TavKinds::FreightInVocieReceived;

bool TFreightInVocieReceivedElement::HostHasInvoice(const Ref<IHostElement>& host)
{
    return host && host->HasDocument(TypeIID);
}

Ref<IInterface> TFreightInVocieReceivedElement::GetEditor()
{
    return (new TFmFreightInVocieReceived(nullptr))->EditUI();
}

QString TFreightInVocieReceivedElement::SearchCompany()
{
    auto provider = GetProvider();
    return provider ? provider->GetProviderName() : QString();
}

const TKindTable<TTavDataView::InvoiceReceived>& TFreightInVocieReceivedElement::DeclaredTable()
{
    return InvoiceKindTables::FreightInVocieReceived();
}
