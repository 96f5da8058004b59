#include "data/RvDatabaseModel.h"

TVourcherTable TRvDatabaseModel::FindRow(const QUuid& type) const
{
    for (const auto& row : rows_)
        if (row.TypeIID == type)
            return row;
    return {};
}
