/*
 * Runs a link's target function under a guard, answering null at once where none was given.
 */
#include "core/ShortCutElement.h"

#include "core/CoreLog.h"

Ref<IInterface> TShortCutElement::GetTarget()
{
    if (!target_)
        return nullptr;
    return Guarded<Ref<IInterface>>(lcCore(), nullptr, [&] {
        return target_();
    });
}
