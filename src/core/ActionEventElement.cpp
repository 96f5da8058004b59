#include "core/ActionEventElement.h"

#include "core/CoreLog.h"

HResult TActionEventElement::Execute(const Ref<IInterface>&)
{
    if (!handler_)
        return S_FALSE;
    try {
        handler_(SelfRef());
        return S_OK;
    } catch (...) {
        LogCaughtException(lcCore(), "TActionEventElement::Execute");
        return E_FAIL;
    }
}

bool TActionEventElement::IsEnabled()
{
    if (!enabled_)
        return true;
    try {
        return enabled_();
    } catch (...) {
        LogCaughtException(lcCore(), "TActionEventElement::IsEnabled");
        return false;
    }
}
