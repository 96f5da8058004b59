/*
 * Shows a list as a drawn grid and connects the grid's clicks, double clicks and context menu to
 * the window. SetData brings the list up to date before the grid gets it, and ShowCount then
 * reports the row count or the read failure in the window. Grid and window can both go away before
 * the page does, so the handlers test grid_ and lock window_ anew on every call.
 */
#include "shell/FrmViewPage_GridView.h"

#include <QWidgetAction>
#include <algorithm>

#include "core/ActionEvent.h"
#include "core/SynchronizeRoutines.h"
#include "shell/ShellLog.h"

TFrmViewPage_GridView::TFrmViewPage_GridView(QWidget* owner, const Ref<IViewWindow>& window)
    : grid_(new TAdvGridView(owner)), window_(window)
{
    grid_->hide();
    grid_->setProperty("tag", 100);
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect | goRowSizing
                      | goColSizing | goThumbTracking);
    const int widths[] = {42, 64, 64, 64, 64};
    for (int i = 0; i < 5; ++i)
        grid_->SetColWidths(i, widths[i]);
    grid_->SetShowFoot(true);
    grid_->SetViewWindow(window);
    PpmVIewElement = new QMenu(grid_);
    PpmVIewElement->setObjectName(QStringLiteral("PpmVIewElement"));
    PpmCellsetOnselected = new QMenu(grid_);
    PpmCellsetOnselected->setObjectName(QStringLiteral("PpmCellsetOnselected"));
    // The grid is the context object of these connections, so they end with it; the destructor
    // cuts them when the page goes first.
    QObject::connect(grid_, &TAdvGridView::CellClicked, grid_, [this](int col, int row) { ClickCell(col, row); });
    QObject::connect(grid_, &TAdvGridView::RowDoubleClicked, grid_, [this](int row) { OpenRow(row); });
    // Rows read on: the count in the status bar follows.
    QObject::connect(grid_, &TAdvGridView::RowsTaken, grid_, [this](int, bool) { ShowCount(); });
    QObject::connect(grid_, &TAdvGridView::ContextMenuRequested, grid_, [this](const QPoint& point, const QPoint& global) {
        GuardedRun(lcShell(), [&] {
            if (QMenu* menu = BuildMenu(point))
                menu->exec(global);
        });
    });
}

TFrmViewPage_GridView::~TFrmViewPage_GridView()
{
    if (grid_) {
        // Disconnecting comes first, so that nothing the grid signals while it lets go of its list
        // reaches a page under destruction.
        grid_->disconnect();
        grid_->SetCellSet(nullptr);
    }
}

bool TFrmViewPage_GridView::IsFocused()
{
    return grid_ && grid_->IsActiveControl();
}

void TFrmViewPage_GridView::Clear()
{
    if (grid_)
        grid_->SetCellSet(nullptr);
}

void TFrmViewPage_GridView::SetParentControl(QWidget* parent)
{
    SetControlChild(parent, grid_);
}

int TFrmViewPage_GridView::SetData(const QVariant& data)
{
    return Guarded(lcShell(), 0, [&]() -> int {
        auto cellSet = grid_ ? query<ICellSet>(VariantToInterface(data)) : nullptr;
        if (!cellSet)
            return 0;
        auto window = window_.lock();
        // The list is synchronized before the grid takes it. A closed window only means that no
        // progress is reported.
        if (auto sync = cellSet->GetSynchronizationAble())
            SynchronizeIfChanged(sync.get(), window ? Ref<IInterface>(window->GetProgressCallback()) : nullptr);
        grid_->SetCellSet(cellSet);
        grid_->InvalidateGrid();
        // Has to follow SetCellSet, because ShowCount asks the grid for its list.
        ShowCount();
        return 0;
    });
}

void TFrmViewPage_GridView::ShowCount()
{
    GuardedRun(lcShell(), [&] {
        auto window = window_.lock();
        auto cellSet = grid_ ? grid_->GetCellSet() : nullptr;
        if (!window || !cellSet)
            return;
        // A list whose read failed says so and why, not that it is empty.
        if (const QString failure = SyncFailure(cellSet->GetSynchronizationAble().get()); !failure.isEmpty()) {
            window->SetStatusText(QStringLiteral("读取失败"));
            window->SetMessageText(QStringLiteral("该列表没有读出:%1").arg(failure));
            return;
        }
        window->SetStatusText(QStringLiteral("共 %1 条").arg(grid_->ShownRowCount()));
    });
}

void TFrmViewPage_GridView::ClickCell(int col, int row)
{
    GuardedRun(lcShell(), [&] {
        auto cellSet = grid_ ? grid_->GetCellSet() : nullptr;
        auto window = window_.lock();
        // Column 0 and row 0 are the fixed cells, and a click beside the link text of a cell does
        // nothing.
        if (!cellSet || !window || col <= 0 || row <= 0 || !grid_->OverLinkText())
            return;
        // The cell set does not count the fixed column and row: grid cell (3, 5) is its cell (2,
        // 4).
        const quint32 flags = cellSet->GetCellFlags(col - 1, row - 1);
        // TextLink is tested first, so a cell with both flags opens its element and does not run
        // an action. The element goes into the window's history only when it is an IViewElement.
        if (flags & CellBit::TextLink) {
            auto element = VariantToInterface(cellSet->GetCellDisplay(col - 1, row - 1));
            if (query<IViewElement>(element))
                if (auto route = window->GetCurrent())
                    route->Add(element);
        } else if (flags & CellBit::CellLink) {
            // The row is drawn anew only after the action reports S_OK. RowChanged takes the
            // grid's row number, not the one reduced for the cell set.
            if (auto action = query<IActionEvent>(VariantToInterface(cellSet->GetCellDisplay(col - 1, row - 1))))
                if (action->Execute(nullptr) == S_OK)
                    grid_->RowChanged(row);
        }
    });
}

void TFrmViewPage_GridView::OpenRow(int row)
{
    GuardedRun(lcShell(), [&] {
        auto cellSet = grid_ ? grid_->GetCellSet() : nullptr;
        auto rows = cellSet ? cellSet->GetRows() : nullptr;
        // Here the row is already an index into the list's rows, counted from 0, so nothing is
        // subtracted as in ClickCell.
        if (rows && row >= 0 && row < rows->Count())
            OpenRowElement(window_.lock(), rows->Get(row));
    });
}

QMenu* TFrmViewPage_GridView::BuildMenu(const QPoint& point)
{
    if (!grid_ || !PpmVIewElement || !PpmCellsetOnselected)
        return nullptr;
    // Both menus are emptied first, so that no items of an earlier call remain in the one that is
    // not used this time.
    PpmVIewElement->clear();
    PpmCellsetOnselected->clear();
    // Built into the tool-bar menu; plain items only move over to the plain menu.
    if (grid_->BuildQuickFilterMenu(point, *PpmCellsetOnselected) != 0 || PpmCellsetOnselected->isEmpty()) {
        PpmCellsetOnselected->clear();
        return nullptr;
    }
    const QList<QAction*> items = PpmCellsetOnselected->actions();
    // A QWidgetAction carries a widget inside the menu; one such item is enough to keep all of
    // them in PpmCellsetOnselected.
    const bool toolBarMenu = std::any_of(items.begin(), items.end(),
                                         [](QAction* item) { return qobject_cast<QWidgetAction*>(item) != nullptr; });
    if (toolBarMenu)
        return PpmCellsetOnselected;
    for (QAction* item : items) {
        PpmCellsetOnselected->removeAction(item);
        // QMenu::clear deletes only actions that are children of that menu. Without the new
        // parent, moved items would be dropped by the next clear of PpmVIewElement but live on
        // under the other menu. Items owned elsewhere keep their owner.
        if (item->parent() == PpmCellsetOnselected)
            item->setParent(PpmVIewElement);
        PpmVIewElement->addAction(item);
    }
    return PpmVIewElement;
}
