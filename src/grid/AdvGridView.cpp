/*
 * Shows a bound table in a grid whose row 0 and column 0 are fixed, so table cell (c, r) is drawn
 * at grid cell (c + 1, r + 1). SetCellSet saves the state of the outgoing table, sizes the grid
 * for the new one and starts a timer that reads further rows. Timer steps, scrolling and
 * ReadAllRows meet in SyncRows, which brings rows_, the row count and the footer up to date. The
 * mouse handlers feed TrackHover, whose result painting turns into hot links. Filter commands hand
 * their result to ShowResult, which adds it to the window's current route.
 */
#include "grid/AdvGridView.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

#include "core/CellPainter.h"
#include "core/Program.h"
#include "grid/CellsetFunc.h"
#include "grid/GridLog.h"
#include "grid/QuickFilterItems.h"
#include "grid/SelectedRange.h"

TAdvGridView::TAdvGridView(QWidget* parent) : TAdvGridBase(parent), readOn_(new QTimer(this))
{
    setObjectName(QStringLiteral("EGridView"));
    // An interval of zero fires whenever the event loop has worked off its pending events, so
    // reading goes on between input and painting instead of holding them up.
    readOn_->setInterval(0);
    connect(readOn_, &QTimer::timeout, this, &TAdvGridView::ReadOnStep);
}

TAdvGridView::~TAdvGridView() = default;

HResult TAdvGridView::SetViewWindow(const Ref<IViewWindow>& window)
{
    // The window is held weakly, so each use has to lock window_ and cope with null; the program
    // is held by a Ref.
    window_ = window;
    program_ = window ? window->GetProgram() : nullptr;
    if (!program_) {
        qCWarning(lcGrid()) << "TAdvGridView::SetViewWindow:" << QStringLiteral("Program 不能为空");
        return E_FAIL;
    }
    return S_OK;
}

QString TAdvGridView::OptionKey() const
{
    auto columns = cellSet_ ? cellSet_->GetColumns() : nullptr;
    return columns ? columns->GetOptionKey() : QString();
}

QList<int> TAdvGridView::VisibleWidths() const
{
    QList<int> widths;
    auto columns = cellSet_ ? cellSet_->GetColumns() : nullptr;
    const int n = columns ? columns->GetVisibleCount() : 0;
    // Entry i belongs to grid column i + 1. A visible column the grid has no room for yet gets the
    // default width: with 3 visible columns and ColCount 3, entries 0 and 1 are real widths and
    // entry 2 is the default.
    for (int i = 0; i < n; ++i)
        widths << (i + 1 < ColCount() ? ColWidths(i + 1) : DefaultColWidth());
    return widths;
}

void TAdvGridView::StoreWidths(const QString& key, const QList<int>& widths)
{
    // Overwriting a found entry keeps one entry per key. Tables with the same option key therefore
    // share their widths.
    for (auto& param : widthParams_)
        if (param.key == key) {
            param.widths = widths;
            return;
        }
    widthParams_.push_back({key, widths});
}

TAdvGridView::TLVObjParam* TAdvGridView::ViewStateOf(const Ref<ICellSet>& cellSet)
{
    if (!cellSet)
        return nullptr;
    // The same list, not another kind's list of the same IID.
    const TUniqueKey key = TUniqueKey::Of(cellSet.get());
    // The result points into viewStates_, so it holds only until that vector grows or is erased
    // from.
    TLVObjParam* state = nullptr;
    for (auto& s : viewStates_)
        if (s.cellSet.Is(cellSet.get(), key))
            state = &s;
    return state;
}

void TAdvGridView::SaveViewState()
{
    if (!cellSet_)
        return;
    // Forgotten entries go before the lookup, because erasing shifts the vector and would
    // invalidate the pointer ViewStateOf returns.
    std::erase_if(viewStates_, [](const TLVObjParam& s) { return s.cellSet.Forgotten(); });
    TLVObjParam* state = ViewStateOf(cellSet_);
    if (!state) {
        viewStates_.push_back({});
        // Taken only after push_back, which may move the whole vector.
        state = &viewStates_.back();
    }
    state->cellSet = TRememberedElement::Of(cellSet_.get());
    state->leftCol = LeftCol();
    state->topRow = TopRow();
    state->col = Col();
    state->row = Row();
    // Position and current cell are kept per table, widths per option key.
    KeepWidths(OptionKey());
}

void TAdvGridView::KeepWidths(const QString& key)
{
    auto columns = cellSet_ ? cellSet_->GetColumns() : nullptr;
    // The count test refuses widths that no longer fit the columns: 5 visible columns need
    // ColCount 6. A table with no visible column still has ColCount 2, so 1 != 0 and nothing is
    // stored.
    if (widthsKept_ && columns && ColCount() - 1 == columns->GetVisibleCount())
        StoreWidths(key, VisibleWidths());
}

void TAdvGridView::ColWidthsChanged()
{
    TAdvGridBase::ColWidthsChanged();
    // Changes outside a user's drag leave the flag to SizeColumns. Once it is set, SyncRows no
    // longer refits the columns when rows arrive.
    if (GridState() == TGridState::ColSizing)
        widthsKept_ = true;
}

void TAdvGridView::RestoreViewState()
{
    const TLVObjParam* state = ViewStateOf(cellSet_);
    // Saved positions may lie beyond the present grid, for instance while fewer rows are read than
    // last time; these fall back to 1. With RowCount 11 a saved row 10 is taken and 11 becomes 1.
    auto rowOf = [this](int v) { return v >= 1 && v <= RowCount() - 1 ? v : 1; };
    auto colOf = [this](int v) { return v >= 1 && v <= ColCount() - 1 ? v : 1; };
    // A table not seen before starts at its first row but stays in the current column.
    if (!state) {
        SetTopRow(1);
        MoveCurrent(Col(), 1, true);
        return;
    }
    SetTopRow(rowOf(state->topRow));
    SetLeftCol(colOf(state->leftCol));
    // Row and column are set in two moves, the second taking the row the first one reached.
    MoveCurrent(Col(), rowOf(state->row), true);
    MoveCurrent(colOf(state->col), Row(), true);
}

// Without force, widths stored under the option key win; otherwise, or with force, the columns are
// measured. Callers must set the column count first, since columns beyond ColCount are skipped.
void TAdvGridView::SizeColumns(bool force)
{
    auto columns = cellSet_ ? cellSet_->GetColumns() : nullptr;
    const int n = columns ? columns->GetVisibleCount() : 0;
    // Cleared first, so that a table without visible columns leaves nothing KeepWidths would
    // store.
    widthsKept_ = false;
    if (n == 0)
        return;
    if (!force) {
        const QString key = columns->GetOptionKey();
        // A stored list of another length belongs to a different choice of columns and is passed
        // over.
        for (const auto& param : widthParams_)
            if (param.key == key && param.widths.size() == n) {
                for (int i = 0; i < n && i + 1 < ColCount(); ++i)
                    SetColWidths(i + 1, param.widths[i]);
                widthsKept_ = true;
                return;
            }
    }
    // Widths of the captions alone are not the table's: its rows size it
    // again when they come.
    widthsKept_ = rows_ > 0;
    auto func = cellSet_->GetCellsetFunc();
    const QFontMetrics metrics(font());
    const int gridWidth = width();
    for (int i = 0; i < n && i + 1 < ColCount(); ++i) {
        int w = func ? func->GetAutoWidth(metrics, i) : DefaultColWidth();
        // The first two columns get extra room when the table has few columns. With 3 columns, a
        // grid 800 wide and a measured width of 100: 105, then min(157, 305) = 157, then 177 with
        // the 20 added below.
        if (i < 2) {
            w += 5;
            if (n == 1)
                w += gridWidth / 2;
            else if (n == 2)
                w += gridWidth / 3;
            else if (n == 3)
                w = std::min(int(w * 1.5), w + gridWidth / 4);
        }
        w += 20;
        // No fitted column exceeds half the grid, or 560 where half is less: a grid 800 wide caps
        // at 560, one 1400 wide at 700.
        SetColWidths(i + 1, std::min(w, std::max(gridWidth / 2, 560)));
    }
}

void TAdvGridView::SetCellSet(const Ref<ICellSet>& cellSet)
{
    GuardedRun(lcGrid(), [&] {
        // Must come before cellSet_ is replaced: it reads the position and widths still on screen
        // and files them under the old table.
        SaveViewState();
        HideEditor();
        SetOptions(Options() & ~goAlwaysShowEditor);
        cellSet_ = cellSet;
        footTotals_.clear();
        cellReads_ = 0;
        hover_ = prevHover_ = QPoint(-1, -1);
        overLinkText_ = false;
        if (cellSet_) {
            auto rows = cellSet_->GetRows();
            rows_ = AvailableCount(rows.get());
            auto columns = cellSet_->GetColumns();
            const int visible = columns ? columns->GetVisibleCount() : 0;
            // One row for the header, enough rows to fill the view, and at least 2. With 3 rows
            // read and room for 20 the grid has 20 rows, so code that needs a real row tests
            // against rows_ and not RowCount.
            SetRowCount(std::max({rows_ + 1, RowsInView(), 2}));
            SetColCount(std::max(visible + 1, 2));
            SizeColumns(false);
            // Comes after the counts are set, because the saved positions are checked against
            // them.
            RestoreViewState();
            bool wantFoot = false;
            // The flags of row 0 speak for the whole column; the first summed column is enough to
            // show the footer.
            for (int i = 0; i < visible && !wantFoot; ++i)
                wantFoot = cellSet_->GetCellFlags(i, 0) & CellBit::Summed;
            if (wantFoot != ShowFoot())
                SetShowFoot(wantFoot);
        } else {
            rows_ = 0;
        }
        // Also right after unbinding: without a table RowsComplete answers true and the timer
        // stops.
        StartReadingOn();
        // Called directly so that a restored position at the end of the rows read fetches more at
        // once.
        TopLeftChanged();
        InvalidateGrid();
        InvalidateFoot();
    });
}

// Takes in changed columns or rows of the same table. Unlike SetCellSet it neither saves or
// restores the view state nor decides anew whether the footer shows.
void TAdvGridView::SyncWithCellSet()
{
    GuardedRun(lcGrid(), [&] {
        if (!cellSet_)
            return;
        footTotals_.clear();
        auto columns = cellSet_->GetColumns();
        SetColCount(std::max((columns ? columns->GetVisibleCount() : 0) + 1, 2));
        auto rows = cellSet_->GetRows();
        rows_ = AvailableCount(rows.get());
        SetRowCount(std::max({rows_ + 1, RowsInView(), 2}));
        StartReadingOn();
        SizeColumns(false);
        InvalidateGrid();
        InvalidateFoot();
        emit RowsTaken(rows_, RowsComplete());
    });
}

// ---- reading on --------------------------------------------------------------------

IPartialList* TAdvGridView::PartialRows() const
{
    auto rows = cellSet_ ? cellSet_->GetRows() : nullptr;
    // The cast gives null for no rows and for a list that is not read in parts; RowsComplete
    // counts both as complete. The pointer is borrowed and owns nothing.
    return dynamic_cast<IPartialList*>(rows.get());
}

bool TAdvGridView::RowsComplete() const
{
    auto* partial = PartialRows();
    return !partial || partial->IsComplete();
}

void TAdvGridView::StartReadingOn()
{
    if (!RowsComplete())
        readOn_->start();
    else
        readOn_->stop();
}

// Compares the count now available with rows_ and passes on the difference. Code that makes the
// table read rows must call this afterwards, or the grid keeps its old row count.
void TAdvGridView::SyncRows()
{
    auto rows = cellSet_ ? cellSet_->GetRows() : nullptr;
    const int n = AvailableCount(rows.get());
    const bool complete = RowsComplete();
    // An unchanged count still goes on when the table is complete, since the footer has been
    // waiting for exactly that.
    if (n == rows_ && !complete)
        return;
    const bool changed = n != rows_;
    rows_ = n;
    if (changed)
        SetRowCount(std::max({rows_ + 1, RowsInView(), 2}));
    // Columns sized before any row came are measured again, with force so that stored widths are
    // not consulted. SizeColumns then sets widthsKept_, so later batches leave the widths alone.
    if (changed && !widthsKept_)
        SizeColumns(true);
    if (complete) {
        readOn_->stop();
        // The totals of the footer count every row now.
        footTotals_.clear();
        InvalidateFoot();
    } else if (changed) {
        InvalidateFoot();
    }
    if (changed || complete)
        emit RowsTaken(rows_, complete);
}

void TAdvGridView::ReadOnStep()
{
    // Reading on stops when the rows are all read, or reading them failed.
    const bool more = Guarded(lcGrid(), false, [&] {
        // A step is kept short by asking for 2000 / 8 = 250 rows, while scrolling to the end asks
        // for the full ReadOnRows.
        ReadOnAWhile(PartialRows(), 20, ReadOnRows / 8);
        SyncRows();
        return !RowsComplete();
    });
    if (!more)
        readOn_->stop();
}

void TAdvGridView::ReadAllRows()
{
    GuardedRun(lcGrid(), [&] {
        // Called for its effect: counting makes a partly read list read the rest. Elsewhere
        // AvailableCount is used to take the count without that.
        if (auto rows = cellSet_ ? cellSet_->GetRows() : nullptr)
            rows->Count();
        SyncRows();
    });
}

void TAdvGridView::RowChanged(int row)
{
    InvalidateRow(row);
    // Which columns the change touched is not known, so the whole cache goes and FootTotal sums
    // again on demand.
    footTotals_.clear();
    InvalidateFoot();
}

void TAdvGridView::SelectAllRows()
{
    // Must precede the selection, which would otherwise cover only the rows read so far.
    ReadAllRows();
    TAdvGridBase::SelectAllRows();
}

void TAdvGridView::TopLeftChanged()
{
    TAdvGridBase::TopLeftChanged();
    GuardedRun(lcGrid(), [&] {
        // The last row read comes into view: read on.
        auto* partial = PartialRows();
        // With 100 rows read and 20 visible, reading on begins at top row 80.
        if (partial && !partial->IsComplete() && TopRow() + VisibleRowCount() >= rows_) {
            partial->ReadMore(ReadOnRows);
            SyncRows();
        }
    });
}

// ---- painting ---------------------------------------------------------------------

QString TAdvGridView::SourceColumnCaption(int column)
{
    auto columns = cellSet_ ? cellSet_->GetColumns() : nullptr;
    return columns ? columns->GetVisibleCaption(column) : QString();
}

quint32 TAdvGridView::HotState(const QPoint& cell, quint32 flags)
{
    if (!(flags & (CellBit::TextLink | CellBit::CellLink)))
        return 0;
    // mousePressed_ belongs to the whole grid; only the hover argument ties the state to this
    // cell.
    return TCellPainter::HotState(flags, cell == hover_ && overLinkText_, mousePressed_);
}

void TAdvGridView::DrawCell(QPainter& painter, int col, int row, const QRect& rect, int state)
{
    if (!cellSet_) {
        TAdvGridBase::DrawCell(painter, col, row, rect, state);
        return;
    }
    if (col == 0 || row == 0) {
        PaintFixedCell(painter, col, row, rect);
    } else {
        const TCellCanvas canvas = PrepareCellCanvas(col, row);
        painter.fillRect(rect, canvas.brush);
        // Filler rows below the data get their background and nothing more; the table is not asked
        // about them.
        if (row - 1 < rows_) {
            const quint32 flags = cellSet_->GetCellFlags(col - 1, row - 1);
            TCellPaint cell;
            cell.rect = rect;
            cell.flags = flags;
            cell.value = cellSet_->GetCellValue(col - 1, row - 1);
            cell.text = FormatGridCellText(flags, cell.value);
            cell.state = HotState(QPoint(col, row), flags);
            cell.gridLines = true;
            cell.widget = this;
            ++cellReads_;
            TCellPainter::DrawCell(painter, cell);
        }
    }
    // Runs last, for fixed cells as well, so a handler can draw over what is already there.
    if (OnDrawCell)
        OnDrawCell(this, painter, col, row, rect, state);
}

bool TAdvGridView::SelectCell(int col, int row)
{
    return cellSet_ && col >= 1 && row >= 1;
}

QString TAdvGridView::CellHint(int col, int row)
{
    QString hint;
    if (cellSet_ && col >= 1 && row >= 1 && OnCalcCellHintEvent)
        OnCalcCellHintEvent(this, col - 1, row - 1, cellSet_, hint);
    return hint;
}

quint32 TAdvGridView::FootFlags(int col)
{
    return cellSet_ && col >= 1 ? cellSet_->GetCellFlags(col - 1, 0) : 0;
}

// Sums a column once and caches the result until footTotals_ is cleared, so any change to the rows
// has to clear it.
QVariant TAdvGridView::FootTotal(int col)
{
    auto found = footTotals_.find(col);
    if (found != footTotals_.end())
        return found->second;
    // A total waits for the last row rather than read them all now.
    if (!RowsComplete())
        return QVariant();
    QVariant sum;
    if (auto func = cellSet_ ? cellSet_->GetCellsetFunc() : nullptr)
        func->SumColumn(0, col - 1, nullptr, sum);
    // A null sum is cached too and not computed again, whereas the null returned while rows are
    // missing is not cached.
    footTotals_[col] = sum;
    return sum;
}

// ---- mouse -------------------------------------------------------------------------

bool TAdvGridView::OnHotArea(const QPoint& cell, const QPoint& point)
{
    // Refuses fixed cells, points outside the cells and filler rows before the table is asked for
    // flags.
    if (!cellSet_ || cell.x() < 1 || cell.y() < 1 || cell.y() - 1 >= rows_)
        return false;
    const QRect rect = CellRect(cell.x(), cell.y());
    if (!rect.contains(point))
        return false;
    const quint32 flags = cellSet_->GetCellFlags(cell.x() - 1, cell.y() - 1);
    if (flags & CellBit::TextLink) {
        // The text is formatted as in DrawCell, so the sensitive area matches the text painted. In
        // a cell with both flags the text link decides.
        const QString text = FormatGridCellText(flags, cellSet_->GetCellValue(cell.x() - 1, cell.y() - 1));
        return TCellPainter::LinkTextRect(rect, flags, text, QFontMetrics(font())).contains(point);
    }
    if (flags & CellBit::CellLink)
        return TCellPainter::ButtonHotRect(rect).contains(point);
    return false;
}

void TAdvGridView::TrackHover(const QPoint& point)
{
    const QPoint cell = MouseCoord(point.x(), point.y());
    const bool on = OnHotArea(cell, point);
    // Entering another cell drops the press and repaints both the cell left and the one entered.
    // Within one cell a repaint happens only when the pointer crosses the edge of the link.
    if (cell != hover_) {
        mousePressed_ = false;
        prevHover_ = hover_;
        hover_ = cell;
        overLinkText_ = on;
        InvalidateCell(prevHover_.x(), prevHover_.y());
        InvalidateCell(hover_.x(), hover_.y());
    } else if (on != overLinkText_) {
        overLinkText_ = on;
        if (!on)
            mousePressed_ = false;
        InvalidateCell(hover_.x(), hover_.y());
    }
}

void TAdvGridView::DataCellCursor(const QPoint& cell, const QPoint& point)
{
    if (OnHotArea(cell, point))
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
}

void TAdvGridView::DataCellPressed(const QPoint&)
{
    if (!SelectionList().empty())
        ClearRowSelection();
}

void TAdvGridView::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    mousePressed_ = true;
    // Remembered for MouseUp, which reports a click only when the button is released on this same
    // cell.
    pressedCell_ = MouseCoord(X, Y);
    TrackHover(QPoint(X, Y));
    TAdvGridBase::MouseDown(Button, Shift, X, Y);
    InvalidateCell(hover_.x(), hover_.y());
}

void TAdvGridView::MouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y)
{
    TAdvGridBase::MouseMove(Buttons, Shift, X, Y);
    TrackHover(QPoint(X, Y));
}

void TAdvGridView::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    TAdvGridBase::MouseUp(Button, Shift, X, Y);
    mousePressed_ = false;
    InvalidateCell(hover_.x(), hover_.y());
    const QPoint cell = MouseCoord(X, Y);
    // Fixed cells count as clicked too, since 0 is accepted; the tests for negative values drop a
    // press and release outside the cells.
    if (Button == Qt::LeftButton && cell == pressedCell_ && cell.x() >= 0 && cell.y() >= 0)
        emit CellClicked(cell.x(), cell.y());
    pressedCell_ = QPoint(-1, -1);
}

void TAdvGridView::DblClick()
{
    TAdvGridBase::DblClick();
    const QPoint at = HitTestPoint();
    const QPoint cell = MouseCoord(at.x(), at.y());
    // The signal carries the table's row: with one fixed row, grid row 5 is row 4. The column is
    // not checked, so the fixed column works as well, while filler rows do nothing.
    if (cellSet_ && cell.y() >= FixedRows() && cell.y() - FixedRows() < rows_)
        emit RowDoubleClicked(cell.y() - FixedRows());
}

void TAdvGridView::leaveEvent(QEvent* event)
{
    TAdvGridBase::leaveEvent(event);
    // A point outside the viewport makes TrackHover let go of the last cell, which is drawn again
    // without its hot look.
    TrackHover(QPoint(-1, -1));
}

void TAdvGridView::contextMenuEvent(QContextMenuEvent* event)
{
    emit ContextMenuRequested(event->pos(), event->globalPos());
    // Accepted so that the event does not travel on to the parent; the receiver of the signal is
    // the one to show a menu.
    event->accept();
}

// ---- quick filters -------------------------------------------------------------------

void TAdvGridView::ShowResult(const Ref<IInterface>& element)
{
    auto window = window_.lock();
    if (!element || !window)
        return;
    // The widths on screen are filed under the new table's key before its page opens, so
    // SizeColumns finds them if the result has as many visible columns.
    if (auto cellSet = query<ICellSet>(element))
        if (auto columns = cellSet->GetColumns())
            KeepWidths(columns->GetOptionKey());
    if (auto route = window->GetCurrent())
        route->Add(element);
}

void TAdvGridView::ApplyFilter(const TCellsetFilterData& condition)
{
    GuardedRun(lcGrid(), [&] {
        auto func = cellSet_ ? cellSet_->GetCellsetFunc() : nullptr;
        if (!func)
            return;
        auto window = window_.lock();
        // Without a window the filter runs with no progress callback. A null result is dropped by
        // ShowResult.
        ShowResult(func->Filter(condition, window ? window->GetProgressCallback() : nullptr));
    });
}

int TAdvGridView::BuildQuickFilterMenu(const QPoint& point, QMenu& menu)
{
    return Guarded(lcGrid(), 1, [&]() -> int {
        // A copy of its own keeps the table alive while the menu is built, even if the grid is
        // bound to another one meanwhile.
        auto cellSet = cellSet_;
        if (!cellSet)
            return 1;
        auto sync = [this](QAction*) { SyncWithCellSet(); };
        auto ownItems = [&]() -> int {
            if (auto own = query<IContextMenuAble>(cellSet))
                return own->AddMenuItems(menu, InterfaceId::Of<ICellView>(), 0, 0) == S_OK ? 0 : 1;
            return 0;
        };
        // A point within the height of row 0 gets the column menu; its commands call sync, as the
        // visible columns may have changed.
        if (point.y() < RowHeights(0)) {
            auto columns = cellSet->GetColumns();
            return columns && columns->BuildColumnsMenu(menu, sync) == S_OK ? 0 : 1;
        }
        const QPoint cell = MouseCoord(point.x(), point.y());
        if (cell.x() < 0 || cell.y() < 0)
            return ownItems();
        if (SelectionList().size() >= 2) {
            // Several rows: keep or drop them as a new list.
            auto rows = cellSet->GetRows();
            auto selected = std::make_shared<TInterfaceList>();
            auto others = std::make_shared<TInterfaceList>();
            // Count() reads the rows still missing, so the rows to keep after dropping the
            // selection are complete. With 5 rows and grid rows 2 and 4 selected, rows 1 and 3 go
            // to selected and 0, 2 and 4 to others.
            for (int r = 0; rows && r < rows->Count(); ++r)
                (IsRowSelected(r + 1) ? selected : others)->Add(rows->Get(r));
            QAction* keep = menu.addAction(QStringLiteral("按选定内容筛选(&S)"));
            QAction* drop = menu.addAction(QStringLiteral("内容排除筛选(&X)"));
            // The lambdas share ownership of the lists and the table, so the command works on the
            // rows as chosen when the menu was built, even if the selection changes.
            connect(keep, &QAction::triggered, this,
                    [this, selected, cellSet] { ShowResult(CreateSelectedRange(selected.get(), cellSet)); });
            connect(drop, &QAction::triggered, this,
                    [this, others, cellSet] { ShowResult(CreateSelectedRange(others.get(), cellSet)); });
            return 0;
        }
        // In the fixed column the row's own element supplies the items; a missing element or one
        // that offers none gives 1.
        if (cell.x() == 0) {
            auto rows = cellSet->GetRows();
            auto element = rows && cell.y() >= 1 && cell.y() - 1 < rows->Count() ? rows->Get(cell.y() - 1) : nullptr;
            if (auto own = query<IContextMenuAble>(element))
                if (own->AddMenuItems(menu, InterfaceId::Of<IPriorityListItem>(), 0, 0) == S_OK)
                    return 0;
            return 1;
        }
        if (cell.y() >= 1 && cell.y() - 1 < rows_ && cell.x() - 1 < ColCount() - 1) {
            AddQuickFilterItems(menu, cellSet, cell.x() - 1, cell.y() - 1, &TAdvGridBase::FormatGridCellText,
                                [this](const TCellsetFilterData& condition) { ApplyFilter(condition); }, this);
            menu.addSeparator();
            // The answer is ignored: the filter items alone already make a menu.
            if (auto own = query<IContextMenuAble>(cellSet))
                own->AddMenuItems(menu, InterfaceId::Of<ICellView>(), 0, 0);
            return 0;
        }
        return ownItems();
    });
}

#include "moc_AdvGridView.cpp"
