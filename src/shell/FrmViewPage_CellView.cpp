/*
 * Shows a cell set as rows in a list view and connects the view's signals to the window around it.
 * SetData() brings the list up to date, hands it to the view and remembers it in shown_; the
 * model's signals then lead back to ShowCount(), which writes the sum and row count to the status
 * bar. Activated rows, clicked links and drags arrive through handlers set in the constructor. The
 * window and the shown list are held weakly, so each use locks them first and does without them if
 * they are gone.
 */
#include "shell/FrmViewPage_CellView.h"

#include "core/ActionEvent.h"
#include "core/DataObject.h"
#include "core/FormatRoutines.h"
#include "core/ImageListManager.h"
#include "core/ListItemInterfaces.h"
#include "core/Program.h"
#include "grid/SelectedRange.h"
#include "shell/CellViewDropTarget.h"
#include "shell/ShellLog.h"

TFrmViewPage_CellView::TFrmViewPage_CellView(QWidget* owner, const Ref<IViewWindow>& window)
    : view_(new TCellView(owner)), window_(window)
{
    view_->setObjectName(QStringLiteral("LView"));
    view_->hide();
    view_->SetViewWindow(window);
    // Rows dragged onto a folder row, or onto the folder shown, move there.
    new TCellViewDropTarget(view_);
    // Rows show the pictures of their kinds from the program's image list.
    if (auto program = GetProgram())
        view_->SetImageProvider(program->GetImageListManagerFor(nullptr));
    // The view is the context object of these connections, so they end when the view is destroyed.
    QObject::connect(view_, &TCellView::RowActivated, view_, [this](int row) { OpenRow(row); });
    // Only a click over a link's text (or inside a button cell) follows it.
    QObject::connect(view_, &TCellView::LinkClicked, view_, [this](int column, int row) { ClickCell(column, row); });
    // Rows read or dropped later: the count in the status bar follows.
    QObject::connect(view_->Model(), &QAbstractItemModel::modelReset, view_, [this] { ShowCount(); });
    // Rows may arrive in several batches after SetData() has returned, so the count is written
    // again for each insertion and once more when reading ends.
    QObject::connect(view_->Model(), &QAbstractItemModel::rowsInserted, view_, [this] { ShowCount(); });
    QObject::connect(view_->Model(), &TCellViewModel::ReadingEnded, view_, [this] { ShowCount(); });
    // Rows dragged out go as the selected range (onto the navigator tree or
    // a folder).
    view_->OnMouseDropDrag = [this](TCellView*, Qt::MouseButton, Qt::KeyboardModifiers, const QPoint&) { DragRows(); };
}

int TFrmViewPage_CellView::DragRows()
{
    // An exception during the drag is reported as no drop at all.
    return Guarded<int>(lcShell(), DropEffect::None, [&]() -> int {
        if (!view_)
            return DropEffect::None;
        auto rows = view_->GetSelectedRows();
        auto range = CreateSelectedRange(rows.get(), view_->GetCellSet());
        auto data = query<IDataObject>(range);
        auto source = query<IDropSource>(range);
        // The range must serve both as the data and as the source of the drag; if either interface
        // is missing, no drag starts.
        if (!data || !source)
            return DropEffect::None;
        const int effect = DoDragDrop(view_, data, source, DropEffect::Copy | DropEffect::Move);
        // The view is tested again because it may have been destroyed while the drag was running.
        // A drag without a drop leaves the selection and the rows as they were.
        if (effect == DropEffect::None || !view_)
            return effect;
        // Moved rows have left their place, so the selection is dropped before the rows are read
        // again; after a copy it stays.
        if (effect == DropEffect::Move)
            view_->ClearSelection();
        view_->RefreshRowCount();
        return effect;
    });
}

TFrmViewPage_CellView::~TFrmViewPage_CellView()
{
    // The view belongs to its parent widget: it may already be gone, and otherwise is left alive.
    // Hence the row, link and drag handlers, which capture this page, are taken off it.
    if (view_) {
        view_->disconnect();
        view_->OnMouseDropDrag = nullptr;
        view_->SetCellSet(nullptr);
    }
}

bool TFrmViewPage_CellView::IsFocused()
{
    return view_ && view_->hasFocus();
}

void TFrmViewPage_CellView::Clear()
{
    if (view_)
        view_->SetCellSet(nullptr);
}

void TFrmViewPage_CellView::SetParentControl(QWidget* parent)
{
    SetControlChild(parent, view_);
}

int TFrmViewPage_CellView::SetData(const QVariant& data)
{
    // The result is 0 on every path, also after an exception, so it does not tell the caller
    // whether anything is shown.
    return Guarded(lcShell(), 0, [&]() -> int {
        if (!view_)
            return 0;
        auto object = VariantToInterface(data);
        if (!object)
            return 0;
        auto window = window_.lock();
        auto cellSet = query<ICellSet>(object);
        // Data that is not a cell set leaves the list already on show in place; only Clear()
        // empties the view.
        if (!cellSet)
            return 0;
        // Synchronizing comes before the list is handed to the view, so the view starts from the
        // refreshed rows. Without a window it runs with no progress callback.
        if (auto sync = cellSet->GetSynchronizationAble())
            SynchronizeIfChanged(sync.get(), window ? Ref<IInterface>(window->GetProgressCallback()) : nullptr);
        // Set before the view gets the cell set, because ShowCount() may run from the model's
        // signals and compares the two.
        shown_ = object;
        view_->SetCellSet(cellSet);
        ShowCount();
        return 0;
    });
}

QString TFrmViewPage_CellView::SumText(const Ref<IInterface>& list)
{
    // A list falls into one of three cases: it cannot sum (empty text), it can sum but does not
    // report totals (GetSum() is asked directly), or it reports totals, which may not be known
    // yet.
    auto sum = query<ISumAble>(list);
    if (!sum)
        return QString();
    auto known = query<IListTotals>(list);
    if (!known)
        return QStringLiteral("合计=%1").arg(FormatMoneyShort(sum->GetSum()));
    TListTotals totals;
    // While the totals are unknown GetSum() is not called; the text shows an ellipsis until a
    // later ShowCount() finds them.
    if (!known->GetKnownTotals(totals))
        return QStringLiteral("合计=…");
    // Known totals may carry only a count; then the sum still comes from GetSum().
    return QStringLiteral("合计=%1").arg(FormatMoneyShort(totals.HasSum ? totals.Sum : sum->GetSum()));
}

void TFrmViewPage_CellView::ShowCount()
{
    GuardedRun(lcShell(), [&] {
        auto window = window_.lock();
        auto shown = shown_.lock();
        // Skips the update unless the view still holds the remembered list. After Clear(), for
        // example, shown_ may still name the old list while the view has no cell set.
        if (!window || !shown || !view_ || query<ICellSet>(shown) != view_->GetCellSet())
            return;
        const QString sumText = SumText(shown);
        // All the rows where the list knows their number without reading
        // them; while it reads on they are being counted, and it says so
        // rather than count the rows read so far. A list whose read failed
        // says so, not that it holds what it shows.
        TListTotals totals;
        auto known = query<IListTotals>(shown);
        QString countText;
        // The failure is tested first, so it wins over any count, even one the list already knows.
        if (!view_->ReadFailure().isEmpty())
            countText = QStringLiteral("读取失败");
        else if (!known)
            countText = QStringLiteral("共 %1 条").arg(view_->Model()->rowCount());
        else if (known->GetKnownTotals(totals))
            countText = QStringLiteral("共 %1 条").arg(totals.Count);
        else
            countText = QStringLiteral("共 … 条 (计算中)");
        // Sum and count are joined by a bar. A summing list still being counted gives "合计=…|共 … 条
        // (计算中)"; a list that cannot sum gives the count alone.
        window->SetStatusText(sumText.isEmpty() ? countText : sumText + QStringLiteral("|") + countText);
    });
}

Ref<IInterface> TFrmViewPage_CellView::GetFocusedItem()
{
    return view_ ? view_->GetFocusedRow() : nullptr;
}

Ref<IInterfaceList> TFrmViewPage_CellView::GetAllItems()
{
    // These are the rows of the cell set itself, whatever is selected in the view; without a cell
    // set the result is null.
    auto cellSet = view_ ? view_->GetCellSet() : nullptr;
    return cellSet ? cellSet->GetRows() : nullptr;
}

Ref<IInterfaceList> TFrmViewPage_CellView::GetSelectedItems()
{
    return view_ ? view_->GetSelectedRows() : nullptr;
}

bool TFrmViewPage_CellView::IsCommandSupported(const QUuid& command)
{
    return command == ViewCmd::CmdSelectAll || command == ViewCmd::CmdCopy || command == ViewCmd::CmdBestFit
           || command == ViewCmd::CmdRefresh;
}

void TFrmViewPage_CellView::ExecuteCommand(const QUuid& command)
{
    if (!view_)
        return;
    GuardedRun(lcShell(), [&] {
        auto window = window_.lock();
        auto progress = window ? window->GetProgressCallback() : nullptr;
        if (command == ViewCmd::CmdSelectAll) {
            view_->SelectAllRows(progress);
        } else if (command == ViewCmd::CmdCopy) {
            view_->CopySelectedRows();
        } else if (command == ViewCmd::CmdBestFit) {
            // Best fit goes through the same call that follows a drop in DragRows().
            view_->RefreshRowCount();
        } else if (command == ViewCmd::CmdRefresh) {
            // Refresh concerns the focused row's element, not the whole list. A row that cannot
            // synchronize is passed over, and one already being read is not started a second time.
            if (auto sync = query<ISynchronizationAble>(view_->GetFocusedRow()))
                if (sync->GetSyncState() != SyncStateReading)
                    sync->Synchronize(0, progress);
        }
    });
}

void TFrmViewPage_CellView::OpenRow(int row)
{
    GuardedRun(lcShell(), [&] { OpenRowElement(window_.lock(), view_ ? view_->GetRowAt(row) : nullptr); });
}

void TFrmViewPage_CellView::ClickCell(int column, int row)
{
    GuardedRun(lcShell(), [&] {
        auto cellSet = view_ ? view_->GetCellSet() : nullptr;
        auto window = window_.lock();
        if (!cellSet || !window)
            return;
        // The flags decide how the cell's display value is understood: as an element to show for a
        // text link, as an action to run for a button cell. If both bits are set, the text link
        // wins.
        const quint32 flags = cellSet->GetCellFlags(column, row);
        if (flags & CellBit::TextLink) {
            auto element = VariantToInterface(cellSet->GetCellDisplay(column, row));
            // Only an element that can be viewed is added to the window's current history; any
            // other target is ignored.
            if (query<IViewElement>(element))
                if (auto route = window->GetCurrent())
                    route->Add(element);
        } else if (flags & CellBit::CellLink) {
            if (auto action = query<IActionEvent>(VariantToInterface(cellSet->GetCellDisplay(column, row))))
                action->Execute(nullptr);
        }
    });
}
