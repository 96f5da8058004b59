// An action handed around as an object: calls its method with itself and a
// parameter.
#pragma once

#include <functional>

#include "core/CoreInterfaces.h"

class IActionEvent : public virtual IInterface {
public:
    // 1 when no method is set; otherwise calls it and answers 0.
    virtual HResult Execute(const Ref<IInterface>& parameter) = 0;
};

// An action that also tells whether it may run now and what it is called
// (the buttons of the command bar run the window's actions through it).
class IActionEvent2 : public virtual IActionEvent {
public:
    virtual bool IsEnabled() = 0;
    virtual QString GetCaption() = 0;
};

using TActionMethod = std::function<void(IActionEvent* sender, const Ref<IInterface>& parameter)>;

class TActionEvent : public TInterfacedObject, public virtual IActionEvent {
public:
    explicit TActionEvent(TActionMethod method = {}) : method_(std::move(method)) {}
    HResult Execute(const Ref<IInterface>& parameter) override;

private:
    TActionMethod method_;
};

// The command of an element that a page's "self.<name>" link runs: an action
// that calls `run` with the element while the element lives. It holds the
// element weakly, so the element may keep it.
Ref<IInterface> NewSelfCommand(const Ref<IInterface>& element, std::function<void(const Ref<IInterface>& element)> run);
