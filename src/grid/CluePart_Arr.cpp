/*
 * Draws an arrow as a line of one or three segments and adds a head turned along the last of them.
 */
#include "grid/CluePart_Arr.h"

#include <QPainter>
#include <cmath>

QList<QPoint> TCluePart_Arr::Path() const
{
    if (start_.y() == end_.y())
        return {start_, end_};
    // From (100, 60) to (140, 200) the bend lies at x = 120, so the line runs through (120, 60)
    // and (120, 200).
    const int mx = start_.x() + (end_.x() - start_.x()) / 2;
    return {start_, QPoint(mx, start_.y()), QPoint(mx, end_.y()), end_};
}

QList<QPoint> TCluePart_Arr::DrawArrowHead(QPainter& canvas, const QPoint& from, const QPoint& end, int length)
{
    const double dx = from.x() - end.x();
    const double dy = from.y() - end.y();
    const double l = std::sqrt(dx * dx + dy * dy);
    // Without a length there is no direction, and the divisions by l below would fail.
    if (l <= 0)
        return {};
    const double s = length;
    auto at = [&](double x, double y) {
        return QPoint(static_cast<int>(std::floor(end.x() + s * x / l)), static_cast<int>(std::floor(end.y() + s * y / l)));
    };
    // For a line from (0, 50) to (100, 50) and length 8 the strokes run to (92, 54) and (92, 46).
    const QList<QPoint> strokes{at(dx + dy / 2, dy - dx / 2), at(dx - dy / 2, dy + dx / 2)};
    for (const QPoint& stroke : strokes)
        canvas.drawLine(end, stroke);
    return strokes;
}

void TCluePart_Arr::Paint(QPainter& canvas, bool)
{
    const QList<QPoint> path = Path();
    for (int i = 1; i < path.size(); ++i)
        canvas.drawLine(path[i - 1], path[i]);
    DrawArrowHead(canvas, path[path.size() - 2], end_);
}
