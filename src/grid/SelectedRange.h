// The rows selected in a view as one element of their own: a filter
// collection with the source's column layout that can be copied, dragged,
// deleted and exported; a single selected element offers its own actions.
#pragma once

#include "core/ListItemCollection.h"

class TSelectedRange : public TFilterCollection, public virtual ILifeELement {
public:
    Ref<IInterface> QueryInterface(const InterfaceId& id) override;
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;
    HResult EndLife() override;
    Ref<IInterface> GetSelf() override { return SelfRef(); }

private:
    Ref<IInterface> SingleItem();
};

// A range over `rows` that takes the column layout of `source` (may be null).
Ref<TSelectedRange> CreateSelectedRange(IInterfaceList* rows, const Ref<ICellSet>& source);
// A range over `rows` that looks like the list it came from: the layout, sort
// column and order of `source` (a list or a cell set). Without a source the
// range's own layout is read at once.
Ref<TSelectedRange> CreateSelectedRangeFromView(IInterfaceList* rows, IInterface* source);
