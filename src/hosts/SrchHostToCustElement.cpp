/*
 * Composes the company column from two looked-up objects and passes ordinary columns on.
 */
#include "hosts/SrchHostToCustElement.h"

#include "product/OrganInterfaces.h"

QVariant TSrchHostToCustElement::GetValue(int index)
{
    switch (index) {
    case 6: {
        auto cust = query<ICustElement>(GetCust());
        auto place = query<IElement>(GetSalePlace());
        // Without a customer object the note's own Cust_Name is used; without a sale place the
        // brackets stay empty: "name()".
        return QStringLiteral("%1(%2)").arg(cust ? cust->GetCustomerName() : Record().Cust_Name,
                                            place ? place->GetCaption() : QString());
    }
    case 7: return QVariant();
    case 9: return GetTypeName();
    default: return GetHostColumnValue(index);
    }
}
