// A register element a document names by its IID (the customer, the sale
// place), looked up in the book and held while the IID stays the same, so a
// list or a card that asks again does not read the register again.
#pragma once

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

private:
    Ref<IInterface> held_;
};
