/*
 * Paints the text that diagram cards have in common, and the complete small card around the middle
 * one. PaintCardText works downwards from the card's top and reports where the header ended;
 * TClueCardPart::Paint draws the frame first, then the text, and keeps that header height.
 */
#include "grid/CluePart.h"

#include <QPainter>

#include "grid/CanvasRoutines.h"
#include "grid/GridLog.h"

TCluePart::TCardText TCluePart::PaintCardText(QPainter& canvas, const QRect& card, IElement* element, bool middle,
                                              IClueCard* body)
{
    TCardText out;
    const QRect inner = card.adjusted(5, 5, -5, -5);
    const QColor fontColor = canvas.pen().color();
    const QFontMetrics metrics = canvas.fontMetrics();
    const int lineHeight = metrics.height();
    int top = inner.top();
    const QString typeName = element ? element->GetTypeName() : QString();
    // The line height is cut to what is left of the card, so that text does not run out of a low
    // card.
    DrawLineText(canvas, QRect(inner.left(), top, inner.width(), std::min(lineHeight, BottomEdge(inner) - top)), typeName,
                 true);
    top += lineHeight;
    if (middle)
        canvas.setPen(QColor(0, 0, 255));
    const QString caption = element ? element->GetCaption() : QString();
    DrawLineText(canvas, QRect(inner.left(), top, inner.width(), std::min(lineHeight, BottomEdge(inner) - top)), caption,
                 true);
    // The caption's blue ends here: the middle card goes on in black, the others in the pen they
    // came with.
    canvas.setPen(middle ? QColor(Qt::black) : fontColor);
    top += lineHeight * 115 / 100;
    {
        const QPen pen = canvas.pen();
        canvas.setPen(SystemColor::WindowFrame());
        canvas.drawLine(card.left(), top, RightEdge(card) - 1, top);
        canvas.setPen(pen);
    }
    // With a line height of 20 the header is 5 + 20 + 23 = 48 high, and the body starts 5 below
    // it.
    out.HeaderHeight = top - card.top();
    top += lineHeight / 4;
    out.Body = QRect(QPoint(inner.left(), top), QPoint(inner.right(), inner.bottom()));
    if (body) {
        canvas.save();
        // The body paints itself, so the clip is what holds it inside the card.
        canvas.setClipRect(out.Body);
        body->Paint(canvas, out.Body);
        canvas.restore();
    } else if (element) {
        DrawWrappedText(canvas, out.Body, element->GetHint());
    }
    return out;
}

void TClueCardPart::Paint(QPainter& canvas, bool hot)
{
    try {
        canvas.save();
        canvas.setBrush(FillColor(hot, canvas.brush().color()));
        canvas.setPen(SystemColor::WindowFrame());
        DrawFramedRect(canvas, rect_);
        canvas.setPen(QColor(Qt::black));
        headerHeight_ = PaintCardText(canvas, rect_, element_.get(), false, nullptr).HeaderHeight;
        canvas.restore();
    } catch (...) {
        // The state has to be restored on this way out too, or the next part would inherit this
        // card's pen and brush.
        canvas.restore();
        LogCaughtException(lcGrid());
    }
}
