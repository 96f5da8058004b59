// A link tab of the smart bar: its caption opens the target of a short-cut.
// When following the short-cut found nothing, the caption is struck out.
#pragma once

#include "core/ListItemInterfaces.h"
#include "grid/BtnPart.h"

struct TTabSheetBtnBuilder;

class TBtnPart_NormalTabSheet : public TBtnPart {
public:
    explicit TBtnPart_NormalTabSheet(const TTabSheetBtnBuilder& builder);

    // Width: the caption's; height unchanged.
    void PlaceAt(const QPoint& origin, QPainter& canvas, int flag) override;
    bool IsEnabled() override { return Enabled; }
    void Paint(QPainter& canvas, bool hot) override;
    // The short-cut's target, found anew each time; null without a short-cut.
    Ref<IInterface> GetTargetAt(const QPoint&) override;
    int HitTest(const QPoint&) override { return DivHitTabLink; }

    const Ref<IShortCutElement>& Target() const { return target_; }
    // The text painted: the caption, the short-cut's caption, or "无标题".
    QString ShownText() override;

    bool Enabled = true;
    // Whether the last look at the target found an element.
    bool TargetFound = true;

private:
    Ref<IShortCutElement> target_;
};
