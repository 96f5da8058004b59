/*
 * Gives the freight kind of received invoice its own type, editor, table and registration, on top
 * of the invoice behaviour of the base class. One kind GUID ties these together: TypeIID, the host
 * test and the registration all use it.
 */
#include "hosts/FreightInVocieReceivedElement.h"

#include "core/FormatRoutines.h"
#include "hosts/FmFreightInVocieReceived.h"
#include "product/InvoiceKindTables.h"
#include "product/TavVoucherKinds.h"
#include "hosts/AdvFreightInVocieReceivedElement.h"
#include "hosts/FreightInVocieReceivedConvert.h"
#include "hosts/FreightInVocieReceivedManager.h"
#include "hosts/KindRegistration.h"

const QUuid TFreightInVocieReceivedElement::TypeIID = TavKinds::FreightInVocieReceived;

bool TFreightInVocieReceivedElement::HostHasInvoice(const Ref<IHostElement>& host)
{
    // No host means no invoice, so a null host gives false rather than an error.
    return host && host->HasDocument(TypeIID);
}

Ref<IInterface> TFreightInVocieReceivedElement::GetEditor()
{
    return (new TFmFreightInVocieReceived(nullptr))->EditUI();
}

QString TFreightInVocieReceivedElement::SearchCompany()
{
    auto provider = GetProvider();
    // An invoice without a provider element gives an empty search text.
    return provider ? provider->GetProviderName() : QString();
}

const TKindTable<TTavDataView::InvoiceReceived>& TFreightInVocieReceivedElement::DeclaredTable()
{
    return InvoiceKindTables::FreightInVocieReceived();
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration freightInVocieReceivedClasses(TKindClassSet::Hosts, [] {
    RegisterKind<TAdvFreightInVocieReceivedElement, TFreightInVocieReceivedConvert, TFreightInVocieReceivedManager>(TavKinds::FreightInVocieReceived, 47, "TFreightInVocieReceivedManager");
});
