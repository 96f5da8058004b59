/*
 * Supplies the rows of a charge set and answers how many have content and what text each shows.
 */
#include "product/HostChargeSet.h"

#include "product/HostChargeRow.h"

Ref<IInterface> THostChargeSet::CreateRow()
{
    return std::make_shared<THostChargeRow>();
}

int THostChargeSet::GetRowCount()
{
    return CountWithContent<IHostChargeRow>();
}

QString THostChargeSet::GetRowText(int index)
{
    auto items = GetItems();
    // An index out of range gives an empty text.
    if (index < 0 || index >= items->Count())
        return QString();
    auto entry = query<ITextAble>(items->Get(index));
    QString text;
    if (entry)
        entry->GetText(nullptr, text);
    return text;
}
