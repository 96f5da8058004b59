/*
 * Builds a host's navigation bar as a list of shortcuts whose targets are looked up at click time.
 * Build adds the two fixed links, then puts each configured link through Applies, which weighs the
 * user's rights and the host's documents. A click runs Target, which opens either one document or
 * the host's collection of that kind. The shortcuts hold weak references, so each click locks them
 * first and leads nowhere once the host or document is gone.
 */
#include "product/HostNavBars.h"

#include "core/ShortCutBuilder.h"
#include "core/Syntax.h"
#include "core/ViewElement.h"
#include "data/SqlAccountBookElement.h"
#include "product/ProductLog.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavAccountElement.h"
#include "product/TavKindRegistry.h"
#include "product/TavVoucherKinds.h"

namespace {

Ref<IInterface> BookOfHost(IInterface* host)
{
    auto syntax = query<IAccountBookSyntax>(host);
    return syntax ? syntax->GetAccountBook() : nullptr;
}

// A link of the bar whose target is found when it is followed; the bar does
// not keep the host or the document alive.
void AddLink(const Ref<IInterfaceList>& list, const QString& caption, std::function<Ref<IInterface>()> target)
{
    TShortCutBuilder builder;
    builder.Caption = caption;
    builder.Target = [target = std::move(target), caption]() -> Ref<IInterface> {
        const auto place = [&] { return QStringLiteral("the host bar's link %1").arg(caption); };
        return Guarded<Ref<IInterface>>(lcProduct(), place, nullptr, [&]() -> Ref<IInterface> {
            return target();
        });
    };
    list->Add(builder.Build());
}

}  // namespace

const QList<THostNavLink>& THostNavBars::DefaultLinks()
{
    // The registry is read once, at the first call; a later change to its links does not reach
    // this list.
    static const QList<THostNavLink> links = TavKindRegistry::HostLinks();
    return links;
}

bool THostNavBars::Applies(const THostNavLink& link, IHostElement& host)
{
    if (!TTavVoucherClasses::IsBuilt(link.Kind))
        return false;
    auto book = query<ITavAccountBookElement>(BookOfHost(&host));
    auto account = book ? query<ITavAccountElement>(book->GetAccount()) : nullptr;
    // Without a book, or when its account is not an ITavAccountElement, the user counts as having
    // no right. A NeedsRight link is then hidden, and the others depend on HasDocument alone.
    const bool right = account && account->HasAnyRight(link.Kind);
    if (link.NeedsRight && !right)
        return false;
    // For example, a List link with a right shows for a host with no documents, while the same
    // link without a right shows only if HasDocument is true.
    if (link.List && right)
        return true;
    // A document the user may not see still shows where the host has one.
    return host.HasDocument(link.Kind);
}

Ref<IInterface> THostNavBars::Target(const THostNavLink& link, const Ref<IHostElement>& host)
{
    if (!host)
        return nullptr;
    if (!link.List)
        return host->GetDocumentView(link.Kind);
    auto book = BookOfHost(host.get());
    auto tav = query<ITavAccountBookElement>(book);
    // The converter fixes which kind of voucher the collection holds, so without one there is no
    // list to open.
    auto converter = TTavVoucherClasses::NewConverter(link.Kind, book);
    if (!tav || !converter)
        return nullptr;
    return tav->GetHostVoucherCollection(converter, host);
}

void THostNavBars::Build(const Ref<IInterfaceList>& list, const Ref<IInterface>& document, const Ref<IHostElement>& host,
                         const QList<THostNavLink>& links)
{
    if (!list)
        return;
    GuardedRun(lcProduct(), [&] {
        const std::weak_ptr<IInterface> weakDocument = document;
        const std::weak_ptr<IHostElement> weakHost = host;
        if (document)
            AddLink(list, QStringLiteral("关系图"), [weakDocument]() -> Ref<IInterface> {
                auto shown = weakDocument.lock();
                auto syntax = query<IAccountBookSyntax>(shown);
                auto book = syntax ? query<ISqlAccountBookElement>(syntax->GetAccountBook()) : nullptr;
                return book ? book->GetClueView(shown) : nullptr;
            });
        if (!host)
            return;
        if (document)
            AddLink(list, QStringLiteral("主机"), [weakHost]() -> Ref<IInterface> {
                auto shown = weakHost.lock();
                // The query only tests that the host can be shown as a view; what is returned is
                // the host itself.
                return query<IViewElement>(shown) ? std::static_pointer_cast<IInterface>(shown) : nullptr;
            });
        // The link is captured by copy because the shortcut can outlive the caller's list. Applies
        // was decided when the bar was built, so Target copes by itself with a host that has gone
        // since.
        for (const THostNavLink& link : links)
            if (Applies(link, *host))
                AddLink(list, link.Caption, [weakHost, link]() { return Target(link, weakHost.lock()); });
    });
}
