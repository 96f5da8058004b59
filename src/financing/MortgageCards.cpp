/*
 * Builds the shared parts of mortgage cards and navigation bars: organisation links, filled card
 * templates and bar items whose targets are made when they are followed.
 */
#include "financing/MortgageCards.h"

#include "core/AccountBookElement.h"
#include "core/InterfaceList.h"
#include "core/ShortCutBuilder.h"
#include "data/LinkManInterfaces.h"
#include "hosts/HostCard.h"
#include "product/CustomerAccountsAccess.h"
#include "product/HostInterfaces.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountElement.h"
#include "product/TavVoucherKinds.h"

namespace MortgageCards {

QString OrganLink(const Ref<IInterface>& element)
{
    auto organ = query<IOrganElement>(element);
    return organ ? organ->GetLinkHtml() : QString();
}

QString Card(const QString& templateName, const QString& fallback, QStringList values, const QSet<int>& html)
{
    return FillHostCard(templateName, std::move(values), html, fallback);
}

// The target function is stored in the item and runs later, so whatever it captures has to outlive
// this call.
void AddLink(const Ref<IInterfaceList>& list, const QString& caption, std::function<Ref<IInterface>()> target)
{
    TShortCutBuilder builder;
    builder.Caption = caption;
    builder.Target = std::move(target);
    list->Add(builder.Build());
}

void AddLedgerLink(const Ref<IInterfaceList>& list, const Ref<IInterface>& book, const Ref<IInterface>& cust,
                   std::function<Ref<IInterface>()> custNow)
{
    auto id = query<IUniqueObject>(cust);
    // Whether the item appears is decided once, while the bar is being built; without a list or a
    // customer nothing is added.
    if (!list || !query<ICustElement>(cust) || !id || !MayShowCustomerAccounts(book, id->GetIID()))
        return;
    // custNow is captured by value because the caller's copy is gone when the item is followed. No
    // function or no customer then gives a null ledger.
    AddLink(list, QStringLiteral("总账"), [custNow]() -> Ref<IInterface> {
        auto c = query<ICustElement>(custNow ? custNow() : nullptr);
        Ref<IInterface> ledger;
        if (c)
            c->GetCustLedger(ledger);
        return ledger;
    });
}

} // namespace MortgageCards
