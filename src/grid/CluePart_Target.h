// The middle card of a relation diagram, twice as wide and high as the
// others, with a shadow. Its header (type name and caption) gives its
// element with hit kind 2; below the header an element that draws its own
// body answers, and without one nothing is there.
#pragma once

#include "grid/CluePart.h"

class TCluePart_Target : public TCluePart {
public:
    TCluePart_Target(Ref<IElement> element, Ref<IClueCard> body, const QRect& rect)
        : element_(std::move(element)), body_(std::move(body)), rect_(rect)
    {
    }

    // Hot or not, the same look.
    void Paint(QPainter& canvas, bool hot) override;
    bool ContainsPoint(const QPoint& point) override { return rect_.contains(point); }
    QRect GetBounds() override { return rect_; }
    Ref<IInterface> GetTargetAt(const QPoint& point) override;
    int HitTest(const QPoint& point) override;

    const Ref<IElement>& Element() const { return element_; }
    const Ref<IClueCard>& Body() const { return body_; }
    // Known once the card was painted; 0 before.
    int HeaderHeight() const { return headerHeight_; }

private:
    bool InHeader(const QPoint& point) const;

    Ref<IElement> element_;
    Ref<IClueCard> body_;
    QRect rect_;
    int headerHeight_ = 0;
};
