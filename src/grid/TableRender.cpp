#include "grid/TableRender.h"

#include <QFontMetrics>
#include <cmath>

#include "core/FormatRoutines.h"
#include "grid/CellsetFunc.h"
#include "grid/PagePaper.h"

namespace {

constexpr int kSerialPosition = -1;

// The text format of a cell by its flags.
bool ShrinksToFit(quint32 flags)
{
    return flags & (CellBit::DateTime | CellBit::Number | CellBit::Money);
}

int TableCellFormat(quint32 flags)
{
    if (flags & CellBit::Text)
        return PaperText::WordBreak;
    // A value of no particular kind wraps as a text does, in its alignment.
    if (!ShrinksToFit(flags))
        return PaperText::WordBreak
            | (flags & CellBit::Right ? PaperText::Right : flags & CellBit::Centre ? PaperText::Centre : 0);
    const int line = PaperText::SingleLine | PaperText::VCentre | PaperText::EndEllipsis;
    if (flags & CellBit::Right)
        return line | PaperText::Right;
    if (flags & CellBit::Centre)
        return line | PaperText::Centre;
    if ((flags & CellBit::Left) || !(flags & (CellBit::Money | CellBit::Number)))
        return line;
    return line | PaperText::Right;
}

int RoundTableWidth(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

TTableRender::TTableRender(TPagePaper& paper, const Ref<ICellSet>& cellSet, int flags)
    : paper_(paper), cellSet_(cellSet), serial_(flags & CellsetLayout::SerialColumn),
      totals_(flags & CellsetLayout::PageTotals), gridLines_(flags & CellsetLayout::GridLines),
      atLeastOne_(flags & CellsetLayout::AtLeastOneRow)
{
    if (cellSet_) {
        columns_ = cellSet_->GetColumns();
        func_ = cellSet_->GetCellsetFunc();
        auto rows = cellSet_->GetRows();
        rowCount_ = rows ? rows->Count() : 0;
    }
}

QList<int> TTableRender::LayOutWidths(const QList<int>& natural, const QList<bool>& fixed, int available)
{
    QList<int> widths;
    qint64 sum = 0, fixedSum = 0;
    for (int i = 0; i < natural.size(); ++i) {
        sum += natural[i];
        if (i < fixed.size() && fixed[i])
            fixedSum += natural[i];
    }
    if (sum <= 0)
        return QList<int>(natural.size(), 0);
    if (sum <= available) {
        const float f = float(available) / float(sum);
        for (int n : natural)
            widths << RoundTableWidth(float(n) * f);
    } else if (available > fixedSum) {
        const float g = float(available - fixedSum) / float(sum - fixedSum);
        for (int i = 0; i < natural.size(); ++i)
            widths << (i < fixed.size() && fixed[i] ? natural[i] : RoundTableWidth(float(natural[i]) * g));
    } else {
        for (int n : natural)
            widths << RoundTableWidth(double(n) * available / double(sum));
    }
    return widths;
}

void TTableRender::MeasureColumns()
{
    if (serial_) {
        TColumn serial;
        serial.position = kSerialPosition;
        serial.flags = CellBit::Number;
        serial.natural = qMax(paper_.TextWidth(QStringLiteral("序号1")), paper_.TextWidth(QString::number(rowCount_)));
        cols_ << serial;
    }
    const int visible = columns_ ? columns_->GetVisibleCount() : 0;
    QPainter* canvas = paper_.GetCanvas();
    const QFontMetrics metrics(canvas->font(), canvas->device());
    for (int p = 0; p < visible; ++p) {
        TColumn column;
        column.position = p;
        column.caption = columns_->GetVisibleCaption(p);
        column.flags = cellSet_->GetCellFlags(p, 0);
        column.natural = func_ ? func_->GetAutoWidthMultiLine(metrics, p) : paper_.TextWidth(column.caption);
        // No column needs more than the whole table: a text wider than the
        // paper wraps in it instead of squeezing the other columns away.
        column.natural = qBound(1, column.natural, qMax(1, table_.Width()));
        cols_ << column;
    }
    QList<int> natural;
    QList<bool> fixed;
    for (const TColumn& c : cols_) {
        natural << c.natural;
        // The serial numbers keep their room as fixed columns do.
        fixed << (bool(c.flags & CellBit::FixedWidth) || c.position == kSerialPosition);
    }
    const QList<int> widths = LayOutWidths(natural, fixed, table_.Width());
    for (int i = 0; i < cols_.size(); ++i)
        cols_[i].width = widths.value(i);
}

// The height of a row's tallest cell, at least one line, plus the cell
// margins: texts wrapped in their column, dates and numbers on one line
// unless not even the smallest size takes them there.
int TTableRender::DataRowHeight(int row)
{
    int height = minLine_;
    const int inner = 2 * paper_.MMToX(1);
    for (const TColumn& c : cols_) {
        if (c.position == kSerialPosition)
            continue;
        const quint32 flags = cellSet_->GetCellFlags(c.position, row);
        const QString text = FormatCellText(flags, cellSet_->GetCellValue(c.position, row));
        if (text.isEmpty())
            continue;
        if (ShrinksToFit(flags)) {
            height = qMax(height, paper_.ShrunkTextHeight(text, c.width - inner));
            continue;
        }
        TPaperRect probe{0, 0, qMax(1, c.width - inner), 0};
        height = qMax(height, paper_.DrawTextCanvas(text, probe, PaperText::WordBreak | PaperText::Measure));
    }
    return height + paper_.MMToY(2);
}

void TTableRender::LayOutRows(int available, bool forceFirst)
{
    const int inner = 2 * paper_.MMToX(1);
    const double points = paper_.FontPoints();
    paper_.SetCanvasFont(points, true);
    int header = minLine_;
    for (const TColumn& c : cols_) {
        if (c.position == kSerialPosition)
            continue;
        TPaperRect probe{0, 0, qMax(1, c.width - inner), 0};
        header = qMax(header, paper_.DrawTextCanvas(c.caption, probe, PaperText::WordBreak | PaperText::Measure));
    }
    header += paper_.MMToY(2);
    int totalsHeight = 0;
    if (totals_) {
        TPaperRect probe{0, 0, qMax(1, cols_.value(0).width - inner), 0};
        const int words = paper_.DrawTextCanvas(QStringLiteral("本页合计"), probe, PaperText::WordBreak | PaperText::Measure);
        totalsHeight = qMax(paper_.TextHeight(QStringLiteral("Aa")), words) + paper_.MMToY(2);
    }
    paper_.SetCanvasFont(points, false);
    heights_ = {header};
    int used = header + totalsHeight;
    const int fixedPart = used;
    for (int row = first_; row < rowCount_ && used <= available; ++row) {
        const int height = DataRowHeight(row);
        used += height;
        if (used > available)
            break;
        heights_ << height;
        ++placed_;
    }
    // A row taller than the room of a page still goes onto a page of its
    // own, cut at the page's bottom, so that printing goes on.
    if (placed_ == 0 && forceFirst && first_ < rowCount_) {
        heights_ << qMax(minLine_, qMin(DataRowHeight(first_), available - fixedPart));
        ++placed_;
    }
    if (totals_)
        heights_ << totalsHeight;
    int bottom = table_.Top;
    for (int h : heights_)
        bottom += h;
    table_.Bottom = bottom;
}

HResult TTableRender::Draw(TPaperRect& rectMM, TPaperRowRange& rows)
{
    first_ = qMax(0, rows.Top);
    rows.Bottom = first_ - 1;
    QPainter* canvas = paper_.GetCanvas();
    if (!cellSet_ || !canvas)
        return E_FAIL;
    if (columns_)
        columns_->EnsureLoaded();
    table_ = paper_.RectMMToRect(rectMM);
    const int available = table_.Height();
    minLine_ = qMax(1, paper_.TextHeight(QStringLiteral("Abc")));
    MeasureColumns();
    if (cols_.isEmpty()) {
        rectMM.Bottom = rectMM.Top;
        return S_FALSE;
    }
    LayOutRows(available, atLeastOne_);
    // No row of those left fits: the table goes on on the next page, and
    // nothing (not even its header) is drawn here.
    if (placed_ == 0 && first_ < rowCount_) {
        rectMM.Bottom = rectMM.Top;
        return S_OK;
    }
    canvas->save();
    canvas->setPen(QPen(Qt::black, 2));
    DrawCells();
    if (gridLines_)
        DrawGridLines();
    canvas->restore();
    rectMM.Bottom = paper_.YToMM(table_.Bottom);
    rows.Bottom = first_ + placed_ - 1;
    return S_OK;
}

TPaperRect TTableRender::CellRect(int column, int top, int height) const
{
    int left = table_.Left;
    for (int i = 0; i < column; ++i)
        left += cols_[i].width;
    const int dx = paper_.MMToX(1), dy = paper_.MMToY(1);
    return {left + dx, top + dy, left + cols_[column].width - dx, top + height - dy};
}

void TTableRender::DrawCells()
{
    int top = table_.Top;
    for (int r = 0; r < heights_.size(); ++r) {
        const int height = heights_[r];
        if (r == 0)
            DrawHeader(top, height);
        else if (r <= placed_)
            DrawDataRow(first_ + r - 1, top, height);
        else
            DrawTotalsRow(top, height);
        top += height;
    }
}

void TTableRender::DrawHeader(int top, int height)
{
    const double points = paper_.FontPoints();
    paper_.SetCanvasFont(points, true);
    for (int c = 0; c < cols_.size(); ++c) {
        TPaperRect cell = CellRect(c, top, height);
        if (cols_[c].position == kSerialPosition)
            paper_.DrawTextCanvas(QStringLiteral("序号"), cell, 0x15);
        else
            paper_.DrawTextCanvas(cols_[c].caption, cell, PaperText::WordBreak);
    }
    paper_.SetCanvasFont(points, false);
}

void TTableRender::DrawDataRow(int row, int top, int height)
{
    for (int c = 0; c < cols_.size(); ++c) {
        TPaperRect cell = CellRect(c, top, height);
        if (cols_[c].position == kSerialPosition) {
            paper_.DrawTextCanvas(QString::number(row + 1), cell, 0x25);
            continue;
        }
        const int position = cols_[c].position;
        const quint32 flags = cellSet_->GetCellFlags(position, row);
        const QString text = FormatCellText(flags, cellSet_->GetCellValue(position, row));
        const int format = TableCellFormat(flags);
        if (ShrinksToFit(flags))
            paper_.DrawTextShrinking(text, cell, format);
        else
            paper_.DrawTextCanvas(text, cell, format);
    }
}

void TTableRender::DrawTotalsRow(int top, int height)
{
    const double points = paper_.FontPoints();
    paper_.SetCanvasFont(points, true);
    bool countShown = false;
    for (int c = 0; c < cols_.size(); ++c) {
        TPaperRect cell = CellRect(c, top, height);
        if (c == 0) {
            paper_.DrawTextCanvas(QStringLiteral("本页合计"), cell, PaperText::WordBreak);
            continue;
        }
        const int position = cols_[c].position;
        const quint32 flags = func_ ? func_->GetCellFlagsAt(QPoint(position, first_)) : 0;
        if (flags & CellBit::Summed) {
            const QVariant sum = placed_ > 0 ? func_->SumRange(QRect(position, first_, 1, placed_)) : QVariant();
            paper_.DrawTextShrinking(FormatCellText(flags, sum), cell, TableCellFormat(flags));
        } else if (!countShown) {
            paper_.DrawTextCanvas(QStringLiteral("%1 行").arg(placed_), cell, 0x25);
            countShown = true;
        }
    }
    paper_.SetCanvasFont(points, false);
}

void TTableRender::DrawGridLines()
{
    QPainter* canvas = paper_.GetCanvas();
    int x = table_.Left;
    for (const TColumn& c : cols_) {
        canvas->drawLine(x, table_.Top, x, table_.Bottom);
        x += c.width;
    }
    canvas->drawLine(x, table_.Top, x, table_.Bottom);
    int y = table_.Top;
    for (int h : heights_) {
        canvas->drawLine(table_.Left, y, x, y);
        y += h;
    }
    canvas->drawLine(table_.Left, y, x, y);
}
