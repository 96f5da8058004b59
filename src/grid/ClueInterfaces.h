// What an element offers when it draws the body of its own card in the middle
// of a relation diagram (a customer relationship shows its figures there).
#pragma once

#include <QPoint>
#include <QRect>

#include "core/CoreInterfaces.h"

class QPainter;

// The body of a middle card, below its header line.
class IClueCard : public virtual IInterface {
public:
    // Paints the body into the rectangle (the card's inner part below the
    // header); the card remembers the rectangle for its hit tests.
    virtual void Paint(QPainter& canvas, const QRect& rect) = 0;
    // Whether the point lies on the body.
    virtual bool ContainsPoint(const QPoint& point) = 0;
    // The element behind the point; null when none.
    virtual Ref<IInterface> GetTargetAt(const QPoint& point) = 0;
    // The hit kind at the point (grid/DivPart.h).
    virtual int HitTest(const QPoint& point) = 0;
};

class IOwnerDrawCluePart : public virtual IInterface {
public:
    // A new body bound to the element.
    virtual Ref<IClueCard> GetClueCard() = 0;
};
