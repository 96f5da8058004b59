/*
 * Runs a stored callable as a command; a missing method answers S_FALSE and one that raises
 * E_FAIL.
 */
#include "core/ActionEvent.h"

#include "core/CoreLog.h"

HResult TActionEvent::Execute(const Ref<IInterface>& parameter)
{
    if (!method_)
        return S_FALSE;
    return Guarded(lcCore(), E_FAIL, [&] {
        method_(this, parameter);
        return S_OK;
    });
}

Ref<IInterface> NewSelfCommand(const Ref<IInterface>& element, std::function<void(const Ref<IInterface>& element)> run)
{
    std::weak_ptr<IInterface> weak = element;
    return std::make_shared<TActionEvent>([weak, run](IActionEvent*, const Ref<IInterface>&) {
        // The lock keeps the element alive during the run; once it is gone, nothing happens.
        if (auto self = weak.lock(); self && run)
            run(self);
    });
}
