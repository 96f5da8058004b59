/*
 * Makes the host rows of a list, counts those with content and adds up their amounts, passing over
 * empty rows.
 */
#include "product/HostList.h"

#include "product/HostRow.h"

Ref<IInterface> THostList::CreateRow()
{
    return std::make_shared<THostRow>();
}

int THostList::GetRowCount()
{
    return CountWithContent<IRow>();
}

Currency THostList::GetTotalAmount()
{
    Currency total;
    ForEachWithContent<IHostRow>([&total](IHostRow& host) { total += host.GetAmount(); });
    return total;
}
