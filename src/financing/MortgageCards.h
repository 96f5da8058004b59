// What the cards and navigation bars of the mortgage documents share: the
// card from its template (plain arguments escaped, the program's own HTML
// arguments kept), an organisation's link, and the "总账" item of the
// customer's ledger.
#pragma once

#include <functional>

#include <QSet>
#include <QStringList>

#include "core/CoreInterfaces.h"

class IAccountElement;

namespace MortgageCards {

// The organisation's anchor (IOrganElement); empty without one.
QString OrganLink(const Ref<IInterface>& element);
// The template of the resource library (`fallback` without one) filled with
// the values; those at `html` are the program's own HTML, the others are escaped.
QString Card(const QString& templateName, const QString& fallback, QStringList values, const QSet<int>& html);
// "总账": with a relationship plan of the customer, for the users of its
// sale place; without one, for those who may see customer agreements;
// nothing without a customer. `cust` is asked again when the item is followed.
void AddLedgerLink(const Ref<IInterfaceList>& list, const Ref<IAccountElement>& account, const Ref<IInterface>& cust,
                   std::function<Ref<IInterface>()> custNow);

} // namespace MortgageCards
