/*
 * Lays out and draws text on one page, taking millimetres from callers and working in canvas units
 * inside. Rectangles are converted on entry, DrawTextCanvas measures or draws, and a rectangle
 * that changed is converted back. SetCanvasFont sets the canvas font and keeps fontPoints_,
 * fontBold_ and boldPen_ in step with it; measuring and drawing read that font, so it must be set
 * before either. DrawTextRunMM, ShrunkTextHeight and DrawTextShrinking restore the font, while
 * ShrinkToFit and the style methods leave theirs in place. Tables and log entries are passed to
 * classes of their own.
 */
#include "grid/PagePaper.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <cmath>

#include "grid/GridLog.h"
#include "grid/LogItemsDraw.h"
#include "grid/TableRender.h"
#include "grid/TextOutline.h"

namespace {

// No text of a table is drawn smaller than this (points).
constexpr double kSmallestPaperPoints = 5;

int RoundHalfEvenPaper(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// Windows-like text formats to Qt's alignment.
int PaperAlignment(int format, bool singleLine)
{
    // Centre is tested before Right, and VCentre before Bottom, so the first of a pair wins when
    // both bits are set. Text of several lines stays at the top whatever its vertical bits say.
    int align = format & PaperText::Centre ? Qt::AlignHCenter : format & PaperText::Right ? Qt::AlignRight : Qt::AlignLeft;
    if (singleLine)
        align |= format & PaperText::VCentre ? Qt::AlignVCenter : format & PaperText::Bottom ? Qt::AlignBottom : Qt::AlignTop;
    else
        align |= Qt::AlignTop;
    return align;
}

// The size and weight of a style word; false when no bit of the table is set.
bool PaperStyleFont(int style, int base, int& size, bool& bold)
{
    struct Preset {
        int bit, delta;
        bool absolute, bold;
    };
    // Order matters: the first entry whose bit is set wins, so Title beats Heading. With a base of
    // 11, Heading gives 14 bold, Title 18 whatever the base, and Cell 11 - 21 = -10, a negative
    // size that PaperFont reads as the height of a character cell.
    static const Preset presets[] = {
        {PaperStyle::Title, 18, true, true},      {PaperStyle::Body, 0, false, false},
        {PaperStyle::Larger, 1, false, false},    {PaperStyle::Heading, 3, false, true},
        {PaperStyle::Smaller, -1, false, false},  {PaperStyle::Cell, -21, false, false},
        {PaperStyle::BodyBold, 0, false, true},   {PaperStyle::LargerBold, 1, false, true},
    };
    for (const Preset& p : presets)
        if (style & p.bit) {
            size = p.absolute ? p.delta : base + p.delta;
            bold = p.bold;
            return true;
        }
    return false;
}

}  // namespace

QFont PaperFont(const QFont& base, double points, bool bold, double unitsPerPoint)
{
    QFont font(base);
    font.setBold(bold);
    if (points == 0)
        points = 1;
    const double height = std::fabs(points) * unitsPerPoint;
    font.setPixelSize(qMax(1, qRound(height)));
    if (points < 0) {
        // A negative size names the height of the character cell, leading
        // included: scale the em size so that the line height matches.
        const double cell = QFontMetricsF(font).height();
        if (cell > 0)
            font.setPixelSize(qMax(1, qRound(height * height / cell)));
    }
    return font;
}

TPagePaper::TPagePaper(QPainter* canvas, const TPagePaperFacts& facts)
    : canvas_(canvas), facts_(facts), baseSize_(facts.BaseFontSize)
{
    if (canvas_)
        SetCanvasFont(baseSize_, false);
}

int TPagePaper::ToCanvas(int tenths, int pixelsPerInch) const
{
    return ConvertUnits(tenths, pixelsPerInch, UnitTenthMillimetres, facts_.Units);
}

int TPagePaper::FromCanvas(int value, int pixelsPerInch) const
{
    return ConvertUnits(value, pixelsPerInch, facts_.Units, UnitTenthMillimetres);
}

int TPagePaper::CmToX(double cm)
{
    return ToCanvas(RoundHalfEvenPaper(cm * 100), facts_.PixelsPerInchX);
}

int TPagePaper::MMToX(int mm)
{
    return ToCanvas(mm * 10, facts_.PixelsPerInchX);
}

int TPagePaper::MMToY(int mm)
{
    return ToCanvas(mm * 10, facts_.PixelsPerInchY);
}

int TPagePaper::XToMM(int x)
{
    return RoundHalfEvenPaper(FromCanvas(x, facts_.PixelsPerInchX) / 10.0);
}

int TPagePaper::YToMM(int y)
{
    return RoundHalfEvenPaper(FromCanvas(y, facts_.PixelsPerInchY) / 10.0);
}

TPaperRect TPagePaper::RectMMToRect(const TPaperRect& mm)
{
    return {MMToX(mm.Left), MMToY(mm.Top), MMToX(mm.Right), MMToY(mm.Bottom)};
}

TPaperRect TPagePaper::RectToRectMM(const TPaperRect& canvas)
{
    return {XToMM(canvas.Left), YToMM(canvas.Top), XToMM(canvas.Right), YToMM(canvas.Bottom)};
}

TPaperRect TPagePaper::GetPrintRect()
{
    // Right and bottom margins are taken off the page size: in tenths of a millimetre, a page 2100
    // wide with a right margin of 15 mm ends at 1950.
    const TPaperRect& m = facts_.MarginsMM;
    return {MMToX(m.Left), MMToY(m.Top), facts_.PageWidth - MMToX(m.Right), facts_.PageHeight - MMToY(m.Bottom)};
}

TPaperRect TPagePaper::GetPrintRectMM()
{
    return RectToRectMM(GetPrintRect());
}

void TPagePaper::SetCanvasFont(double points, bool bold)
{
    // Noted even without a canvas, so FontPoints and FontBold answer the same either way.
    fontPoints_ = points;
    fontBold_ = bold;
    if (!canvas_)
        return;
    // Converting 72000 points in one go keeps the fraction that a whole-number result for a single
    // point would lose: 254000 tenths of a millimetre / 72000 = 3.528.
    const double unitsPerPoint = ConvertUnits(72000, facts_.PixelsPerInchY, UnitPoints, facts_.Units) / 72000.0;
    QFont font = PaperFont(canvas_->font(), points, bold, unitsPerPoint);
    // Bold of a family without a bold face: drawn regular and outlined
    // (TextOutline.h), measured so too.
    boldPen_ = TTextOutline::BoldPenWidth(font);
    if (boldPen_ > 0)
        font.setBold(false);
    canvas_->setFont(font);
}

void TPagePaper::DrawCanvasText(const QRectF& rect, int flags, const QString& text)
{
    canvas_->drawText(rect, flags, text);
    if (boldPen_ <= 0)
        return;
    // Outlines the glyphs over the text just drawn, with the same rectangle and flags so that both
    // coincide. Without NoBrush the path would be filled too; save and restore keep the caller's
    // pen and brush.
    canvas_->save();
    canvas_->setBrush(Qt::NoBrush);
    canvas_->setPen(QPen(canvas_->pen().color(), boldPen_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    canvas_->drawPath(TTextOutline::Of(*canvas_, rect, flags, text));
    canvas_->restore();
}

// A style without a font bit, such as a bare position or Blue, keeps the current font but is still
// remembered.
void TPagePaper::SetFontStyle(int style)
{
    int size = 0;
    bool bold = false;
    if (PaperStyleFont(style, baseSize_, size, bold))
        SetCanvasFont(size, bold);
    style_ = style;
}

int TPagePaper::TextWidth(const QString& text)
{
    return canvas_ ? qCeil(QFontMetricsF(canvas_->font(), canvas_->device()).horizontalAdvance(text)) : 0;
}

int TPagePaper::TextHeight(const QString& text)
{
    Q_UNUSED(text);
    return canvas_ ? qCeil(QFontMetricsF(canvas_->font(), canvas_->device()).height()) : 0;
}

int TPagePaper::TextHeightMM(const QString& text)
{
    return YToMM(TextHeight(text));
}

int TPagePaper::TextWidthMM(const QString& text)
{
    return XToMM(TextWidth(text));
}

// Returns the text's height in canvas units. Measuring moves Right or Bottom of the rectangle and
// draws nothing; drawing leaves the rectangle alone. Without a canvas the result is 0 and the
// rectangle is unchanged.
int TPagePaper::DrawTextCanvas(const QString& text, TPaperRect& rect, int format)
{
    if (!canvas_)
        return 0;
    const QFontMetricsF metrics(canvas_->font(), canvas_->device());
    const bool singleLine = format & PaperText::SingleLine;
    const bool measure = format & PaperText::Measure;
    const int align = PaperAlignment(format, singleLine);
    if (singleLine) {
        QString line = text;
        // Both break characters become spaces, so the text stays on its line; CR LF gives two
        // spaces.
        line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        const int height = qCeil(metrics.height());
        if (measure) {
            rect.Right = rect.Left + qCeil(metrics.horizontalAdvance(line));
            rect.Bottom = rect.Top + height;
            return height;
        }
        // Shortened for drawing only: measuring has returned above with the full width.
        if ((format & PaperText::EndEllipsis) && metrics.horizontalAdvance(line) > rect.Width())
            line = metrics.elidedText(line, Qt::ElideRight, qMax(0, rect.Width()));
        DrawCanvasText(QRectF(rect.Left, rect.Top, rect.Width(), rect.Height()), align | Qt::TextSingleLine, line);
        return height;
    }
    int wrap = format & PaperText::WordBreak ? Qt::TextWordWrap : 0;
    // The height is practically unlimited, so that the width alone forces breaks; it is at least 1
    // even for an empty cell.
    const QRectF room(rect.Left, rect.Top, qMax(1, rect.Width()), 1.0e7);
    QRectF bound = metrics.boundingRect(room, align | wrap, text);
    // A word wider than the room (a serial number, a long code) is broken
    // inside: a printed value is never cut off at the cell's edge.
    if (wrap && bound.width() > room.width() + 0.5) {
        wrap = Qt::TextWrapAnywhere;
        bound = metrics.boundingRect(room, align | wrap, text);
    }
    const int height = qCeil(bound.height());
    if (measure) {
        if (!wrap)
            rect.Right = rect.Left + qCeil(bound.width());
        rect.Bottom = rect.Top + height;
        return height;
    }
    DrawCanvasText(QRectF(rect.Left, rect.Top, rect.Width(), rect.Height()), align | wrap, text);
    return height;
}

int TPagePaper::DrawTextMM(const QString& text, TPaperRect& rect, int format)
{
    return Guarded(lcGrid(), 0, [&] {
        TPaperRect canvasRect = RectMMToRect(rect);
        // The rectangle is written back only if it moved, so plain drawing does not push the
        // caller's millimetres through rounding. The returned height is in canvas units, not
        // millimetres.
        const TPaperRect before = canvasRect;
        const int height = DrawTextCanvas(text + QLatin1Char(' '), canvasRect, format);
        if (!(canvasRect == before))
            rect = RectToRectMM(canvasRect);
        return height;
    });
}

int TPagePaper::DrawStyledTextMM(const QString& text, TPaperRect& rect, int style, int format)
{
    SetFontStyle(style);
    DrawTextMM(text, rect, format);
    return 0;
}

void TPagePaper::DrawTextBoxMM(const QString& text, TPaperRect& rect, int format)
{
    if (!canvas_)
        return;
    TPaperRect area = RectMMToRect(rect);
    // Measuring stretches this flat box to the text's size, and the free space then shifts it:
    // text 400 wide centred in 1000 moves by 300. Wrapped text keeps the full width and has no
    // sideways shift. The fill comes before the text, which it would otherwise cover.
    TPaperRect box{area.Left, area.Top, area.Right, area.Top};
    DrawTextCanvas(text, box, format | PaperText::Measure);
    const int freeWidth = area.Width() - box.Width();
    const int freeHeight = area.Height() - box.Height();
    int dx = 0, dy = 0;
    if (format & PaperText::Right)
        dx = freeWidth;
    else if (format & PaperText::Centre)
        dx = freeWidth / 2;
    if (format & PaperText::Bottom)
        dy = freeHeight;
    else if (format & PaperText::VCentre)
        dy = freeHeight / 2;
    canvas_->fillRect(QRect(box.Left + dx, box.Top + dy, box.Width(), box.Height()), canvas_->brush());
    const TPaperRect before = area;
    DrawTextCanvas(text, area, format);
    if (!(area == before))
        rect = RectToRectMM(area);
}

int TPagePaper::DrawTextRunMM(const TPaperRect& rect, const QStringList& texts, const QList<int>& styles)
{
    if (!canvas_)
        return 0;
    // Font and pen are put back at the end. The whole pen is kept, since setting a bare colour
    // replaces its width and style as well.
    const double savedPoints = fontPoints_;
    const bool savedBold = fontBold_;
    const QPen savedPen = canvas_->pen();
    const TPaperRect area = RectMMToRect(rect);
    const int w = area.Width();
    int x = area.Left;
    int height = 0;
    // Rounds x up to the next multiple of step from the left edge; on a multiple it stays. With
    // thirds of 1000 the step is 333: offset 400 gives (400 + 332) / 333 = 2, so 666. A step of 0,
    // from a very narrow area, leaves x alone instead of dividing by zero.
    auto nextMultiple = [&](int step) {
        if (step <= 0)
            return x;
        const int offset = x - area.Left;
        return area.Left + ((offset + step - 1) / step) * step;
    };
    for (int i = 0; i < texts.size(); ++i) {
        const bool styled = i < styles.size();
        const int style = styled ? styles[i] : PaperStyle::Body;
        // Comes before the position, since NextPair measures in the new font. The first position
        // bit matched below wins; without one the text follows the previous text.
        SetFontStyle(style);
        if (styled) {
            if (style & PaperStyle::AtThird) x = area.Left + w / 3;
            else if (style & PaperStyle::AtLastThird) x = area.Right - w / 3;
            else if (style & PaperStyle::AtHalf) x = area.Left + w / 2;
            else if (style & PaperStyle::AtQuarter) x = area.Left + w / 4;
            else if (style & PaperStyle::AtHalf2) x = area.Left + w / 2;
            else if (style & PaperStyle::AtLastQuarter) x = area.Right - w / 4;
            else if (style & PaperStyle::NextThird) x = nextMultiple(w / 3);
            else if (style & PaperStyle::NextQuarter) x = nextMultiple(w / 4);
            else if (style & PaperStyle::NextFifth) x = nextMultiple(w / 5);
            else if (style & PaperStyle::NextSixth) x = nextMultiple(w / 6);
            else if (style & PaperStyle::NextPair) x = nextMultiple(TextWidth(QStringLiteral("砚舟")));
        }
        canvas_->setPen(styled && (style & PaperStyle::Blue) ? QColor(Qt::blue) : savedPen.color());
        TPaperRect cell{x, area.Top, area.Right, area.Bottom};
        height = DrawTextCanvas(texts[i], cell, PaperText::SingleLine);
        x += TextWidth(texts[i]);
    }
    SetCanvasFont(savedPoints, savedBold);
    canvas_->setPen(savedPen);
    return height;
}

// Steps the font down by one point per round, 11, 10, 9 and so on, measuring anew. Wrapping text
// is judged by its bottom edge, other text by its right edge. The lowered font stays on the
// canvas, so the caller must restore it as DrawTextShrinking does. Without a canvas the text
// counts as fitting.
bool TPagePaper::ShrinkToFit(const QString& text, const TPaperRect& cell, int format)
{
    double size = fontPoints_;
    for (;;) {
        TPaperRect probe = cell;
        DrawTextCanvas(text, probe, (format | PaperText::Measure) & ~PaperText::EndEllipsis);
        const bool fits = format & PaperText::WordBreak ? probe.Bottom <= cell.Bottom : probe.Right <= cell.Right;
        if (fits)
            return true;
        if (size <= kSmallestPaperPoints)
            return false;
        size -= 1;
        SetCanvasFont(size, fontBold_);
    }
}

int TPagePaper::ShrunkTextHeight(const QString& text, int width)
{
    const double saved = fontPoints_;
    SetCanvasFont(kSmallestPaperPoints, fontBold_);
    TPaperRect probe{0, 0, qMax(1, width), 0};
    DrawTextCanvas(text, probe, PaperText::SingleLine | PaperText::Measure);
    int height = 0;
    // Wraps only if one line is too wide; a row given this height has room for the text that
    // DrawTextShrinking wraps.
    if (probe.Width() > width) {
        TPaperRect wrapped{0, 0, qMax(1, width), 0};
        height = DrawTextCanvas(text, wrapped, PaperText::WordBreak | PaperText::Measure);
    }
    SetCanvasFont(saved, fontBold_);
    return height;
}

void TPagePaper::DrawTextShrinking(const QString& text, const TPaperRect& cell, int format)
{
    const double saved = fontPoints_;
    TPaperRect target = cell;
    // ShrinkToFit stands first because it lowers the font as well as answering; behind the
    // WordBreak test it would be skipped for wrapping text. Wrapping text that still does not fit
    // is drawn as it is.
    if (ShrinkToFit(text, cell, format) || (format & PaperText::WordBreak)) {
        DrawTextCanvas(text, target, format);
    } else {
        // Not even the smallest size takes it on one line: it wraps at that
        // size (the row was made tall enough) rather than being cut.
        const int align = format & (PaperText::Centre | PaperText::Right);
        DrawTextCanvas(text, target, PaperText::WordBreak | align);
    }
    SetCanvasFont(saved, fontBold_);
}

HResult TPagePaper::DrawCellsetMM(const Ref<ICellSet>& cellSet, TPaperRect& rect, int flags, TPaperRowRange& rows)
{
    try {
        TTableRender render(*this, cellSet, flags);
        return render.Draw(rect, rows);
    } catch (...) {
        LogCaughtException(lcGrid());
        // Top - 1 makes the range empty: with Top 5, Bottom is 4, so no row counts as drawn. The
        // renderer is built inside the try so that a failure there is caught too.
        rows.Bottom = rows.Top - 1;
        return E_FAIL;
    }
}

HResult TPagePaper::DrawLogItemsMM(const Ref<ICollection>& log, TPaperRect& rect, TPaperRowRange& range)
{
    try {
        TLogItemsDraw draw(*this, log);
        return draw.Draw(rect, range);
    } catch (...) {
        LogCaughtException(lcGrid());
        // An empty range, as for tables: no entry counts as drawn.
        range.Bottom = range.Top - 1;
        return E_FAIL;
    }
}
