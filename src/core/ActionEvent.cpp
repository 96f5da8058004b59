#include "core/ActionEvent.h"

#include "core/CoreLog.h"

HResult TActionEvent::Execute(const Ref<IInterface>& parameter)
{
    if (!method_)
        return S_FALSE;
    try {
        method_(this, parameter);
    } catch (...) {
        LogCaughtException(lcCore(), "TActionEvent::Execute");
        return E_FAIL;
    }
    return S_OK;
}
