// The interfaces a form hands to elements and pages (IViewWindow, a progress
// sink ...) are counted objects that may outlive the form. A form's adapter
// derives from TFormAdapter<Form>: it holds the form through a QPointer and
// forwards each call while the form exists; once the form is gone every call
// answers a fixed value instead.
//
//     class TFmFooIntf : public TFormAdapter<TFmFoo>, public virtual IViewWindow {
//         void RefreshView() override { Forward(&TFmFoo::RefreshView); }
//         Ref<IRoute> GetCurrent() override { return Forward(&TFmFoo::History); }
//         bool IsStopped() override { return ForwardOr(true, &TFmFoo::IsStopped); }
//     };
#pragma once

#include <QPointer>
#include <functional>
#include <type_traits>

#include "core/Interface.h"

template <class TForm>
class TFormAdapter : public TInterfacedObject {
public:
    explicit TFormAdapter(TForm* form) : form_(form) {}

    // The form, or null once it is gone.
    TForm* Form() const { return form_.data(); }

protected:
    // Calls `call` (a member function of the form, or a callable taking the
    // form) with the arguments while the form exists; answers a
    // value-initialised result (0, false, null, "") once it is gone.
    template <class TCall, class... TArgs>
    std::invoke_result_t<TCall, TForm&, TArgs...> Forward(TCall&& call, TArgs&&... args)
    {
        if (TForm* form = form_.data())
            return std::invoke(std::forward<TCall>(call), *form, std::forward<TArgs>(args)...);
        return std::invoke_result_t<TCall, TForm&, TArgs...>();
    }

    // The same, answering `fallback` once the form is gone.
    template <class TResult, class TCall, class... TArgs>
    TResult ForwardOr(TResult fallback, TCall&& call, TArgs&&... args)
    {
        if (TForm* form = form_.data())
            return std::invoke(std::forward<TCall>(call), *form, std::forward<TArgs>(args)...);
        return fallback;
    }

private:
    QPointer<TForm> form_;
};
