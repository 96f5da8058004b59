#include "core/FocusRoute.h"

#include "core/Syntax.h"

void TFocusRoute::Focus(const Ref<IInterface>& element)
{
    FireRouteEvent(onBeforeChange_, this);
    current_ = element;
    FireRouteEvent(onChange_, this);
}

void TFocusRoute::Add(const Ref<IInterface>& element)
{
    Focus(element);
}

void TFocusRoute::Clear()
{
    Focus(nullptr);
}

void TFocusRoute::Remove(const Ref<IInterface>& element)
{
    auto current = GetCurrent();
    if (element && current && SameUniqueObject(current.get(), element.get()))
        Focus(nullptr);
}

Ref<IInterface> TFocusRoute::Go(int steps, bool apply)
{
    auto current = steps == 0 ? GetCurrent() : nullptr;
    if (current && apply)
        Focus(current);
    return current;
}

void TFocusRoute::DeactivateAll()
{
    DeactivateEntry(GetCurrent(), [](const Ref<IInterface>& entry) { return entry != nullptr; });
}

void TFocusRoute::DeactivateByHref(const QString& href)
{
    DeactivateEntry(GetCurrent(), [&href](const Ref<IInterface>& entry) { return EntryHasHref(entry, href); });
}

void TFocusRoute::DeactivateSame(const Ref<IInterface>& element)
{
    DeactivateEntry(GetCurrent(), [&element](const Ref<IInterface>& entry) {
        return entry && SameUniqueObject(entry.get(), element.get());
    });
}

bool TFocusRoute::GetBackMenuItems(TRouteMenuItems& items)
{
    items.clear();
    return true;
}

bool TFocusRoute::GetForwardMenuItems(TRouteMenuItems& items)
{
    items.clear();
    return true;
}
