/*
 * Sets up the navigator node of the delivery notes. The constructor gives the node the kind's type
 * GUID, DoLoad hands the base the five lists in the order given, and CreateConverter makes the
 * converter on the node's account book.
 */
#include "hosts/HostToCustManager.h"

#include "data/VoucherManager.h"
#include "hosts/HostToCustConvert.h"

const QUuid THostToCustManager::ThisWeek = StandardLists::ThisWeek;
const QUuid THostToCustManager::ThisMonth = StandardLists::ThisMonth;
const QUuid THostToCustManager::PriorMonth{QStringLiteral("{61E64CB0-A868-4DDF-BAC1-C93FA41C336C}")};
const QUuid THostToCustManager::ThisYear = StandardLists::ThisYear;
const QUuid THostToCustManager::All = StandardLists::All;

THostToCustManager::THostToCustManager()
{
    SetIID(THostToCustElement::TypeIID);
}

Ref<IVoucherConvert> THostToCustManager::CreateConverter()
{
    return std::make_shared<THostToCustConvert>(GetAccountBook());
}

HResult THostToCustManager::DoLoad()
{
    return LoadStandardLists({ThisWeek, ThisMonth, PriorMonth, ThisYear, All});
}
