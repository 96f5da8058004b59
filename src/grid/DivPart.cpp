/*
 * Supplies a part's id and its bounds-based rectangle answers.
 */
#include "grid/DivPart.h"

#include "core/Guid.h"

TDivPart::TDivPart() : iid_(NewGUID()) {}

bool TDivPart::IntersectsRect(const QRect& rect)
{
    return rect.intersects(GetBounds());
}

QRect TDivPart::GetInnerRect()
{
    const QRect b = GetBounds();
    // These corners are inclusive: without margins, left 0 and width 10 end at 9.
    return QRect(QPoint(b.left() + Margins.Left, b.top() + Margins.Top),
                 QPoint(RightEdge(b) - Margins.Right - 1, BottomEdge(b) - Margins.Bottom - 1));
}
