/*
 * Shows a cell set as a Qt table. TCellViewModel answers the table from the cell set and announces
 * rows as they are read; TCellView lays out columns, paints cells and grid lines, and turns input
 * into sorting, filtering, copying and dragging. A sink attached to the shown table calls back
 * when rows or columns change. Before a list is exchanged or read again, SaveViewState keeps its
 * place, focus and selection; RestoreViewState moves them into pending_, and ContinueRestore works
 * that off as rows arrive. Code that needs the full selection calls FinishRestore first.
 */
#include "grid/CellView.h"


#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QUrl>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidgetAction>

#include "core/CellPainter.h"
#include "core/DataObject.h"
#include "core/FormatRoutines.h"
#include "core/TextRoutines.h"
#include "core/InterfaceList.h"
#include "core/ListItemInterfaces.h"
#include "core/Program.h"
#include "core/SynchronizeRoutines.h"
#include "core/UIConnectionPoint.h"
#include "core/ViewElement.h"
#include "grid/CellsetDataObject.h"
#include "grid/CellsetFunc.h"
#include "grid/CellsetRoutines.h"
#include "grid/GridLog.h"
#include "grid/QuickFilterItems.h"
#include "grid/SelectedRange.h"
#include "platform/VectorState.h"

namespace {

// The view as the elements see it: a sink attached to the shown table.
class TCellViewSink : public TInterfacedObject, public virtual ICellView, public virtual ICellsetAdviseSink {
public:
    explicit TCellViewSink(TCellView* view) : view_(view) {}
    void RefreshItems() override
    {
        if (view_)
            view_->RefreshRowCount();
    }
    void SyncWithCellSet() override
    {
        if (view_)
            view_->SyncWithCellSet();
    }
    void RowsToBeReadAgain() override
    {
        if (view_)
            view_->RowsToBeReadAgain();
    }
    void RowsReadAgain() override
    {
        if (view_)
            view_->RowsReadAgain();
    }
    // A changed table is only synchronised, which can leave the selection alone; changed rows take
    // the heavier path that rebuilds the model and selects again.
    void CellsetChanged() override { SyncWithCellSet(); }
    void RowsChanged() override { RefreshItems(); }

private:
    // Becomes null when the view is destroyed, so a table that still holds the sink calls into
    // nothing.
    QPointer<TCellView> view_;
};

// Hands the painting of every cell to the view's owner drawing.
class TCellViewItemDelegate : public QStyledItemDelegate {
public:
    explicit TCellViewItemDelegate(TCellView* view) : QStyledItemDelegate(view), view_(view) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (view_->CustomDrawItem(index.row()))
            view_->DrawItem(*painter, option, index);
        else
            QStyledItemDelegate::paint(painter, option, index);
    }

private:
    // The view is also the delegate's parent, so this plain pointer does not outlive it.
    TCellView* view_;
};

// Identity first, then IID. Two null references are not the same element, and neither are two rows
// whose IIDs are both null; otherwise all rows without an IID would be taken for one another.
bool SameElement(const Ref<IInterface>& a, const Ref<IInterface>& b)
{
    if (!a || !b)
        return false;
    if (RefOf(a.get()) == RefOf(b.get()))
        return true;
    auto ua = query<IUniqueObject>(a), ub = query<IUniqueObject>(b);
    return ua && ub && !ua->GetIID().isNull() && ua->GetIID() == ub->GetIID();
}

// Whether the column at the visible position holds numbers: its first row's
// cell says money or number, or holds one. A list without rows has none.
bool HoldsNumbers(ICellSet& cellSet, int position)
{
    auto rows = cellSet.GetRows();
    if (!rows || !rows->First())
        return false;
    // Read as every row of a sum is read (VectorState.h).
    ClearUpperVectorState();
    // The flags are asked first, so a money column counts as numbers even when its first cell is
    // empty.
    return (cellSet.GetCellFlags(position, 0) & (CellBit::Money | CellBit::Number))
           || IsNumericVariant(cellSet.GetCellValue(position, 0));
}

}  // namespace

// ---- TCellViewModel ------------------------------------------------------------

TCellViewModel::TCellViewModel(QObject* parent) : QAbstractTableModel(parent), readOn_(new QTimer(this))
{
    // A timer of interval zero fires when the event loop has nothing else to do, so reading on
    // goes in slices between the user's input.
    readOn_->setInterval(0);
    connect(readOn_, &QTimer::timeout, this, &TCellViewModel::ReadOnStep);
}

// Null when there is no list or the list is not read in parts. The pointer is borrowed: the
// reference taken here ends on return, so it holds only as long as the cell set keeps these rows.
IPartialList* TCellViewModel::PartialRows() const
{
    auto rows = cellSet_ ? cellSet_->GetRows() : nullptr;
    return dynamic_cast<IPartialList*>(rows.get());
}

// Called after each recount; it also stops a timer still running for a list that is complete or
// not partial.
void TCellViewModel::StartReadingOn()
{
    auto* partial = PartialRows();
    if (partial && !partial->IsComplete())
        readOn_->start();
    else
        readOn_->stop();
}

// One tick of the timer: reads a slice and lets SyncRows announce it. At the end ReadingEnded
// gives the view its last chance to settle what it still has to restore.
void TCellViewModel::ReadOnStep()
{
    // Reading on stops when the rows are all read, or reading them failed.
    const bool more = Guarded(lcGrid(), false, [&] {
        auto* partial = PartialRows();
        ReadOnAWhile(partial, 20, ReadOnRows / 8);
        SyncRows();
        return partial && !partial->IsComplete();
    });
    if (!more) {
        readOn_->stop();
        emit ReadingEnded();
    }
}

// The list may have been read further by someone else than the model has announced. With rows_ =
// 100 and 150 rows read the answer is true even when the list is complete, so that fetchMore gets
// to announce the other 50.
bool TCellViewModel::canFetchMore(const QModelIndex& parent) const
{
    if (parent.isValid())
        return false;
    auto* partial = PartialRows();
    return partial && (!partial->IsComplete() || partial->ReadCount() > rows_);
}

void TCellViewModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid())
        return;
    GuardedRun(lcGrid(), [&] {
        if (auto* partial = PartialRows())
            partial->ReadMore(ReadOnRows);
        SyncRows();
    });
}

// Growth is announced as an insertion, which keeps selection and scroll position: from 200 to 260
// rows, rows 200 to 259 are inserted. A shorter list resets the model, and the table loses both.
void TCellViewModel::SyncRows()
{
    auto rows = cellSet_ ? cellSet_->GetRows() : nullptr;
    const int n = AvailableCount(rows.get());
    if (n > rows_) {
        beginInsertRows(QModelIndex(), rows_, n - 1);
        rows_ = n;
        endInsertRows();
    } else if (n < rows_) {
        beginResetModel();
        rows_ = n;
        endResetModel();
    }
}

// `rows` is the total wanted while ReadMore takes how many to add: with 100 read and 130 wanted it
// is asked for 30. A list already read that far is only synchronised.
void TCellViewModel::ReadRowsTo(int rows)
{
    if (auto* partial = PartialRows(); partial && rows > partial->ReadCount())
        partial->ReadMore(rows - partial->ReadCount());
    SyncRows();
}

void TCellViewModel::ReadAllRows()
{
    auto rows = cellSet_ ? cellSet_->GetRows() : nullptr;
    // Count is called for its effect on the list; its answer is not used, as SyncRows asks for the
    // available rows itself.
    if (rows)
        rows->Count();
    SyncRows();
    readOn_->stop();
    emit ReadingEnded();
}

// Changes rows_ and cols_ without telling the table, so it has to run between beginResetModel and
// endResetModel, as SetCellSet and Reset do.
void TCellViewModel::Count()
{
    auto rows = cellSet_ ? cellSet_->GetRows() : nullptr;
    rows_ = AvailableCount(rows.get());
    StartReadingOn();
    if (columns_)
        columns_->ApplyToListColumns(captions_);
    else
        captions_.clear();
    cols_ = int(captions_.size());
}

// The new captions are gathered in a copy first, because a different number of columns must be
// wrapped in a reset. With the same number only the header is told, and selection and position
// stay.
void TCellViewModel::ApplyListColumns()
{
    QStringList captions = captions_;
    if (columns_)
        columns_->ApplyToListColumns(captions);
    else
        captions.clear();
    if (captions.size() != cols_) {
        beginResetModel();
        captions_ = captions;
        cols_ = int(captions_.size());
        endResetModel();
        return;
    }
    captions_ = captions;
    if (cols_ > 0)
        emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
}

void TCellViewModel::SetCellSet(const Ref<ICellSet>& cellSet)
{
    beginResetModel();
    cellSet_ = cellSet;
    // Has to be set before Count, which takes the captions from it.
    columns_ = cellSet ? cellSet->GetColumns() : nullptr;
    Count();
    cellReads = 0;
    endResetModel();
}

// Empties the table while the cell set and its captions stay. The timer is stopped as well, so
// that no step reads the list while it is being read again; Reset brings the rows back.
void TCellViewModel::Hold()
{
    beginResetModel();
    rows_ = 0;
    readOn_->stop();
    endResetModel();
}

void TCellViewModel::Reset()
{
    beginResetModel();
    Count();
    endResetModel();
}

void TCellViewModel::Repaint()
{
    // Without a row or a column there is no valid index to name in dataChanged.
    if (rows_ > 0 && cols_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, cols_ - 1));
}

int TCellViewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int TCellViewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cols_;
}

// Used for painting as well as for the display and tooltip roles, so a tip shows the same text as
// its cell. A check-box cell whose value is no check mark shows the plain value.
QVariant TCellViewModel::DisplayOf(int c, int r, quint32 flags, const QVariant& value) const
{
    if (flags & CellBit::CheckBox) {
        // A check mark shows as a box, with the display text (when the cell
        // shows it) as the caption beside it.
        if (TCellPainter::CheckMarkOf(value) == TCheckMark::None)
            return value;
        return (flags & CellBit::UseDisplay) ? HtmlFragmentText(VariantToText(cellSet_->GetCellDisplay(c, r)))
                                             : QString();
    }
    return TCellView::FormatCellText(flags, value);
}

// Fills flags, value and text for one cell with a single call to the cell set. On false nothing
// may be painted from the three, as they can be unset or half filled.
bool TCellViewModel::PaintData(const QModelIndex& index, quint32& flags, QVariant& value, QString& text) const
{
    return Guarded(lcGrid(), false, [&]() -> bool {
        if (!cellSet_ || !index.isValid() || index.row() >= rows_ || index.column() >= cols_)
            return false;
        const int c = index.column(), r = index.row();
        ++cellReads;
        flags = cellSet_->GetCellFlagsAndValue(c, r, value);
        text = DisplayOf(c, r, flags, value).toString();
        return true;
    });
}

QVariant TCellViewModel::data(const QModelIndex& index, int role) const
{
    return Guarded(lcGrid(), QVariant(), [&]() -> QVariant {
        // rows_ and not the list is the limit: after Hold the model has no rows although the cell
        // set still has its list.
        if (!cellSet_ || !index.isValid() || index.row() >= rows_ || index.column() >= cols_)
            return QVariant();
        const int c = index.column(), r = index.row();
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole: {
            ++cellReads;
            const quint32 flags = cellSet_->GetCellFlags(c, r);
            return DisplayOf(c, r, flags, cellSet_->GetCellValue(c, r));
        }
        case Qt::CheckStateRole: {
            const quint32 flags = cellSet_->GetCellFlags(c, r);
            if (!(flags & CellBit::CheckBox))
                return QVariant();
            // The check state has no grey, so the grey marks answer like their plain counterparts;
            // a value that is no mark has no check state.
            switch (TCellPainter::CheckMarkOf(cellSet_->GetCellValue(c, r))) {
            case TCheckMark::Checked:
            case TCheckMark::GreyChecked:
                return Qt::Checked;
            case TCheckMark::Unchecked:
            case TCheckMark::GreyUnchecked:
                return Qt::Unchecked;
            case TCheckMark::Partial:
                return Qt::PartiallyChecked;
            default:
                return QVariant();
            }
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(TCellPainter::TextAlignment(cellSet_->GetCellFlags(c, r)) | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            return TCellPainter::TextColor(cellSet_->GetCellFlags(c, r), 0, QApplication::palette(), cellSet_->GetCellValue(c, r));
        case Qt::BackgroundRole:
            // sortColumn_ is -1 for an unsorted table, which matches no column.
            if (c == sortColumn_)
                return QColor(0xF7, 0xF7, 0xF7);
            return QVariant();
        case Qt::UserRole:
            return cellSet_->GetCellValue(c, r);
        case CellFlagsRole:
            return cellSet_->GetCellFlags(c, r);
        case Qt::DecorationRole: {
            if (c != 0 || !images_)
                return QVariant();
            auto rows = cellSet_->GetRows();
            // HasItemAt is asked before Get, so a row the list does not have simply has no icon.
            // An index of -1 from the provider means the same.
            const int image = HasItemAt(rows.get(), r) ? images_->GetImageIndex(rows->Get(r)) : -1;
            const QIcon icon = image >= 0 ? images_->GetImage(image) : QIcon();
            return icon.isNull() ? QVariant() : QVariant(icon);
        }
        default:
            return QVariant();
        }
    });
}

Qt::ItemFlags TCellViewModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? QAbstractTableModel::flags(index) | Qt::ItemIsDragEnabled : Qt::NoItemFlags;
}

QVariant TCellViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // A row header is the row's own item.
        return Guarded(lcGrid(), QVariant(), [&] {
            // Asked through the callback the view sets in its constructor, which leads to
            // OwnerDataFetch.
            return ownerData_ && section < rows_ ? ownerData_(section, role) : QVariant();
        });
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    return section >= 0 && section < captions_.size() ? QVariant(captions_[section]) : QVariant();
}

// ---- TCellView -------------------------------------------------------------------

TCellView::TCellView(QWidget* parent) : QTableView(parent), model_(new TCellViewModel(this))
{
    sink_ = std::make_shared<TCellViewSink>(this);
    model_->SetOwnerDataFetch([this](int row, int role) { return OwnerDataFetch(row, role); });
    // setModel gives the table a new selection model. It therefore has to stand before the
    // connections to selectionModel() below, which would otherwise hang on the one replaced.
    setModel(model_);
    setItemDelegate(new TCellViewItemDelegate(this));
    // Move events are needed without a pressed button too, for the pointer shape and the highlight
    // over links.
    setMouseTracking(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    // The grid is drawn by the view itself (DrawGridLines): the table's own
    // pen draws a line pixel by pixel, which costs a first screen more than
    // its cells' texts. A style other than none is the table's to draw.
    setGridStyle(Qt::NoPen);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    verticalHeader()->hide();
    // All rows share one height; VisibleRows and BKImageRect calculate with the default section
    // size and rely on that.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) { ColumnClick(section); });
    // A right click on the header opens the column menu (the header's own
    // context event would not reach the list).
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QWidget* area = horizontalHeader()->viewport();
        ShowContextMenu(area->mapTo(this, pos), area->mapToGlobal(pos));
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit RowActivated(index.row());
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ItemChanged(); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { ItemChanged(); });
    // Rows read on (from the event loop, or scrolled to) are looked at for
    // the rows a table shown again still has to select.
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { GuardedRun(lcGrid(), [&] { ContinueRestore(); }); });
    connect(model_, &TCellViewModel::ReadingEnded, this, [this] { GuardedRun(lcGrid(), [&] { ContinueRestore(); }); });
    // A user who scrolls himself keeps the place he scrolled to.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] {
        if (pending_)
            pending_->scroll = false;
    });
}

TCellView::~TCellView()
{
    // Takes the sink off the shown table, which would otherwise go on holding it. Guarded because
    // an exception must not leave a destructor.
    GuardedRun(lcGrid(), [&] {
        Advise(false);
    });
}

// Withheld is tested before anything else, so that no part of the value reaches the text. A date
// cell holding null or the number 0 shows as empty.
QString TCellView::FormatCellText(quint32 flags, const QVariant& value)
{
    if (flags & CellBit::Withheld)
        return QStringLiteral("***");
    if ((flags & CellBit::DateTime) && (value.isNull() || (IsNumericVariant(value) && value.toDouble() == 0)))
        return QString();
    return ::FormatCellText(flags, value);
}

HResult TCellView::SetViewWindow(const Ref<IViewWindow>& window)
{
    return Guarded(lcGrid(), E_FAIL, [&]() -> HResult {
        // The window is kept even when it names no program and the answer is E_FAIL.
        window_ = window;
        program_ = window ? window->GetProgram() : nullptr;
        if (!program_) {
            qCWarning(lcGrid, "Program 不能为空");
            return E_FAIL;
        }
        return S_OK;
    });
}

QString TCellView::ColumnKey() const
{
    auto cellSet = GetCellSet();
    auto columns = cellSet ? cellSet->GetColumns() : nullptr;
    return columns ? columns->GetOptionKey() : QString();
}

// The answer points into states_, so it must not be held across a change of that container.
TCellView::TLVObjParam* TCellView::FindState(const Ref<ICellSet>& cellSet)
{
    if (!cellSet)
        return nullptr;
    // The same list, not another kind's list of the same IID.
    const TUniqueKey key = TUniqueKey::Of(cellSet.get());
    for (auto& s : states_)
        if (s.cellSet.Is(cellSet.get(), key))
            return &s;
    return nullptr;
}

void TCellView::StoreWidths(const QString& key, const QList<int>& widths)
{
    // Tables without a key would otherwise share one entry and take over each other's widths.
    if (key.isEmpty())
        return;
    for (auto& w : widths_)
        if (w.key == key) {
            w.widths = widths;
            return;
        }
    widths_.push_back({key, widths});
}

// Reads rows, focus and scroll position from the table, so it must run before the model is
// exchanged, reset or held. SetCellSet and BeforeReadAgain both call it first.
void TCellView::SaveViewState()
{
    auto cellSet = GetCellSet();
    if (!cellSet)
        return;
    // The states of lists nothing can show again go, with the rows they hold.
    std::erase_if(states_, [](const TLVObjParam& s) { return s.cellSet.Forgotten(); });
    TLVObjParam* state = FindState(cellSet);
    if (!state) {
        states_.push_back({});
        state = &states_.back();
        state->cellSet = TRememberedElement::Of(cellSet.get());
    }
    // rowAt answers -1 for an empty table, which is kept as row 0.
    state->top = qMax(0, rowAt(0));
    // At its end the first row shown may be cut: the end is what comes back.
    state->atEnd = verticalScrollBar()->maximum() > 0 && verticalScrollBar()->value() == verticalScrollBar()->maximum();
    // Compared in RestoreViewState to learn whether the row numbers saved here still mean the same
    // rows.
    state->read = ReadNumber();
    if (pending_) {
        // Still being brought back: what is still to come stays to come,
        // and the row numbers of a read anew not looked through hold nothing.
        const TPendingRestore& p = *pending_;
        state->focused = p.focusFound && currentIndex().isValid() ? currentIndex().row() : -1;
        state->focusOffset = p.focusOnScreen ? p.focusOffset : -1;
        state->focus = p.focus;
        state->selected = p.selected;
        if (p.scroll)
            state->top = p.top;
        if (!p.sameRead)
            state->read = kNoRead;
    } else {
        // Only rows read are shown, selected or in focus: none is read for it.
        const int current = currentIndex().isValid() ? currentIndex().row() : -1;
        auto rows = GetCellSet()->GetRows();
        state->focused = current >= 0 && current < AvailableCount(rows.get()) ? current : -1;
        auto focus = std::make_shared<TInterfaceList>();
        if (state->focused >= 0)
            focus->Add(rows->Get(state->focused));
        state->focus = TRowMarks::Of(focus.get());
        const int screen = VisibleRows();
        // The distance of the focus from the first row shown, or -1 when it is off the screen.
        // With top = 40 and 20 rows on the screen, row 47 gives 7 and row 75 gives -1.
        state->focusOffset =
            state->focused >= state->top && state->focused < state->top + screen ? state->focused - state->top : -1;
        state->selected = TRowMarks::Of(SelectedRowsRead().get());
    }
    // Widths are kept by option key and not by list, so another table with the same columns opens
    // with them too.
    StoreWidths(ColumnKey(), GetColumnWidths());
}

// A list that is not read in parts answers 0 each time, so a state saved with 0 counts as the same
// read when it is shown again.
std::uint64_t TCellView::ReadNumber() const
{
    auto cellSet = GetCellSet();
    auto rows = cellSet ? cellSet->GetRows() : nullptr;
    auto* partial = rows ? InterfaceCast<IPartialList>(rows.get()) : nullptr;
    return partial ? partial->ReadNumber() : 0;
}

// A height of 400 with rows of 22 gives 18 + 2 = 20: the two extra rows stand for those cut at the
// top and the bottom edge.
int TCellView::VisibleRows() const
{
    const int height = qMax(1, verticalHeader()->defaultSectionSize());
    return viewport()->height() / height + 2;
}

// Tells a partial list which rows are on the screen; paintEvent calls it before it paints. When
// the list ends above the lower edge, rowAt finds no row there and the last row is reported.
void TCellView::TellShownRows()
{
    const int count = model_->rowCount();
    auto cellSet = count > 0 ? GetCellSet() : nullptr;
    auto rows = cellSet ? cellSet->GetRows() : nullptr;
    auto* partial = rows ? InterfaceCast<IPartialList>(rows.get()) : nullptr;
    const int first = partial ? rowAt(0) : -1;
    if (first < 0)
        return;
    const int last = rowAt(viewport()->height() - 1);
    partial->ShowingRows(first, last < 0 ? count - 1 : last);
}

void TCellView::BeforeReadAgain()
{
    // The rows shown are still those of the read before: kept by IID. The
    // view then shows none until the read is there: a read that lets the
    // user's input in (its progress) paints no row number of the old read
    // over the new one, which would read it on to there.
    SaveViewState();
    // Dropped only now, because SaveViewState has just carried over from it what was not found
    // yet.
    pending_.reset();
    model_->Hold();
}

void TCellView::AfterReadAgain()
{
    auto cellSet = GetCellSet();
    if (!cellSet)
        return;
    setUpdatesEnabled(false);
    // Keys kept for sorting belong to the rows of the read before.
    ForgetSortKeys();
    model_->Reset();
    auto columns = cellSet->GetColumns();
    // Columns are laid out again only when their number changed; otherwise the widths on the
    // screen stay.
    if (columns && columns->GetVisibleCount() != model_->columnCount())
        LayoutColumns(false);
    UpdateSortIndicator();
    RestoreViewState();
    setUpdatesEnabled(true);
    viewport()->update();
    ShowRowsMessage();
}

// Sorts a list that was read anew, unless the list says it was read in sort order already. A table
// without a sort column, without an order or without ISortedReadAble is left as it is. The rows
// change places, so the model is reset, and the caller must do this before it selects or scrolls.
void TCellView::KeepSortOrder()
{
    auto cellSet = GetCellSet();
    auto columns = cellSet ? cellSet->GetColumns() : nullptr;
    auto func = cellSet ? cellSet->GetCellsetFunc() : nullptr;
    auto sorted = query<ISortedReadAble>(cellSet);
    if (!columns || !func || !sorted || columns->GetSortColumns().isEmpty() || columns->GetSortOrder() == 0
        || sorted->ReadInSortOrder())
        return;
    auto window = ViewWindow();
    func->SortBySortColumn(window ? window->GetProgressCallback() : nullptr);
    model_->Reset();
}

// Attaches or detaches the one sink_ by the same choices both ways, so that what was attached is
// found again. It works on the model's present cell set: SetCellSet has to detach before it gives
// the model the new one.
void TCellView::Advise(bool on)
{
    auto cellSet = GetCellSet();
    if (!cellSet)
        return;
    if (auto point = query<IUIConnectionPoint>(cellSet))
        if (point->SupportsSink(IID_ICellView)) {
            if (on)
                point->Advise(sink_);
            else
                point->UnAdvise(sink_);
        }
    if (auto binder = query<IBinderElement>(cellSet)) {
        if (binder->SupportsSink(IID_ICellsetAdviseSink)) {
            if (on)
                binder->Bind(sink_);
            else
                binder->Unbind(sink_);
        }
        // A binder that does not support the sink is not asked for its table operation either.
        return;
    }
    // A table that is no binder takes the sink on its table operation.
    if (auto op = query<IDesignAbleCellsetOp>(cellSet)) {
        auto sink = std::dynamic_pointer_cast<ICellsetAdviseSink>(sink_);
        if (on)
            op->AddAdviseSink(sink);
        else
            op->RemoveAdviseSink(sink);
    }
}

// The order matters. Saving and detaching still need the old table; the columns are laid out
// before the old place is restored; and the new table gets the sink only after that, so its
// notices meet a finished view. A null cell set leaves an empty view.
void TCellView::SetCellSet(const Ref<ICellSet>& cellSet)
{
    try {
        SaveViewState();
        pending_.reset();
        Advise(false);
        model_->SetCellSet(cellSet);
        if (!cellSet) {
            viewport()->update();
            return;
        }
        setUpdatesEnabled(false);
        LayoutColumns(false);
        setUpdatesEnabled(true);
        RestoreViewState();
        Advise(true);
        ShowRowsMessage();
    } catch (...) {
        // The exception may have come while updates were off, and a view left like that would no
        // longer paint.
        LogCaughtException(lcGrid());
        setUpdatesEnabled(true);
    }
}

std::size_t TCellView::TRowMarks::THash::operator()(const QUuid& id) const noexcept
{
    // The first three fields fill 64 bits without overlap: data1 = 1, data2 = 2 and data3 = 3 give
    // 0x0000000100020003. The loop below packs the eight remaining bytes in the same way, the
    // first one ending up highest.
    std::uint64_t high = std::uint64_t(id.data1) << 32 | std::uint64_t(id.data2) << 16 | id.data3;
    std::uint64_t low = 0;
    for (const uchar byte : id.data4)
        low = low << 8 | byte;
    // Each half mixed on its own (splitmix64's finish), then joined.
    const auto mix = [](std::uint64_t x) {
        x ^= x >> 30;
        x *= 0xbf58476d1ce4e5b9ULL;
        x ^= x >> 27;
        x *= 0x94d049bb133111ebULL;
        return x ^ (x >> 31);
    };
    // The factor on the second half keeps equal halves from cancelling: without it an IID whose
    // halves are the same would hash to 0.
    return std::size_t(mix(high) ^ (mix(low) * 0x9e3779b97f4a7c15ULL));
}

// Rows with an IID are remembered by it and can be found in a list read anew; the others are
// remembered as objects. `count` counts rows and not distinct IIDs, so of two rows that share an
// IID both are looked for. Null rows are left out.
TCellView::TRowMarks TCellView::TRowMarks::Of(IInterfaceList* rows)
{
    TRowMarks marks;
    for (int i = 0, n = rows ? rows->Count() : 0; i < n; ++i) {
        const auto row = rows->Get(i);
        if (!row)
            continue;
        ++marks.count;
        if (auto unique = query<IUniqueObject>(row); unique && !unique->GetIID().isNull())
            marks.ids.insert(unique->GetIID());
        else
            marks.objects.push_back(RefOf(row.get()));
    }
    return marks;
}

namespace {
// Whether a row is among the marks: by IID, or as the same object.
class TMarkTest {
public:
    // The weak references are locked once for the whole search. Holding the objects keeps their
    // addresses from being given to other rows while objects_ compares by address.
    explicit TMarkTest(const std::vector<std::weak_ptr<IInterface>>& objects)
    {
        for (const auto& weak : objects)
            if (auto object = weak.lock()) {
                objects_.insert(object.get());
                held_.push_back(std::move(object));
            }
    }
    template <class TIds>
    bool Marked(const TIds& ids, const Ref<IInterface>& row) const
    {
        if (!row)
            return false;
        // Without IIDs to look for, the row is not even queried. A row whose IID is not among them
        // can still match as an object.
        if (!ids.empty())
            if (auto unique = query<IUniqueObject>(row); unique && ids.contains(unique->GetIID()))
                return true;
        return !objects_.empty() && objects_.contains(RefOf(row.get()).get());
    }

private:
    // The marked rows without an IID still alive, held while they are looked for.
    std::vector<Ref<IInterface>> held_;
    std::unordered_set<IInterface*> objects_;
};

// Adds the row to the spans, which grow in row order.
void AddToSpans(std::vector<std::pair<int, int>>& spans, int row)
{
    // After the span 3 to 5, row 6 makes it 3 to 6, while row 8 starts a new span 8 to 8. Rows
    // must come in ascending order.
    if (!spans.empty() && spans.back().second + 1 == row)
        spans.back().second = row;
    else
        spans.emplace_back(row, row);
}
}  // namespace

// Replaces the whole selection by full rows, one range for each span instead of one for each row.
// Empty spans clear the selection.
void TCellView::SelectSpans(const TSpans& spans)
{
    QItemSelection selection;
    const int cols = qMax(1, model_->columnCount());
    for (const auto& [first, last] : spans)
        selection.append(QItemSelectionRange(model_->index(first, 0), model_->index(last, cols - 1)));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// The selection's ranges come in no set order and may touch or overlap. Sorted and merged, 7 to 9,
// 2 to 4 and 5 to 6 become the single span 2 to 9, so a row is counted and listed once.
TCellView::TSpans TCellView::SelectedSpans() const
{
    TSpans spans;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        if (range.isValid())
            spans.emplace_back(range.top(), range.bottom());
    std::sort(spans.begin(), spans.end());
    TSpans merged;
    for (const auto& span : spans) {
        if (!merged.empty() && span.first <= merged.back().second + 1)
            merged.back().second = qMax(merged.back().second, span.second);
        else
            merged.push_back(span);
    }
    return merged;
}

int TCellView::SelectedRowCount() const
{
    int count = 0;
    for (const auto& [first, last] : SelectedSpans())
        count += last - first + 1;
    return count;
}

// Finds rows by identity after sorting or a reset has changed their numbers. It looks at the rows
// available and reads no further.
void TCellView::SelectElements(const TRowMarks& marks, const Ref<IInterface>& focused)
{
    auto rows = GetCellSet() ? GetCellSet()->GetRows() : nullptr;
    if (!rows)
        return;
    const TMarkTest test(marks.objects);
    TSpans spans;
    size_t found = 0;
    int focusRow = -1;
    // Ends as soon as all marks and the focus are found; a null `focused` is not looked for.
    for (int i = 0, n = AvailableCount(rows.get()); i < n && (found < marks.count || (focused && focusRow < 0)); ++i) {
        auto row = rows->Get(i);
        if (found < marks.count && test.Marked(marks.ids, row)) {
            AddToSpans(spans, i);
            ++found;
        }
        if (focused && focusRow < 0 && SameElement(row, focused))
            focusRow = i;
    }
    // NoUpdate moves the focus without touching the selection, which SelectSpans then sets.
    if (focusRow >= 0)
        selectionModel()->setCurrentIndex(model_->index(focusRow, 0), QItemSelectionModel::NoUpdate);
    SelectSpans(spans);
}

// Starts bringing back what SaveViewState kept; what cannot be found among the rows read here is
// left to ContinueRestore.
void TCellView::RestoreViewState()
{
    TLVObjParam* state = FindState(GetCellSet());
    if (!state) {
        // A table not shown before starts at its top, not where the last one was left.
        scrollToTop();
        ClearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    // The same read: its row numbers hold, and the rows shown before are
    // read as far as they went. A read anew shows its first screen now; the
    // rows chosen are looked for as it reads on, by IID.
    const bool sameRead = state->read == ReadNumber();
    // Comes before rows are read and selected, because it may sort the list and reset the model.
    if (!sameRead)
        KeepSortOrder();
    const int screen = VisibleRows();
    // With top = 40, a screen of 20 rows and the focus on row 75, the same read needs max(60, 76)
    // = 76 rows.
    model_->ReadRowsTo(sameRead ? qMax(state->top + screen, state->focused + 1) : screen);
    ClearSelection();
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    TPendingRestore pending;
    pending.selected = state->selected;
    pending.focus = state->focus;
    // -1 means the focus was off the screen; focusOnScreen keeps that, and the offset itself stays
    // usable in a subtraction.
    pending.focusOffset = qMax(0, state->focusOffset);
    pending.top = state->top;
    // The end of a list read anew is not known yet, and going there would mean reading it all.
    pending.atEnd = sameRead && state->atEnd;
    pending.focusOnScreen = state->focusOffset >= 0;
    pending.sameRead = sameRead;
    // Filled in one move once complete: rows announced by ReadRowsTo already call ContinueRestore,
    // which returns while pending_ is empty.
    pending_ = std::move(pending);
    ContinueRestore();
}

// Runs once from RestoreViewState and again when rows are inserted or reading ends. A call looks
// only at the rows that came since the last one, selects and scrolls as far as these allow, and
// drops pending_ when nothing is left to do.
void TCellView::ContinueRestore()
{
    if (!pending_)
        return;
    auto cellSet = GetCellSet();
    auto rows = cellSet ? cellSet->GetRows() : nullptr;
    if (!rows) {
        pending_.reset();
        return;
    }
    TPendingRestore& p = *pending_;
    const int n = model_->rowCount();
    const TMarkTest test(p.selected.objects);
    const TMarkTest focusTest(p.focus.objects);
    // The number of spans and the end of the last one tell afterwards whether this call found rows
    // and which of them are new.
    const std::size_t spansBefore = p.spans.size();
    const int lastBefore = p.spans.empty() ? -1 : p.spans.back().second;
    int focusRow = -1;
    // Goes on at the first row not looked at yet, and stops early when the selection and the focus
    // are both found.
    for (int i = p.looked; i < n && (p.found < p.selected.count || (!p.focusFound && p.focus.count > 0)); ++i) {
        auto row = rows->Get(i);
        if (p.found < p.selected.count && test.Marked(p.selected.ids, row)) {
            AddToSpans(p.spans, i);
            ++p.found;
        }
        if (!p.focusFound && p.focus.count > 0 && focusTest.Marked(p.focus.ids, row)) {
            p.focusFound = true;
            focusRow = i;
        }
    }
    p.looked = n;
    if (p.spans.size() != spansBefore || (!p.spans.empty() && p.spans.back().second != lastBefore)) {
        // The spans as few ranges: a span grown as rows come is selected
        // again whole while they are few, the new ones added otherwise.
        if (p.spans.size() <= 64) {
            SelectSpans(p.spans);
        } else {
            TSpans added;
            // Begins with the last span known before, as it may have grown, and cuts off what is
            // already selected. If it was 10 to 19 and is now 10 to 24, lastBefore is 19 and only
            // 20 to 24 is added.
            for (std::size_t i = spansBefore > 0 ? spansBefore - 1 : 0; i < p.spans.size(); ++i) {
                auto span = p.spans[i];
                span.first = qMax(span.first, lastBefore + 1);
                if (span.first <= span.second)
                    added.push_back(span);
            }
            QItemSelection selection;
            const int cols = qMax(1, model_->columnCount());
            for (const auto& [first, last] : added)
                selection.append(QItemSelectionRange(model_->index(first, 0), model_->index(last, cols - 1)));
            selectionModel()->select(selection, QItemSelectionModel::Select);
        }
    }
    const int screen = VisibleRows();
    if (focusRow >= 0)
        selectionModel()->setCurrentIndex(model_->index(focusRow, 0), QItemSelectionModel::NoUpdate);
    // After a new read the old top row number means nothing, so the focus decides the place: found
    // at row 120 with an offset of 7, it puts row 113 at the top. Until it is found nothing
    // scrolls.
    if (p.scroll && !p.sameRead && p.focusOnScreen) {
        // The row in focus comes back where it stood on the screen.
        if (focusRow >= 0) {
            scrollTo(model_->index(qMax(0, focusRow - p.focusOffset), 0), QAbstractItemView::PositionAtTop);
            p.scroll = false;
        }
    } else if (p.scroll && (p.sameRead || n >= p.top + screen || !model_->canFetchMore(QModelIndex()))) {
        // The place shown comes back last: a row made current scrolls to it.
        if (p.atEnd)
            scrollToBottom();
        else if (p.top > 0 && p.top <= n - 1)
            scrollTo(model_->index(p.top, 0), QAbstractItemView::PositionAtTop);
        else
            scrollToTop();
        // The place is restored once; rows that arrive later must not move the view again.
        p.scroll = false;
    }
    // When no more rows can come, marks not found are given up, as their rows are no longer in the
    // list.
    const bool everyMark = p.found >= p.selected.count && (p.focus.count == 0 || p.focusFound) && !p.scroll;
    if (everyMark || !model_->canFetchMore(QModelIndex()))
        pending_.reset();
}

// Reads on until the focus, and with `selected` the selected rows too, are found or the list ends.
// ReadRowsTo announces the new rows, which runs ContinueRestore and so changes or drops the
// pending_ tested by the loop. This can read the list to its end.
void TCellView::FinishRestore(bool selected)
{
    while (pending_ && ((!pending_->focusFound && pending_->focus.count > 0)
                        || (selected && pending_->found < pending_->selected.count))) {
        const int before = model_->rowCount();
        if (model_->canFetchMore(QModelIndex()))
            model_->ReadRowsTo(before + TCellViewModel::ReadOnRows);
        if (model_->rowCount() == before) {
            // Every row is read: what was not found is not in the list.
            ContinueRestore();
            pending_.reset();
        }
    }
}

// Without `autoWidth`, widths remembered under the table's key are used if their number fits the
// columns. Otherwise the columns are measured, which RefreshRowCount always asks for because the
// contents may have changed.
void TCellView::LayoutColumns(bool autoWidth)
{
    auto cellSet = GetCellSet();
    if (!cellSet)
        return;
    // Comes first because it settles how many columns the model has.
    model_->ApplyListColumns();
    const int cols = model_->columnCount();
    if (cols == 0)
        return;
    if (!autoWidth) {
        const QString key = ColumnKey();
        for (const auto& w : widths_)
            if (w.key == key && w.widths.size() == cols) {
                for (int i = 0; i < cols; ++i)
                    setColumnWidth(i, w.widths[i]);
                UpdateSortIndicator();
                return;
            }
    }
    auto func = cellSet->GetCellsetFunc();
    const QFontMetrics metrics(font());
    // The values sampled are measured through the texts the cells are
    // drawn from: a value shown whole is shaped once, for both.
    const TKeptTextMeasure kept{&texts_, font(), viewport()};
    // Used for the limit at the end: a view 1000 wide has half = 500 and the limit is 560, one
    // 1600 wide has 800.
    const int half = width() / 2;
    for (int i = 0; i < cols; ++i) {
        int w = func ? func->GetAutoWidth(metrics, i, &kept) : 80;
        // The first column also holds the icon. In a table of one or two columns it takes half the
        // view on top, up to the limit below.
        if (i == 0) {
            w += 5 + iconSize().width();
            if (cols < 3)
                w += half;
        }
        w += 20;
        // A column is never narrower than its caption (with the sort mark).
        const QString caption = model_->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        w = qMax(w, horizontalHeader()->fontMetrics().horizontalAdvance(caption)
                        + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader()) + 16);
        // A value is shown whole up to half the view (at least 560 pixels),
        // as on the grid page; only a longer one is cut.
        setColumnWidth(i, qMin(w, qMax(half, 560)));
    }
    UpdateSortIndicator();
}

// Order 0 is unsorted, 2 is descending and other values are ascending. The model is told the
// column too, since it shades that column and PaintState marks its cells.
void TCellView::UpdateSortIndicator()
{
    auto cellSet = GetCellSet();
    auto columns = cellSet ? cellSet->GetColumns() : nullptr;
    const int position = columns ? columns->GetSortColumnPosition() : -1;
    const int order = columns ? columns->GetSortOrder() : 0;
    if (position >= 0 && order != 0) {
        horizontalHeader()->setSortIndicatorShown(true);
        horizontalHeader()->setSortIndicator(position, order == 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
        model_->SetSortColumn(position);
    } else {
        horizontalHeader()->setSortIndicatorShown(false);
        model_->SetSortColumn(-1);
    }
}

QList<int> TCellView::GetColumnWidths() const
{
    QList<int> widths;
    for (int i = 0, n = model_->columnCount(); i < n; ++i)
        widths << columnWidth(i);
    return widths;
}

Ref<IInterfaceList> TCellView::GetSelectedRows()
{
    return SelectedRowsRead();
}

// Takes the selected rows that are already read, in row order, and never causes reading. The list
// is new for each call and empty rather than null, so a caller may add to it, as CopySelectedRows
// does.
Ref<IInterfaceList> TCellView::SelectedRowsRead()
{
    auto list = std::make_shared<TInterfaceList>();
    auto cellSet = GetCellSet();
    auto rows = cellSet ? cellSet->GetRows() : nullptr;
    if (!rows)
        return list;
    const int read = AvailableCount(rows.get());
    for (const auto& [first, last] : SelectedSpans())
        for (int r = first; r <= last && r < read; ++r)
            list->Add(rows->Get(r));
    return list;
}

// Answers the rows that are not selected, over the whole list. Rows and spans both ascend, so one
// pass is enough: of rows 0 to 6 with the spans 1 to 2 and 5 to 5, it gives 0, 3, 4 and 6.
Ref<IInterfaceList> TCellView::GetRowList()
{
    FinishRestore(true);
    auto list = std::make_shared<TInterfaceList>();
    auto cellSet = GetCellSet();
    auto rows = cellSet ? cellSet->GetRows() : nullptr;
    const TSpans spans = SelectedSpans();
    auto span = spans.begin();
    for (int i = 0, n = rows ? rows->Count() : 0; i < n; ++i) {
        while (span != spans.end() && span->second < i)
            ++span;
        if (span == spans.end() || i < span->first)
            list->Add(rows->Get(i));
    }
    return list;
}

// Null for an index the list has no row for, so callers can pass a row number without testing it.
Ref<IInterface> TCellView::GetRowAt(int index)
{
    auto cellSet = GetCellSet();
    auto rows = cellSet ? cellSet->GetRows() : nullptr;
    if (!HasItemAt(rows.get(), index))
        return nullptr;
    return rows->Get(index);
}

Ref<IInterface> TCellView::GetFocusedRow()
{
    return currentIndex().isValid() ? GetRowAt(currentIndex().row()) : nullptr;
}

// Focus and selection are taken as elements before the reset, which clears both, and found again
// by identity. The restore is finished first, or marks still pending would be missing from what is
// kept. Columns are measured anew.
void TCellView::RefreshRowCount()
{
    try {
        FinishRestore(true);
        pending_.reset();
        ForgetSortKeys();
        auto focused = GetFocusedRow();
        const auto keep = TRowMarks::Of(GetSelectedRows().get());
        setUpdatesEnabled(false);
        model_->Reset();
        LayoutColumns(true);
        SelectElements(keep, focused);
        setUpdatesEnabled(true);
        viewport()->update();
    } catch (...) {
        // Updates may have been off when the exception came; they have to be on again for the view
        // to paint.
        LogCaughtException(lcGrid());
        setUpdatesEnabled(true);
    }
}

void TCellView::ForgetSortKeys()
{
    auto cellSet = GetCellSet();
    if (auto func = cellSet ? cellSet->GetCellsetFunc() : nullptr)
        func->ForgetSortKeys();
}

// The light counterpart of RefreshRowCount: the model is reset only when the number of rows or
// columns differs. Otherwise the cells are just repainted, and selection, focus and position stay.
void TCellView::SyncWithCellSet()
{
    GuardedRun(lcGrid(), [&] {
        ForgetSortKeys();
        auto cellSet = GetCellSet();
        auto rows = cellSet ? cellSet->GetRows() : nullptr;
        const int count = AvailableCount(rows.get());
        auto columns = cellSet ? cellSet->GetColumns() : nullptr;
        if (count != model_->rowCount() || (columns && columns->GetVisibleCount() != model_->columnCount())) {
            model_->Reset();
            LayoutColumns(false);
        }
        UpdateSortIndicator();
        model_->Repaint();
        viewport()->update();
    });
}

void TCellView::SelectAllRows(const Ref<IProgressTaskCallback>& progress)
{
    GuardedRun(lcGrid(), [&] {
        // Dropped before ReadAllRows, whose ReadingEnded signal would otherwise go on restoring
        // the earlier selection.
        pending_.reset();
        model_->ReadAllRows();
        const int n = model_->rowCount();
        if (!progress) {
            selectAll();
            return;
        }
        progress->BeginTask(QStringLiteral("全选"));
        QItemSelection selection;
        const int cols = qMax(1, model_->columnCount());
        int i = 0;
        for (; i < n; ++i) {
            // Progress is told and a stop asked for once in 1000 rows. A stop at i = 3000 leaves
            // rows 0 to 2999 to be selected, and a stop at 0 selects none.
            if (i % 1000 == 0) {
                progress->SetProgress(unsigned(i), unsigned(n), QString());
                if (progress->IsStopped())
                    break;
            }
        }
        if (i > 0)
            selection.select(model_->index(0, 0), model_->index(i - 1, cols - 1));
        // Adds to what is selected already, and is made as one range, so the table hears of a
        // single change.
        selectionModel()->select(selection, QItemSelectionModel::Select);
        progress->EndTask();
    });
}

// Only records the column with the cell set's columns and moves the header's mark. The rows are
// put in order later, by SortBySortColumn in ColumnClick.
void TCellView::SortByColumn(int column)
{
    auto cellSet = GetCellSet();
    if (auto columns = cellSet ? cellSet->GetColumns() : nullptr)
        columns->SetSortColumnAt(column);
    UpdateSortIndicator();
}

void TCellView::ClearSelection()
{
    selectionModel()->clearSelection();
}

// The entry at a position is the logical column shown there: if the third of three columns was
// moved to the front, the answer is 2, 0, 1.
QList<int> TCellView::GetColumnOrder() const
{
    QList<int> order;
    const QHeaderView* header = horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual)
        order << header->logicalIndex(visual);
    return order;
}

// Sums the column clicked, tells the sum in the status line and then sorts by the column.
// Selection and focus are kept as elements and selected again at their new places.
void TCellView::ColumnClick(int column)
{
    auto window = ViewWindow();
    auto cellSet = GetCellSet();
    if (busy_ || !cellSet || !window)
        return;
    // Keeps a second click out while sorting runs, since the progress may let the user's input in.
    // It is cleared after the guarded part, so a failure inside does not block later clicks.
    busy_ = true;
    Ref<IProgressTaskCallback> progress;
    GuardedRun(lcGrid(), [&] {
        FinishRestore(true);
        const auto keep = TRowMarks::Of(GetSelectedRows().get());
        pending_.reset();
        auto focused = GetFocusedRow();
        progress = window->GetProgressCallback();
        if (progress)
            progress->BeginTask(QStringLiteral("排序"));
        auto columns = cellSet->GetColumns();
        auto func = cellSet->GetCellsetFunc();
        SortByColumn(column);
        const int count = GetRowCount();
        const int position = columns ? columns->GetSortColumnPosition() : column;
        // Rows the clerk selected, more than the one in focus: the sum is
        // theirs, and says so.
        const TSpans spans = SelectedSpans();
        int selected = 0;
        for (const auto& [first, last] : spans)
            selected += last - first + 1;
        QVariant sum = 0;
        bool stopped = false;
        // A selection of several rows is summed by itself; otherwise the whole column is, which
        // the user can stop. After a stop neither the sum is shown nor the list sorted.
        if (selected > 1)
            sum = SumCellRows(*cellSet, position, spans);
        else
            stopped = func ? func->SumSortColumn(0, progress, sum) : false;
        if (stopped) {
            window->SetStatusText(QStringLiteral("共 %1 条").arg(count));
        } else {
            // Only a column of numbers is summed: the status of a text
            // column keeps what it said (the list's 合计).
            if (IsNumericVariant(sum) && HoldsNumbers(*cellSet, position)) {
                const QString caption = columns ? columns->GetVisibleCaption(position) : QString();
                const QString total = QStringLiteral("求和(%1)=%2|共%3条")
                                          .arg(caption, FormatCellText(cellSet->GetCellFlags(position, 0), sum))
                                          .arg(count);
                window->SetStatusText(selected > 1 ? QStringLiteral("选中%1条").arg(selected) + total : total);
            }
            if (func)
                func->SortBySortColumn(progress);
        }
        model_->Repaint();
        SelectElements(keep, focused);
    });
    // Stands outside the guarded part so that the task ends even when something in it failed.
    if (progress)
        progress->EndTask();
    viewport()->update();
    busy_ = false;
}

// Opens a new element in the window's route. If it is a cell set, the present widths are first
// stored under its key, so that it opens with the columns as they are here. A null element, such
// as a filter without a result, does nothing.
void TCellView::ShowResult(const Ref<IInterface>& element)
{
    auto window = ViewWindow();
    if (!element || !window)
        return;
    if (auto cellSet = query<ICellSet>(element))
        if (auto columns = cellSet->GetColumns())
            StoreWidths(columns->GetOptionKey(), GetColumnWidths());
    if (auto route = window->GetCurrent())
        route->Add(element);
}

void TCellView::ApplyFilter(const TCellsetFilterData& condition)
{
    GuardedRun(lcGrid(), [&] {
        auto cellSet = GetCellSet();
        auto func = cellSet ? cellSet->GetCellsetFunc() : nullptr;
        if (!func)
            return;
        auto window = ViewWindow();
        auto result = func->Filter(condition, window ? window->GetProgressCallback() : nullptr);
        ShowResult(result);
    });
}

// Answers 0 when the menu is to be shown and 1 when not. The place decides the contents: the
// header gives the column menu, empty space the table's own, an icon the row's, and a cell the
// filters for it; with several rows selected a cell gives the items of the selection instead.
int TCellView::BuildQuickFilterMenu(const QPoint& point, QMenu& menu)
{
    return Guarded(lcGrid(), 1, [&]() -> int {
        auto cellSet = GetCellSet();
        if (!cellSet)
            return 1;
        auto refresh = [this](QAction*) { RefreshRowCount(); };
        auto addOwnMenu = [&]() {
            if (auto own = query<IContextMenuAble>(cellSet))
                own->AddMenuItems(menu, InterfaceId::Of<ICellView>(), 0, 0);
        };
        const QPoint inViewport = viewport()->mapFrom(this, point);
        // `point` is in the view's coordinates, so what lies above the viewport is the header.
        if (point.y() < viewport()->geometry().top()) {
            if (auto columns = cellSet->GetColumns())
                columns->BuildColumnsMenu(menu, refresh);
            return menu.isEmpty() ? 1 : 0;
        }
        const QModelIndex index = indexAt(inViewport);
        if (!index.isValid()) {
            addOwnMenu();
            return menu.isEmpty() ? 1 : 0;
        }
        // The number of selected rows decides which menu is built, so rows still to be selected
        // must be found first.
        FinishRestore(true);
        const int selectedCount = SelectedRowCount();
        if (selectedCount <= 1 && IconRect(index, visualRect(index)).contains(inViewport)) {
            auto own = query<IContextMenuAble>(GetRowAt(index.row()));
            if (!own || own->AddMenuItems(menu, InterfaceId::Of<IPriorityListItem>(), 0, 0) != S_OK)
                return 1;
            return menu.isEmpty() ? 1 : 0;
        }
        if (selectedCount > 1) {
            QAction* keep = menu.addAction(QStringLiteral("按选定内容筛选(&S)"));
            QAction* drop = menu.addAction(QStringLiteral("内容排除筛选(&X)"));
            // Both lists are taken while the menu is built, and the actions work on these even if
            // the selection changes afterwards. The second one goes through the whole list.
            auto selected = GetSelectedRows();
            auto others = GetRowList();
            connect(keep, &QAction::triggered, this, [this, selected, cellSet] {
                ShowResult(CreateSelectedRange(selected.get(), cellSet));
            });
            connect(drop, &QAction::triggered, this, [this, others, cellSet] {
                ShowResult(CreateSelectedRange(others.get(), cellSet));
            });
            menu.addSeparator();
            auto range = CreateSelectedRange(selected.get(), cellSet);
            range->AddMenuItems(menu, InterfaceId::Of<ICellView>(), 0, 0);
            // The range lives as long as the menu.
            menu.setProperty("rangeHolder", QVariant::fromValue(Ref<IInterface>(RefOf(range.get()))));
            return 0;
        }
        AddQuickFilterItems(menu, cellSet, index.column(), index.row(), &TCellView::FormatCellText,
                            [this](const TCellsetFilterData& condition) { ApplyFilter(condition); }, this);
        menu.addSeparator();
        addOwnMenu();
        return 0;
    });
}

void TCellView::ShowRowsMessage()
{
    // The message of the table shown before goes with it. A row made
    // current has told its own (ItemChanged); without one the message is
    // the rows of this table, once they are all read.
    auto window = ViewWindow();
    if (!window || currentIndex().isValid())
        return;
    // A failed read is told before any count, as a number of rows would pass for the length of the
    // list.
    if (const QString failure = ReadFailure(); !failure.isEmpty()) {
        window->SetMessageText(QStringLiteral("该列表没有读出:%1").arg(failure));
        return;
    }
    // While more rows can come their number is not final, so the message is emptied instead.
    window->SetMessageText(model_->canFetchMore(QModelIndex()) ? QString()
                                                               : QStringLiteral("%1条纪录").arg(model_->rowCount()));
}

QString TCellView::ReadFailure() const
{
    auto cellSet = GetCellSet();
    return cellSet ? SyncFailure(cellSet->GetSynchronizationAble().get()) : QString();
}

// Hangs on both the current row and the selection, so one click can run it twice. It passes the
// focused row to the window's forward list and words the message by how many rows are selected.
void TCellView::ItemChanged()
{
    GuardedRun(lcGrid(), [&] {
        auto window = ViewWindow();
        if (!window)
            return;
        // The rows the list holds where it knows them without reading them,
        // else the rows read so far: a row chosen reads no further.
        auto cellSet = GetCellSet();
        TListTotals totals;
        auto known = query<IListTotals>(cellSet);
        const int count = known && known->GetTotals(totals) ? totals.Count : model_->rowCount();
        const int selected = SelectedRowCount();
        const QModelIndex current = currentIndex();
        auto rows = cellSet ? cellSet->GetRows() : nullptr;
        if (auto forward = window->GetForward())
            if (current.isValid() && current.row() < AvailableCount(rows.get()))
                if (auto row = rows->Get(current.row()))
                    forward->Add(row);
        if (selected == 0)
            window->SetMessageText(QStringLiteral("%1条纪录").arg(count));
        else if (selected == 1)
            window->SetMessageText(QStringLiteral("第%1条/共%2条").arg(current.isValid() ? current.row() + 1 : 0).arg(count));
        else
            window->SetMessageText(QStringLiteral("%1条纪录被选择/%2").arg(selected).arg(count));
        // The background picture gives way once the focus or the selection changes.
        if (!bkImgUrl_.isEmpty())
            ClearBKImage();
    });
}

void TCellView::paintEvent(QPaintEvent* event)
{
    // The screen is painted with the vector state clear (VectorState.h).
    ClearUpperVectorState();
    GuardedRun(lcGrid(), [&] { TellShownRows(); });
    const bool drawn = Guarded(lcGrid(), false, [&] {
        if (!bkImage_.isNull()) {
            // This painter is in a block of its own: it must be gone before the next one, or the
            // table's own, begins on the same viewport.
            QPainter painter(viewport());
            painter.drawImage(BKImageRect().topLeft(), bkImage_);
        }
        if (!IsCustomDrawn())
            return false;
        QPainter painter(viewport());
        CustomDraw(painter);
        return true;
    });
    if (!drawn) {
        // Valid only while the table paints itself. BaseShownUnder takes an invalid colour as the
        // sign that a cell is being painted elsewhere, so it is cleared right after.
        viewportFill_ = ViewportFill();
        QTableView::paintEvent(event);
        viewportFill_ = QColor();
        // Only for the pen style the constructor sets; with another style the table has drawn its
        // lines itself.
        if (showGrid() && gridStyle() == Qt::NoPen)
            GuardedRun(lcGrid(), [&] { DrawGridLines(event->region()); });
    }
}

void TCellView::DrawGridLines(const QRegion& region)
{
    // The lines the table would draw with a solid pen, each filled as one
    // rectangle: under every visible row and right of every visible column,
    // across each dirty rectangle as far as the last row and column reach.
    const QHeaderView* rows = verticalHeader();
    const QHeaderView* cols = horizontalHeader();
    if (rows->count() == 0 || cols->count() == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor color = QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool rightToLeft = isRightToLeft();
    // The last pixel the columns reach: 500 pixels of columns scrolled by 100 end at x = 399. From
    // right to left the value is subtracted from the viewport's width, so the 1 is not taken off.
    const int lastX = cols->length() - cols->offset() - (rightToLeft ? 0 : 1);
    const int lastY = rows->length() - rows->offset() - 1;
    const bool leftTop = style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this);
    QPainter painter(viewport());
    for (QRect area : region) {
        area.setBottom(qMin(area.bottom(), lastY));
        if (rightToLeft)
            area.setLeft(qMax(area.left(), viewport()->width() - lastX));
        else
            area.setRight(qMin(area.right(), lastX));
        if (!area.isValid())
            continue;
        // visualIndexAt answers -1 where there is no column; the range then runs to the first or
        // the last one. From right to left the column at the left edge has the higher index, hence
        // the swap.
        int left = cols->visualIndexAt(area.left());
        int right = cols->visualIndexAt(area.right());
        if (rightToLeft)
            std::swap(left, right);
        if (left == -1)
            left = 0;
        if (right == -1)
            right = cols->count() - 1;
        int bottom = rows->visualIndexAt(area.bottom());
        if (bottom == -1)
            bottom = rows->count() - 1;
        const int top = rows->visualIndexAt(area.top());
        if (top == -1 || top > bottom)
            continue;
        // Leaves out hidden rows at the lower end; those in between are skipped in the loop.
        while (bottom > top && rows->isSectionHidden(rows->logicalIndex(bottom)))
            --bottom;
        for (int visual = top; visual <= bottom; ++visual) {
            const int row = rows->logicalIndex(visual);
            if (rows->isSectionHidden(row))
                continue;
            // The line takes the last pixel of its row: a row at 44 with a height of 22 has it at
            // 65.
            const int y = rowViewportPosition(row) + rowHeight(row) - 1;
            painter.fillRect(QRect(area.left(), y, area.width(), 1), color);
        }
        for (int visual = left; visual <= right; ++visual) {
            const int col = cols->logicalIndex(visual);
            if (cols->isSectionHidden(col))
                continue;
            const int x = columnViewportPosition(col) + (rightToLeft ? 0 : columnWidth(col) - 1);
            painter.fillRect(QRect(x, area.top(), 1, area.height()), color);
        }
        // The style may want a line at the top and the left edge too. These are drawn only where
        // the header is hidden, and only when the first row or column starts exactly at the edge
        // of the area.
        if (leftTop && cols->isHidden()) {
            const int row = rows->logicalIndex(top);
            if (!rows->isSectionHidden(row) && rowViewportPosition(row) == area.top())
                painter.fillRect(QRect(area.left(), area.top(), area.width(), 1), color);
        }
        if (leftTop && rows->isHidden()) {
            const int col = cols->logicalIndex(left);
            if (!cols->isSectionHidden(col)) {
                const int x = columnViewportPosition(col) + (rightToLeft ? columnWidth(col) - 1 : 0);
                if (x == (rightToLeft ? area.right() : area.left()))
                    painter.fillRect(QRect(x, area.top(), 1, area.height()), color);
            }
        }
    }
}

void TCellView::changeEvent(QEvent* event)
{
    // The texts kept were laid out and measured in the old font.
    if (event->type() == QEvent::FontChange)
        texts_.Clear();
    QTableView::changeEvent(event);
}

// With no rows in the model there are no cells to paint, and CustomDraw writes a message in their
// place.
bool TCellView::IsCustomDrawn() const
{
    return model_->rowCount() == 0;
}

void TCellView::CustomDraw(QPainter& painter)
{
    const QRect area = viewport()->rect();
    // A list whose read failed is not empty: it says why it shows nothing.
    if (const QString failure = ReadFailure(); !failure.isEmpty()) {
        painter.drawText(area.adjusted(20, 60, -20, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         QStringLiteral("该列表没有读出:\n%1").arg(failure));
        return;
    }
    painter.drawText(QRect(area.left(), area.top() + 60, area.width(), fontMetrics().height() + 4),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, QStringLiteral("该处内容为空"));
}

bool TCellView::CustomDrawItem(int) const
{
    return true;
}

// Paints in layers: the row's background, then the icon of the first column, then the cell in what
// is left of the rectangle.
void TCellView::DrawItem(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    GuardedRun(lcGrid(), [&] {
        // The cell's flags and value are read once for all it paints.
        quint32 flags = 0;
        QVariant value;
        QString text;
        if (!model_->PaintData(index, flags, value, text))
            return;
        const QHeaderView* header = horizontalHeader();
        // The row's ends are found by place on the screen and not by column number, because
        // columns can be in another order.
        const int visual = header->visualIndex(index.column());
        quint32 state = PaintState(index, flags);
        if (BaseShownUnder(painter, option))
            state |= CellState::BaseShown;
        TCellPainter::DrawRowBackground(painter, option.rect, option.state & QStyle::State_Selected, hasFocus(),
                                        visual == 0, visual == header->count() - 1, state, false,
                                        option.palette.color(QPalette::Base));
        QRect rect = option.rect;
        if (const QRect where = IconRect(index, rect); !where.isEmpty()) {
            const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
            if (!icon.isNull())
                icon.paint(&painter, where);
            // The room is taken off even when the row has no icon, so the texts of the column line
            // up. A cell at x = 0 with an icon of 16 has it on 2 to 17, and its text area starts
            // at 18.
            rect.setLeft(where.right() + 1);
        }
        TCellPaint cell;
        cell.rect = rect;
        cell.flags = flags;
        cell.state = state;
        cell.value = value;
        cell.text = text;
        cell.gridLines = false;  // the table draws its lines outside the cells
        cell.widget = this;
        // The same store LayoutColumns measures with, so a text shaped for the width is not shaped
        // again here.
        cell.texts = &texts_;
        TCellPainter::DrawCell(painter, cell);
    });
}

// Empty for other columns and without an image provider. DrawItem paints by it and
// BuildQuickFilterMenu tests clicks against it, so both mean the same spot. An icon of 16 in a row
// of 22 stands 3 pixels below the row's top.
QRect TCellView::IconRect(const QModelIndex& index, const QRect& cell) const
{
    if (index.column() != 0 || !model_->ImageProvider())
        return QRect();
    const QSize size = iconSize().isValid() ? iconSize() : QSize(16, 16);
    return QRect(cell.left() + 2, cell.top() + (cell.height() - size.height()) / 2, size.width(), size.height());
}

QVariant TCellView::OwnerDataFetch(int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return QString();  // the empty caption
    default:
        return QVariant();  // no image, no indent
    }
}

void TCellView::contextMenuEvent(QContextMenuEvent* event)
{
    // The event counts from the viewport, while the menu needs the view's coordinates to tell the
    // header from the rows.
    ShowContextMenu(viewport()->mapTo(this, event->pos()), event->globalPos());
}

void TCellView::ShowContextMenu(const QPoint& point, const QPoint& globalPoint)
{
    GuardedRun(lcGrid(), [&] {
        QMenu menu(this);
        // exec returns only when the menu is closed, so the menu and what it holds can live on the
        // stack until then.
        if (BuildQuickFilterMenu(point, menu) == 0 && !menu.isEmpty())
            menu.exec(globalPoint);
    });
}

void TCellView::keyPressEvent(QKeyEvent* event)
{
    // A key goes from the row the user had in focus; then he goes on himself.
    GuardedRun(lcGrid(), [&] { FinishRestore(false); });
    // Rows that arrive later must not move the focus or add to the selection once the user goes on
    // by keyboard.
    pending_.reset();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        emit RowActivated(currentIndex().row());
        return;
    }
    // The whole rows, in every clipboard format of the table, not the text
    // of the current cell; select-all takes the rows still to be read too.
    if (event->matches(QKeySequence::Copy)) {
        CopySelectedRows();
        return;
    }
    if (event->matches(QKeySequence::SelectAll) && selectionMode() != QAbstractItemView::SingleSelection) {
        SelectAllRows(ViewWindow() ? ViewWindow()->GetProgressCallback() : nullptr);
        return;
    }
    QTableView::keyPressEvent(event);
}

// Copies the selected rows or, without a selection, the focused one. S_FALSE says that there was
// nothing to copy, E_FAIL that the range offers no copying.
HResult TCellView::CopySelectedRows()
{
    return Guarded(lcGrid(), E_FAIL, [&]() -> HResult {
        FinishRestore(true);
        auto rows = GetSelectedRows();
        if (rows && rows->Count() == 0)
            if (auto focused = GetFocusedRow())
                rows->Add(focused);
        if (!rows || rows->Count() == 0)
            return S_FALSE;
        auto copy = query<ICopyToClipboardAAble>(CreateSelectedRange(rows.get(), GetCellSet()));
        return copy ? copy->CopyToClipboard() : E_FAIL;
    });
}

// ---- Background picture, hot links, drag and percent bars ---------------------------

void TCellView::SetImageProvider(const Ref<IImageListManager>& images)
{
    model_->SetImageProvider(images);
    // The cells are painted again because the first column gains or loses the room for icons.
    model_->Repaint();
}

// Accepts a local file URL, a resource URL or a plain path; qrc:/img/a.png is loaded as
// :/img/a.png.
void TCellView::SetBKImgURL(const QString& url)
{
    try {
        if (url == bkImgUrl_)
            return;
        QImage image;
        if (!url.isEmpty()) {
            QString path = url;
            const QUrl parsed(url);
            if (parsed.isLocalFile())
                path = parsed.toLocalFile();
            else if (parsed.scheme() == QLatin1String("qrc"))
                path = QLatin1Char(':') + parsed.path();
            image.load(path);
        }
        bkImage_ = image;
        // The address is kept only for a picture that was loaded. After a failure the same address
        // is therefore tried again instead of being taken as already shown.
        bkImgUrl_ = image.isNull() ? QString() : url;
        viewport()->update();
    } catch (...) {
        LogCaughtException(lcGrid());
        bkImage_ = QImage();
        bkImgUrl_.clear();
    }
}

void TCellView::ClearBKImage()
{
    bkImage_ = QImage();
    bkImgUrl_.clear();
    viewport()->update();
}

// Places the picture by shares of the free space: 95 percent across, and down by a share that
// grows with scrolling. In a view 440 high with rows of 22, visible is 20: at the top it is 90
// percent, with row 1 on top 90 + 100 / 20 = 95, and from row 2 on 100, where it is capped.
// Without rows it is 95.
QRect TCellView::BKImageRect() const
{
    if (bkImage_.isNull())
        return QRect();
    const QRect area = viewport()->rect();
    const int rows = model_->rowCount();
    int percent = 95;
    if (rows > 0) {
        const int rowHeight = qMax(1, verticalHeader()->defaultSectionSize());
        const int visible = qMax(1, area.height() / rowHeight);
        const int top = qMax(0, rowAt(0));
        percent = 90 + (100 * top) / visible;
    }
    const int x = (area.width() - bkImage_.width()) * 95 / 100;
    const int y = (area.height() - bkImage_.height()) * qMin(percent, 100) / 100;
    return QRect(QPoint(area.left() + x, area.top() + y), bkImage_.size());
}

// A text link is hot on its text alone, a cell link on its button; a cell flagged as both goes by
// the text. The first column has no hot points.
bool TCellView::IsHotPoint(const QPoint& point)
{
    return Guarded(lcGrid(), false, [&]() -> bool {
        auto cellSet = GetCellSet();
        const QModelIndex index = indexAt(point);
        if (!cellSet || !index.isValid() || index.column() == 0)
            return false;
        const quint32 flags = cellSet->GetCellFlags(index.column(), index.row());
        const QRect cell = visualRect(index);
        if (flags & CellBit::TextLink) {
            const QString text = FormatCellText(flags, cellSet->GetCellValue(index.column(), index.row()));
            return TCellPainter::LinkTextRect(cell, flags, text, fontMetrics()).contains(point);
        }
        if (flags & CellBit::CellLink)
            return TCellPainter::ButtonHotRect(cell).contains(point);
        return false;
    });
}

// The state bits handed to TCellPainter. Hot and pressed apply to a link cell only while the
// pointer is over its link and it is the cell TrackHotCell last recorded.
quint32 TCellView::PaintState(const QModelIndex& index, quint32 flags) const
{
    quint32 state = bkImage_.isNull() ? 0 : CellState::Picture;
    if (index.column() == model_->SortColumn())
        state |= CellState::SortColumn;
    if (flags & (CellBit::TextLink | CellBit::CellLink)) {
        const bool hot = hotOver_ && hotIndex_.isValid() && index.row() == hotIndex_.row()
                         && index.column() == hotIndex_.column();
        state |= TCellPainter::HotState(flags, hot, pressed_);
    }
    return state;
}

// The colour is invalid when the viewport does not fill itself, when a style sheet may paint it,
// or when the brush is not a solid opaque colour. BaseShownUnder then answers false.
QColor TCellView::ViewportFill() const
{
    // An opaque colour the viewport fills what it repaints with, as it is.
    const QWidget* area = viewport();
    if (!area->autoFillBackground() || testAttribute(Qt::WA_StyleSheetTarget)
        || area->testAttribute(Qt::WA_StyleSheetTarget))
        return QColor();
    const QBrush& fill = area->palette().brush(area->backgroundRole());
    if (fill.style() != Qt::SolidPattern || fill.color().alpha() != 255)
        return QColor();
    return fill.color();
}

// True when the base colour of the cell already lies under it from the viewport's fill. Selected,
// hovered and alternate rows have a background of their own and do not count.
bool TCellView::BaseShownUnder(const QPainter& painter, const QStyleOptionViewItem& option) const
{
    // A drag's picture of the rows, for one, is painted on a clear pixmap.
    if (!viewportFill_.isValid() || painter.device() != viewport() || painter.opacity() < 1)
        return false;
    if ((option.state & (QStyle::State_Selected | QStyle::State_MouseOver))
        || (option.features & QStyleOptionViewItem::Alternate))
        return false;
    return option.palette.color(QPalette::Base) == viewportFill_;
}

void TCellView::RepaintHotCell()
{
    if (hotIndex_.isValid())
        viewport()->update(visualRect(hotIndex_));
}

// Keeps hotIndex_, hotOver_ and pressed_ in step with the pointer and repaints only the cells
// concerned.
void TCellView::TrackHotCell(const QPoint& point)
{
    const QModelIndex index = indexAt(point);
    if (index != QModelIndex(hotIndex_)) {
        // Has to come before hotIndex_ changes, as it repaints the cell left behind.
        RepaintHotCell();
        pressed_ = false;
        hotOver_ = false;
        hotIndex_ = index;
    }
    const bool over = IsHotPoint(point);
    if (over != hotOver_) {
        hotOver_ = over;
        // Sliding off the link gives up the press, so coming back and letting go there is no
        // click.
        if (!over)
            pressed_ = false;
        RepaintHotCell();
    }
    if (over)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
}

void TCellView::mouseMoveEvent(QMouseEvent* event)
{
    GuardedRun(lcGrid(), [&] {
        TrackHotCell(event->position().toPoint());
    });
    QTableView::mouseMoveEvent(event);
}

void TCellView::wheelEvent(QWheelEvent* event)
{
    // Turning the wheel is the user's own scrolling; what is still to be selected goes on being
    // restored.
    if (pending_)
        pending_->scroll = false;
    QTableView::wheelEvent(event);
}

void TCellView::mousePressEvent(QMouseEvent* event)
{
    // A click chooses anew: what a list read again had still to select goes.
    pending_.reset();
    GuardedRun(lcGrid(), [&] {
        // Comes before pressed_ is set, because it clears the press when the pointer has come to
        // another cell.
        TrackHotCell(event->position().toPoint());
        pressed_ = event->button() == Qt::LeftButton;
        if (pressed_) {
            // Kept for startDrag, which runs later, when the pointer has already moved away from
            // here.
            pressedPoint_ = event->position().toPoint();
            pressedModifiers_ = event->modifiers();
        }
        RepaintHotCell();
    });
    QTableView::mousePressEvent(event);
}

void TCellView::mouseReleaseEvent(QMouseEvent* event)
{
    // The click is noted before the table handles the release and emitted after it, so that
    // whatever LinkClicked sets off finds the table done with the event.
    int column = -1, row = -1;
    GuardedRun(lcGrid(), [&] {
        // A link click: pressed and released over the same link or button.
        const QModelIndex index = indexAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && pressed_ && hotOver_ && index.isValid()
            && index == QModelIndex(hotIndex_) && IsHotPoint(event->position().toPoint())) {
            column = index.column();
            row = index.row();
        }
        pressed_ = false;
        RepaintHotCell();
    });
    QTableView::mouseReleaseEvent(event);
    if (column >= 0)
        emit LinkClicked(column, row);
}

void TCellView::leaveEvent(QEvent* event)
{
    // Repaints while the index is still known; after the next line there would be no cell to name.
    RepaintHotCell();
    hotIndex_ = QModelIndex();
    hotOver_ = false;
    pressed_ = false;
    viewport()->unsetCursor();
    QTableView::leaveEvent(event);
}

void TCellView::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // Row backgrounds are painted with hasFocus(), so a selected row has to be drawn again when
    // the focus comes or goes.
    viewport()->update();
}

void TCellView::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

// The selected rows as one range, or null when there are none. DragMimeData and startDrag both
// take what they hand over from here.
Ref<IInterface> TCellView::DragRange()
{
    auto cellSet = GetCellSet();
    auto rows = GetSelectedRows();
    if (!cellSet || !rows || rows->Count() == 0)
        return nullptr;
    return RefOf(CreateSelectedRange(rows.get(), cellSet).get());
}

QMimeData* TCellView::DragMimeData()
{
    return Guarded<QMimeData*>(lcGrid(), nullptr, [&] {
        auto data = query<IDataObject>(DragRange());
        return data ? data->NewMimeData() : nullptr;
    });
}

void TCellView::startDrag(Qt::DropActions)
{
    GuardedRun(lcGrid(), [&] {
        // Keys held at the press count as well as those held now. Shift and Ctrl extend a
        // selection, so with either of them no drag starts.
        const Qt::KeyboardModifiers modifiers = QApplication::keyboardModifiers() | pressedModifiers_;
        if (selectionMode() != QAbstractItemView::ExtendedSelection && selectionMode() != QAbstractItemView::MultiSelection)
            return;
        if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier))
            return;
        // The drag begins where the left button went down, over a row.
        if (!indexAt(pressedPoint_).isValid())
            return;
        // A handler set from outside takes over the drag completely; the view's own drag does not
        // follow.
        if (OnMouseDropDrag) {
            OnMouseDropDrag(this, Qt::LeftButton, modifiers, pressedPoint_);
            return;
        }
        auto range = DragRange();
        DoDragDrop(this, query<IDataObject>(range), query<IDropSource>(range), DropEffect::Copy | DropEffect::Move);
    });
}

#include "moc_CellView.cpp"
