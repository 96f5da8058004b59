// The parts of a relation diagram: cards of elements and the arrows between
// them (laid out by TClueOp, grid/ClueOp.h). A card shows the element's type
// name and caption in its header and its hint (or a body the element draws
// itself) below. Texts are drawn as they are, on one line each (cut short
// with an ellipsis) and the hint word-wrapped, never outside the card.
#pragma once

#include "grid/ClueInterfaces.h"
#include "grid/DivPart.h"

class TCluePart : public TDivPart {
public:
    // Where a card's text lies in the card, after painting it.
    struct TCardText {
        // From the card's top down to its header line.
        int HeaderHeight = 0;
        // What is left below the header for the hint or the body.
        QRect Body;
    };

protected:
    // Paints the type name and the caption (in blue on the middle card), the
    // header line across the card and, below it, the body or the hint.
    static TCardText PaintCardText(QPainter& canvas, const QRect& card, IElement* element, bool middle,
                                   IClueCard* body);
};

// The cards of the elements around the middle one: the source on the left,
// the destinations on the right and the related elements behind. Any point
// of the card gives its element, with hit kind 1.
class TClueCardPart : public TCluePart {
public:
    TClueCardPart(Ref<IElement> element, const QRect& rect) : element_(std::move(element)), rect_(rect) {}

    void Paint(QPainter& canvas, bool hot) override;
    bool ContainsPoint(const QPoint& point) override { return rect_.contains(point); }
    QRect GetBounds() override { return rect_; }
    Ref<IInterface> GetTargetAt(const QPoint&) override { return element_; }
    int HitTest(const QPoint& point) override { return rect_.contains(point) ? DivHitClueElement : DivHitNone; }

    const Ref<IElement>& Element() const { return element_; }
    int HeaderHeight() const { return headerHeight_; }

protected:
    // The fill of the card; `brush` is the canvas colour.
    virtual QColor FillColor(bool hot, const QColor& brush) = 0;

private:
    Ref<IElement> element_;
    QRect rect_;
    int headerHeight_ = 0;
};

// The colour of a card under the mouse.
inline QColor HotCardColor()
{
    return QColor(0xE3, 0xED, 0xFA);
}
