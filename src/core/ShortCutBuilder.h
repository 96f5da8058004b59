// What an element fills in to add one item to its navigation bar: a caption
// and the function that finds the linked element. Build makes a link of it,
// BuildText a plain caption.
#pragma once

#include <functional>

#include "core/ListItemInterfaces.h"
#include "core/TextElement.h"

struct TShortCutBuilder {
    QString Caption;
    // Gives the element to open; called each time the link is followed.
    std::function<Ref<IInterface>()> Target;
    // A test the caller may keep with the item; neither build uses it.
    std::function<bool()> Test;

    // A new link with the caption and the target function.
    Ref<IShortCutElement> Build() const;
    // A new plain caption.
    Ref<ITextElement> BuildText() const;
};
