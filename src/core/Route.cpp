/*
 * Tells a route's listeners about changes and deactivates the entries a test picks out. The public
 * variants differ only in the test they pass to Deactivate, which walks Entries().
 */
#include "core/Route.h"

#include "core/CoreLog.h"
#include "core/Syntax.h"

void TRouteBase::BeforeChange()
{
    if (onBeforeChange_)
        GuardedRun(lcCore(), [&] { onBeforeChange_(this); });
}

void TRouteBase::Changed()
{
    if (onChange_)
        GuardedRun(lcCore(), [&] { onChange_(this); });
}

void TRouteBase::Deactivate(const std::function<bool(const Ref<IInterface>&)>& which)
{
    for (const auto& entry : Entries())
        GuardedRun(lcCore(), [&] {
            // This leaves only the current entry's lambda; the loop goes on to the next.
            if (!which(entry))
                return;
            // Entries without IDisActiveAble are passed over.
            if (auto d = query<IDisActiveAble>(entry))
                d->DisActive();
        });
}

void TRouteBase::DeactivateAll()
{
    Deactivate([](const Ref<IInterface>&) { return true; });
}

void TRouteBase::DeactivateByHref(const QString& href)
{
    Deactivate([&href](const Ref<IInterface>& entry) {
        auto h = query<IHrefElement>(entry);
        return h && h->GetHref() == href;
    });
}

void TRouteBase::DeactivateSame(const Ref<IInterface>& element)
{
    Deactivate([&element](const Ref<IInterface>& entry) { return SameUniqueObject(entry.get(), element.get()); });
}
