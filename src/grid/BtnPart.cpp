/*
 * Draws the background of a tab, a vertical gradient and an edge line, over the part's current
 * bounds for the tab classes.
 */
#include "grid/BtnPart.h"

#include <QLinearGradient>
#include <QPainter>

// The line runs up the left side, across the top and down the right, leaving the bottom open; the
// caller's pen is put back.
void TBtnPart::DrawTabEdges(QPainter& canvas, const QColor& color) const
{
    if (bounds_.isEmpty())
        return;
    const QPen pen = canvas.pen();
    canvas.setPen(color);
    const QPolygon edges{QPoint(bounds_.left(), bounds_.bottom()), bounds_.topLeft(), bounds_.topRight(),
                         bounds_.bottomRight()};
    canvas.drawPolyline(edges);
    canvas.setPen(pen);
}

void TBtnPart::FillTabGradient(QPainter& canvas, const QColor& bottom) const
{
    QLinearGradient gradient(bounds_.topLeft(), bounds_.bottomLeft());
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, bottom);
    canvas.fillRect(bounds_, gradient);
}
