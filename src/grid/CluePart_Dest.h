// The card of an element that followed from the middle one, on the right of
// the diagram: the window colour, light blue under the mouse.
#pragma once

#include "grid/CanvasRoutines.h"
#include "grid/CluePart.h"

class TCluePart_Dest : public TClueCardPart {
public:
    using TClueCardPart::TClueCardPart;

protected:
    QColor FillColor(bool hot, const QColor&) override { return hot ? HotCardColor() : SystemColor::Window(); }
};
