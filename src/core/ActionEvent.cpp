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

Ref<IInterface> NewSelfCommand(const Ref<IInterface>& element, std::function<void(const Ref<IInterface>& element)> run)
{
    std::weak_ptr<IInterface> weak = element;
    return std::make_shared<TActionEvent>([weak, run](IActionEvent*, const Ref<IInterface>&) {
        if (auto self = weak.lock(); self && run)
            run(self);
    });
}
