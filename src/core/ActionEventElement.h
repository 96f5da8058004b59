// A named action with an optional enabled test: the command of a command-bar
// button. Running it calls its handler with the element itself as sender.
#pragma once

#include <functional>

#include "core/ActionEvent.h"
#include "core/SmartElement.h"

class TActionEventElement : public TInterfacedElement, public virtual IActionEvent2 {
public:
    using THandler = std::function<void(const Ref<IInterface>& sender)>;
    using TEnabledTest = std::function<bool()>;

    TActionEventElement(QString caption, THandler handler, TEnabledTest enabled = {})
        : caption_(std::move(caption)), handler_(std::move(handler)), enabled_(std::move(enabled))
    {
    }

    // 1 without a handler; otherwise calls it and answers 0 (E_FAIL when it
    // raised).
    HResult Execute(const Ref<IInterface>& parameter) override;
    // The test's answer; true without a test (false when the test raised).
    bool IsEnabled() override;
    QString GetCaption() override { return caption_; }

private:
    QString caption_;
    THandler handler_;
    TEnabledTest enabled_;
};
