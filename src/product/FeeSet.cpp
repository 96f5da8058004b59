/*
 * Creates the rows of a fee set and adds up amounts and receipt counts over the rows that have
 * content.
 */
#include "product/FeeSet.h"

#include <algorithm>
#include <climits>

#include "product/FeeRow.h"

Ref<IInterface> TFeeSet::CreateRow()
{
    return std::make_shared<TFeeRow>();
}

Currency TFeeSet::GetTotalAmount()
{
    Currency total;
    ForEachWithContent<IFeeRow>([&total](IFeeRow& fee) { total += fee.GetAmount(); });
    return total;
}

int TFeeSet::GetTotalNumber()
{
    qint64 total = 0;
    ForEachWithContent<IFeeRow>([&total](IFeeRow& fee) { total += fee.GetNumber(); });
    // Summed in 64 bits and then limited to the int range, so large counts cannot wrap round.
    return static_cast<int>(std::clamp<qint64>(total, INT_MIN, INT_MAX));
}

int TFeeSet::GetRowCount()
{
    // Rows with a heading, and any entry that is no row.
    return CountWithContent<IInterface>();
}
