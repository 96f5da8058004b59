// The card of the element that the middle one came from, on the left of the
// diagram: the canvas colour, light blue under the mouse.
#pragma once

#include "grid/CluePart.h"

class TCluePart_Source : public TClueCardPart {
public:
    using TClueCardPart::TClueCardPart;

protected:
    QColor FillColor(bool hot, const QColor& brush) override { return hot ? HotCardColor() : brush; }
};
