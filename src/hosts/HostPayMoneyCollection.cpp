/*
 * Gives the list of payments its converter, created for the list's account book.
 */
#include "hosts/HostPayMoneyCollection.h"

#include "hosts/HostPayMoneyConvert.h"

Ref<IVoucherConvert> THostPayMoneyCollection::CreateConverter()
{
    return std::make_shared<THostPayMoneyConvert>(GetAccountBook());
}
