/*
 * Draws and steers the fixed cells, the row selection and the footer band of a data grid, while
 * derived grids supply the data through virtual calls such as SourceRowCount and FootTotal. A
 * mouse press is sorted by where it lands, and a press on a row number changes the selection list,
 * which PrepareCellCanvas later reads to colour the cells. That list is the shared state: it keeps
 * rows in the order they were picked and may hold -1 in freed slots, so its readers skip
 * negatives. The footer is a separate child widget that calls back into PaintFoot, and each paint
 * of the grid asks it to repaint so that it follows scrolling.
 */
#include "grid/AdvGridBase.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "core/CellBits.h"
#include "core/CellPainter.h"
#include "core/Currency.h"
#include "core/FormatRoutines.h"
#include "grid/GridLog.h"
#include "grid/OrvikInplaceEdit.h"

namespace {

const QColor kHeaderBackground(239, 235, 222);
// Serves both the caption of the current column and the number of the current row, and only while
// the grid is the active control.
const QColor kCurrentHeader(255, 192, 111);
const QColor kSelectedRowNumber(0, 63, 144);
const QColor kSelectedRowBackground(182, 202, 234);
const QColor kFixedLine(126, 125, 104);

// The footer band under the rows; the grid paints it.
class TAdvGridFootBand : public QWidget {
public:
    // The grid is both the Qt parent, which deletes the band, and the painter it calls back, so
    // grid_ stays valid while the band can paint.
    explicit TAdvGridFootBand(TAdvGridBase* grid) : QWidget(grid), grid_(grid) { setObjectName(QStringLiteral("FootBand")); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        GuardedRun(lcGrid(), [&] {
            QPainter painter(this);
            grid_->PaintFoot(painter, rect());
        });
    }

private:
    TAdvGridBase* grid_;
};

}  // namespace

TAdvGridBase::TAdvGridBase(QWidget* parent) : TOrvikDrawGrid(parent), band_(new TAdvGridFootBand(this))
{
    // Qt shows child widgets together with their parent unless they were hidden explicitly, so
    // without this the band would appear while showFoot_ is still false.
    band_->hide();
}

// ---- footer band ---------------------------------------------------------------

void TAdvGridBase::SetShowFoot(bool show)
{
    if (showFoot_ == show)
        return;
    showFoot_ = show;
    // The bottom margin takes one default row height away from the viewport. It has to be set
    // before PlaceFootBand, which puts the band directly below the viewport's new geometry.
    setViewportMargins(0, 0, 0, show ? DefaultRowHeight() : 0);
    PlaceFootBand();
}

void TAdvGridBase::PlaceFootBand()
{
    if (!showFoot_) {
        band_->hide();
        return;
    }
    const QRect view = viewport()->geometry();
    // QRect::bottom() is top + height - 1, so a viewport at top 0 with height 200 has bottom 199
    // and the band starts at 200. The height must match the margin reserved in SetShowFoot.
    band_->setGeometry(view.left(), view.bottom() + 1, view.width(), DefaultRowHeight());
    band_->show();
    band_->raise();
}

void TAdvGridBase::InvalidateFoot()
{
    if (showFoot_)
        band_->update();
}

void TAdvGridBase::PaintFoot(QPainter& painter, const QRect& rect)
{
    if (!HasSource())
        return;
    // A handler replaces the whole footer, background included, and must paint all of the
    // rectangle itself.
    if (OnPaintFootAreaEvent) {
        OnPaintFootAreaEvent(this, painter, rect);
        return;
    }
    painter.fillRect(rect, palette().color(QPalette::Base));
    painter.setFont(font());
    painter.setPen(Qt::black);
    painter.drawLine(rect.topLeft(), rect.topRight());
    int x = rect.left();
    // The first pass stands for the row-number column, which does not scroll, and the later ones
    // for the scrolled columns. With LeftCol() at 4, i = 3 draws the row count at the width of
    // column 0, then 4, 5 and so on draw their own totals.
    for (int i = LeftCol() - 1; i < ColCount(); ++i) {
        const bool first = i == LeftCol() - 1;
        const int width = ColWidths(first ? 0 : i);
        const QRect cell(x, rect.top(), width, rect.height());
        if (first) {
            painter.setPen(Qt::black);
            // TextDontClip lets a long row count run past a narrow row-number column instead of
            // being cut.
            painter.drawText(cell.adjusted(5, 0, -5, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine
                                                             | Qt::TextDontClip,
                             QStringLiteral("计%1项").arg(SourceRowCount()));
        } else {
            painter.setPen(Qt::black);
            // cell.right() is the last pixel inside the cell, so the separator falls into the gap
            // that the step below leaves for the grid line.
            painter.drawLine(cell.right() + 1, rect.top(), cell.right() + 1, rect.bottom());
            const quint32 flags = FootFlags(i);
            if (flags & CellBit::Summed)
                DrawFootValue(painter, cell, FootTotal(i), flags);
        }
        x += width + GridLineWidth();
        if (x > rect.right())
            break;
    }
}

QString TAdvGridBase::FormatGridCellText(quint32 flags, const QVariant& value)
{
    // The first kind flag that matches decides the format, so Number wins over Money, Money over
    // Text and Text over DateTime.
    if (flags & CellBit::Number) {
        if (!IsNumericVariant(value))
            return VariantToText(value);
        if (flags & (CellBit::Percent | CellBit::PercentBar)) {
            // The value is a fraction, rounded to hundredths of a percent before formatting:
            // 0.1234 becomes 1234, then 12.34, and is shown as 12.34%.
            const double hundredths = std::round(VariantToDouble(value) * 10000.0);
            return QString::number(hundredths / 100.0, 'f', 2) + QLatin1Char('%');
        }
        return FormatCellText(CellBit::Number, value);
    }
    if (flags & CellBit::Money)
        return FormatCellText(CellBit::Money, value);
    if (flags & CellBit::Text)
        return VariantToText(value);
    if (flags & CellBit::DateTime) {
        if (value.metaType() == QMetaType::fromType<QDateTime>() || value.metaType() == QMetaType::fromType<QDate>()) {
            const QDateTime when = VariantToDateTime(value);
            // The zero OLE date, midnight of 30 December 1899, counts as no date and gives an
            // empty text, as does an invalid one.
            return when.isValid() && DateTimeToOleDate(when) != 0 ? VariantToText(value) : QString();
        }
        // A date cell may also hold a plain value. Null and numeric zero mean no date and stay
        // empty, and other values are shown as their text.
        if (!value.isValid() || value.isNull() || (IsNumericVariant(value) && VariantToDouble(value) == 0))
            return QString();
        return VariantToText(value);
    }
    if (flags & CellBit::Withheld)
        return QStringLiteral("***");
    return VariantToText(value);
}

void TAdvGridBase::DrawFootValue(QPainter& painter, const QRect& rect, const QVariant& value, quint32 flags) const
{
    QColor color(Qt::black);
    // The first matching flag picks the colour, so Withheld outranks Red and Red outranks Grey.
    // The Money branch further down can still turn a negative amount red afterwards.
    if (flags & CellBit::Withheld)
        color = palette().color(QPalette::Inactive, QPalette::WindowText);
    else if (flags & CellBit::Red)
        color = Qt::red;
    else if (flags & CellBit::Grey)
        color = palette().color(QPalette::Disabled, QPalette::Text);
    else if (flags & CellBit::Olive)
        color = QColor(0x80, 0x80, 0);
    else if (flags & CellBit::Violet)
        color = QColor(204, 51, 255);
    else if (flags & CellBit::TextLink)
        color = Qt::blue;
    else if ((flags & CellBit::Money) && IsNumericVariant(value) && VariantToDouble(value) < 0)
        color = Qt::red;
    const QString text = FormatGridCellText(flags, value);
    const QRect area = rect.adjusted(6, 0, -6, 0);
    Qt::Alignment align = Qt::AlignLeft;
    if (flags & CellBit::Text) {
        align = (flags & CellBit::Right) ? Qt::AlignRight : (flags & CellBit::Centre) ? Qt::AlignHCenter : Qt::AlignLeft;
    } else if (flags & CellBit::Number) {
        align = Qt::AlignRight;
    } else if (flags & CellBit::Money) {
        // A total is red only below zero, as the amounts above it.
        if (IsNumericVariant(value) && VariantToDouble(value) < 0)
            color = Qt::red;
        align = Qt::AlignRight;
    } else if (flags & CellBit::CheckBox) {
        TCheckMark mark = TCheckMark::None;
        // A numeric -1 or a true bool is checked, while other numbers, 1 included, are unchecked.
        // Greyed states arrive as strings, and a string that is not one of them leaves the mark at
        // None.
        if (IsNumericVariant(value) || value.metaType() == QMetaType::fromType<bool>())
            mark = VariantToDouble(value) == -1 || (value.metaType() == QMetaType::fromType<bool>() && value.toBool())
                       ? TCheckMark::Checked
                       : TCheckMark::Unchecked;
        else if (const QString s = value.toString(); s == QLatin1String("gray_true") || s == QLatin1String("gray"))
            mark = TCheckMark::GreyChecked;
        else if (value.toString() == QLatin1String("gray_false"))
            mark = TCheckMark::GreyUnchecked;
        // A recognised mark is drawn instead of the text. Without one the value falls through and
        // is written as right-aligned text.
        if (mark != TCheckMark::None) {
            TCellPainter::DrawCheckBox(painter, rect.adjusted(0, 1, 0, -1), mark, QString(), this);
            return;
        }
        align = Qt::AlignRight;
    } else {
        align = (flags & CellBit::Right) ? Qt::AlignRight : (flags & CellBit::Centre) ? Qt::AlignHCenter : Qt::AlignLeft;
    }
    painter.save();
    painter.setPen(color);
    // The text is shortened with the metrics of the painter's current font, so the caller has to
    // set the font first, as PaintFoot does.
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, area.width());
    painter.drawText(area, align | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter.restore();
}

// ---- row selection ---------------------------------------------------------------

void TAdvGridBase::AddRowToSelection(int row)
{
    // Keeps each row in the list at most once, on which SelectedRowCount relies.
    if (IsRowSelected(row))
        return;
    // A freed slot is filled before the list grows: adding 5 to 3, -1, 7 gives 3, 5, 7. List order
    // therefore says nothing about row order.
    auto freeSlot = std::find(selection_.begin(), selection_.end(), -1);
    if (freeSlot != selection_.end())
        *freeSlot = row;
    else
        selection_.push_back(row);
}

bool TAdvGridBase::IsRowSelected(int row) const
{
    return std::find(selection_.begin(), selection_.end(), row) != selection_.end();
}

bool TAdvGridBase::AnyRowSelected() const
{
    return std::any_of(selection_.begin(), selection_.end(), [](int v) { return v >= 0; });
}

bool TAdvGridBase::InRowSelectionMode() const
{
    // Freed slots count towards the size, so a list of four or more slots stays in selection mode
    // even when all of them hold -1, until the list is replaced or cleared.
    return selection_.size() > 3 || AnyRowSelected();
}

void TAdvGridBase::ToggleRowSelection(int row)
{
    bool found = false;
    for (int& slot : selection_)
        if (slot == row) {
            // The slot is freed rather than erased, so the other entries keep their places and the
            // list does not shrink.
            slot = -1;
            found = true;
        }
    if (!found)
        AddRowToSelection(row);
    InvalidateRow(row);
    InvalidateCell(0, row);
}

int TAdvGridBase::FirstSelectedRow() const
{
    // Returns the first used slot in list order, not the topmost row: for 5, 4, 3 it gives 5,
    // where SmallestSelectedRow gives 3.
    for (int v : selection_)
        if (v >= 0)
            return v;
    return -1;
}

void TAdvGridBase::SelectRowRange(int row)
{
    // The anchor is written back as the first entry, so repeated calls during a drag pivot on the
    // same row. From anchor 5, row 3 gives 5, 4, 3, and moving on to row 7 gives 5, 6, 7.
    const int anchor = FirstSelectedRow();
    if (anchor < 0) {
        AddRowToSelection(row);
    } else {
        selection_.clear();
        const int step = row >= anchor ? 1 : -1;
        for (int r = anchor;; r += step) {
            selection_.push_back(r);
            if (r == row)
                break;
        }
    }
    InvalidateGrid();
}

void TAdvGridBase::SelectSingleRow(int row)
{
    selection_.assign(1, row);
    InvalidateGrid();
}

void TAdvGridBase::SelectAllRows()
{
    const int count = SourceRowCount();
    selection_.clear();
    // reserve takes an unsigned size, so a negative count would turn into a huge request and
    // throw. The loop below simply does nothing for such a count.
    selection_.reserve(std::max(count, 0));
    // Runs over the source's rows only, so empty grid rows below them are not selected.
    for (int r = 1; r <= count; ++r)
        selection_.push_back(r);
    InvalidateGrid();
}

void TAdvGridBase::ClearRowSelection()
{
    selection_.clear();
    InvalidateGrid();
}

int TAdvGridBase::SmallestSelectedRow() const
{
    // Starts from a used slot, or from -1 when there is none, in which case no entry can be
    // smaller and -1 is returned.
    int smallest = FirstSelectedRow();
    for (int v : selection_)
        if (v >= 0 && v < smallest)
            smallest = v;
    return smallest;
}

int TAdvGridBase::SelectedRowCount() const
{
    return int(std::count_if(selection_.begin(), selection_.end(), [](int v) { return v >= 0; }));
}

void TAdvGridBase::SortRowSelection()
{
    // Freed slots move to the front, and the smallest selected row becomes the anchor for the next
    // SelectRowRange.
    std::sort(selection_.begin(), selection_.end());
}

// ---- cell looks --------------------------------------------------------------------

TAdvGridBase::TCellCanvas TAdvGridBase::PrepareCellCanvas(int col, int row) const
{
    TCellCanvas canvas{Qt::white, palette().color(QPalette::ToolTipText), font()};
    const bool active = IsActiveControl();
    const QColor info = palette().color(QPalette::ToolTipText);
    if (row == 0 && col >= 1) {
        canvas.font.setPointSize(12);
        canvas.brush = active && col == Col() ? kCurrentHeader : kHeaderBackground;
        canvas.text = info;
    } else if (col == 0 && row >= 1) {
        canvas.font.setPointSize(12);
        canvas.brush = kHeaderBackground;
        canvas.text = info;
        if (active) {
            // In selection mode only selected rows have a coloured number. The current row's
            // number is highlighted only outside that mode.
            if (InRowSelectionMode()) {
                if (IsRowSelected(row)) {
                    canvas.brush = kSelectedRowNumber;
                    canvas.text = Qt::white;
                }
            } else if (row == Row()) {
                canvas.brush = kCurrentHeader;
            }
        }
    } else if (col == 0 && row == 0) {
        canvas.brush = kHeaderBackground;
    } else {
        // Selected data rows keep their background when the grid is not active, unlike the
        // highlights of the fixed cells.
        canvas.brush = IsRowSelected(row) ? kSelectedRowBackground : QColor(Qt::white);
        canvas.text = Qt::black;
    }
    return canvas;
}

QString TAdvGridBase::GetFixedCellText(int col, int row)
{
    if (row == 0 && col >= 1)
        return SourceColumnCaption(col - 1);
    if (col == 0 && row >= 1)
        return QString::number(row);
    return QString();
}

void TAdvGridBase::PaintFixedCell(QPainter& painter, int col, int row, const QRect& rect)
{
    const TCellCanvas canvas = PrepareCellCanvas(col, row);
    painter.fillRect(rect, canvas.brush);
    painter.setFont(canvas.font);
    painter.setPen(canvas.text);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, GetFixedCellText(col, row));
}

QColor TAdvGridBase::GridLineColor(bool fixed) const
{
    return fixed ? kFixedLine : TOrvikDrawGrid::GridLineColor(false);
}

// ---- mouse, wheel, cursor ---------------------------------------------------------------

void TAdvGridBase::MoveToPressedCell(const QPoint& cell)
{
    // The grid refuses fixed cells as current: a header press moves only
    // the column, a row-number press only the row.
    if (cell.y() >= 0 && cell.y() < RowCount())
        SetRow(cell.y());
    if (cell.x() >= 0 && cell.x() < ColCount())
        SetCol(cell.x());
}

void TAdvGridBase::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    const QPoint pos(X, Y);
    // A press on a sizing border belongs to the base grid and must be caught first, or resizing
    // would also move the current cell and change the selection.
    if (GridState() == TGridState::Normal && CalcSizingState(pos) != TGridState::Normal) {
        TOrvikDrawGrid::MouseDown(Button, Shift, X, Y);
        return;
    }
    const QPoint cell = MouseCoord(X, Y);
    // A right press on a selected row leaves the selection alone, so a menu can act on all
    // selected rows. The branches below would reduce it to the pressed row.
    if (Button == Qt::RightButton && InRowSelectionMode() && IsRowSelected(cell.y())) {
        TOrvikDrawGrid::MouseDown(Button, Shift, X, Y);
        return;
    }
    if (cell.x() >= 0 && cell.y() >= 0 && (cell.x() == 0 || cell.y() == 0)) {
        // The editor is hidden before the current cell moves away from under it.
        HideEditor();
        MoveToPressedCell(cell);
        if (cell.x() == 0 && cell.y() == 0) {
            SelectAllRows();
        } else if (cell.x() == 0) {
            // Ctrl is tested before Shift, so a press with both keys toggles the row. A plain
            // press selects that row alone and so sets the anchor for a drag in MouseMove.
            if (Shift & Qt::ControlModifier)
                ToggleRowSelection(cell.y());
            else if (Shift & Qt::ShiftModifier)
                SelectRowRange(cell.y());
            else if (Button == Qt::LeftButton || Button == Qt::RightButton)
                SelectSingleRow(cell.y());
        }
    } else if (cell.x() > 0 && cell.y() > 0 && !(InplaceEditor() && InplaceEditor()->isVisible())) {
        DataCellPressed(cell);
    }
    TOrvikDrawGrid::MouseDown(Button, Shift, X, Y);
}

void TAdvGridBase::MouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y)
{
    TOrvikDrawGrid::MouseMove(Buttons, Shift, X, Y);
    // Dragging a row or column border must not select the rows it passes over.
    if (GridState() == TGridState::RowSizing || GridState() == TGridState::ColSizing)
        return;
    if (!(Buttons & Qt::LeftButton))
        return;
    const QPoint cell = MouseCoord(X, Y);
    // A drag extends the selection from the row-number column, or from anywhere once rows are
    // selected. The header row is left out because it is no data row.
    if (cell.y() >= 1 && ((cell.x() == 0) || InRowSelectionMode()))
        SelectRowRange(cell.y());
}

void TAdvGridBase::wheelEvent(QWheelEvent* event)
{
    if (InplaceEditor() && InplaceEditor()->isVisible()) {
        TOrvikDrawGrid::wheelEvent(event);
        return;
    }
    GuardedRun(lcGrid(), [&] {
        const int delta = event->angleDelta().y();
        const QPoint at = event->position().toPoint();
        event->accept();
        // The wheel handlers go first, and one that returns true ends the event before the grid
        // scrolls by a row.
        if (delta < 0 ? DoMouseWheelDown(event->modifiers(), at) : delta > 0 && DoMouseWheelUp(event->modifiers(), at))
            return;
        if (delta < 0) {
            // Scrolling down stops when the source's last row is on top: with 10 rows the top row
            // goes from 9 to 10 and stays there.
            if (TopRow() < SourceRowCount())
                SetTopRow(TopRow() + 1);
        } else if (TopRow() > 1) {
            SetTopRow(TopRow() - 1);
        }
        event->accept();
    });
}

void TAdvGridBase::UpdateCursor(const QPoint& point)
{
    if (CalcSizingState(point) != TGridState::Normal) {
        TOrvikDrawGrid::UpdateCursor(point);
        return;
    }
    const QPoint cell = MouseCoord(point.x(), point.y());
    // The hand covers the row numbers and the corner, where a press selects rows. Column captions
    // get the arrow.
    if (cell.x() == 0 && cell.y() >= 0)
        viewport()->setCursor(Qt::PointingHandCursor);
    else if (cell.y() == 0 || cell.x() < 0 || cell.y() < 0)
        viewport()->setCursor(Qt::ArrowCursor);
    else
        DataCellCursor(cell, point);
}

void TAdvGridBase::resizeEvent(QResizeEvent* event)
{
    // The base lays out the viewport first, because PlaceFootBand reads its geometry.
    TOrvikDrawGrid::resizeEvent(event);
    PlaceFootBand();
}

void TAdvGridBase::paintEvent(QPaintEvent* event)
{
    TOrvikDrawGrid::paintEvent(event);
    // The band is a widget of its own and is not repainted with the viewport, so after a scroll
    // its totals would stand under the wrong columns without this.
    InvalidateFoot();
}

void TAdvGridBase::focusInEvent(QFocusEvent* event)
{
    TOrvikDrawGrid::focusInEvent(event);
    InvalidateFoot();
}

void TAdvGridBase::focusOutEvent(QFocusEvent* event)
{
    TOrvikDrawGrid::focusOutEvent(event);
}

#include "moc_AdvGridBase.cpp"
