/*
 * Gives the prepayment list its row converter, made on the list's account book.
 */
#include "hosts/PrepaidCollection.h"

#include "hosts/PrePaidConvert.h"

Ref<IVoucherConvert> TPrepaidCollection::CreateConverter()
{
    return std::make_shared<TPrePaidConvert>(GetAccountBook());
}
