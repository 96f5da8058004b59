#include "grid/TableRender.h"

#include <QFontMetrics>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>

#include "core/FormatRoutines.h"
#include "grid/CellsetFunc.h"
#include "grid/PagePaper.h"
#include "grid/TableContents.h"

namespace {

constexpr int kSerialPosition = -1;
// A table too wide for its paper at the body size prints in a smaller type,
// down to this, rather than breaking its values.
constexpr double kSmallestTablePoints = 5;
// Down to this size a smaller type is also taken to give each text column
// the room of four characters (of its whole line when shorter), rather
// than wrapping its texts a character or two a line.
constexpr double kComfortableTablePoints = 8;
// A text's run without a place to break (a serial number) that is wider
// than its column at the table's size takes a smaller type down to this
// before it wraps inside itself, as dates and amounts do.
constexpr double kSmallestRunPoints = 5;
// The serial column's head, its numbers and the count of rows in the totals row.
constexpr int kSerialHeadFormat = PaperText::Centre | PaperText::VCentre | PaperText::WordBreak;
constexpr int kSerialFormat = PaperText::Centre | PaperText::VCentre | PaperText::SingleLine;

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

int WidestTableText(TPagePaper& paper, const QList<QString>& texts)
{
    int widest = 0;
    for (const QString& text : texts)
        widest = qMax(widest, paper.TextWidth(text));
    return widest;
}

bool IsWideTableChar(QChar c)
{
    return TLongestTexts::Weight(QStringView(&c, 1)) == 2;
}

// The pieces a caption may wrap between: its words, and a run of wide
// characters whole up to four ("主机型号", "销售网点"), a longer one in
// pieces of two, the first piece of an odd run taking three
// ("发动机|型号"), so no line ends inside a word of the caption.
QStringList CaptionPieces(const QString& caption)
{
    QStringList pieces;
    QString narrow, wide;
    auto flushWide = [&] {
        const qsizetype n = wide.size();
        if (n > 0 && n <= 4) {
            pieces << wide;
            wide.clear();
            return;
        }
        for (qsizetype i = 0; i < n;) {
            const qsizetype take = i == 0 && n % 2 == 1 ? qMin<qsizetype>(3, n) : 2;
            pieces << wide.mid(i, take);
            i += take;
        }
        wide.clear();
    };
    auto flushNarrow = [&] {
        if (!narrow.isEmpty())
            pieces << narrow;
        narrow.clear();
    };
    for (const QChar c : caption) {
        if (c.isSpace()) {
            flushWide();
            flushNarrow();
        } else if (IsWideTableChar(c)) {
            flushNarrow();
            wide += c;
        } else {
            flushWide();
            narrow += c;
        }
    }
    flushWide();
    flushNarrow();
    return pieces;
}

// The narrowest a caption may wrap to: its widest piece.
int CaptionLeastWidth(TPagePaper& paper, const QString& caption)
{
    int widest = 0;
    for (const QString& piece : CaptionPieces(caption))
        widest = qMax(widest, paper.TextWidth(piece));
    return widest;
}

// The caption laid into lines of at most `width` between its pieces; a
// piece wider than that stands on a line of its own.
QString WrappedCaption(TPagePaper& paper, const QString& caption, int width)
{
    QStringList lines;
    QString line;
    for (const QString& piece : CaptionPieces(caption)) {
        // Pieces of wide characters join without a blank, words with one.
        const bool joins = !line.isEmpty() && IsWideTableChar(line.back()) && IsWideTableChar(piece.front());
        const QString longer = line.isEmpty() ? piece : line + (joins ? QString() : QStringLiteral(" ")) + piece;
        if (line.isEmpty() || paper.TextWidth(longer) <= width) {
            line = longer;
        } else {
            lines << line;
            line = piece;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines.join(QLatin1Char('\n'));
}

// The width of the widest run of a text that has no place to break (a
// serial number, a code), as the canvas's font draws it.
int WidestTableRun(TPagePaper& paper, const QString& text)
{
    int widest = 0;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const QChar c = i < text.size() ? text[i] : QChar(u' ');
        const bool breaks = c.isSpace() || IsWideTableChar(c);
        if (breaks && start >= 0) {
            widest = qMax(widest, paper.TextWidth(text.mid(start, i - start)));
            start = -1;
        } else if (!breaks && start < 0) {
            start = i;
        }
    }
    return widest;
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

QList<int> TTableRender::FitWidths(const QList<int>& least, const QList<int>& wanted, const QList<bool>& firm, int available)
{
    qint64 leastSum = 0, wantedSum = 0;
    for (int i = 0; i < least.size(); ++i) {
        leastSum += least[i];
        wantedSum += wanted.value(i, least[i]);
    }
    if (wantedSum <= available)
        return LayOutWidths(wanted, firm, available);
    if (leastSum > available)
        return LayOutWidths(least, firm, available);
    // Every column its least, and the rest of the room shared by what each
    // wants beyond that.
    QList<int> widths;
    const double share = double(available - leastSum) / double(wantedSum - leastSum);
    qint64 used = 0;
    for (int i = 0; i < least.size(); ++i) {
        widths << least[i] + int(std::floor((wanted.value(i, least[i]) - least[i]) * share));
        used += widths.last();
    }
    for (int i = 0; i < widths.size() && used < available; ++i)
        if (widths[i] < wanted.value(i, least[i]))
            ++widths[i], ++used;
    return widths;
}

// Each column gets at least the room of its widest value that must stay
// whole (a date, an amount, a serial number) and of its caption wrapped at
// its words, and wants the room of its longest line; a column without any
// value gets no more than its caption needs wrapped. Too little room for
// that at this size: false.
bool TTableRender::MeasureColumns(const TTableContents& contents, double points, bool comfortable)
{
    cols_.clear();
    const int inner = 2 * paper_.MMToX(1) + 1;
    const int room = qMax(1, table_.Width());
    paper_.SetCanvasFont(points, true);
    const int totalsLabel = totals_ ? paper_.TextWidth(QStringLiteral("本页合计")) : 0;
    const int countLabel = totals_ ? paper_.TextWidth(QStringLiteral("%1 行").arg(rowCount_)) : 0;
    QList<int> captionLeast, captionFull, totals;
    for (const TColumnContents& c : contents.Columns) {
        captionLeast << CaptionLeastWidth(paper_, c.caption);
        captionFull << paper_.TextWidth(c.caption);
        totals << paper_.TextWidth(c.total);
    }
    paper_.SetCanvasFont(points, false);
    const int fourCharacters = comfortable ? paper_.TextWidth(QStringLiteral("四个汉字")) + inner : 0;
    if (serial_) {
        TColumn serial;
        serial.position = kSerialPosition;
        serial.flags = CellBit::Number;
        serial.least = std::max({paper_.TextWidth(QStringLiteral("序号1")), paper_.TextWidth(QString::number(rowCount_)),
                             totalsLabel}) + inner;
        serial.wanted = serial.least;
        serial.firm = true;
        cols_ << serial;
    }
    QPainter* canvas = paper_.GetCanvas();
    const QFontMetrics metrics(canvas->font(), canvas->device());
    bool countPlaced = false;
    for (int p = 0; p < contents.Columns.size(); ++p) {
        const TColumnContents& c = contents.Columns[p];
        TColumn column;
        column.position = p;
        column.caption = c.caption;
        column.flags = c.flags;
        if (c.flags & CellBit::FixedWidth) {
            column.least = column.wanted = func_ ? func_->GetAutoWidthMultiLine(metrics, p) : captionFull[p];
            column.firm = true;
        } else {
            const int whole = qMax(WidestTableText(paper_, c.wholes.Texts()), totals[p]);
            column.least = std::max({captionLeast[p], whole, WidestTableText(paper_, c.words.Texts())}) + inner;
            column.wanted = c.empty ? column.least
                                    : std::max({captionFull[p], whole, WidestTableText(paper_, c.lines.Texts())}) + inner;
            // Values kept whole, and runs of texts without a place to break,
            // keep their room while other columns give way.
            column.unbroken = !c.words.IsEmpty();
            column.firm = !c.wholes.IsEmpty() || column.unbroken;
            if (!column.firm && !c.empty)
                column.least = qMax(column.least, qMin(column.wanted, fourCharacters));
        }
        // The totals row's label and its count of rows.
        if (totals_ && !serial_ && p == 0)
            column.least = qMax(column.least, totalsLabel + inner);
        else if (totals_ && !countPlaced && !(c.flags & CellBit::Summed)) {
            column.least = qMax(column.least, countLabel + inner);
            countPlaced = true;
        }
        column.least = qBound(1, column.least, room);
        column.wanted = qBound(column.least, column.wanted, room);
        cols_ << column;
    }
    qint64 leastSum = 0;
    for (const TColumn& c : cols_)
        leastSum += c.least;
    QList<int> least, wanted;
    QList<bool> firm;
    for (const TColumn& c : cols_) {
        least << c.least;
        wanted << c.wanted;
        // Past the smallest type, what has no place to break at all (a
        // serial number) keeps its room; dates, numbers and money give way,
        // shrink and wrap at their spaces.
        firm << (leastSum > room ? c.unbroken || (c.flags & CellBit::FixedWidth) : c.firm);
    }
    const QList<int> widths = FitWidths(least, wanted, firm, room);
    for (int i = 0; i < cols_.size(); ++i)
        cols_[i].width = widths.value(i);
    return leastSum <= room;
}

void TTableRender::MeasureColumns()
{
    const auto contents = TTableContents::Of(cellSet_, first_ > 0);
    const double body = paper_.FontPoints();
    for (double points = body; points >= kComfortableTablePoints; points -= 1)
        if (MeasureColumns(*contents, points, true))
            return;
    double points = body;
    while (!MeasureColumns(*contents, points, false) && points - 1 >= kSmallestTablePoints)
        points -= 1;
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
        const double points = paper_.FontPoints();
        paper_.SetCanvasFont(RunPoints(text, c.width - inner), false);
        TPaperRect probe{0, 0, qMax(1, c.width - inner), 0};
        height = qMax(height, paper_.DrawTextCanvas(text, probe, PaperText::WordBreak | PaperText::Measure));
        paper_.SetCanvasFont(points, false);
    }
    return height + paper_.MMToY(2);
}

double TTableRender::RunPoints(const QString& text, int width, bool caption)
{
    const double points = paper_.FontPoints();
    const bool bold = paper_.FontBold();
    const auto widest = [&] { return caption ? CaptionLeastWidth(paper_, text) : WidestTableRun(paper_, text); };
    double size = points;
    while (size - 1 >= kSmallestRunPoints && widest() > width) {
        size -= 1;
        paper_.SetCanvasFont(size, bold);
    }
    paper_.SetCanvasFont(points, bold);
    return size;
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
        // A caption whose word is wider than its column takes a smaller type first.
        paper_.SetCanvasFont(RunPoints(c.caption, c.width - inner, true), true);
        TPaperRect probe{0, 0, qMax(1, c.width - inner), 0};
        header = qMax(header, paper_.DrawTextCanvas(WrappedCaption(paper_, c.caption, c.width - inner), probe,
                                                    PaperText::WordBreak | PaperText::Measure));
        paper_.SetCanvasFont(points, true);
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
    // The table may take a smaller type; the caller's comes back after it.
    const auto restore = qScopeGuard([this, points = paper_.FontPoints(), bold = paper_.FontBold()] {
        paper_.SetCanvasFont(points, bold);
    });
    MeasureColumns();
    minLine_ = qMax(1, paper_.TextHeight(QStringLiteral("Abc")));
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
            paper_.DrawTextCanvas(QStringLiteral("序号"), cell, kSerialHeadFormat);
        else {
            paper_.SetCanvasFont(RunPoints(cols_[c].caption, cell.Width(), true), true);
            paper_.DrawTextCanvas(WrappedCaption(paper_, cols_[c].caption, cell.Width()), cell, PaperText::WordBreak);
            paper_.SetCanvasFont(points, true);
        }
    }
    paper_.SetCanvasFont(points, false);
}

void TTableRender::DrawDataRow(int row, int top, int height)
{
    for (int c = 0; c < cols_.size(); ++c) {
        TPaperRect cell = CellRect(c, top, height);
        if (cols_[c].position == kSerialPosition) {
            paper_.DrawTextCanvas(QString::number(row + 1), cell, kSerialFormat);
            continue;
        }
        const int position = cols_[c].position;
        const quint32 flags = cellSet_->GetCellFlags(position, row);
        const QString text = FormatCellText(flags, cellSet_->GetCellValue(position, row));
        const int format = TableCellFormat(flags);
        if (ShrinksToFit(flags)) {
            paper_.DrawTextShrinking(text, cell, format);
        } else {
            const double points = paper_.FontPoints();
            paper_.SetCanvasFont(RunPoints(text, cell.Width()), false);
            paper_.DrawTextCanvas(text, cell, format);
            paper_.SetCanvasFont(points, false);
        }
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
            paper_.DrawTextCanvas(QStringLiteral("%1 行").arg(placed_), cell, kSerialFormat);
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
