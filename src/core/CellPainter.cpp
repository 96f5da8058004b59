#include "core/CellPainter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>
#include <QWidget>
#include <cmath>

#include "core/CellBits.h"
#include "core/FormatRoutines.h"

namespace {

// Whether every character of `text` is drawn by itself at its own advance
// (no joining, marks, surrogates or control characters, nor the separator
// of a text's shorter variants): Latin and the common CJK blocks, what the
// cells of a book hold.
bool HasPlainAdvances(const QString& text)
{
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        const bool plain = (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0x0300) || (c >= 0x2E80 && c <= 0x9FFF)
            || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF01 && c <= 0xFFEF);
        if (!plain)
            return false;
    }
    return true;
}

} // namespace

// A text as drawText lays it out: one line, trailing spaces counted, no
// wrapping. Empty (no layout) when the fitted text is empty.
struct TCellTextCache::TLaidText {
    std::shared_ptr<QTextLayout> layout;
    qreal advance = 0;  // where right and centred alignment measure from
    qreal natural = 0;  // the inked width, whether the text needs a clip
    qreal height = 0;   // ascent and descent, unrounded as drawText centres them
};

// One text in one font: laid out whole (for any cell it fits, and for the
// width an automatic column width takes), and cut where it does not fit.
struct TCellTextCache::TTextLayouts {
    TLaidText whole;
    bool wholeLaid = false;
    QHash<int, TLaidText> cut;  // by the width fitted into
};

struct TCellTextCache::TFontTexts {
    QFont font;
    int dpi = 0;
    QHash<QString, TTextLayouts> texts;
};

namespace {

// Whether texts in `font` can be drawn from kept layouts (drawText draws
// the lines of underlined, overlined and struck fonts itself).
bool KeepsLayoutsOf(const QFont& font)
{
    return !font.underline() && !font.overline() && !font.strikeOut();
}

} // namespace

// What drawText lays out for one line of `shown` in `font` on `device`.
TCellTextCache::TLaidText TCellTextCache::LayOut(const QString& shown, const QFont& font, QPaintDevice* device,
                                                 Qt::LayoutDirection direction)
{
    TLaidText laid;
    if (shown.isEmpty())
        return laid;
    laid.layout = std::make_shared<QTextLayout>(shown, font, device);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    option.setWrapMode(QTextOption::ManualWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    laid.layout->setTextOption(option);
    laid.layout->setCacheEnabled(true);
    laid.layout->beginLayout();
    QTextLine line = laid.layout->createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    laid.layout->endLayout();
    laid.advance = line.horizontalAdvance();
    laid.natural = line.naturalTextWidth();
    laid.height = line.ascent() + line.descent();
    return laid;
}

TCellTextCache::TCellTextCache() = default;
TCellTextCache::~TCellTextCache() = default;

void TCellTextCache::Clear()
{
    fonts_.clear();
    count_ = 0;
}

int TCellTextCache::Count() const
{
    return count_;
}

TCellTextCache::TTextLayouts& TCellTextCache::LayoutsOf(const QFont& font, int dpi, const QString& text)
{
    // A grid shows a few hundred distinct texts; a cache that grew past
    // that many fonts or texts starts again rather than keeping them all.
    constexpr int mostTexts = 4096;
    constexpr size_t mostFonts = 8;
    if (count_ >= mostTexts || fonts_.size() >= mostFonts)
        Clear();
    for (const auto& kept : fonts_)
        if (kept->dpi == dpi && kept->font == font)
            return kept->texts[text];
    fonts_.push_back(std::make_unique<TFontTexts>());
    fonts_.back()->font = font;
    fonts_.back()->dpi = dpi;
    return fonts_.back()->texts[text];
}

const TCellTextCache::TLaidText& TCellTextCache::WholeOf(TTextLayouts& layouts, const QString& text, const QFont& font,
                                                         QPaintDevice* device, Qt::LayoutDirection direction)
{
    if (!layouts.wholeLaid) {
        layouts.whole = LayOut(text, font, device, direction);
        layouts.wholeLaid = true;
        ++count_;
    }
    return layouts.whole;
}

int TCellTextCache::Advance(const QFontMetrics& metrics, const QFont& font, QPaintDevice* device, const QString& text)
{
    // The metrics must measure in the dpi the grid paints in, as a grid's
    // own font does on its own viewport.
    if (!device || !KeepsLayoutsOf(font) || metrics.fontDpi() != device->logicalDpiY() || !HasPlainAdvances(text))
        return metrics.horizontalAdvance(text);
    TTextLayouts& layouts = LayoutsOf(font, device->logicalDpiY(), text);
    // QFontMetrics rounds the same sum of advances the line holds.
    return qRound(WholeOf(layouts, text, font, device, Qt::LeftToRight).advance);
}

void TCellTextCache::DrawFitted(QPainter& painter, const QRect& rect, Qt::Alignment align, const QString& text)
{
    // The texts it lays out read left to right whatever the painter's
    // direction, unless that is right to left (which turns alignment).
    const QFont& font = painter.font();
    const Qt::LayoutDirection direction = painter.layoutDirection();
    const bool plain = direction != Qt::RightToLeft && KeepsLayoutsOf(font) && HasPlainAdvances(text);
    if (!plain) {
        const QString shown = TCellPainter::FittedText(painter.fontMetrics(), text, rect.width());
        painter.drawText(rect, align | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        return;
    }
    QPaintDevice* device = painter.device();
    TTextLayouts& layouts = LayoutsOf(font, device->logicalDpiY(), text);
    // A text whose whole advance fits is what FittedText shows: the font's
    // elision keeps every text that fits by that same sum.
    const TLaidText* drawn = nullptr;
    if (layouts.wholeLaid && layouts.whole.advance <= rect.width()) {
        drawn = &layouts.whole;
    } else {
        auto found = layouts.cut.find(rect.width());
        if (found == layouts.cut.end()) {
            const QString shown = TCellPainter::FittedText(painter.fontMetrics(), text, rect.width());
            if (shown == text) {
                found = layouts.cut.insert(rect.width(), WholeOf(layouts, text, font, device, direction));
            } else {
                found = layouts.cut.insert(rect.width(), LayOut(shown, font, device, direction));
                ++count_;
            }
        }
        drawn = &*found;
    }
    const TLaidText& laid = *drawn;
    if (!laid.layout || painter.pen().style() == Qt::NoPen)
        return;
    const auto offset = [&](qreal width) {
        if (align & Qt::AlignRight)
            return rect.width() - width;
        if (align & Qt::AlignHCenter)
            return (rect.width() - width) / 2;
        return qreal(0);
    };
    const qreal top = rect.y() + (rect.height() - laid.height) / 2;
    // drawText clips a text only where it overflows its rectangle.
    const QRectF inked(rect.x() + offset(laid.natural), top, laid.natural, laid.height);
    const bool clip = !QRectF(rect).contains(inked);
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    laid.layout->lineAt(0).draw(&painter, QPointF(rect.x() + offset(laid.advance), top));
    if (clip)
        painter.restore();
}

QString TCellPainter::FittedText(const QFontMetrics& metrics, const QString& text, int width)
{
    // A text whose characters' advances (each kept by the font) add up
    // well within the width is shown whole without being laid out here:
    // drawing it lays it out once. Rounding gives each character at most
    // half a pixel; the rest of the margin covers kerning.
    constexpr int longest = 64;
    if (text.size() <= longest && HasPlainAdvances(text)) {
        int advance = 2 + int(text.size()) / 2;
        for (const QChar ch : text)
            advance += metrics.horizontalAdvance(ch);
        if (advance <= width)
            return text;
    }
    return metrics.elidedText(text, Qt::ElideRight, width);
}

TCheckMark TCellPainter::CheckMarkOf(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<bool>())
        return value.toBool() ? TCheckMark::Checked : TCheckMark::Unchecked;
    if (IsNumericVariant(value))
        return VariantToDouble(value) != 0 ? TCheckMark::Checked : TCheckMark::Unchecked;
    const QString text = value.toString();
    if (text == QLatin1String("gray_true") || text == QLatin1String("gray"))
        return TCheckMark::GreyChecked;
    if (text == QLatin1String("gray_false"))
        return TCheckMark::GreyUnchecked;
    if (text == QLatin1String("Graped"))
        return TCheckMark::Partial;
    return TCheckMark::None;
}

quint32 TCellPainter::HotState(quint32 flags, bool over, bool pressed)
{
    if (flags & CellBit::TextLink)
        return over ? (pressed ? CellState::LinkPressed : CellState::LinkHot) : CellState::LinkIdle;
    if (flags & CellBit::CellLink)
        return over ? (pressed ? CellState::ButtonPressed : CellState::ButtonHot) : CellState::ButtonIdle;
    return 0;
}

void TCellPainter::DrawRowBackground(QPainter& painter, const QRect& cell, bool selected, bool focused, bool firstColumn,
                                     bool lastColumn, quint32 state, bool gridLines, const QColor& base)
{
    if (!selected) {
        if (state & CellState::Picture)
            return;
        if (state & CellState::SortColumn)
            painter.fillRect(cell, QColor(0xF7, 0xF7, 0xF7));
        else if (!(state & CellState::BaseShown))
            painter.fillRect(cell, base);
        return;
    }
    const QColor border = focused ? QColor(0x99, 0xDE, 0xFD) : QColor(0xD9, 0xD9, 0xD9);
    painter.fillRect(cell, border);
    const QRect inner = cell.adjusted(firstColumn ? 1 : 0, 1, lastColumn ? -1 : 0, gridLines ? -2 : -1);
    if (inner.isEmpty())
        return;
    QLinearGradient fill(0, inner.top(), 0, inner.bottom());
    fill.setColorAt(0, focused ? QColor(0xF6, 0xFB, 0xFD) : QColor(0xFA, 0xFA, 0xFB));
    fill.setColorAt(1, focused ? QColor(0xE7, 0xF5, 0xFD) : QColor(0xF0, 0xF0, 0xF0));
    painter.fillRect(inner, fill);
}

QColor TCellPainter::TextColor(quint32 flags, quint32 state, const QPalette& palette, const QVariant& value)
{
    if (flags & CellBit::Withheld)
        return QColor(Qt::gray);
    if (flags & CellBit::Red)
        return QColor(Qt::red);
    if (flags & CellBit::Grey)
        return palette.color(QPalette::Disabled, QPalette::Text);
    if (flags & CellBit::Olive)
        return QColor(0x80, 0x80, 0);
    if (flags & CellBit::Violet)
        return QColor(0xCC, 0x33, 0xFF);
    if (state & CellState::LinkHot)
        return QColor(Qt::blue);
    if (state & CellState::LinkPressed)
        return QColor(Qt::magenta);
    if (state & CellState::LinkIdle)
        return QColor(Qt::black);
    if (flags & CellBit::TextLink)
        return QColor(Qt::blue);
    // Red marks an amount below zero, as on a paper account: a list of
    // receivables is not all red, and its zeros are not either.
    if ((flags & CellBit::Money) && IsNumericVariant(value) && VariantToDouble(value) < 0)
        return QColor(Qt::red);
    return QColor(Qt::black);
}

Qt::Alignment TCellPainter::TextAlignment(quint32 flags)
{
    if (!(flags & CellBit::Text) && (flags & (CellBit::Number | CellBit::Money)))
        return Qt::AlignRight;
    if (flags & CellBit::Right)
        return Qt::AlignRight;
    if (flags & CellBit::Centre)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

QRect TCellPainter::LinkTextRect(const QRect& cell, quint32 flags, const QString& text, const QFontMetrics& metrics)
{
    const QRect textRect = TextRect(cell);
    const int width = qMin(metrics.horizontalAdvance(text), textRect.width());
    const Qt::Alignment align = TextAlignment(flags);
    int left = textRect.left();
    if (align & Qt::AlignRight)
        left = textRect.right() + 1 - width;
    else if (align & Qt::AlignHCenter)
        left = textRect.left() + (textRect.width() - width) / 2;
    const int height = metrics.height();
    return QRect(left, cell.top() + (cell.height() - height) / 2, width, height);
}

void TCellPainter::DrawCheckBox(QPainter& painter, const QRect& rect, TCheckMark mark, const QString& caption,
                                const QWidget* widget)
{
    QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect area = rect.adjusted(0, 1, 0, -1);
    QStyleOptionButton box;
    if (widget)
        box.initFrom(widget);
    const int side = qMin(style->pixelMetric(QStyle::PM_IndicatorWidth, &box, widget), area.height());
    const int left = caption.isEmpty() ? area.left() + (area.width() - side) / 2 : area.left();
    box.rect = QRect(left, area.top() + (area.height() - side) / 2, side, side);
    box.state = QStyle::State_None;
    if (mark == TCheckMark::GreyChecked || mark == TCheckMark::GreyUnchecked)
        box.palette.setCurrentColorGroup(QPalette::Disabled);
    else
        box.state |= QStyle::State_Enabled;
    switch (mark) {
    case TCheckMark::Checked:
    case TCheckMark::GreyChecked:
        box.state |= QStyle::State_On;
        break;
    case TCheckMark::Partial:
        box.state |= QStyle::State_NoChange;
        break;
    default:
        box.state |= QStyle::State_Off;
        break;
    }
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, widget);
    if (caption.isEmpty())
        return;
    const QRect textRect(box.rect.right() + 5, area.top(), area.right() - box.rect.right() - 5, area.height());
    const QString shown = FittedText(painter.fontMetrics(), caption, textRect.width());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void TCellPainter::DrawButton(QPainter& painter, const QRect& cell, bool pressed, bool gridLines, const QWidget* widget)
{
    QStyle* style = widget ? widget->style() : QApplication::style();
    QStyleOptionButton button;
    if (widget)
        button.initFrom(widget);
    button.rect = cell.adjusted(2, 1, -2, gridLines ? -2 : -1);
    button.state = QStyle::State_Enabled | (pressed ? QStyle::State_Sunken : (QStyle::State_Raised | QStyle::State_MouseOver));
    style->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &painter, widget);
}

QImage TCellPainter::PercentBar(const QSize& size, double value, const QString& text, const QFont& font)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    if (size.width() < 3 || size.height() < 3)
        return image;
    QPainter painter(&image);
    const QRect inner(1, 1, size.width() - 2, size.height() - 2);
    QLinearGradient back(0, inner.top(), 0, inner.bottom());
    back.setColorAt(0, QColor(0xE0, 0xE0, 0xE0));
    back.setColorAt(1, Qt::black);
    painter.fillRect(inner, back);
    const long long p = std::llround(value * 100);
    int filled = int(std::llround(double(size.width() - 2) * double(p) / 100.0));
    filled = qBound(0, filled, inner.width());
    if (filled > 0) {
        QLinearGradient fill(0, inner.top(), 0, inner.bottom());
        fill.setColorAt(0, QColor(0xDD, 0xEE, 0xFF));
        fill.setColorAt(1, QColor(0x5E, 0xAE, 0xFF));
        painter.fillRect(QRect(inner.left(), inner.top(), filled, inner.height()), fill);
    }
    painter.setPen(QColor(image.pixel(1, 1)));
    painter.drawLine(1, inner.top(), 1, inner.bottom());
    painter.setPen(QColor(image.pixel(2, size.height() - 2)));
    painter.drawLine(filled, inner.top(), filled, inner.bottom());
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, text);
    return image;
}

void TCellPainter::DrawCell(QPainter& painter, const TCellPaint& cell)
{
    const QPalette palette = cell.widget ? cell.widget->palette() : QApplication::palette();
    QFont font = cell.widget ? cell.widget->font() : painter.font();
    const bool underline = cell.state & (CellState::LinkHot | CellState::LinkPressed | CellState::ButtonIdle);
    if (font.underline() != underline)
        font.setUnderline(underline);
    if (cell.flags & CellBit::Bold)
        font.setBold(true);
    const QColor color = TextColor(cell.flags, cell.state, palette, cell.value);
    const QRect textRect = TextRect(cell.rect);
    const bool typed = cell.flags & (CellBit::Text | CellBit::Number | CellBit::Money);
    const bool checkBox = !typed && (cell.flags & CellBit::CheckBox) && CheckMarkOf(cell.value) != TCheckMark::None;
    const bool bar = !(cell.flags & CellBit::Text) && (cell.flags & CellBit::Number) && (cell.flags & CellBit::PercentBar)
        && IsNumericVariant(cell.value);
    if (!checkBox && !bar && !(cell.state & (CellState::ButtonHot | CellState::ButtonPressed))) {
        // A text alone: only the font and pen change, and are put back as
        // they were (a screen of cells mostly keeps the grid's own font).
        const QFont fontBefore = painter.font();
        const QPen penBefore = painter.pen();
        const bool newFont = !(fontBefore == font);
        if (newFont)
            painter.setFont(font);
        const QPen pen(color);
        const bool newPen = !(penBefore == pen);
        if (newPen)
            painter.setPen(pen);
        DrawCellText(painter, textRect, (!typed && (cell.flags & CellBit::CheckBox)) ? Qt::AlignRight : TextAlignment(cell.flags),
                     cell);
        if (newPen)
            painter.setPen(penBefore);
        if (newFont)
            painter.setFont(fontBefore);
        return;
    }
    painter.save();
    if (cell.state & (CellState::ButtonHot | CellState::ButtonPressed))
        DrawButton(painter, cell.rect, cell.state & CellState::ButtonPressed, cell.gridLines, cell.widget);
    painter.setFont(font);
    painter.setPen(color);
    if (checkBox)
        DrawCheckBox(painter, textRect, CheckMarkOf(cell.value), cell.text, cell.widget);
    else if (bar) {
        const QRect area = textRect.adjusted(0, 1, 0, -1);
        if (area.width() > 2 && area.height() > 2)
            painter.drawImage(area.topLeft(), PercentBar(area.size(), VariantToDouble(cell.value), cell.text, font));
    } else {
        DrawCellText(painter, textRect, (!typed && (cell.flags & CellBit::CheckBox)) ? Qt::AlignRight : TextAlignment(cell.flags),
                     cell);
    }
    painter.restore();
}

void TCellPainter::DrawCellText(QPainter& painter, const QRect& rect, Qt::Alignment align, const TCellPaint& cell)
{
    if (cell.texts) {
        cell.texts->DrawFitted(painter, rect, align, cell.text);
        return;
    }
    const QString shown = FittedText(painter.fontMetrics(), cell.text, rect.width());
    painter.drawText(rect, align | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}
