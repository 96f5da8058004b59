/*
 * Appends the entries that lead between the documents and money pages of one host. AddTo adds them
 * in a fixed order, and the receive-money or advance-account entry becomes plain text when it is
 * the current page. A link carries a function that is run when it is followed, so the document or
 * view is looked up at that moment and not when the bar is built.
 */
#include "hosts/HostMoneyNavBars.h"

#include "core/ShortCutBuilder.h"
#include "core/Syntax.h"
#include "hosts/HostsLog.h"
#include "product/HostInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"

namespace {

using THostTarget = std::function<Ref<IInterface>(IHostElement&)>;

Ref<ITavAccountBookElement> MoneyNavBook(IHostElement& host)
{
    // Link targets receive the host by reference, so its syntax interface is reached by a cast; a
    // host without one has no book here.
    auto syntax = dynamic_cast<IAccountBookSyntax*>(&host);
    return syntax ? query<ITavAccountBookElement>(syntax->GetAccountBook()) : nullptr;
}

// A link whose target is asked of the host when it is followed (the bar
// does not keep the host alive).
void AddMoneyNavLink(const Ref<IInterfaceList>& list, const Ref<IHostElement>& host, const QString& caption,
                     const THostTarget& target)
{
    TShortCutBuilder builder;
    builder.Caption = caption;
    std::weak_ptr<IHostElement> weakHost = host;
    builder.Target = [weakHost, target, caption]() -> Ref<IInterface> {
        return Guarded<Ref<IInterface>>(lcHosts(), nullptr, [&] {
            // The lock keeps the host alive while the target function runs; a host already gone
            // gives no target.
            auto host = weakHost.lock();
            return host ? target(*host) : nullptr;
        });
    };
    list->Add(builder.Build());
}

void AddMoneyNavText(const Ref<IInterfaceList>& list, const QString& caption)
{
    TShortCutBuilder builder;
    builder.Caption = caption;
    list->Add(builder.BuildText());
}

Ref<IInterface> MoneyNavMortgagePlan(IHostElement& host)
{
    auto book = MoneyNavBook(host);
    // A missing book or mortgage record gives no plan, so the link leads nowhere.
    auto back = query<IHostMortgageBackElement>(book ? book->GetHostMortgageBack(host.GetIID()) : nullptr);
    return back ? back->GetMortgagePlan() : nullptr;
}

Ref<IInterface> MoneyNavLedger(IHostElement& host)
{
    // The ledger belongs to the customer of the host's customer agreement,
    // which the agreement's kind gives; until that kind is in the program
    // there is no agreement to ask.
    if (host.GetDocument(TavKinds::HostCustAgreement))
        qCWarning(lcHosts()) << "the ledger of the agreement's customer is not in the program yet";
    return nullptr;
}

} // namespace

void THostMoneyNavBars::AddTo(const Ref<IInterfaceList>& list) const
{
    if (!list || !Host)
        return;
    AddMoneyNavLink(list, Host, QStringLiteral("交车"),
                    [](IHostElement& host) { return host.GetDocument(TavKinds::HostToCust); });
    AddMoneyNavLink(list, Host, QStringLiteral("客户合同"),
                    [](IHostElement& host) { return host.GetDocument(TavKinds::HostCustAgreement); });
    // This caption comes from the caller, whether the entry is text or a link; the other captions
    // are fixed.
    if (Current == TPage::ReceiveMoney)
        AddMoneyNavText(list, ReceiveMoneyCaption);
    else
        AddMoneyNavLink(list, Host, ReceiveMoneyCaption, [](IHostElement& host) { return host.GetReceiveMoneyView2(); });
    AddMoneyNavLink(list, Host, QStringLiteral("融资合同"),
                    [](IHostElement& host) { return host.GetDocument(TavKinds::HostMortgageAgreement); });
    AddMoneyNavLink(list, Host, QStringLiteral("扣款计划"), MoneyNavMortgagePlan);
    if (Current == TPage::AdvanceAccount)
        AddMoneyNavText(list, QStringLiteral("垫款往来"));
    else
        AddMoneyNavLink(list, Host, QStringLiteral("垫款往来"), [](IHostElement& host) { return host.GetLeasingCA(); });
    // The right is checked when the bar is built, not when the link is followed, and a missing
    // book or account counts as having no right. The early return drops only the ledger because it
    // is the last entry; anything added below it would disappear with it.
    if (LedgerNeedsRight) {
        auto book = MoneyNavBook(*Host);
        auto account = book ? book->GetAccount() : nullptr;
        if (!account || !account->HasAnyRight(TavKinds::HostCustAgreement))
            return;
    }
    AddMoneyNavLink(list, Host, QStringLiteral("总账"), MoneyNavLedger);
}
