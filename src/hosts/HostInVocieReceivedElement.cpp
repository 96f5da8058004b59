/*
 * Connects the host invoice received to its form, its declared table and its type IID. The
 * constant at the end is constructed during static initialization and hands the registration code
 * to the Hosts class set, so nothing else in these functions has to trigger it.
 */
#include "hosts/HostInVocieReceivedElement.h"

#include "hosts/FmHostInVocieReceived.h"
#include "product/InvoiceKindTables.h"
#include "product/TavVoucherKinds.h"
#include "hosts/AdvHostInVocieReceivedElement.h"
#include "hosts/HostInVocieReceivedConvert.h"
#include "hosts/HostInVocieReceivedManager.h"
#include "hosts/KindRegistration.h"

const QUuid THostInVocieReceivedElement::TypeIID = TavKinds::HostInVocieReceived;

bool THostInVocieReceivedElement::HostHasInvoice(const Ref<IHostElement>& host)
{
    // A null host counts as having no invoice.
    return host && host->HasDocument(TypeIID);
}

Ref<IInterface> THostInVocieReceivedElement::GetEditor()
{
    return (new TFmHostInVocieReceived(nullptr))->EditUI();
}

QString THostInVocieReceivedElement::SearchCompany()
{
    // An invoice may have no provider yet; its search row then shows an empty company.
    auto provider = GetProvider();
    return provider ? provider->GetProviderName() : QString();
}

const TKindTable<TTavDataView::InvoiceReceived>& THostInVocieReceivedElement::DeclaredTable()
{
    return InvoiceKindTables::HostInVocieReceived();
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration hostInVocieReceivedClasses(TKindClassSet::Hosts, [] {
    RegisterKind<TAdvHostInVocieReceivedElement, THostInVocieReceivedConvert, THostInVocieReceivedManager>(TavKinds::HostInVocieReceived, 46, "THostInVocieReceivedManager");
});
