/*
 * Turns each sheet row into a customer candidate that is bound to the folder, filled by the
 * mapping and then added to the list.
 */
#include "basic/ImportCustCollection.h"

#include "basic/ImprotCustElement.h"

void TImportCustCollection::ReadRows(const TXlsSheet& sheet, const QList<int>& mapping)
{
    auto items = GetItems();
    items->SetCapacity(static_cast<int>(sheet.Rows.size()));
    for (const QVariantList& values : sheet.Rows) {
        auto row = std::make_shared<TImprotCustElement>();
        PrepareRow(*row);
        FillTargets(*row, values, mapping);
        items->Add(std::static_pointer_cast<IPriorityListItem>(row));
    }
}
