// The card of an element related to the middle one, fanned out behind it:
// the button face colour, light blue under the mouse.
#pragma once

#include "grid/CanvasRoutines.h"
#include "grid/CluePart.h"

class TCluePart_Friend : public TClueCardPart {
public:
    using TClueCardPart::TClueCardPart;

protected:
    QColor FillColor(bool hot, const QColor&) override { return hot ? HotCardColor() : SystemColor::BtnFace(); }
};
