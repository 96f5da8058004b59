/*
 * Gives the list a converter bound to the list's own account book.
 */
#include "hosts/HostFactorExtPriceCollection.h"

#include "hosts/HostFactorExtPriceConvert.h"

Ref<IVoucherConvert> THostFactorExtPriceCollection::CreateConverter()
{
    return std::make_shared<THostFactorExtPriceConvert>(GetAccountBook());
}
