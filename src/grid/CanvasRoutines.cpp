/*
 * Reads and sets the choices of form widgets by their text, and paints lines, rectangles and texts
 * through a QPainter. The widget functions accept a null pointer and then answer an empty value or
 * do nothing. For a row of texts DrawTextItems is the driver: it has ApplyTextItemFont set the
 * font and TextItemLeft find the start of a text, then carries the running position on behind it.
 * The functions that fit text into a rectangle clip to it and shorten with an ellipsis.
 */
#include "grid/CanvasRoutines.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

QString GetRadioGroupText(const QButtonGroup* group)
{
    const QAbstractButton* chosen = group ? group->checkedButton() : nullptr;
    return chosen ? chosen->text() : QString();
}

void SetRadioGroupText(QButtonGroup* group, const QString& text)
{
    if (!group)
        return;
    // When several buttons carry the same text, the first one in the group's list is taken.
    QAbstractButton* match = nullptr;
    for (QAbstractButton* button : group->buttons())
        if (!match && button->text() == text)
            match = button;
    if (match) {
        match->setChecked(true);
        return;
    }
    // No button has the text: none is chosen.
    const bool exclusive = group->exclusive();
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
    // buttons are cleared and put back as it was.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(false);
    group->setExclusive(exclusive);
}

QDate GetPickerDate(const QDateTimeEdit* picker)
{
    return picker ? picker->dateTime().date() : QDate();
}

QString GetComboBoxText(const QComboBox* box)
{
    return box && box->currentIndex() >= 0 ? box->itemText(box->currentIndex()) : QString();
}

void SetComboBoxText(QComboBox* box, const QString& text)
{
    // findText answers -1 for a text the box does not have, and index -1 leaves the box without a
    // selection.
    if (box)
        box->setCurrentIndex(box->findText(text, Qt::MatchExactly));
}

void DrawPolylineColor(QPainter& canvas, const QList<QPoint>& points, int count, const QColor& color)
{
    if (points.isEmpty())
        return;
    // `count` is a number of lines, not of points: four points with a count of 10 give last = 3
    // and so three lines. A count of zero or less draws nothing.
    const int last = std::min(count, static_cast<int>(points.size()) - 1);
    const QPen pen = canvas.pen();
    canvas.setPen(color);
    for (int i = 1; i <= last; ++i)
        canvas.drawLine(points[i - 1], points[i]);
    canvas.setPen(pen);
}

void FillRectColor(QPainter& canvas, const QRect& rect, const QColor& color)
{
    canvas.fillRect(rect, color);
}

void DrawFramedRect(QPainter& canvas, const QRect& rect)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // The fill is done here over the whole rectangle; the brush is then switched off so that
    // drawRect adds the frame alone.
    if (canvas.brush().style() != Qt::NoBrush)
        canvas.fillRect(rect, canvas.brush());
    canvas.save();
    canvas.setBrush(Qt::NoBrush);
    // With a pen one pixel wide drawRect covers one pixel more than the width it is given. A
    // rectangle 10 wide is passed as 9, so its right line falls on the tenth pixel and not
    // outside.
    canvas.drawRect(rect.adjusted(0, 0, -1, -1));
    canvas.restore();
}

void RectangleColor(QPainter& canvas, const QRect& rect, const QColor& color)
{
    const QPen pen = canvas.pen();
    canvas.setPen(color);
    DrawFramedRect(canvas, rect);
    canvas.setPen(pen);
}

void SetCanvasBkMode(QPainter& canvas, Qt::BGMode mode)
{
    canvas.setBackgroundMode(mode);
}

namespace {

// The font's size in points; pixel-sized fonts count their pixels.
int CanvasFontSize(const QFont& font)
{
    // pointSize() is -1 for a font whose size was set in pixels, which is how the two units are
    // told apart.
    return font.pointSize() > 0 ? font.pointSize() : font.pixelSize();
}

// Keeps the unit the font already has. The size may arrive as zero or negative from base plus
// rule: a base of 9 with Smaller21 gives -12 and is set as 12, and 0 is set as 1, since Qt refuses
// font sizes below one.
void SetCanvasFontSize(QFont& font, int size)
{
    // A size below one asks for a font that high in pixels on the screen of
    // old; a point size of its magnitude comes closest.
    size = std::max(1, std::abs(size));
    if (font.pointSize() > 0 || font.pixelSize() <= 0)
        font.setPointSize(size);
    else
        font.setPixelSize(size);
}

// The left edge moved up to the next multiple of `step` counted from `from`.
int NextMultiple(int left, int from, int step)
{
    if (step <= 0)
        return left;
    // With from = 10 and step = 30, a left of 45 gives ceil(35 / 30) = 2 and so 70, while a left
    // of 40 is on a multiple and stays. The division is done in double because integer division
    // would already have rounded down.
    const int steps = static_cast<int>(std::ceil(static_cast<double>(left - from) / step));
    return from + step * steps;
}

// The first flag that matches in this order wins. The At flags ignore the running position and may
// place a text over an earlier one; the Next flags move on from `left`, and without a position
// flag the text follows directly. For l = 0 and r = 100, AtThird gives 33 and AtLastThird 67.
int TextItemLeft(unsigned flags, int left, int l, int r, const QFontMetrics& metrics)
{
    const int w = r - l;
    if (flags & TextItem::AtThird)
        return l + w / 3;
    if (flags & TextItem::AtLastThird)
        return r - w / 3;
    if (flags & TextItem::AtHalf)
        return l + w / 2;
    if (flags & TextItem::AtQuarter)
        return l + w / 4;
    if (flags & TextItem::AtHalf2)
        return l + w / 2;
    if (flags & TextItem::AtLastQuarter)
        return r - w / 4;
    if (flags & TextItem::NextThird)
        return NextMultiple(left, l, w / 3);
    if (flags & TextItem::NextQuarter)
        return NextMultiple(left, l, w / 4);
    if (flags & TextItem::NextFifth)
        return NextMultiple(left, l, w / 5);
    if (flags & TextItem::NextSixth)
        return NextMultiple(left, l, w / 6);
    if (flags & TextItem::NextPair)
        return NextMultiple(left, l, metrics.horizontalAdvance(QStringLiteral("砚舟")));
    return left;
}

}  // namespace

void ApplyTextItemFont(QPainter& canvas, unsigned flags, int baseSize)
{
    struct Rule {
        unsigned flag;
        int size;  // added to the base size unless `fixed`
        bool fixed, bold;
    };
    static const Rule rules[] = {
        {TextItem::Title, 18, true, true},       {TextItem::Normal, 0, false, false},
        {TextItem::Larger1, 1, false, false},    {TextItem::Larger3Bold, 3, false, true},
        {TextItem::Smaller1, -1, false, false},  {TextItem::Smaller21, -21, false, false},
        {TextItem::Bold, 0, false, true},        {TextItem::Larger1Bold, 1, false, true},
    };
    for (const Rule& rule : rules) {
        if (!(flags & rule.flag))
            continue;
        QFont font = canvas.font();
        SetCanvasFontSize(font, rule.fixed ? rule.size : baseSize + rule.size);
        // Set for regular rules too, so that the bold of a text drawn before does not carry over.
        font.setBold(rule.bold);
        canvas.setFont(font);
        return;
    }
}

int DrawTextItems(QPainter& canvas, const QRect& rect, const QStringList& texts, const QList<unsigned>& flags)
{
    const QFont startFont = canvas.font();
    // Taken once before the loop. Reading it from the painter inside would add up the size changes
    // from text to text.
    const int baseSize = CanvasFontSize(startFont);
    const QPen startPen = canvas.pen();
    const int l = rect.left();
    // One past the last pixel, unlike QRect::right(), so that r - l is the full width the
    // fractions are taken of.
    const int r = rect.x() + rect.width();
    int left = l;
    int result = 0;
    for (int i = 0; i < texts.size(); ++i) {
        const bool hasFlags = i < flags.size();
        const unsigned f = hasFlags ? flags[i] : TextItem::Normal;
        ApplyTextItemFont(canvas, f, baseSize);
        if (hasFlags) {
            // Must follow ApplyTextItemFont: NextPair measures its step in the font this text is
            // drawn with.
            left = TextItemLeft(f, left, l, r, canvas.fontMetrics());
            if (f & TextItem::Blue)
                canvas.setPen(QColor(0, 0, 255));
        }
        const QFontMetrics metrics = canvas.fontMetrics();
        // drawText with a point takes the baseline, hence the ascent below the top edge. Texts of
        // different sizes therefore line up at their tops, not at their baselines.
        canvas.drawText(QPoint(left, rect.top() + metrics.ascent()), texts[i]);
        result = metrics.height();
        left += metrics.horizontalAdvance(texts[i]);
    }
    // Size and colour come back; the weight stays as the last text left it.
    QFont endFont = canvas.font();
    SetCanvasFontSize(endFont, baseSize);
    canvas.setFont(endFont);
    canvas.setPen(startPen);
    return result;
}

void DrawWrappedText(QPainter& canvas, const QRect& rect, const QString& text)
{
    if (rect.width() <= 0 || rect.height() <= 0 || text.isEmpty())
        return;
    const QFontMetrics metrics = canvas.fontMetrics();
    const int lineHeight = std::max(1, metrics.height());
    // Whole lines only: a height of 50 with lines of 16 has room for 3.
    const int room = rect.height() / lineHeight;
    if (room <= 0)
        return;
    QTextLayout layout(text, canvas.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<std::pair<int, int>> lines;  // start and length in the text
    bool cut = false;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(rect.width());
        // One line more than there is room for is laid out; that it exists is the sign that the
        // text does not fit. It is not kept.
        if (lines.size() == room) {
            cut = true;
            break;
        }
        lines.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    canvas.save();
    canvas.setClipRect(rect);
    int y = rect.top();
    for (int i = 0; i < lines.size(); ++i) {
        // The last line that fits takes the rest of the text, cut short.
        const bool last = cut && i == lines.size() - 1;
        // The rest of the text is longer than the line, which makes elidedText below put the
        // ellipsis at its end.
        QString shown = last ? text.mid(lines[i].first) : text.mid(lines[i].first, lines[i].second);
        shown.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        shown.replace(QChar::LineSeparator, QLatin1Char(' '));
        if (!last)
            shown = shown.trimmed();
        canvas.drawText(QRect(rect.left(), y, rect.width(), lineHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                        metrics.elidedText(shown, Qt::ElideRight, rect.width()));
        y += lineHeight;
    }
    canvas.restore();
}

void DrawLineText(QPainter& canvas, const QRect& rect, const QString& text, bool top)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    const QFontMetrics metrics = canvas.fontMetrics();
    canvas.save();
    canvas.setClipRect(rect);
    canvas.drawText(rect, Qt::AlignHCenter | (top ? Qt::AlignTop : Qt::AlignVCenter) | Qt::TextSingleLine,
                    metrics.elidedText(line, Qt::ElideRight, rect.width()));
    canvas.restore();
}

namespace {

// A colour of the application's palette as a picture holds it (eight bits a
// channel), so that what a part paints compares equal to the colour it asked for.
QColor SystemColorOf(QPalette::ColorGroup group, QPalette::ColorRole role)
{
    return QColor::fromRgb(QApplication::palette().color(group, role).rgb());
}

}  // namespace

namespace SystemColor {
QColor BtnShadow()
{
    return SystemColorOf(QPalette::Active, QPalette::Dark);
}
QColor BtnFace()
{
    return SystemColorOf(QPalette::Active, QPalette::Button);
}
QColor Window()
{
    return SystemColorOf(QPalette::Active, QPalette::Base);
}
QColor WindowFrame()
{
    return SystemColorOf(QPalette::Active, QPalette::Shadow);
}
QColor GrayText()
{
    // The one colour here taken from the disabled group, where the palette keeps the text colour
    // of inactive controls.
    return SystemColorOf(QPalette::Disabled, QPalette::Text);
}
}  // namespace SystemColor
