// The route of the element in focus: a window's second route, handed each row
// that becomes current in its lists, which an idle task keeps up to date. It
// names only the element in focus, and without keeping it alive: a row the
// user moved away from, or whose list was read again, is nobody's to refresh.
#pragma once

#include <memory>

#include "core/Route.h"

class TFocusRoute : public TRouteBase {
public:
    // One entry at most: it is first and last.
    bool IsFirst() override { return true; }
    bool IsLast() override { return true; }
    // Forgets the element in focus when it is `element` (SameUniqueObject).
    void Remove(const Ref<IInterface>& element) override;
    void Clear() override;
    // Only 0 steps reach an entry: the element in focus.
    Ref<IInterface> GoBack(int steps, bool apply) override { return Go(steps, apply); }
    Ref<IInterface> GoForward(int steps, bool apply) override { return Go(steps, apply); }
    Ref<IInterface> GoLast() override { return Go(0, true); }
    // The element in focus while it lives; null otherwise.
    Ref<IInterface> GetCurrent() override { return current_.lock(); }
    // `element` is in focus now, in place of the one before.
    void Add(const Ref<IInterface>& element) override;
    // Nothing before or after the element in focus.
    bool GetBackMenuItems(TRouteMenuItems& items) override;
    bool GetForwardMenuItems(TRouteMenuItems& items) override;

protected:
    QList<Ref<IInterface>> Entries() override;

private:
    Ref<IInterface> Go(int steps, bool apply);
    // Puts `element` in focus (null: none), the handlers told.
    void Focus(const Ref<IInterface>& element);

    std::weak_ptr<IInterface> current_;
};
