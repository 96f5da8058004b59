/*
 * Fills the columns in which an agreement differs from the common host-document row and leaves the
 * others to GetHostColumnValue.
 */
#include "financing/SrchHostMortgageAgreementElement.h"

#include "product/OrganInterfaces.h"

QVariant TSrchHostMortgageAgreementElement::GetValue(int index)
{
    switch (index) {
    case 6: {
        // A missing customer or place leaves its part empty; the brackets stay.
        auto cust = query<ICustElement>(GetCust());
        auto place = query<IElement>(GetSalePlace());
        return QStringLiteral("%1(%2)").arg(cust ? cust->GetCustomerName() : QString(), place ? place->GetCaption() : QString());
    }
    case 7: return QVariant::fromValue(Record().LoanAmount);
    case 9: return GetTypeName();
    default: return GetHostColumnValue(index);
    }
}
