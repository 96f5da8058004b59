/*
 * Paints the middle card and answers hits on it. Painting measures the header, and the hit methods
 * use that height to tell the header from the body, so the header can be hit once the card has
 * been painted.
 */
#include "grid/CluePart_Target.h"

#include <QPainter>

#include "grid/CanvasRoutines.h"
#include "grid/GridLog.h"

void TCluePart_Target::Paint(QPainter& canvas, bool)
{
    canvas.save();
    GuardedRun(lcGrid(), [&] {
        // The shadow goes first; the card then covers all but a strip of 2 pixels at the right and
        // bottom.
        canvas.fillRect(rect_.translated(2, 2), SystemColor::BtnShadow());
        canvas.setPen(SystemColor::WindowFrame());
        DrawFramedRect(canvas, rect_);
        canvas.setPen(QColor(Qt::black));
        headerHeight_ = PaintCardText(canvas, rect_, element_.get(), true, body_.get()).HeaderHeight;
    });
    canvas.restore();
}

bool TCluePart_Target::InHeader(const QPoint& point) const
{
    // With the top at 100 and a header of 48, y = 147 is still in the header and 148 is not.
    return rect_.contains(point) && point.y() < rect_.top() + headerHeight_;
}

Ref<IInterface> TCluePart_Target::GetTargetAt(const QPoint& point)
{
    if (InHeader(point))
        return element_;
    return body_ && rect_.contains(point) ? body_->GetTargetAt(point) : nullptr;
}

int TCluePart_Target::HitTest(const QPoint& point)
{
    if (InHeader(point))
        return DivHitLink;
    return body_ && rect_.contains(point) ? body_->HitTest(point) : DivHitNone;
}
