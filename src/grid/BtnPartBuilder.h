// The settings a bar fills in to make its buttons and tabs, the routines that
// make the parts of them, and the actions its buttons run.
#pragma once

#include <QColor>
#include <QRect>
#include <functional>
#include <memory>

#include "core/ActionEvent.h"
#include "core/ListItemInterfaces.h"
#include "grid/BtnPart_ActiveTabSheet.h"
#include "grid/BtnPart_NormalTabSheet.h"
#include "grid/BtnPart_SpeedBtn.h"
#include "grid/ImageList.h"

struct TSpeedBtnBuilder {
    // Pictures while enabled and while disabled (either may be missing).
    std::shared_ptr<const TImageList> Images;
    std::shared_ptr<const TImageList> DisabledImages;
    int ImageIndex = -1;
    // The first bounds; placing keeps their height.
    QRect Bounds;
    QString Caption;
    // Only the picture is drawn when there is a list.
    bool ImageOnly = false;
    // What the button runs and asks for its enabled state.
    Ref<IActionEvent2> Action;
    bool Visible = true;
    // The fill while not hot.
    QColor Background;
    bool Enabled = true;
    TPartMargins Margins;
};

struct TTabSheetBtnBuilder {
    QRect Bounds;
    QString Caption;
    bool Visible = true;
    TPartMargins Margins;
    // What a link tab opens.
    Ref<IShortCutElement> Target;
};

Ref<TBtnPart_SpeedBtn> BuildSpeedBtn(const TSpeedBtnBuilder& builder);
// A link tab, enabled, that has found its target so far.
Ref<TBtnPart_NormalTabSheet> BuildNormalTabSheet(const TTabSheetBtnBuilder& builder);
Ref<TBtnPart_ActiveTabSheet> BuildActiveTabSheet(const TTabSheetBtnBuilder& builder);
// An action with the builder's caption that calls the handler (the element
// is the sender) and is always enabled.
Ref<IActionEvent2> NewHandlerActionEvent(const TSpeedBtnBuilder& builder, std::function<void(const Ref<IInterface>&)> handler);
// The same with an enabled test.
Ref<IActionEvent2> NewActionEvent(const TSpeedBtnBuilder& builder, std::function<bool()> enabled,
                                  std::function<void(const Ref<IInterface>&)> handler);
