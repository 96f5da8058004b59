#include "core/ShortCutElement.h"

#include "core/CoreLog.h"

Ref<IInterface> TShortCutElement::GetTarget()
{
    if (!target_)
        return nullptr;
    try {
        return target_();
    } catch (...) {
        LogCaughtException(lcCore(), "TShortCutElement::GetTarget");
        return nullptr;
    }
}
