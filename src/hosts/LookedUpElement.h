// A register element a document names by its IID (the customer, the sale
// place), looked up in the book and held while the IID stays the same, so a
// list or a card that asks again does not read the register again.
#pragma once

#include <utility>

#include <QList>
#include <QString>
#include <QUuid>

#include "core/Interface.h"

class TLookedUpElement {
public:
    enum class TKind { Cust, SalePlace };
    // The element of the IID from the book, held while the IID stays; none for the null GUID.
    Ref<IInterface> Get(TKind kind, const QUuid& id, const Ref<IInterface>& book);
    // The element's caption (IElement); empty without one.
    QString Caption(TKind kind, const QUuid& id, const Ref<IInterface>& book);
    // Whether the element held is the one of `id` (a later Get reads nothing).
    bool Holds(const QUuid& id) const;
    // The look-ups of a list's first rows, each a row's reference to what it
    // looked up (a TLookedUpElement's own, or one the row keeps) with the
    // IID it names, read together: the customers kept by the book, the sale
    // places given to the references. A look-up whose element is not found
    // so reads it alone when asked.
    static void ReadTogether(TKind kind, const QList<std::pair<Ref<IInterface>*, QUuid>>& lookups, const Ref<IInterface>& book);
    // ReadTogether of the sale places and customers the rows of class T name:
    // `place` and `cust` give a row's look-up (a TLookedUpElement or a kept
    // reference; null for none) and its IID as a pair.
    template <class T, class Place, class Cust>
    static void ReadForRows(const QList<Ref<IInterface>>& rows, const Ref<IInterface>& book, Place place, Cust cust)
    {
        QList<std::pair<Ref<IInterface>*, QUuid>> places, custs;
        for (const auto& row : rows)
            if (auto* r = dynamic_cast<T*>(row.get())) {
                if (const auto p = Kept(place(*r)); p.first)
                    places << p;
                if (const auto c = Kept(cust(*r)); c.first)
                    custs << c;
            }
        ReadTogether(TKind::SalePlace, places, book);
        ReadTogether(TKind::Cust, custs, book);
    }

private:
    static std::pair<Ref<IInterface>*, QUuid> Kept(std::pair<TLookedUpElement*, QUuid> lookup)
    {
        return {lookup.first ? &lookup.first->held_ : nullptr, lookup.second};
    }
    static std::pair<Ref<IInterface>*, QUuid> Kept(std::pair<Ref<IInterface>*, QUuid> lookup) { return lookup; }

    Ref<IInterface> held_;
};
