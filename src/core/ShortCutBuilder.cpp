/*
 * Copies the filled-in caption and target into new shared elements, leaving the builder unchanged
 * for further builds.
 */
#include "core/ShortCutBuilder.h"

#include "core/ShortCutElement.h"

Ref<IShortCutElement> TShortCutBuilder::Build() const
{
    return std::make_shared<TShortCutElement>(Caption, Target);
}

Ref<ITextElement> TShortCutBuilder::BuildText() const
{
    return std::make_shared<TTextElement>(Caption);
}
