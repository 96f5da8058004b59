// An arrow of a relation diagram: a line from its start to its end, bent
// twice at half the way when the two are not level, with a head at the end.
// It is never hit and has no bounds.
#pragma once

#include "grid/CluePart.h"

class TCluePart_Arr : public TCluePart {
public:
    TCluePart_Arr(const QPoint& start, const QPoint& end) : start_(start), end_(end) {}

    void Paint(QPainter& canvas, bool hot) override;
    // The points the line runs through, from the start to the end.
    QList<QPoint> Path() const;
    // Draws the head at `end`, seen from `from` (the start of the last
    // segment): two strokes from the end; answers the points they run to,
    // none (and nothing drawn) when the two are the same point.
    static QList<QPoint> DrawArrowHead(QPainter& canvas, const QPoint& from, const QPoint& end, int length = 8);

    QPoint Start() const { return start_; }
    QPoint End() const { return end_; }

private:
    QPoint start_;
    QPoint end_;
};
