// A caption tab of the smart bar: a label in a slightly larger font that
// leads nowhere.
#pragma once

#include "grid/BtnPart.h"

struct TTabSheetBtnBuilder;

class TBtnPart_ActiveTabSheet : public TBtnPart {
public:
    explicit TBtnPart_ActiveTabSheet(const TTabSheetBtnBuilder& builder);

    // Width: 1.2 times the caption's, or of "中文三" when that is wider;
    // height unchanged.
    void PlaceAt(const QPoint& origin, QPainter& canvas, int flag) override;
    // Hot or not, the same look.
    void Paint(QPainter& canvas, bool hot) override;
};
