#include "hosts/FreightInVocieReceivedElement.h"

#include "core/FormatRoutines.h"
#include "hosts/FmFreightInVocieReceived.h"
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

TColumnValues TFreightInVocieReceivedElement::InsertValues(ISqlDataConn& conn)
{
    TColumnValues values = TInvoiceReceivedElement::InsertValues(conn);
    // Amount after Provider_IID, as the view's insert names it.
    for (int i = 0; i < values.size(); ++i)
        if (values[i].first == QLatin1String("Provider_IID")) {
            values.insert(i + 1, {QStringLiteral("Amount"), conn.CurrencyToSql(InvoiceAmount())});
            break;
        }
    return values;
}
