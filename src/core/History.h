// The navigation history of a window: the visited elements in order and the
// current position, with back and forward moves and their menus.
#pragma once

#include <QAction>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <vector>

#include "core/CoreInterfaces.h"
#include "core/InterfaceList.h"

// An element that can be told to re-read when it is next shown.
class IDisActiveAble : public virtual IInterface {
public:
    virtual HResult DisActive() = 0;
};

class IRoute;
// Called with the history as sender.
using TRouteEvent = std::function<void(IRoute* sender)>;
// Menu items made for the caller, who owns them.
using TRouteMenuItems = std::vector<std::unique_ptr<QAction>>;

// Calls a route's handler, when there is one; a failure in it is logged, not
// passed on (handlers belong to windows).
void FireRouteEvent(const TRouteEvent& handler, IRoute* sender);
// Tells a route's entry to re-read when it is next shown (IDisActiveAble)
// when `which` says so; a failure is logged.
void DeactivateEntry(const Ref<IInterface>& entry, const std::function<bool(const Ref<IInterface>&)>& which);
// Whether an entry's address (IHrefElement) is `href`.
bool EntryHasHref(const Ref<IInterface>& entry, const QString& href);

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

class THistory : public TInterfacedObject, public virtual IRoute {
public:
    THistory();
    ~THistory() override;

    bool IsFirst() override { return position_ <= 0; }
    bool IsLast() override { return position_ >= items_->Count() - 1; }
    // Takes every entry of the element out (SameUniqueObject). The entry
    // shown stays shown; when it was one of them, the nearest entry before
    // it is shown (else the nearest after it), and the change is told.
    void Remove(const Ref<IInterface>& element) override;
    void Clear() override;
    Ref<IInterface> GoBack(int steps, bool apply) override;
    Ref<IInterface> GoForward(int steps, bool apply) override;
    Ref<IInterface> GoLast() override;
    Ref<IInterface> GetCurrent() override;
    void Add(const Ref<IInterface>& element) override;
    void DeactivateAll() override;
    void DeactivateByHref(const QString& href) override;
    void DeactivateSame(const Ref<IInterface>& element) override;
    void SetOnChange(TRouteEvent handler) override { onChange_ = std::move(handler); }
    void SetOnBeforeChange(TRouteEvent handler) override { onBeforeChange_ = std::move(handler); }
    bool GetBackMenuItems(TRouteMenuItems& items) override;
    bool GetForwardMenuItems(TRouteMenuItems& items) override;

    int Position() const { return position_; }
    Ref<IInterfaceList> Items() const { return items_; }
    // What the route keeps in place of an element added to it (the main
    // window: the no-rights page of an element the user may not see); null
    // from the function keeps the element itself.
    using TAdmit = std::function<Ref<IInterface>(const Ref<IInterface>&)>;
    void SetAdmit(TAdmit admit) { admit_ = std::move(admit); }

    // Click handlers of the menu items: go the item's tag steps.
    void BackMenuClick(QAction* item);
    void ForwardMenuClick(QAction* item);

private:
    void BeforeChange();
    void Changed();
    void Deactivate(const std::function<bool(const Ref<IInterface>&)>& which);
    std::unique_ptr<QAction> NewMenuItem(const Ref<IInterface>& element, int tag, bool back);

    Ref<IInterfaceList> items_;
    int position_ = 0;
    TRouteEvent onChange_;
    TRouteEvent onBeforeChange_;
    TAdmit admit_;
};
