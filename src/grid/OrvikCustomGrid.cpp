/*
 * Keeps a table of cells with fixed rows and columns at the top and left, scrolls it by whole
 * cells, and handles painting, selection, in-place editing, sizing, moving and dragging. Qt events
 * enter through the overridden handlers, which pass them to methods such as KeyDown and MouseDown;
 * those call the user's handler first and then act, mostly through MoveCurrent. current_, anchor_
 * and topLeft_ are kept between the fixed cells and the last cell. A change to counts or sizes has
 * to be followed by UpdateScrollRanges and UpdateEditorPosition, so that bars and editor match.
 */
#include "grid/OrvikCustomGrid.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include "grid/GridLog.h"
#include "grid/OrvikInplaceEdit.h"

namespace {
constexpr int kMaxGridCount = 134217727;  // the largest count a grid holds
constexpr int kSizingMargin = 2;          // pixels beside a border that still size it

// Computes a * b / c rounded to the nearest whole number for non-negative arguments. The product
// is taken in 64 bits because counts may be large; a zero divisor gives 0.
int MulDivGrid(int a, int b, int c)
{
    return c == 0 ? 0 : int((qint64(a) * b + c / 2) / c);
}
}  // namespace

TOrvikCustomGrid::TOrvikCustomGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    fixedColor_ = palette().color(QPalette::Button);
    // Mouse moves are needed with no button down as well, so that UpdateCursor can show the sizing
    // cursor over a border.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without tracking the view follows a thumb only when it is let go; SetOptions turns tracking
    // on with goThumbTracking.
    verticalScrollBar()->setTracking(false);
    horizontalScrollBar()->setTracking(false);
    resize(colCount_ * defaultColWidth_, rowCount_ * defaultRowHeight_);
    color_ = palette().color(QPalette::Base);
    viewport()->setAcceptDrops(true);
    scrollTimer_.setInterval(60);
    connect(&scrollTimer_, &QTimer::timeout, this, [this] {
        GuardedRun(lcGrid(), [&] {
            ScrollTimerTick();
        });
    });
    // The signal is application-wide, so FocusMoved sees focus changes between the grid's own
    // children too and can tell them from a real entry or exit.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        GuardedRun(lcGrid(), [&] {
            FocusMoved(old, now);
        });
    });
    CreateParams();
    UpdateScrollRanges();
}

TOrvikCustomGrid::~TOrvikCustomGrid()
{
    // Cut first, because the base destructors still take down child widgets, and a focus change at
    // that point would call into a grid that is already half destroyed.
    disconnect(focusWatch_);
    if (anchorParent_)
        anchorParent_->removeEventFilter(this);
}

// ---- counts and sizes --------------------------------------------------------

void TOrvikCustomGrid::SetColCount(int count)
{
    if (count > kMaxGridCount)
        throw EInvalidGridOperation("Grid too large for operation");
    count = std::max(count, 1);
    // At least one column stays scrollable when there are two or more: with 2 fixed columns, a
    // count of 2 leaves 1 fixed. With a count of 1 none is fixed.
    if (count <= fixedCols_)
        fixedCols_ = count - 1;
    const int oldCount = colCount_;
    colCount_ = count;
    // An empty list means that all columns have the default width, so it is left empty and not
    // filled here.
    if (!colWidths_.isEmpty())
        colWidths_.resize(count, defaultColWidth_);
    // The fixed count is below the count by now, so the clamp range is valid. Cells are pulled in
    // directly, without asking SelectCell.
    current_.setX(std::clamp(current_.x(), fixedCols_, count - 1));
    anchor_.setX(std::clamp(anchor_.x(), fixedCols_, count - 1));
    topLeft_.setX(std::clamp(topLeft_.x(), fixedCols_, count - 1));
    UpdateScrollRanges();
    UpdateEditorPosition();
    viewport()->update();
    // Told last and with the old counts, when counts, cells and bars already agree.
    if (oldCount != count)
        SizeChanged(oldCount, rowCount_);
}

// The row counterpart of SetColCount, with the same order: fixed rows, heights, cells, bars, and
// SizeChanged at the end.
void TOrvikCustomGrid::SetRowCount(int count)
{
    if (count > kMaxGridCount)
        throw EInvalidGridOperation("Grid too large for operation");
    count = std::max(count, 1);
    if (count <= fixedRows_)
        fixedRows_ = count - 1;
    const int oldCount = rowCount_;
    rowCount_ = count;
    if (!rowHeights_.isEmpty())
        rowHeights_.resize(count, defaultRowHeight_);
    current_.setY(std::clamp(current_.y(), fixedRows_, count - 1));
    anchor_.setY(std::clamp(anchor_.y(), fixedRows_, count - 1));
    topLeft_.setY(std::clamp(topLeft_.y(), fixedRows_, count - 1));
    UpdateScrollRanges();
    UpdateEditorPosition();
    viewport()->update();
    if (oldCount != count)
        SizeChanged(colCount_, oldCount);
}

// Refuses a count that would leave no scrollable column, where SetColCount lowers the fixed count
// instead. Current cell, anchor and first column are only ever pushed right, out of the newly
// fixed columns.
void TOrvikCustomGrid::SetFixedCols(int count)
{
    if (count < 0)
        throw EInvalidGridOperation("Grid index out of range");
    if (count >= colCount_)
        throw EInvalidGridOperation("Fixed column count must be less than column count");
    fixedCols_ = count;
    current_.setX(std::max(current_.x(), count));
    anchor_.setX(std::max(anchor_.x(), count));
    topLeft_.setX(std::max(topLeft_.x(), count));
    UpdateScrollRanges();
    viewport()->update();
}

void TOrvikCustomGrid::SetFixedRows(int count)
{
    if (count < 0)
        throw EInvalidGridOperation("Grid index out of range");
    if (count >= rowCount_)
        throw EInvalidGridOperation("Fixed row count must be less than row count");
    fixedRows_ = count;
    current_.setY(std::max(current_.y(), count));
    anchor_.setY(std::max(anchor_.y(), count));
    topLeft_.setY(std::max(topLeft_.y(), count));
    UpdateScrollRanges();
    viewport()->update();
}

// Clears the widths set for single columns, since an empty list stands for the default everywhere.
void TOrvikCustomGrid::SetDefaultColWidth(int width)
{
    defaultColWidth_ = std::max(width, 0);
    colWidths_.clear();
    ColWidthsChanged();
}

void TOrvikCustomGrid::SetDefaultRowHeight(int height)
{
    defaultRowHeight_ = std::max(height, 0);
    rowHeights_.clear();
    RowHeightsChanged();
}

// An index outside the grid gives the default width and does not throw, unlike the setter.
int TOrvikCustomGrid::ColWidths(int col) const
{
    if (col < 0 || col >= colCount_)
        return defaultColWidth_;
    return colWidths_.isEmpty() ? defaultColWidth_ : colWidths_[col];
}

void TOrvikCustomGrid::SetColWidths(int col, int width)
{
    CheckCol(col);
    // The list is created on the first width set for a single column and holds one entry per
    // column from then on; SetColCount and AdjustSize keep its length in step.
    if (colWidths_.isEmpty())
        colWidths_ = QVector<int>(colCount_, defaultColWidth_);
    if (colWidths_[col] == width)
        return;
    // A negative width becomes 0, which hides the column; CellRect then gives an empty rectangle
    // for it.
    colWidths_[col] = std::max(width, 0);
    ColWidthsChanged();
}

int TOrvikCustomGrid::RowHeights(int row) const
{
    if (row < 0 || row >= rowCount_)
        return defaultRowHeight_;
    return rowHeights_.isEmpty() ? defaultRowHeight_ : rowHeights_[row];
}

// Works like SetColWidths: checks the row, creates the list of heights when needed, and goes
// through RowHeightsChanged just when the height differs.
void TOrvikCustomGrid::SetRowHeights(int row, int height)
{
    CheckRow(row);
    if (rowHeights_.isEmpty())
        rowHeights_ = QVector<int>(rowCount_, defaultRowHeight_);
    if (rowHeights_[row] == height)
        return;
    rowHeights_[row] = std::max(height, 0);
    RowHeightsChanged();
}

// The line is part of every cell's step in the layout, so the number of cells that fit, and with
// it the bar ranges, changes too.
void TOrvikCustomGrid::SetGridLineWidth(int width)
{
    gridLineWidth_ = std::max(width, 0);
    UpdateScrollRanges();
    viewport()->update();
}

void TOrvikCustomGrid::SetOptions(TGridOptions options)
{
    if (options_ == options)
        return;
    options_ = options;
    verticalScrollBar()->setTracking(options & goThumbTracking);
    horizontalScrollBar()->setTracking(options & goThumbTracking);
    // HideEditor does not look at the options, so a text still being edited is stored even though
    // editing has just been switched off.
    if (!(options & goEditing))
        HideEditor();
    else if ((options & goAlwaysShowEditor) && isVisible())
        ShowEditor();
    viewport()->update();
}

// The common end of width changes: more or fewer columns may fit now, and the editor has to follow
// its cell.
void TOrvikCustomGrid::ColWidthsChanged()
{
    UpdateScrollRanges();
    UpdateEditorPosition();
    viewport()->update();
}

void TOrvikCustomGrid::RowHeightsChanged()
{
    UpdateScrollRanges();
    UpdateEditorPosition();
    viewport()->update();
}

void TOrvikCustomGrid::CheckCol(int col) const
{
    if (col < 0 || col >= colCount_)
        throw EInvalidGridOperation("Grid index out of range");
}

void TOrvikCustomGrid::CheckRow(int row) const
{
    if (row < 0 || row >= rowCount_)
        throw EInvalidGridOperation("Grid index out of range");
}

// ---- current cell and view ---------------------------------------------------

void TOrvikCustomGrid::SetCol(int col)
{
    CheckCol(col);
    MoveCurrent(col, Row(), true);
}

void TOrvikCustomGrid::SetRow(int row)
{
    CheckRow(row);
    MoveCurrent(Col(), row, true);
}

// Makes `col` the first scrolled column. It is the common path for bars, keys and timed scrolling,
// and TopLeftChanged is told just when the column changed.
void TOrvikCustomGrid::SetLeftCol(int col)
{
    col = std::clamp(col, fixedCols_, std::max(fixedCols_, colCount_ - 1));
    if (col == topLeft_.x())
        return;
    topLeft_.setX(col);
    // The bar reports its new value through scrollContentsBy. Its range ends at LastLeftCol, so it
    // may hold a smaller value than `col`; without the flag that value would come back and undo
    // the move.
    syncingBars_ = true;
    horizontalScrollBar()->setValue(col);
    syncingBars_ = false;
    UpdateEditorPosition();
    viewport()->update();
    TopLeftChanged();
}

void TOrvikCustomGrid::SetTopRow(int row)
{
    row = std::clamp(row, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
    if (row == topLeft_.y())
        return;
    topLeft_.setY(row);
    syncingBars_ = true;
    verticalScrollBar()->setValue(row);
    syncingBars_ = false;
    UpdateEditorPosition();
    viewport()->update();
    TopLeftChanged();
}

// The two corners may lie in either order. With the current cell at column 1, row 5 and the anchor
// at column 4, row 2, the result covers columns 1 to 4 and rows 2 to 5, both ends included.
QRect TOrvikCustomGrid::Selection() const
{
    return QRect(QPoint(std::min(current_.x(), anchor_.x()), std::min(current_.y(), anchor_.y())),
                 QPoint(std::max(current_.x(), anchor_.x()), std::max(current_.y(), anchor_.y())));
}

// The width includes the grid line after each fixed column, so it is also the x where the scrolled
// columns begin.
int TOrvikCustomGrid::FixedWidth() const
{
    int w = 0;
    for (int c = 0; c < fixedCols_; ++c)
        w += ColWidths(c) + gridLineWidth_;
    return w;
}

int TOrvikCustomGrid::FixedHeight() const
{
    int h = 0;
    for (int r = 0; r < fixedRows_; ++r)
        h += RowHeights(r) + gridLineWidth_;
    return h;
}

// Counts scrolled columns that fit whole, grid line included. In a room of 200, columns of 64 with
// a line of 1 reach 65, 130 and 195, and the fourth would need 260, so the result is 3. It is 0
// when the first one is already too wide.
int TOrvikCustomGrid::VisibleColCount() const
{
    const int room = viewport()->width() - FixedWidth();
    int used = 0, count = 0;
    for (int c = LeftCol(); c < colCount_; ++c) {
        used += ColWidths(c) + gridLineWidth_;
        if (used > room)
            break;
        ++count;
    }
    return count;
}

int TOrvikCustomGrid::VisibleRowCount() const
{
    const int room = viewport()->height() - FixedHeight();
    int used = 0, count = 0;
    for (int r = TopRow(); r < rowCount_; ++r) {
        used += RowHeights(r) + gridLineWidth_;
        if (used > room)
            break;
        ++count;
    }
    return count;
}

// Walks up from the last row while rows fit and returns the first row of that last page. With 10
// rows of 25 including the line and a room of 100, rows 9 to 6 fit and the result is 6.
int TOrvikCustomGrid::LastTopRow() const
{
    const int room = viewport()->height() - FixedHeight();
    int used = 0, r = rowCount_ - 1;
    while (r >= fixedRows_) {
        const int h = RowHeights(r) + gridLineWidth_;
        if (used + h > room)
            break;
        used += h;
        --r;
    }
    // When not even the last row fits, r + 1 is the row count, and the inner minimum brings it
    // back to the last row.
    return std::max(fixedRows_, std::min(r + 1, rowCount_ - 1));
}

int TOrvikCustomGrid::LastLeftCol() const
{
    const int room = viewport()->width() - FixedWidth();
    int used = 0, c = colCount_ - 1;
    while (c >= fixedCols_) {
        const int w = ColWidths(c) + gridLineWidth_;
        if (used + w > room)
            break;
        used += w;
        --c;
    }
    return std::max(fixedCols_, std::min(c + 1, colCount_ - 1));
}

// The way the current cell changes for keys, mouse, wheel and the setters. SelectCell may refuse
// the move; after that the edited text is stored, the cell changes, the view scrolls and the
// affected cells are repainted. With moveAnchor a selected range shrinks to the new cell.
void TOrvikCustomGrid::MoveCurrent(int col, int row, bool moveAnchor)
{
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_)
        throw EInvalidGridOperation("Grid index out of range");
    const QPoint old = current_;
    if (old == QPoint(col, row)) {
        // Staying on the cell can still end a range. SelectCell is not asked then, because the
        // current cell does not change.
        if (moveAnchor && anchor_ != current_) {
            anchor_ = current_;
            viewport()->update();
        }
        return;
    }
    if (!SelectCell(col, row))
        return;
    // Must run before current_ changes: UpdateEditorText stores into Col() and Row(), so later the
    // text would land in the new cell.
    UpdateEditorText();
    const bool rangeShown = anchor_ != current_;
    current_ = QPoint(col, row);
    // Without range selection the anchor always follows, which keeps Selection at one cell.
    if (moveAnchor || !(options_ & goRangeSelect))
        anchor_ = current_;
    ScrollIntoView(col, row);
    InvalidateCell(old.x(), old.y());
    // The cells in the first row and first column beside the old position are repainted too, for
    // grids whose headers mark the current row and column.
    if (old.x() != col)
        InvalidateCell(old.x(), 0);
    if (old.y() != row)
        InvalidateCell(0, old.y());
    InvalidateCell(col, row);
    if (old.x() != col)
        InvalidateCell(col, 0);
    if (old.y() != row)
        InvalidateCell(0, row);
    // A range that was shown or is shown now covers more than the cells above, so the whole view
    // is repainted.
    if (rangeShown || anchor_ != current_)
        viewport()->update();
    if (editor_ && editorMode_) {
        // The same editor serves all cells, so it is moved and then refilled for the new one.
        UpdateEditorPosition();
        editor_->UpdateContents();
    }
}

// Scrolls by as little as needed to bring a cell into view whole. Rows and columns are handled
// apart, and a fixed index is skipped since fixed cells are in view without scrolling.
void TOrvikCustomGrid::ScrollIntoView(int col, int row)
{
    if (row >= fixedRows_) {
        if (row < TopRow()) {
            SetTopRow(row);
        } else if (row >= TopRow() + VisibleRowCount()) {
            // Below the view the row should end up last: rows above it are added while they fit.
            // With a room of 100 and rows of 25 including the line, row 8 gives a top row of 5.
            const int room = viewport()->height() - FixedHeight();
            int top = row, used = RowHeights(row) + gridLineWidth_;
            while (top - 1 >= fixedRows_ && used + RowHeights(top - 1) + gridLineWidth_ <= room)
                used += RowHeights(--top) + gridLineWidth_;
            // The maximum keeps a step down from ever scrolling up.
            SetTopRow(std::max(top, TopRow()));
        }
    }
    if (col >= fixedCols_) {
        if (col < LeftCol()) {
            SetLeftCol(col);
        } else if (col >= LeftCol() + VisibleColCount()) {
            const int room = viewport()->width() - FixedWidth();
            int left = col, used = ColWidths(col) + gridLineWidth_;
            while (left - 1 >= fixedCols_ && used + ColWidths(left - 1) + gridLineWidth_ <= room)
                used += ColWidths(--left) + gridLineWidth_;
            SetLeftCol(std::max(left, LeftCol()));
        }
    }
}

// ---- geometry ------------------------------------------------------------------

QRect TOrvikCustomGrid::CellRect(int col, int row) const
{
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_)
        return QRect();
    const int width = viewport()->width(), height = viewport()->height();
    int x = 0;
    if (col < fixedCols_) {
        for (int c = 0; c < col; ++c)
            x += ColWidths(c) + gridLineWidth_;
    } else {
        if (col < LeftCol())
            return QRect();
        x = FixedWidth();
        // Stops at the edge of the view, so a column far to the right costs no more than the ones
        // in view.
        for (int c = LeftCol(); c < col && x < width; ++c)
            x += ColWidths(c) + gridLineWidth_;
    }
    int y = 0;
    if (row < fixedRows_) {
        for (int r = 0; r < row; ++r)
            y += RowHeights(r) + gridLineWidth_;
    } else {
        if (row < TopRow())
            return QRect();
        y = FixedHeight();
        for (int r = TopRow(); r < row && y < height; ++r)
            y += RowHeights(r) + gridLineWidth_;
    }
    if (x >= width || y >= height)
        return QRect();
    return QRect(x, y, ColWidths(col), RowHeights(row));
}

// Finds column and row independently of each other; either stays -1 when the point lies outside
// the view or past the last cell. A grid line counts to the cell before it: with a first column of
// 64 and a line of 1, x 64 is still column 0 and x 65 the next one.
void TOrvikCustomGrid::MouseToCell(int x, int y, int& col, int& row) const
{
    col = row = -1;
    const int width = viewport()->width(), height = viewport()->height();
    if (x >= 0 && x < width) {
        int at = 0;
        for (int c = 0; c < fixedCols_ && col < 0; ++c) {
            at += ColWidths(c) + gridLineWidth_;
            if (x < at)
                col = c;
        }
        // Continues from the end of the fixed columns at the first scrolled one, skipping those
        // that are scrolled away.
        for (int c = LeftCol(); c < colCount_ && col < 0 && at < width; ++c) {
            at += ColWidths(c) + gridLineWidth_;
            if (x < at)
                col = c;
        }
    }
    if (y >= 0 && y < height) {
        int at = 0;
        for (int r = 0; r < fixedRows_ && row < 0; ++r) {
            at += RowHeights(r) + gridLineWidth_;
            if (y < at)
                row = r;
        }
        for (int r = TopRow(); r < rowCount_ && row < 0 && at < height; ++r) {
            at += RowHeights(r) + gridLineWidth_;
            if (y < at)
                row = r;
        }
    }
}

QPoint TOrvikCustomGrid::MouseCoord(int x, int y) const
{
    int col, row;
    MouseToCell(x, y, col, row);
    return QPoint(col, row);
}

// Finds the column whose right edge lies within kSizingMargin of x, or -1. The first match from
// the left wins.
int TOrvikCustomGrid::ColBorderAt(int x) const
{
    int at = 0;
    for (int c = 0; c < colCount_; ++c) {
        // Jumps over the columns scrolled away, in step with PaintCells. LeftCol is never below
        // the fixed count, so the jump happens once.
        if (c == fixedCols_)
            c = LeftCol();
        if (c >= colCount_)
            break;
        at += ColWidths(c);
        if (std::abs(x - at) <= kSizingMargin)
            return c;
        at += gridLineWidth_;
        if (at > viewport()->width())
            break;
    }
    return -1;
}

// The same search as ColBorderAt, down the rows and their lower edges.
int TOrvikCustomGrid::RowBorderAt(int y) const
{
    int at = 0;
    for (int r = 0; r < rowCount_; ++r) {
        if (r == fixedRows_)
            r = TopRow();
        if (r >= rowCount_)
            break;
        at += RowHeights(r);
        if (std::abs(y - at) <= kSizingMargin)
            return r;
        at += gridLineWidth_;
        if (at > viewport()->height())
            break;
    }
    return -1;
}

// Sizing starts only in the fixed cells: column borders within the fixed rows, row borders within
// the fixed columns. In the corner, where both may match, the column wins. `index` may be null; it
// receives -1 when the state is Normal.
TGridState TOrvikCustomGrid::CalcSizingState(const QPoint& point, int* index) const
{
    int found = -1;
    TGridState state = TGridState::Normal;
    if ((options_ & goColSizing) && point.y() < FixedHeight() && (found = ColBorderAt(point.x())) >= 0)
        state = TGridState::ColSizing;
    else if ((options_ & goRowSizing) && point.x() < FixedWidth() && (found = RowBorderAt(point.y())) >= 0)
        state = TGridState::RowSizing;
    if (index)
        *index = found;
    return state;
}

// ---- repainting ------------------------------------------------------------------

void TOrvikCustomGrid::InvalidateCell(int col, int row)
{
    const QRect rect = CellRect(col, row);
    // The rectangle is widened by the grid line, which is painted together with the cell but lies
    // outside CellRect.
    if (!rect.isEmpty())
        viewport()->update(rect.adjusted(0, 0, gridLineWidth_, gridLineWidth_));
}

void TOrvikCustomGrid::InvalidateCol(int col)
{
    // VisibleRowCount leaves out a last row that is cut off, so the loop goes one further to reach
    // it. The fixed rows are not covered.
    const int last = TopRow() + VisibleRowCount();
    for (int r = TopRow(); r <= last && r < rowCount_; ++r)
        InvalidateCell(col, r);
}

void TOrvikCustomGrid::InvalidateRow(int row)
{
    // As in InvalidateCol, one more column than fits whole, for the one cut off at the edge.
    const int last = LeftCol() + VisibleColCount();
    for (int c = LeftCol(); c <= last && c < colCount_; ++c)
        InvalidateCell(c, row);
}

void TOrvikCustomGrid::InvalidateGrid()
{
    viewport()->update();
}

QColor TOrvikCustomGrid::GridLineColor(bool fixed) const
{
    return fixed ? QColor(Qt::black) : QColor(0xC0, 0xC0, 0xC0);
}

void TOrvikCustomGrid::paintEvent(QPaintEvent* event)
{
    GuardedRun(lcGrid(), [&] {
        QPainter painter(viewport());
        // Fills the ground first, so the area past the last row and column has a colour although
        // no cell is painted there.
        painter.fillRect(event->rect(), color_);
        PaintCells(painter, event->rect());
    });
}

// Walks the cells in view, fixed ones first and then from TopRow and LeftCol on, and paints those
// that touch the area to be redrawn.
void TOrvikCustomGrid::PaintCells(QPainter& painter, const QRect& area)
{
    const int width = viewport()->width(), height = viewport()->height();
    int y = 0;
    for (int r = 0; r < rowCount_ && y < height; ++r) {
        // After the fixed rows the walk continues at the first scrolled row, while y goes on
        // without a gap.
        if (r == fixedRows_)
            r = TopRow();
        if (r >= rowCount_)
            break;
        const int h = RowHeights(r);
        int x = 0;
        for (int c = 0; c < colCount_ && x < width; ++c) {
            if (c == fixedCols_)
                c = LeftCol();
            if (c >= colCount_)
                break;
            const int w = ColWidths(c);
            const QRect cell(x, y, w, h);
            // The grid line belongs to the cell here too; otherwise an update that touches just
            // the line would leave it unpainted.
            if (cell.adjusted(0, 0, gridLineWidth_, gridLineWidth_).intersects(area))
                PaintOneCell(painter, c, r, cell);
            x += w + gridLineWidth_;
        }
        y += h + gridLineWidth_;
    }
}

// Paints one cell in layers: ground, content from DrawCell, then the grid lines at its right and
// lower edge. With defaultDrawing_ off the ground of the cell is left to DrawCell.
void TOrvikCustomGrid::PaintOneCell(QPainter& painter, int col, int row, const QRect& rect)
{
    const bool fixed = col < fixedCols_ || row < fixedRows_;
    int state = fixed ? GridDraw::Fixed : 0;
    if (!fixed) {
        // While the grid is active, the current cell is left out of the selection colour so that
        // it stands apart in a range. goDrawFocusSelected or goRowSelect colour it as well, and so
        // does losing the focus.
        if (Selection().contains(col, row) && (QPoint(col, row) != current_ || (options_ & goDrawFocusSelected)
                                              || (options_ & goRowSelect) || !IsActiveControl()))
            state |= GridDraw::Selected;
        if (QPoint(col, row) == current_ && IsActiveControl())
            state |= GridDraw::Focused;
    }
    if (defaultDrawing_) {
        QColor fill = palette().color(QPalette::Base);
        if (fixed)
            fill = fixedColor_;
        else if (state & GridDraw::Selected)
            fill = palette().color(QPalette::Highlight);
        painter.fillRect(rect, fill);
    }
    // The clip keeps DrawCell from painting into its neighbours, and save and restore undo
    // whatever pen, font or clip it sets. The lines follow after the restore because they lie
    // outside the clip.
    painter.save();
    painter.setClipRect(rect);
    DrawCell(painter, col, row, rect, state);
    painter.restore();
    if (gridLineWidth_ <= 0)
        return;
    const bool vert = options_ & (fixed ? goFixedVertLine : goVertLine);
    const bool horz = options_ & (fixed ? goFixedHorzLine : goHorzLine);
    const QColor line = GridLineColor(fixed);
    // right() is the last pixel inside the cell: one at x 0 and 64 wide has its line at x 64. Both
    // lines are longer by the line width, so that the corner is filled.
    if (vert)
        painter.fillRect(QRect(rect.right() + 1, rect.top(), gridLineWidth_, rect.height() + gridLineWidth_), line);
    if (horz)
        painter.fillRect(QRect(rect.left(), rect.bottom() + 1, rect.width() + gridLineWidth_, gridLineWidth_), line);
}

// ---- scroll bars ---------------------------------------------------------------------

void TOrvikCustomGrid::UpdateScrollRanges()
{
    syncingBars_ = true;
    QScrollBar* v = verticalScrollBar();
    v->setRange(fixedRows_, std::max(fixedRows_, LastTopRow()));
    v->setPageStep(std::max(1, VisibleRowCount()));
    v->setValue(TopRow());
    QScrollBar* h = horizontalScrollBar();
    h->setRange(fixedCols_, std::max(fixedCols_, LastLeftCol()));
    h->setPageStep(std::max(1, VisibleColCount()));
    h->setValue(LeftCol());
    syncingBars_ = false;
    // Comes last, since ScrollBarVisible decides by the ranges just set.
    UpdateScrollPage();
}

// Decides by policy and range and not by the widget's own visibility, which follows later with the
// layout. Code 0 is the horizontal bar, any other the vertical one.
bool TOrvikCustomGrid::ScrollBarVisible(int code) const
{
    const QScrollBar* bar = code == 0 ? horizontalScrollBar() : verticalScrollBar();
    const Qt::ScrollBarPolicy policy = code == 0 ? horizontalScrollBarPolicy() : verticalScrollBarPolicy();
    return policy != Qt::ScrollBarAlwaysOff && bar->minimum() != bar->maximum();
}

void TOrvikCustomGrid::UpdateScrollPage()
{
    // The share of the rows and columns in view, on the bars' 0..127 scale;
    // the bars count cells, so their thumbs show the same share.
    if (ScrollBarVisible(1))
        vertPage_ = MulDivGrid(127, VisibleRowCount(), rowCount_);
    // With 10 of 25 columns in view, 127 * 10 / 25 is 50.8, rounded to 51. A bar that is not shown
    // keeps the last share.
    if (ScrollBarVisible(0))
        horzPage_ = MulDivGrid(127, VisibleColCount(), colCount_);
}

void TOrvikCustomGrid::scrollContentsBy(int, int)
{
    // The bars are being set by the grid itself, so there is nothing to follow.
    if (syncingBars_)
        return;
    GuardedRun(lcGrid(), [&] {
        // Both values are read before either is applied, because SetTopRow runs TopLeftChanged,
        // which may move the bars. The base class is not called: the view is redrawn, not shifted
        // by pixels.
        const int top = verticalScrollBar()->value(), left = horizontalScrollBar()->value();
        if (top != TopRow())
            SetTopRow(top);
        if (left != LeftCol())
            SetLeftCol(left);
    });
}

void TOrvikCustomGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges();
    UpdateEditorPosition();
    // A resize can come from inside the scroll area's own layout, which then
    // keeps the bars it decided on before the new ranges: lay out once more.
    auto stale = [](const QScrollBar* bar, Qt::ScrollBarPolicy policy) {
        return policy == Qt::ScrollBarAsNeeded && bar->isVisible() != (bar->minimum() < bar->maximum());
    };
    // Setting the margins to what they are makes the scroll area lay out its children again;
    // queued, it runs after the layout now in progress has returned.
    if (stale(verticalScrollBar(), verticalScrollBarPolicy()) || stale(horizontalScrollBar(), horizontalScrollBarPolicy()))
        QMetaObject::invokeMethod(this, [this] { setViewportMargins(viewportMargins()); }, Qt::QueuedConnection);
}

void TOrvikCustomGrid::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // The viewport may get its real size only when it is shown, so ranges computed earlier can be
    // out of date.
    UpdateScrollRanges();
    if ((options_ & goEditing) && (options_ & goAlwaysShowEditor))
        ShowEditor();
}

// ---- editor --------------------------------------------------------------------------

bool TOrvikCustomGrid::SelectCell(int, int)
{
    return true;
}

// The grid is the editor's parent and so deletes it. An override may return null, in which case
// ShowEditor gives up.
TOrvikInplaceEdit* TOrvikCustomGrid::CreateEditor()
{
    return new TOrvikInplaceEdit(this);
}

// Editing has to be on, row selection off, and the current cell must not be a fixed one.
// editorMode_ counts as the wish to edit; goAlwaysShowEditor stands in for it.
bool TOrvikCustomGrid::CanEditShow() const
{
    return (options_ & goEditing) && !(options_ & goRowSelect) && (editorMode_ || (options_ & goAlwaysShowEditor))
           && Col() >= fixedCols_ && Row() >= fixedRows_;
}

QString TOrvikCustomGrid::GetEditText(int, int)
{
    return QString();
}

void TOrvikCustomGrid::SetEditText(int, int, const QString&) {}

// Focus in the editor or another child counts as focus in the grid, so cells do not lose their
// active look while one is edited.
bool TOrvikCustomGrid::IsActiveControl() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void TOrvikCustomGrid::SetEditorMode(bool on)
{
    if (on)
        ShowEditor();
    else
        HideEditor();
}

// Opens the editor on the current cell. It is created on first use and kept, hidden, between
// edits.
void TOrvikCustomGrid::ShowEditor()
{
    if (!(options_ & goEditing))
        return;
    // Set before the test because CanEditShow asks for it; each way out without an editor takes it
    // back.
    editorMode_ = true;
    if (!CanEditShow()) {
        editorMode_ = false;
        return;
    }
    if (!editor_) {
        editor_ = CreateEditor();
        if (!editor_) {
            editorMode_ = false;
            return;
        }
        // textEdited fires for changes by the user and not for setText, so filling the editor does
        // not store anything. Each keystroke does.
        connect(editor_, &QLineEdit::textEdited, this, [this] {
            GuardedRun(lcGrid(), [&] {
                UpdateEditorText();
            });
        });
        // Filled when new or hidden, but not while visible: calling ShowEditor again must not
        // overwrite what is being typed.
        editor_->UpdateContents();
    } else if (!editor_->isVisible()) {
        editor_->UpdateContents();
    }
    // Moved before it is shown, so that it does not flash up at its former cell.
    UpdateEditorPosition();
    editor_->show();
    if (hasFocus() || isActiveWindow())
        editor_->setFocus();
}

void TOrvikCustomGrid::HideEditor()
{
    editorMode_ = false;
    if (!editor_ || !editor_->isVisible())
        return;
    // Has to come before hide, because UpdateEditorText ignores an editor that is not visible.
    UpdateEditorText();
    // Noted beforehand, since hiding a widget takes its focus away; the grid takes it back so that
    // the keys still work.
    const bool hadFocus = editor_->hasFocus();
    editor_->hide();
    if (hadFocus)
        setFocus();
}

void TOrvikCustomGrid::UpdateEditorText()
{
    if (!editor_ || !editor_->isVisible() || !editor_->isModified())
        return;
    // The flag is cleared before the call, so that a SetEditText which moves the cell or hides the
    // editor does not store the same text again.
    editor_->setModified(false);
    SetEditText(Col(), Row(), editor_->text());
}

// Keeps the editor over its cell after scrolling, sizing or a change of counts. When the cell is
// out of view the editor is hidden but editorMode_ stays, so it comes back with the cell.
void TOrvikCustomGrid::UpdateEditorPosition()
{
    if (!editor_ || !editorMode_)
        return;
    const QRect rect = CellRect(Col(), Row());
    if (rect.isEmpty()) {
        editor_->hide();
        return;
    }
    editor_->Move(rect);
    if (!editor_->isVisible() && CanEditShow())
        editor_->show();
}

// ---- keys, mouse, wheel, focus -------------------------------------------------------------

void TOrvikCustomGrid::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
    // The handler gets the key by reference: setting it to 0 ends the handling, and another value
    // is acted on in place of the pressed one.
    if (Key == 0 || !CanGridAcceptKey(Key, Shift))
        return;
    const int key = Key;
    const Qt::KeyboardModifiers modifiers = Shift;
    const bool extend = (modifiers & Qt::ShiftModifier) && (options_ & goRangeSelect) && key != Qt::Key_Tab
                        && key != Qt::Key_Backtab;
    // While a range is extended it is anchor_ that moves and current_ that stays, so the step
    // starts from the anchor. Tab never extends.
    const QPoint base = extend ? anchor_ : current_;
    int c = base.x(), r = base.y();
    const bool ctrl = modifiers & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Up: --r; break;
    case Qt::Key_Down: ++r; break;
    case Qt::Key_Left: --c; break;
    case Qt::Key_Right: ++c; break;
    // At least one row, so that paging still moves when a single row is taller than the view.
    case Qt::Key_PageUp: r -= std::max(1, VisibleRowCount()); break;
    case Qt::Key_PageDown: r += std::max(1, VisibleRowCount()); break;
    // The conditional picks the variable to assign: with Ctrl the row goes to the first scrolled
    // one and the column stays, without it the column changes and the row stays.
    case Qt::Key_Home: (ctrl ? r : c) = ctrl ? fixedRows_ : fixedCols_; break;
    case Qt::Key_End: (ctrl ? r : c) = ctrl ? rowCount_ - 1 : colCount_ - 1; break;
    case Qt::Key_Tab:
        // Past the last column the step goes on in the first scrolled column of the next row;
        // Backtab does the reverse.
        if (++c >= colCount_) {
            c = fixedCols_;
            ++r;
        }
        break;
    case Qt::Key_Backtab:
        if (--c < fixedCols_) {
            c = colCount_ - 1;
            --r;
        }
        break;
    case Qt::Key_F2:
        ShowEditor();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (editor_ && editor_->isVisible()) {
            // Enter on an open editor stores the text and selects it, so that the next character
            // replaces it; the editor stays open.
            UpdateEditorText();
            editor_->selectAll();
        } else {
            ShowEditor();
        }
        return;
    case Qt::Key_Escape:
        if (editor_ && editor_->isVisible()) {
            // Refilled before it is hidden, because HideEditor would store a text still marked as
            // modified.
            editor_->UpdateContents();
            if (!(options_ & goAlwaysShowEditor))
                HideEditor();
        }
        return;
    default:
        return;
    }
    // The one place where the target is brought into the grid, so the steps above may run past
    // either end.
    r = std::clamp(r, fixedRows_, rowCount_ - 1);
    c = std::clamp(c, fixedCols_, colCount_ - 1);
    if (extend) {
        // MoveCurrent is not used here: the current cell stays and SelectCell is not asked.
        anchor_ = QPoint(c, r);
        ScrollIntoView(c, r);
        viewport()->update();
    } else {
        MoveCurrent(c, r, true);
    }
}

void TOrvikCustomGrid::keyPressEvent(QKeyEvent* event)
{
    // A key the handler took, or a failed handler, goes no further.
    const bool taken = Guarded(lcGrid(), true, [&] {
        int key = event->key();
        switch (key) {
        // These keys count as taken even when KeyDown did nothing with them, so they do not reach
        // the scroll area, which would move the bars itself.
        case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_PageUp:
        case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End: case Qt::Key_F2: case Qt::Key_Return:
        case Qt::Key_Enter: case Qt::Key_Escape:
            KeyDown(key, event->modifiers());
            return true;
        case Qt::Key_Tab: case Qt::Key_Backtab:
            // Without goTabs the key goes on to the base class.
            if (options_ & goTabs) {
                KeyDown(key, event->modifiers());
                return true;
            }
            break;
        default: {
            KeyDown(key, event->modifiers());
            // The handler cleared the key, or the key has no character, as with a modifier alone:
            // nothing is left to type.
            if (key == 0 || event->text().isEmpty())
                return true;
            QChar typed = event->text().at(0);
            // KeyPress may replace the character or set it to null to swallow it.
            KeyPress(typed);
            if (typed.isNull())
                return true;
            if ((options_ & goEditing) && CanEditAcceptKey(typed)) {
                // The first character typed opens the editor and is then passed on to it, so it is
                // not lost.
                ShowEditor();
                if (editor_ && editor_->isVisible()) {
                    editor_->setFocus();
                    if (typed == event->text().at(0)) {
                        QApplication::sendEvent(editor_, event);
                    } else {
                        // The original event carries its own text, so a replaced character needs
                        // an event of its own.
                        QKeyEvent changed(event->type(), event->key(), event->modifiers(), QString(typed));
                        QApplication::sendEvent(editor_, &changed);
                    }
                    return true;
                }
            }
        }
        }
        return false;
    });
    if (!taken)
        QAbstractScrollArea::keyPressEvent(event);
}

void TOrvikCustomGrid::keyReleaseEvent(QKeyEvent* event)
{
    // A key the handler took, or a failed handler, goes no further.
    const bool taken = Guarded(lcGrid(), true, [&] {
        int key = event->key();
        KeyUp(key, event->modifiers());
        return key == 0;
    });
    if (!taken)
        QAbstractScrollArea::keyReleaseEvent(event);
}

void TOrvikCustomGrid::KeyUp(int& Key, Qt::KeyboardModifiers Shift)
{
    if (OnKeyUp)
        OnKeyUp(this, Key, Shift);
}

void TOrvikCustomGrid::KeyPress(QChar& Key)
{
    if (OnKeyPress)
        OnKeyPress(this, Key);
}

// The move and press handlers both rely on CalcSizingState, so the split cursor appears exactly
// where a press would start sizing.
void TOrvikCustomGrid::UpdateCursor(const QPoint& point)
{
    switch (CalcSizingState(point)) {
    case TGridState::ColSizing: viewport()->setCursor(Qt::SplitHCursor); break;
    case TGridState::RowSizing: viewport()->setCursor(Qt::SplitVCursor); break;
    default: viewport()->unsetCursor();
    }
}

void TOrvikCustomGrid::mousePressEvent(QMouseEvent* event)
{
    GuardedRun(lcGrid(), [&] {
        const QPoint pos = event->position().toPoint();
        // Asked only while the focus is elsewhere. The two answers that eat the press keep it from
        // MouseDown, maNoActivate passes it on without taking the focus, and any other answer
        // continues as usual.
        if (!IsActiveControl() && OnMouseActivate) {
            TMouseActivate answer = TMouseActivate::maDefault;
            OnMouseActivate(this, event->button(), event->modifiers(), pos.x(), pos.y(), answer);
            if (answer == TMouseActivate::maActivateAndEat || answer == TMouseActivate::maNoActivateAndEat) {
                if (answer == TMouseActivate::maActivateAndEat)
                    setFocus(Qt::MouseFocusReason);
                return;
            }
            if (answer == TMouseActivate::maNoActivate) {
                MouseDown(event->button(), event->modifiers(), pos.x(), pos.y());
                return;
            }
        }
        // A visible editor keeps the focus; what happens to it is decided in MouseDown.
        if (!hasFocus() && !(editor_ && editor_->isVisible()))
            setFocus(Qt::MouseFocusReason);
        MouseDown(event->button(), event->modifiers(), pos.x(), pos.y());
    });
}

// Decides what a press begins. The order matters: automatic dragging comes first, then sizing,
// then moving a row or column, and only what is left reaches the cells. The choice is kept in
// state_ for MouseMove and MouseUp.
void TOrvikCustomGrid::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    const QPoint pos(X, Y);
    // Set before the handler runs, so it can already use the point. pressPoint_ is also where the
    // drag distance is measured from.
    hitTest_ = pos;
    pressPoint_ = pos;
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
    if (Button != Qt::LeftButton)
        return;
    if (dragMode_ == TDragMode::dmAutomatic) {
        BeginDrag(false);
        return;
    }
    int index = -1;
    const TGridState sizing = CalcSizingState(pos, &index);
    if (sizing != TGridState::Normal) {
        state_ = sizing;
        sizingIndex_ = index;
        // The start point and the size at the press are kept, and MouseMove computes from them: a
        // column of 64 pressed at x 100 and dragged to 130 becomes 94 wide. Adding up single moves
        // would drift once the width is held at 0.
        sizingStart_ = sizing == TGridState::ColSizing ? X : Y;
        sizingOrigin_ = sizing == TGridState::ColSizing ? ColWidths(index) : RowHeights(index);
        return;
    }
    const QPoint cell = MouseCoord(X, Y);
    // A press on a fixed cell beside the scrolled ones starts moving that row or column.
    if ((options_ & goRowMoving) && cell.x() >= 0 && cell.x() < fixedCols_ && cell.y() >= fixedRows_) {
        state_ = TGridState::RowMoving;
        moveIndex_ = cell.y();
        return;
    }
    if ((options_ & goColMoving) && cell.y() >= 0 && cell.y() < fixedRows_ && cell.x() >= fixedCols_) {
        state_ = TGridState::ColMoving;
        moveIndex_ = cell.x();
        return;
    }
    // Also catches a press outside the cells, where MouseCoord gives -1.
    if (cell.x() < fixedCols_ || cell.y() < fixedRows_)
        return;
    // A press on the cell that is already current opens the editor; the first press on another
    // cell only moves there.
    if (cell == current_ && (options_ & goEditing)) {
        ShowEditor();
        return;
    }
    const bool extend = (Shift & Qt::ShiftModifier) && (options_ & goRangeSelect);
    if (extend) {
        // Shift moves the anchor and leaves the current cell, just as the keys do.
        anchor_ = cell;
        viewport()->update();
    } else {
        MoveCurrent(cell.x(), cell.y(), true);
    }
    if (options_ & goRangeSelect)
        state_ = TGridState::Selecting;
    // SelectCell may have refused the move, so the editor opens only if the pressed cell really
    // became the current one.
    if ((options_ & goAlwaysShowEditor) && current_ == cell)
        ShowEditor();
}

void TOrvikCustomGrid::mouseMoveEvent(QMouseEvent* event)
{
    GuardedRun(lcGrid(), [&] {
        const QPoint pos = event->position().toPoint();
        MouseMove(event->buttons(), event->modifiers(), pos.x(), pos.y());
    });
}

// Continues what MouseDown began, according to state_. A pending drag comes first and starts once
// the pointer has moved the system's drag distance from the press.
void TOrvikCustomGrid::MouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y)
{
    const QPoint pos(X, Y);
    hitTest_ = pos;
    // The timer reads this point: a pointer resting outside the view sends no more moves, yet
    // scrolling has to go on.
    lastMouse_ = pos;
    if (OnMouseMove)
        OnMouseMove(this, Buttons, Shift, X, Y);
    if (dragPending_ && (Buttons & Qt::LeftButton)
        && (pos - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
        dragPending_ = false;
        StartDrag();
        return;
    }
    switch (state_) {
    case TGridState::ColSizing:
        SetColWidths(sizingIndex_, std::max(0, sizingOrigin_ + X - sizingStart_));
        return;
    case TGridState::RowSizing:
        SetRowHeights(sizingIndex_, std::max(0, sizingOrigin_ + Y - sizingStart_));
        return;
    case TGridState::Selecting: {
        // Beyond the cells the selection follows by timed scrolling.
        if (!viewport()->rect().contains(pos)) {
            if (!scrollTimer_.isActive())
                scrollTimer_.start();
            return;
        }
        scrollTimer_.stop();
        const QPoint cell = MouseCoord(X, Y);
        // Fixed cells and the -1 of an empty area do not extend the range. A comparison with the
        // anchor avoids a repaint for each pixel.
        if (cell.x() >= fixedCols_ && cell.y() >= fixedRows_ && cell != anchor_) {
            anchor_ = cell;
            viewport()->update();
        }
        return;
    }
    case TGridState::RowMoving:
    case TGridState::ColMoving:
        // Only the cursor changes during the drag; the row or column is moved in MouseUp.
        viewport()->setCursor(Qt::ClosedHandCursor);
        return;
    default:
        UpdateCursor(pos);
    }
}

void TOrvikCustomGrid::mouseReleaseEvent(QMouseEvent* event)
{
    GuardedRun(lcGrid(), [&] {
        const QPoint pos = event->position().toPoint();
        MouseUp(event->button(), event->modifiers(), pos.x(), pos.y());
    });
}

void TOrvikCustomGrid::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    hitTest_ = QPoint(X, Y);
    scrollTimer_.stop();
    dragPending_ = false;
    // Copied and then reset before anything else runs, so that the hooks and handlers below find
    // the grid at rest and may start something new.
    const TGridState was = state_;
    const int moving = moveIndex_;
    state_ = TGridState::Normal;
    sizingIndex_ = -1;
    moveIndex_ = -1;
    if (was == TGridState::RowMoving || was == TGridState::ColMoving) {
        UpdateCursor(QPoint(X, Y));
        const QPoint cell = MouseCoord(X, Y);
        // A release outside the cells gives -1 and one on a fixed cell lies below the limit, so
        // both cancel the move, as does a release on the starting row.
        if (was == TGridState::RowMoving && cell.y() >= fixedRows_ && cell.y() != moving)
            MoveRow(moving, cell.y());
        else if (was == TGridState::ColMoving && cell.x() >= fixedCols_ && cell.x() != moving)
            MoveColumn(moving, cell.x());
    }
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
    // The end of a sizing is no click, nor is a release outside the view; a release that ends a
    // selection or a move still is.
    if (Button == Qt::LeftButton && was != TGridState::RowSizing && was != TGridState::ColSizing
        && viewport()->rect().contains(QPoint(X, Y)))
        Click();
}

void TOrvikCustomGrid::Click()
{
    if (OnClick)
        OnClick(this);
}

void TOrvikCustomGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this in place of the second press, so MouseDown does not run for it; hitTest_ is
    // set here for that reason. The release that follows goes through MouseUp as usual.
    GuardedRun(lcGrid(), [&] {
        hitTest_ = event->position().toPoint();
        DblClick();
    });
}

void TOrvikCustomGrid::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TOrvikCustomGrid::enterEvent(QEnterEvent* event)
{
    QAbstractScrollArea::enterEvent(event);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TOrvikCustomGrid::leaveEvent(QEvent* event)
{
    QAbstractScrollArea::leaveEvent(event);
    if (OnMouseLeave)
        OnMouseLeave(this);
}

// Moves the current row, not just the view, by one row per event whatever the size of the turn. A
// handler that reports the turn as handled prevents it.
void TOrvikCustomGrid::wheelEvent(QWheelEvent* event)
{
    GuardedRun(lcGrid(), [&] {
        const int delta = event->angleDelta().y();
        const QPoint at = event->position().toPoint();
        // Accepted in any case, so that at the first or last row the turn does not go on to scroll
        // a parent.
        event->accept();
        if (delta < 0 && DoMouseWheelDown(event->modifiers(), at))
            return;
        if (delta > 0 && DoMouseWheelUp(event->modifiers(), at))
            return;
        if (delta < 0 && Row() < rowCount_ - 1)
            MoveCurrent(Col(), Row() + 1, true);
        else if (delta > 0 && Row() > fixedRows_)
            MoveCurrent(Col(), Row() - 1, true);
    });
}

bool TOrvikCustomGrid::DoMouseWheelDown(Qt::KeyboardModifiers Shift, const QPoint& MousePos)
{
    bool handled = false;
    if (OnMouseWheelDown)
        OnMouseWheelDown(this, Shift, MousePos, handled);
    return handled;
}

bool TOrvikCustomGrid::DoMouseWheelUp(Qt::KeyboardModifiers Shift, const QPoint& MousePos)
{
    bool handled = false;
    if (OnMouseWheelUp)
        OnMouseWheelUp(this, Shift, MousePos, handled);
    return handled;
}

void TOrvikCustomGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void TOrvikCustomGrid::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// Walks up the parents, so the grid itself and widgets nested in it count. Null gives false, which
// covers focus leaving the application.
bool TOrvikCustomGrid::Owns(const QWidget* widget) const
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

// The flag, which tells the old focus from the new one, has no effect here.
bool TOrvikCustomGrid::HoldsFocus(const QWidget* widget, bool) const
{
    return Owns(widget);
}

// Compares both ends of the focus change. From the grid to its editor both are inside, so neither
// DoEnter nor DoExit runs; they run only when the border is crossed.
void TOrvikCustomGrid::FocusMoved(QWidget* old, QWidget* now)
{
    const bool wasIn = HoldsFocus(old, true), isIn = HoldsFocus(now, false);
    if (wasIn == isIn)
        return;
    focusInside_ = isIn;
    if (isIn)
        DoEnter();
    else
        DoExit();
}

void TOrvikCustomGrid::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TOrvikCustomGrid::DoExit()
{
    if (OnExit)
        OnExit(this);
}

void TOrvikCustomGrid::contextMenuEvent(QContextMenuEvent* event)
{
    GuardedRun(lcGrid(), [&] {
        if (DoContextPopup(event->pos(), event->globalPos()))
            event->accept();
        else
            event->ignore();
    });
}

// The user's handler comes first and may take the request over. True means that something was
// shown or handled; without a menu the event is left to the parent.
bool TOrvikCustomGrid::DoContextPopup(const QPoint& MousePos, const QPoint& globalPos)
{
    bool handled = false;
    if (OnContextPopup)
        OnContextPopup(this, MousePos, handled);
    if (handled)
        return true;
    if (!popupMenu_)
        return false;
    popupMenu_->popup(globalPos);
    return true;
}

// ---- dragging ------------------------------------------------------------------------

void TOrvikCustomGrid::BeginDrag(bool immediate)
{
    if (immediate) {
        StartDrag();
        return;
    }
    dragPending_ = true;
}

// Runs a whole drag, from filling the data to reporting its end. The same steps serve docking and
// dragging, with different handlers for start and end.
void TOrvikCustomGrid::StartDrag()
{
    const bool dock = dragKind_ == TDragKind::dkDock;
    auto* data = new QMimeData;
    if (dock)
        data->setData(QStringLiteral("application/x-tav-control"), objectName().toUtf8());
    // The handler fills the data before exec, and for docking finds the grid's name already in it.
    if (const TStartDragEvent& start = dock ? OnStartDock : OnStartDrag)
        start(this, data);
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // Blocks until the drop or the cancel, while other events are still handled. The QDrag owns
    // the data and is deleted by Qt afterwards.
    const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction);
    const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    // A refused or cancelled drag reports a null target, so the handler can tell it from a drop.
    QObject* target = done == Qt::IgnoreAction ? nullptr : drag->target();
    if (const TEndDragEvent& end = dock ? OnEndDock : OnEndDrag)
        end(this, target, at.x(), at.y());
}

void TOrvikCustomGrid::dragEnterEvent(QDragEnterEvent* event)
{
    // The first cell is judged like the later ones. A widget that ignores the enter event gets no
    // move events at all, which is why it is accepted below.
    dragMoveEvent(event);
    // The drag stays with the grid while it moves over cells that refuse it.
    if (OnDragOver)
        event->accept();
}

void TOrvikCustomGrid::dragMoveEvent(QDragMoveEvent* event)
{
    // The handler decides for each position; with no handler, or when it fails, the position is
    // refused.
    const bool accept = Guarded(lcGrid(), false, [&] {
        bool accept = false;
        const QPoint at = event->position().toPoint();
        if (OnDragOver)
            OnDragOver(this, event->mimeData(), at.x(), at.y(), accept);
        return accept;
    });
    if (accept)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TOrvikCustomGrid::dropEvent(QDropEvent* event)
{
    // Accepted only when a handler ran to its end, so the source does not take a failed drop for a
    // finished one.
    const bool dropped = Guarded(lcGrid(), false, [&] {
        if (!OnDragDrop)
            return false;
        const QPoint at = event->position().toPoint();
        OnDragDrop(this, event->mimeData(), at.x(), at.y());
        return true;
    });
    if (dropped)
        event->acceptProposedAction();
    else
        event->ignore();
}

bool TOrvikCustomGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        GuardedRun(lcGrid(), [&] {
            auto* help = static_cast<QHelpEvent*>(event);
            hitTest_ = help->pos();
            const QPoint cell = MouseCoord(help->pos().x(), help->pos().y());
            // A cell without a hint hides the tip of the cell before it.
            const QString hint = cell.x() >= 0 && cell.y() >= 0 ? CellHint(cell.x(), cell.y()) : QString();
            if (hint.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), hint, viewport(), CellRect(cell.x(), cell.y()),
                                   2 * 2500);
        });
        // Taken in any case, so the base class does not show the widget's own tool tip over a
        // cell.
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// ---- moving, deleting and inserting columns and rows --------------------------------

void TOrvikCustomGrid::MoveColumn(int fromIndex, int toIndex)
{
    CheckCol(fromIndex);
    CheckCol(toIndex);
    if (fromIndex == toIndex)
        return;
    if (!colWidths_.isEmpty())
        colWidths_.move(fromIndex, toIndex);
    ColumnMoved(fromIndex, toIndex);
    // The current cell goes along when its own column is moved.
    if (current_.x() == fromIndex)
        current_.setX(toIndex);
    UpdateScrollRanges();
    UpdateEditorPosition();
    viewport()->update();
}

// Does for rows what MoveColumn does for columns, with RowMoved as the hook.
void TOrvikCustomGrid::MoveRow(int fromIndex, int toIndex)
{
    CheckRow(fromIndex);
    CheckRow(toIndex);
    if (fromIndex == toIndex)
        return;
    if (!rowHeights_.isEmpty())
        rowHeights_.move(fromIndex, toIndex);
    RowMoved(fromIndex, toIndex);
    if (current_.y() == fromIndex)
        current_.setY(toIndex);
    UpdateScrollRanges();
    UpdateEditorPosition();
    viewport()->update();
}

// Moves the column to the end and then shortens the grid by one: deleting 1 of 0, 1, 2, 3 gives 0,
// 2, 3, 1 and then 0, 2, 3. An override of ColumnMoved and SizeChanged therefore needs no further
// hook for deleting.
void TOrvikCustomGrid::DeleteColumn(int col)
{
    CheckCol(col);
    if (colCount_ <= 1)
        throw EInvalidGridOperation("Too many rows or columns deleted");
    MoveColumn(col, colCount_ - 1);
    SetColCount(colCount_ - 1);
}

void TOrvikCustomGrid::DeleteRow(int row)
{
    CheckRow(row);
    // A grid keeps at least one row; SetRowCount would hold the count at 1 without a word, so it
    // is refused here.
    if (rowCount_ <= 1)
        throw EInvalidGridOperation("Too many rows or columns deleted");
    MoveRow(row, rowCount_ - 1);
    SetRowCount(rowCount_ - 1);
}

// Inserts `amount` rows or columns before `index`, or removes that many from there on when it is
// negative. An index equal to the count appends. Only sizes and counts change; contents are left
// to SizeChanged.
void TOrvikCustomGrid::AdjustSize(int index, int amount, bool rows)
{
    const int count = rows ? rowCount_ : colCount_;
    if (index < 0 || index > count)
        throw EInvalidGridOperation("Grid index out of range");
    // Of 5 rows, removing 3 from index 3 on would reach 6 and is refused.
    if (amount < 0 && index - amount > count)
        throw EInvalidGridOperation("Too many rows or columns deleted");
    if (amount == 0)
        return;
    QVector<int>& sizes = rows ? rowHeights_ : colWidths_;
    const int standard = rows ? defaultRowHeight_ : defaultColWidth_;
    if (!sizes.isEmpty()) {
        if (amount > 0)
            sizes.insert(index, amount, standard);
        else
            sizes.remove(index, -amount);
    }
    // The counts follow without touching the sizes kept above.
    QVector<int> kept = sizes;
    if (rows)
        SetRowCount(count + amount);
    else
        SetColCount(count + amount);
    // Put back in case SizeChanged set sizes of its own. The resize then matches the real count,
    // which the setters hold at 1 or more even when everything was removed.
    sizes = kept;
    if (!sizes.isEmpty())
        sizes.resize(rows ? rowCount_ : colCount_, standard);
    UpdateScrollRanges();
    viewport()->update();
}

// ---- timed scrolling -----------------------------------------------------------------

void TOrvikCustomGrid::ScrollTimerTick()
{
    if (state_ != TGridState::Selecting) {
        scrollTimer_.stop();
        return;
    }
    const QRect area = viewport()->rect();
    // One edge from each pair can be set, so a pointer beyond a corner scrolls diagonally.
    Qt::Edges direction;
    if (lastMouse_.y() < 0)
        direction |= Qt::TopEdge;
    else if (lastMouse_.y() > area.bottom())
        direction |= Qt::BottomEdge;
    if (lastMouse_.x() < 0)
        direction |= Qt::LeftEdge;
    else if (lastMouse_.x() > area.right())
        direction |= Qt::RightEdge;
    if (!direction) {
        scrollTimer_.stop();
        return;
    }
    TimedScroll(direction);
}

// Moves the anchor by one cell in each given direction and scrolls after it; the current cell
// stays. At the last cell nothing changes and nothing is repainted.
void TOrvikCustomGrid::TimedScroll(Qt::Edges direction)
{
    QPoint cell = anchor_;
    if ((direction & Qt::TopEdge) && cell.y() > fixedRows_)
        cell.ry()--;
    if ((direction & Qt::BottomEdge) && cell.y() < rowCount_ - 1)
        cell.ry()++;
    if ((direction & Qt::LeftEdge) && cell.x() > fixedCols_)
        cell.rx()--;
    if ((direction & Qt::RightEdge) && cell.x() < colCount_ - 1)
        cell.rx()++;
    if (cell == anchor_)
        return;
    anchor_ = cell;
    ScrollIntoView(cell.x(), cell.y());
    viewport()->update();
}

// ---- the grid as a control -----------------------------------------------------------

void TOrvikCustomGrid::CreateParams()
{
    if (borderStyle_ == TBorderStyle::bsNone) {
        setFrameShape(QFrame::NoFrame);
    } else {
        setFrameShape(QFrame::StyledPanel);
        setFrameShadow(ctl3D_ ? QFrame::Sunken : QFrame::Plain);
    }
}

void TOrvikCustomGrid::SetBorderStyle(TBorderStyle style)
{
    if (borderStyle_ == style)
        return;
    borderStyle_ = style;
    CreateParams();
}

void TOrvikCustomGrid::SetCtl3D(bool on)
{
    if (ctl3D_ == on)
        return;
    ctl3D_ = on;
    CreateParams();
    viewport()->update();
}

void TOrvikCustomGrid::SetScrollBars(TScrollStyle bars)
{
    scrollBars_ = bars;
    const bool horz = bars == TScrollStyle::ssHorizontal || bars == TScrollStyle::ssBoth;
    const bool vert = bars == TScrollStyle::ssVertical || bars == TScrollStyle::ssBoth;
    setHorizontalScrollBarPolicy(horz ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vert ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The policies decide which bars count as visible for UpdateScrollPage, so this comes after
    // both are set.
    UpdateScrollRanges();
}

void TOrvikCustomGrid::SetColor(const QColor& color)
{
    // A colour of its own ends the following of the parent, or the next change of parent would
    // overwrite it.
    parentColor_ = false;
    color_ = color;
    viewport()->update();
}

void TOrvikCustomGrid::SetParentColor(bool on)
{
    parentColor_ = on;
    ApplyParentColor();
}

void TOrvikCustomGrid::ApplyParentColor()
{
    // Without a parent the old colour stays; the event handler tries again when the grid gets one.
    if (!parentColor_ || !parentWidget())
        return;
    color_ = parentWidget()->palette().color(parentWidget()->backgroundRole());
    viewport()->update();
}

void TOrvikCustomGrid::SetTabOrder(int order)
{
    tabOrder_ = order;
    // Kept as a property as well, because siblings read each other's order through it whatever
    // their class.
    setProperty("TabOrder", order);
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    // The siblings that have a place in the order are chained by it.
    QList<QWidget*> ordered;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->property("TabOrder").isValid() && child->property("TabOrder").toInt() >= 0)
            ordered << child;
    // A stable sort, so siblings with equal numbers keep the order in which the parent lists them.
    std::stable_sort(ordered.begin(), ordered.end(), [](QWidget* a, QWidget* b) {
        return a->property("TabOrder").toInt() < b->property("TabOrder").toInt();
    });
    // setTabOrder links two widgets at a time, so the chain is built pair by pair from the front:
    // orders 2, 0, 1 give the links 0 to 1 and 1 to 2.
    for (int i = 1; i < ordered.size(); ++i)
        QWidget::setTabOrder(ordered[i - 1], ordered[i]);
}

void TOrvikCustomGrid::SetAnchors(TAnchors anchors)
{
    anchors_ = anchors;
    AnchorToParent();
}

// Records how far the grid is from each edge of its parent, as the measure FollowParentResize
// restores. The event filter moves along when the parent has changed.
void TOrvikCustomGrid::AnchorToParent()
{
    if (anchorParent_ != parentWidget()) {
        if (anchorParent_)
            anchorParent_->removeEventFilter(this);
        anchorParent_ = parentWidget();
        if (anchorParent_)
            anchorParent_->installEventFilter(this);
    }
    if (!anchorParent_)
        return;
    const QRect area = anchorParent_->rect();
    const QRect place = geometry();
    // right() is the last pixel inside: a grid at x 10, 300 wide, ends at 309, and in a parent 400
    // wide its right distance is 90.
    anchorMargins_ = QMargins(place.left(), place.top(), area.width() - place.right() - 1,
                              area.height() - place.bottom() - 1);
}

// Restores the recorded distances on the anchored sides. Left and right together stretch the grid,
// right alone shifts it, and left alone leaves it.
void TOrvikCustomGrid::FollowParentResize()
{
    if (!anchorParent_)
        return;
    const QSize area = anchorParent_->size();
    QRect place = geometry();
    const bool left = anchors_ & akLeft, right = anchors_ & akRight;
    const bool top = anchors_ & akTop, bottom = anchors_ & akBottom;
    // With a right distance of 90 and a parent grown to 500, the right edge goes to 409. A grid
    // from 10 to 309 becomes 400 wide when stretched, or keeps its 300 and starts at 110 when
    // shifted.
    if (left && right)
        place.setRight(area.width() - anchorMargins_.right() - 1);
    else if (right)
        place.moveRight(area.width() - anchorMargins_.right() - 1);
    if (top && bottom)
        place.setBottom(area.height() - anchorMargins_.bottom() - 1);
    else if (bottom)
        place.moveBottom(area.height() - anchorMargins_.bottom() - 1);
    if (place != geometry())
        setGeometry(place);
}

void TOrvikCustomGrid::SetConstraints(const TSizeConstraints& constraints)
{
    constraints_ = constraints;
    setMinimumSize(constraints.MinWidth, constraints.MinHeight);
    // A maximum of 0 means no limit, which Qt writes as QWIDGETSIZE_MAX; passing 0 on would shrink
    // the grid to nothing.
    setMaximumSize(constraints.MaxWidth > 0 ? constraints.MaxWidth : QWIDGETSIZE_MAX,
                   constraints.MaxHeight > 0 ? constraints.MaxHeight : QWIDGETSIZE_MAX);
}

bool TOrvikCustomGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == anchorParent_ && event->type() == QEvent::Resize) {
        GuardedRun(lcGrid(), [&] {
            FollowParentResize();
        });
    }
    // The event is watched and not consumed, so the parent still handles its own resize.
    return QAbstractScrollArea::eventFilter(watched, event);
}

bool TOrvikCustomGrid::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        // Anchoring to the left and top is what Qt does anyway, so a grid with just these is not
        // hooked to its parent, unless it already was.
        if (anchors_ != (akLeft | akTop) || anchorParent_)
            AnchorToParent();
        ApplyParentColor();
        // The place in the tab order is relative to the siblings, and these are new.
        if (tabOrder_ >= 0)
            SetTabOrder(tabOrder_);
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // Placed by the program: the distances to the parent's edges are taken anew.
        if (anchorParent_ && !signalsBlocked())
            QMetaObject::invokeMethod(this, [this] { AnchorToParent(); }, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QAbstractScrollArea::event(event);
}

// Stores a list of sizes only when at least one differs from the default, but then all of them,
// since position in the list is what ties a size to its column or row.
void TOrvikCustomGrid::DefineProperties(QVariantMap& stored) const
{
    auto differs = [](const QVector<int>& sizes, int standard) {
        return std::any_of(sizes.begin(), sizes.end(), [standard](int size) { return size != standard; });
    };
    auto asList = [](const QVector<int>& sizes) {
        QVariantList list;
        for (int size : sizes)
            list << size;
        return list;
    };
    if (differs(colWidths_, defaultColWidth_))
        stored.insert(QStringLiteral("ColWidths"), asList(colWidths_));
    if (differs(rowHeights_, defaultRowHeight_))
        stored.insert(QStringLiteral("RowHeights"), asList(rowHeights_));
}

// Goes through the setters, so view, bars and editor follow. A missing entry gives an empty list
// and changes nothing. Entries past the present counts are dropped, so the counts have to be set
// before this runs.
void TOrvikCustomGrid::ReadProperties(const QVariantMap& stored)
{
    const QVariantList widths = stored.value(QStringLiteral("ColWidths")).toList();
    for (int col = 0; col < std::min<int>(widths.size(), colCount_); ++col)
        SetColWidths(col, widths[col].toInt());
    const QVariantList heights = stored.value(QStringLiteral("RowHeights")).toList();
    for (int row = 0; row < std::min<int>(heights.size(), rowCount_); ++row)
        SetRowHeights(row, heights[row].toInt());
}

#include "moc_OrvikCustomGrid.cpp"
