/*
 * Finds a kind's full list by walking from the kind's navigator node to the child with the
 * expected caption.
 */
#include "product/KindAllList.h"

#include "core/AccountBookElement.h"
#include "core/Guid.h"
#include "core/SynchronizeRoutines.h"
#include "product/TavKindRegistry.h"

Ref<IInterface> KindAllList(IOrvikAccountBookElement& book, const QUuid& kind)
{
    Ref<IInterface> node;
    book.GetSyntax(GUIDToString(kind), node);
    auto lists = query<ICollection>(node);
    if (!lists)
        return nullptr;
    // Done before the items are fetched, since the search sees just the children the node holds by
    // then.
    SynchronizeIfNeeded(node.get(), nullptr);
    // The caption is the only key, so this wording must match the navigator's exactly.
    const QString caption = QStringLiteral("所有") + TavKindRegistry::Caption(kind);
    auto items = lists->GetItems();
    for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
        if (auto list = query<IElement>(items->Get(i)); list && list->GetCaption() == caption)
            return items->Get(i);
    return nullptr;
}
