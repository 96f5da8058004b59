/*
 * Keeps a list of sinks for an element and, on a change, has the grids among them read it again.
 */
#include "core/UIConnectionPoint.h"

#include "core/CellSetInterfaces.h"
#include "core/CoreLog.h"

TUIConnectionPoint::TUIConnectionPoint(const QList<QUuid>& sinkKinds)
    : kinds_(sinkKinds), sinks_(std::make_shared<TInterfaceList>())
{
}

void NotifyCellViews(IInterface* owner, bool refreshItems)
{
    GuardedRun(lcCore(), [&] {
        auto point = query<IUIConnectionPoint>(owner);
        if (!point || !point->SupportsSink(IID_ICellView))
            return;
        auto sinks = point->GetSinks();
        // A copy: a view may leave the list while it reads.
        QList<Ref<ICellView>> views;
        // A missing sink list counts as zero entries and ends the loop at once; a sink that gives
        // no ICellView is passed over.
        for (int i = 0, n = sinks ? sinks->Count() : 0; i < n; ++i)
            if (auto view = query<ICellView>(sinks->Get(i)))
                views << view;
        for (const auto& view : views) {
            if (refreshItems)
                view->RefreshItems();
            view->SyncWithCellSet();
        }
    });
}
