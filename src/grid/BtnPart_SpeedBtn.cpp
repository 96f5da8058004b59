/*
 * Lays out and paints a command button and keeps its enabled state in step with its action.
 * enabled_ is a copy of that state: IsChanged polls the action and updates it, while Paint and
 * GetTargetAt read only the copy. A change in the action therefore shows only after an IsChanged
 * call and a repaint.
 */
#include "grid/BtnPart_SpeedBtn.h"

#include <QPainter>

#include "grid/BtnPartBuilder.h"
#include "core/WidgetRoutines.h"
#include "grid/CanvasRoutines.h"
#include "grid/GridLog.h"

TBtnPart_SpeedBtn::TBtnPart_SpeedBtn(const TSpeedBtnBuilder& b)
    : TBtnPart(b.Caption, b.Bounds, b.Visible, b.Margins),
      images_(b.Images),
      disabledImages_(b.DisabledImages),
      imageIndex_(b.ImageIndex),
      imageOnly_(b.ImageOnly),
      action_(b.Action),
      background_(b.Background),
      enabled_(b.Enabled)
{
}

void TBtnPart_SpeedBtn::PlaceAt(const QPoint& origin, QPainter& canvas, int)
{
    const int imageWidth = images_ ? images_->Width() : 0;
    int width = imageWidth;
    // A 16 px image and a 40 px caption give 59, or 16 when only the image is shown. An image-only
    // button without an image width falls back to its caption.
    if (!(imageOnly_ && imageWidth != 0))
        width += canvas.fontMetrics().horizontalAdvance(caption_) + 3;
    PlaceWidth(origin, width);
}

bool TBtnPart_SpeedBtn::IsChanged()
{
    // Without an action the button keeps the enabled state its builder gave it.
    if (!action_)
        return false;
    // If asking the action fails, false is returned and the old state stays.
    return Guarded(lcGrid(), false, [&]() -> bool {
        const bool now = action_->IsEnabled();
        if (now == enabled_)
            return false;
        enabled_ = now;
        return true;
    });
}

Ref<IInterface> TBtnPart_SpeedBtn::GetTargetAt(const QPoint&)
{
    return enabled_ ? Ref<IInterface>(action_) : nullptr;
}

QString TBtnPart_SpeedBtn::ShownText()
{
    if (!caption_.isEmpty())
        return caption_;
    return action_ ? action_->GetCaption() : QStringLiteral("无标题");
}

void TBtnPart_SpeedBtn::Paint(QPainter& canvas, bool hot)
{
    canvas.save();
    // Read before the hot branch sets the frame colour as the pen, since the caption needs the
    // caller's colour.
    const QColor fontColor = canvas.pen().color();
    if (hot) {
        canvas.setBrush(ColorFromBgr(0xEFD3C6));
        canvas.setPen(ColorFromBgr(0xD89574));
        DrawFramedRect(canvas, bounds_);
    } else {
        canvas.fillRect(bounds_, background_);
    }
    // With no list for the current state no picture is drawn, and even an image-only button then
    // paints its caption.
    const auto& images = enabled_ ? images_ : disabledImages_;
    const int imageWidth = images ? images->Width() : 0;
    // Centred vertically: a 16 px image in a 22 px button starts 3 px below the top.
    if (images)
        images->Draw(canvas, QPoint(bounds_.left() + Margins.Left, bounds_.top() + (bounds_.height() - images->Height()) / 2),
                     imageIndex_);
    if (!(imageOnly_ && images)) {
        const QRect textRect(QPoint(bounds_.left() + Margins.Left + imageWidth, bounds_.top()),
                             QPoint(RightEdge(bounds_) - Margins.Right - 1, bounds_.bottom()));
        canvas.setPen(enabled_ ? fontColor : SystemColor::GrayText());
        DrawLineText(canvas, textRect, ShownText());
    }
    canvas.restore();
}
