/*
 * Turns filled-in builder structs into shared button and tab parts, and wraps callbacks as actions
 * that take only the caption from the builder.
 */
#include "grid/BtnPartBuilder.h"

#include "core/ActionEventElement.h"

Ref<TBtnPart_SpeedBtn> BuildSpeedBtn(const TSpeedBtnBuilder& builder)
{
    return std::make_shared<TBtnPart_SpeedBtn>(builder);
}

Ref<TBtnPart_NormalTabSheet> BuildNormalTabSheet(const TTabSheetBtnBuilder& builder)
{
    return std::make_shared<TBtnPart_NormalTabSheet>(builder);
}

Ref<TBtnPart_ActiveTabSheet> BuildActiveTabSheet(const TTabSheetBtnBuilder& builder)
{
    return std::make_shared<TBtnPart_ActiveTabSheet>(builder);
}

Ref<IActionEvent2> NewHandlerActionEvent(const TSpeedBtnBuilder& builder, std::function<void(const Ref<IInterface>&)> handler)
{
    return std::make_shared<TActionEventElement>(builder.Caption, std::move(handler));
}

// The builder is only read here, so the caller must store the returned action in its Action field
// before BuildSpeedBtn copies that into the button.
Ref<IActionEvent2> NewActionEvent(const TSpeedBtnBuilder& builder, std::function<bool()> enabled,
                                  std::function<void(const Ref<IInterface>&)> handler)
{
    return std::make_shared<TActionEventElement>(builder.Caption, std::move(handler), std::move(enabled));
}
