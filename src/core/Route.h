// A route of a window: elements it went to, one of them current (the
// navigation history, the row in focus), and what every route has alike.
#pragma once

#include <QAction>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/CoreInterfaces.h"

// An element that can be told to re-read when it is next shown.
class IDisActiveAble : public virtual IInterface {
public:
    virtual HResult DisActive() = 0;
};

class IRoute;
// Called with the route as sender.
using TRouteEvent = std::function<void(IRoute* sender)>;
// Menu items made for the caller, who owns them.
using TRouteMenuItems = std::vector<std::unique_ptr<QAction>>;

class IRoute : public virtual IInterface {
public:
    virtual bool IsFirst() = 0;
    virtual bool IsLast() = 0;
    virtual void Remove(const Ref<IInterface>& element) = 0;
    virtual void Clear() = 0;
    virtual Ref<IInterface> GoBack(int steps, bool apply) = 0;
    virtual Ref<IInterface> GoForward(int steps, bool apply) = 0;
    virtual Ref<IInterface> GoLast() = 0;
    virtual Ref<IInterface> GetCurrent() = 0;
    virtual void Add(const Ref<IInterface>& element) = 0;
    virtual void DeactivateAll() = 0;
    virtual void DeactivateByHref(const QString& href) = 0;
    // The items that name the same element as `element` (SameUniqueObject).
    virtual void DeactivateSame(const Ref<IInterface>& element) = 0;
    virtual void SetOnChange(TRouteEvent handler) = 0;
    virtual void SetOnBeforeChange(TRouteEvent handler) = 0;
    // True (and no items) when there is nothing to go back to.
    virtual bool GetBackMenuItems(TRouteMenuItems& items) = 0;
    virtual bool GetForwardMenuItems(TRouteMenuItems& items) = 0;
};

// What every route has alike: the handlers told of a change, and its
// entries told to re-read.
class TRouteBase : public TInterfacedObject, public virtual IRoute {
public:
    void DeactivateAll() override;
    void DeactivateByHref(const QString& href) override;
    void DeactivateSame(const Ref<IInterface>& element) override;
    void SetOnChange(TRouteEvent handler) override { onChange_ = std::move(handler); }
    void SetOnBeforeChange(TRouteEvent handler) override { onBeforeChange_ = std::move(handler); }

protected:
    // The handlers, when set, told with this route as sender; a failure in
    // one is logged, not passed on (handlers belong to windows).
    void BeforeChange();
    void Changed();
    // The route's entries now: a copy, as an element may change the route
    // while it deactivates.
    virtual QList<Ref<IInterface>> Entries() = 0;

private:
    void Deactivate(const std::function<bool(const Ref<IInterface>&)>& which);

    TRouteEvent onChange_;
    TRouteEvent onBeforeChange_;
};
