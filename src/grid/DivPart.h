// Drawn parts: rectangles of a picture (the buttons and tabs of the window's
// bars, the cards and arrows of a relation diagram) that size themselves at a
// point, paint themselves plain or hot (under the mouse), answer hit tests and
// give the element or action behind a point. TDivPart is the base of every
// part; TWorkFlowImage (grid/WorkFlowImage.h) is the picture that holds them.
//
// Rectangles are QRect(left, top, width, height); a part covers the pixels
// from its left edge up to, but not including, left + width.
#pragma once

#include <QPoint>
#include <QRect>

#include "core/CoreInterfaces.h"

class QPainter;

// What lies under a point of a part.
enum TDivHitKind : int {
    DivHitNone = 0,
    // The card of an element in a relation diagram.
    DivHitClueElement = 1,
    // A link (the hand cursor shows over it).
    DivHitLink = 2,
    // A button (the arrow cursor shows over it).
    DivHitButton = 3,
    // The link of a tab (the hand cursor shows over it).
    DivHitTabLink = 4,
};

class IDivPart : public virtual IUniqueObject {
public:
    // A part that is not enabled gives hit kind 0 to the picture.
    virtual bool IsEnabled() = 0;
    // True when the part must be painted again; a part may update its own
    // state while it answers.
    virtual bool IsChanged() = 0;
    virtual void SetBounds(const QRect& bounds) = 0;
    // The part sizes itself with its top-left corner at `origin`, measuring
    // its texts with the canvas's font.
    virtual void PlaceAt(const QPoint& origin, QPainter& canvas, int flag) = 0;
    virtual void Paint(QPainter& canvas, bool hot) = 0;
    virtual bool ContainsPoint(const QPoint& point) = 0;
    virtual bool IntersectsRect(const QRect& rect) = 0;
    virtual QRect GetBounds() = 0;
    // The element or action behind the point; null when none.
    virtual Ref<IInterface> GetTargetAt(const QPoint& point) = 0;
    // A TDivHitKind.
    virtual int HitTest(const QPoint& point) = 0;
};

struct TPartMargins {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The base part: enabled, never changed, ignores placing and sizing, paints
// nothing, contains no point, has empty bounds and no target.
class TDivPart : public TInterfacedObject, public virtual IDivPart {
public:
    TDivPart();

    QUuid GetIID() override { return iid_; }
    void PlaceAt(const QPoint&, QPainter&, int) override {}
    void SetBounds(const QRect&) override {}
    bool IsEnabled() override { return true; }
    bool IsChanged() override { return false; }
    void Paint(QPainter&, bool) override {}
    bool ContainsPoint(const QPoint&) override { return false; }
    // Whether the rectangle meets the part's bounds.
    bool IntersectsRect(const QRect& rect) override;
    QRect GetBounds() override { return QRect(); }
    // The bounds less the margins.
    virtual QRect GetInnerRect();
    Ref<IInterface> GetTargetAt(const QPoint&) override { return nullptr; }
    int HitTest(const QPoint&) override { return DivHitNone; }

    TPartMargins Margins;

private:
    QUuid iid_;
};

// The right and bottom edges of a rectangle: the first column and row past it.
inline int RightEdge(const QRect& r)
{
    return r.x() + r.width();
}
inline int BottomEdge(const QRect& r)
{
    return r.y() + r.height();
}
