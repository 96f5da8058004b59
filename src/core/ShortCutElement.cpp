#include "core/ShortCutElement.h"

#include "core/CoreLog.h"

Ref<IInterface> TShortCutElement::GetTarget()
{
    if (!target_)
        return nullptr;
    return Guarded<Ref<IInterface>>(lcCore(), "TShortCutElement::GetTarget", nullptr, [&] {
        return target_();
    });
}
