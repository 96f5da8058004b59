// A navigation link: a caption and a function that finds the element to open.
// The function runs each time the link is followed, so the link always leads
// to the element as it is then (or to nothing when it is gone).
#pragma once

#include <functional>

#include "core/ListItemInterfaces.h"
#include "core/SmartElement.h"

class TShortCutElement : public TInterfacedElement, public virtual IShortCutElement {
public:
    using TTargetFunc = std::function<Ref<IInterface>()>;

    TShortCutElement(QString caption, TTargetFunc target) : caption_(std::move(caption)), target_(std::move(target)) {}

    // A link has no identity and no kind.
    QUuid GetIID() override { return QUuid(); }
    QString GetCaption() override { return caption_; }
    QString GetHint() override { return caption_; }
    QString GetTypeName() override { return QString(); }
    // The function's answer; null without a function or when it raised.
    Ref<IInterface> GetTarget() override;

private:
    QString caption_;
    TTargetFunc target_;
};
