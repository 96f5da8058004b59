// The base of the button and tab parts of the window's bars: a caption in a
// rectangle that may be hidden. A part that is not visible does not size
// itself when placed.
#pragma once

#include <QString>

#include "grid/DivPart.h"

class TBtnPart : public TDivPart {
public:
    void SetBounds(const QRect& bounds) override { bounds_ = bounds; }
    QRect GetBounds() override { return bounds_; }
    bool ContainsPoint(const QPoint& point) override { return bounds_.contains(point); }

    const QString& Caption() const { return caption_; }
    // The text painted: the caption, or "无标题" without one.
    virtual QString ShownText() { return caption_.isEmpty() ? QStringLiteral("无标题") : caption_; }
    bool IsVisible() const { return visible_; }

protected:
    TBtnPart(QString caption, const QRect& bounds, bool visible, const TPartMargins& margins)
        : bounds_(bounds), caption_(std::move(caption)), visible_(visible)
    {
        Margins = margins;
    }
    // When visible: the part starts at the point, `width` plus the side
    // margins wide, as high as it was.
    void PlaceWidth(const QPoint& origin, int width)
    {
        if (visible_)
            bounds_ = QRect(origin, QSize(width + Margins.Left + Margins.Right, bounds_.height()));
    }
    // The bounds less 5 pixels on the sides and 2 above and below: where a
    // tab's text goes.
    QRect TabTextRect() const { return bounds_.adjusted(5, 2, -5, -2); }
    // A line along the left, top and right edges.
    void DrawTabEdges(QPainter& canvas, const QColor& color) const;
    // The bounds filled from white at the top to `bottom` at the bottom.
    void FillTabGradient(QPainter& canvas, const QColor& bottom) const;

    QRect bounds_;
    QString caption_;
    bool visible_ = true;
};
