/*
 * Runs a button's handler and enabled test under a guard, so one that raises gives E_FAIL or a
 * disabled button.
 */
#include "core/ActionEventElement.h"

#include "core/CoreLog.h"

HResult TActionEventElement::Execute(const Ref<IInterface>&)
{
    if (!handler_)
        return S_FALSE;
    return Guarded(lcCore(), E_FAIL, [&] {
        handler_(SelfRef());
        return S_OK;
    });
}

bool TActionEventElement::IsEnabled()
{
    if (!enabled_)
        return true;
    return Guarded(lcCore(), false, [&] {
        return enabled_();
    });
}
