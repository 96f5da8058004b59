/*
 * Turns each sheet row into a link man candidate of the given owner, taking over an IID from the
 * sheet where there is one.
 */
#include "basic/ImportLinkManCollection.h"

#include "basic/ImprotLinkManElement.h"

void TImportLinkManCollection::ReadRows(const TXlsSheet& sheet, const Ref<IInterface>& owner, int iidColumn,
                                        const QList<int>& mapping)
{
    auto items = GetItems();
    items->SetCapacity(static_cast<int>(sheet.Rows.size()));
    for (const QVariantList& values : sheet.Rows) {
        auto row = std::make_shared<TImprotLinkManElement>();
        if (iidColumn >= 0 && iidColumn < values.size()) {
            // Only the braced form counts as a GUID.
            const QString text = values[iidColumn].toString().trimmed();
            const QUuid id(text);
            // QUuid also parses text without braces, hence the separate test; a malformed braced
            // text gives a null id and SetIID() is not called.
            if (text.startsWith(QLatin1Char('{')) && !id.isNull())
                row->SetIID(id);
        }
        PrepareRow(*row);
        row->SetOrgan(owner);
        FillTargets(*row, values, mapping);
        items->Add(std::static_pointer_cast<IPriorityListItem>(row));
    }
}
