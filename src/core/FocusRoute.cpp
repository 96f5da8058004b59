/*
 * Keeps a single element by weak reference and announces each change of it: setting, clearing and
 * a matching removal end in Focus(), while navigation and listing answer what GetCurrent() can
 * still lock.
 */
#include "core/FocusRoute.h"

#include "core/Syntax.h"

void TFocusRoute::Focus(const Ref<IInterface>& element)
{
    BeforeChange();
    current_ = element;
    Changed();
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
    // Applying the current entry focuses it again, so BeforeChange() and Changed() run although
    // the element stays the same.
    if (current && apply)
        Focus(current);
    return current;
}

QList<Ref<IInterface>> TFocusRoute::Entries()
{
    if (auto current = GetCurrent())
        return {current};
    return {};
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
