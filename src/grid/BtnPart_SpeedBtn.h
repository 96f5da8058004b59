// A command button of the command bar: an image and a caption that run an
// action and follow the action's enabled state (painted grey and giving no
// target while the action is disabled).
#pragma once

#include <QColor>
#include <memory>

#include "core/ActionEvent.h"
#include "grid/BtnPart.h"
#include "grid/ImageList.h"

struct TSpeedBtnBuilder;

class TBtnPart_SpeedBtn : public TBtnPart {
public:
    explicit TBtnPart_SpeedBtn(const TSpeedBtnBuilder& builder);

    // Width: the image's (none without the enabled list) and, unless the
    // button shows only its image, the caption's plus 3; height unchanged.
    void PlaceAt(const QPoint& origin, QPainter& canvas, int flag) override;
    bool IsEnabled() override { return enabled_; }
    // True once each time the action's enabled state differs from the
    // button's, which then takes it.
    bool IsChanged() override;
    void Paint(QPainter& canvas, bool hot) override;
    // The action while enabled; null while disabled.
    Ref<IInterface> GetTargetAt(const QPoint&) override;
    int HitTest(const QPoint&) override { return DivHitButton; }

    const Ref<IActionEvent2>& Action() const { return action_; }
    // The text painted: the caption, the action's caption, or "无标题".
    QString ShownText() override;

private:
    std::shared_ptr<const TImageList> images_;
    std::shared_ptr<const TImageList> disabledImages_;
    int imageIndex_ = -1;
    bool imageOnly_ = false;
    Ref<IActionEvent2> action_;
    QColor background_;
    bool enabled_ = true;
};
