// What the cards and navigation bars of the mortgage documents share: the
// card from its template (plain arguments escaped, the program's own HTML
// arguments kept), an organisation's link, and the "总账" item of the
// customer's ledger.
#pragma once

#include <functional>
#include <memory>

#include <QSet>
#include <QStringList>

#include "core/CoreInterfaces.h"

class IAccountElement;

namespace MortgageCards {

// The organisation's anchor (IOrganElement); empty without one.
QString OrganLink(const Ref<IInterface>& element);
// The template of the resource library (`fallback` without one, logged)
// filled with the values; those at `html` are the program's own HTML, the
// others are escaped.
QString Card(const QString& templateName, const QString& fallback, QStringList values, const QSet<int>& html);
// A bar item whose target is made when it is followed.
void AddLink(const Ref<IInterfaceList>& list, const QString& caption, std::function<Ref<IInterface>()> target);
// "总账": with a relationship plan of the customer, for the users of its
// sale place; without one, for those who may see customer agreements;
// nothing without a customer. `cust` is asked again when the item is followed.
void AddLedgerLink(const Ref<IInterfaceList>& list, const Ref<IInterface>& book, const Ref<IInterface>& cust,
                   std::function<Ref<IInterface>()> custNow);

// A bar item that asks the element for its target when it is followed (the
// bar does not keep the element alive); `T` is the element's class.
template <class T>
void AddSelfLink(const Ref<IInterfaceList>& list, const std::weak_ptr<IInterface>& element, const QString& caption,
                 std::function<Ref<IInterface>(T&)> target)
{
    AddLink(list, caption, [element, target]() -> Ref<IInterface> {
        auto self = std::dynamic_pointer_cast<T>(element.lock());
        return self ? target(*self) : nullptr;
    });
}

} // namespace MortgageCards
