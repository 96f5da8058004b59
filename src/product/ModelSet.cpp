/*
 * Creates the rows of a model set and sums the quantities of those with content, clamped to the
 * int range.
 */
#include "product/ModelSet.h"

#include <algorithm>
#include <climits>

#include "product/ModelRow.h"

Ref<IInterface> TModelSet::CreateRow()
{
    return std::make_shared<TModelRow>();
}

int TModelSet::GetTotalNumber()
{
    qint64 total = 0;
    ForEachWithContent<IModelRow>([&total](IModelRow& model) { total += model.GetNumber(); });
    return static_cast<int>(std::clamp<qint64>(total, INT_MIN, INT_MAX));
}
