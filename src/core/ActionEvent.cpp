#include "core/ActionEvent.h"

HResult TActionEvent::Execute(const Ref<IInterface>& parameter)
{
    if (!method_)
        return S_FALSE;
    try {
        method_(this, parameter);
    } catch (...) {
        return E_FAIL;
    }
    return S_OK;
}
