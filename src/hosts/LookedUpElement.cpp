/*
 * Looks up customers and sale places in the account book and keeps the last one found. Caption
 * goes through Get, which asks the book only when the kept element has another IID; ReadTogether
 * prepares many look-ups in one call beforehand.
 */
#include "hosts/LookedUpElement.h"

#include "product/TavAccountBookElement.h"

bool TLookedUpElement::Holds(const QUuid& id) const
{
    auto unique = query<IUniqueObject>(held_);
    return held_ && unique && unique->GetIID() == id;
}

Ref<IInterface> TLookedUpElement::Get(TKind kind, const QUuid& id, const Ref<IInterface>& book)
{
    // Only the IID is compared, not the kind.
    if (Holds(id))
        return held_;
    auto tav = query<ITavAccountBookElement>(book);
    // An empty result is not remembered as such: the next call asks the book again.
    if (!tav || id.isNull())
        held_.reset();
    else
        held_ = kind == TKind::Cust ? tav->GetCust(id) : tav->GetSalePlace(id);
    return held_;
}

QString TLookedUpElement::Caption(TKind kind, const QUuid& id, const Ref<IInterface>& book)
{
    auto element = query<IElement>(Get(kind, id, book));
    return element ? element->GetCaption() : QString();
}

void TLookedUpElement::ReadTogether(TKind kind, const QList<std::pair<Ref<IInterface>*, QUuid>>& lookups,
                                    const Ref<IInterface>& book)
{
    auto tav = query<ITavAccountBookElement>(book);
    if (!tav)
        return;
    QList<QUuid> ids;
    for (const auto& [kept, id] : lookups) {
        auto unique = query<IUniqueObject>(*kept);
        // References that already hold the right element cost no reading.
        if (!id.isNull() && !(unique && unique->GetIID() == id))
            ids << id;
    }
    if (ids.isEmpty())
        return;
    if (kind == TKind::Cust) {
        tav->ReadCusts(ids);
        return;
    }
    const auto places = tav->GetSalePlaces(ids);
    if (!places)
        return;
    // An IID absent from the result leaves its reference as it was.
    for (const auto& [kept, id] : lookups)
        if (auto place = places->value(id))
            *kept = place;
}
