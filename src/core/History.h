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
#include "core/Route.h"

class THistory : public TRouteBase {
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

protected:
    QList<Ref<IInterface>> Entries() override;

private:
    std::unique_ptr<QAction> NewMenuItem(const Ref<IInterface>& element, int tag, bool back);

    Ref<IInterfaceList> items_;
    int position_ = 0;
    TAdmit admit_;
};
