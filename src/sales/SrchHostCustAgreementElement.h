// The customer agreement as a row of the list of one host's documents: the
// fifteen host-document columns, "customer(sale place)" as the company and
// the host price as the amount.
#pragma once

#include "hosts/HostSearchRow.h"
#include "product/OrganInterfaces.h"
#include "sales/HostCustAgreementElement.h"

class TSrchHostCustAgreementElement : public THostSearchRow<THostCustAgreementElement> {
public:
    QVariant GetValue(int index) override
    {
        switch (index) {
        case 6: {
            auto place = query<IElement>(GetSalePlace());
            return QStringLiteral("%1(%2)").arg(GetCustName(), place ? place->GetCaption() : QString());
        }
        case 7: return QVariant::fromValue(Record().HostPrice);
        case 9: return GetTypeName();
        default: return GetHostColumnValue(index);
        }
    }
};
