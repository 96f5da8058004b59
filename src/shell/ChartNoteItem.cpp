/*
 * Draws a text box with a shadow as a graphics item. The size is not stored: boundingRect and
 * paint both work it out from the text and font through TextSize, so setters that change either
 * must announce the geometry change first.
 */
#include "shell/ChartNoteItem.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
constexpr qreal kNotePadding = 4;
constexpr qreal kNoteShadow = 2;
}  // namespace

TChartNoteItem::TChartNoteItem(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    setZValue(1000);
    // Lets clicks pass through to the items beneath the note.
    setAcceptedMouseButtons(Qt::NoButton);
    setVisible(false);
}

void TChartNoteItem::SetText(const QString& text)
{
    QString lines = text;
    // The pair is replaced first; otherwise "a\r\nb" would become two line breaks instead of one.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (lines == text_ && isVisible() == !lines.isEmpty())
        return;
    // Must precede the assignment, while boundingRect still gives the old area.
    prepareGeometryChange();
    text_ = lines;
    setVisible(!text_.isEmpty());
    update();
}

void TChartNoteItem::SetBackground(const QColor& colour)
{
    background_ = colour;
    update();
}

void TChartNoteItem::SetFont(const QFont& font)
{
    prepareGeometryChange();
    font_ = font;
    update();
}

QSizeF TChartNoteItem::TextSize() const
{
    // No word wrap flag is given, so lines break only at "\n".
    const QRectF bound = QFontMetricsF(font_).boundingRect(QRectF(0, 0, 4000, 4000), Qt::AlignLeft, text_);
    return bound.size();
}

QRectF TChartNoteItem::boundingRect() const
{
    const QSizeF size = TextSize();
    // Text of 100 by 20 gives 110 by 30: padding of 4 on both sides, plus 2 for the shadow.
    return QRectF(0, 0, size.width() + 2 * kNotePadding + kNoteShadow, size.height() + 2 * kNotePadding + kNoteShadow);
}

void TChartNoteItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (text_.isEmpty())
        return;
    const QSizeF size = TextSize();
    const QRectF box(0, 0, size.width() + 2 * kNotePadding, size.height() + 2 * kNotePadding);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0, 90));
    painter->drawRoundedRect(box.translated(kNoteShadow, kNoteShadow), 4, 4);
    painter->setBrush(background_);
    painter->setPen(QPen(Qt::black, 1));
    painter->drawRoundedRect(box, 4, 4);
    painter->setFont(font_);
    painter->setPen(Qt::black);
    painter->drawText(box.adjusted(kNotePadding, kNotePadding, -kNotePadding, -kNotePadding), Qt::AlignLeft, text_);
    painter->restore();
}
