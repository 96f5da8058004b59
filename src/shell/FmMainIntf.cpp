#include "shell/FmMainIntf.h"

#include "core/IdleQueue.h"
#include "core/Program.h"
#include "core/SynchronizeRoutines.h"
#include "core/Syntax.h"
#include "data/SqlAccountBookElement.h"

namespace {
// The data connection of the book an element belongs to is usable.
bool ElementConnectionUsable(const Ref<IInterface>& element)
{
    auto link = query<IAccountBookSyntax>(element);
    if (!link)
        return false;
    auto book = query<ISqlAccountBookElement>(link->GetAccountBook());
    auto conn = book ? book->GetDataConn() : nullptr;
    return conn && !conn->GetErrorFlag() && conn->IsAvailable();
}

// The current element of a route when its data changed and its book's
// connection is usable; null otherwise.
Ref<ISynchronizationAble> ChangedCurrentElement(IRoute& route)
{
    auto current = route.GetCurrent();
    auto sync = query<ISynchronizationAble>(current);
    return sync && ElementConnectionUsable(current) && sync->IsChanged() ? sync : nullptr;
}

class TViewWindow_ViewElement_IdleAdviseSink_AD : public TIdleAdviseSink {
public:
    using TIdleAdviseSink::TIdleAdviseSink;
    QString GetCaption() override { return QStringLiteral("正在刷新 ViewElement"); }

protected:
    std::int32_t DoIdle(std::int32_t) override
    {
        auto window = query<IViewWindow>(Controller());
        auto history = window ? window->GetCurrent() : nullptr;
        if (history && ChangedCurrentElement(*history))
            window->RefreshView();
        return 0;
    }
};

class TViewWindow_FocuseElements_IdleAdviseSink_AD : public TIdleAdviseSink {
public:
    using TIdleAdviseSink::TIdleAdviseSink;
    QString GetCaption() override { return QStringLiteral("正在刷新FocuseELement"); }

protected:
    std::int32_t DoIdle(std::int32_t) override
    {
        auto window = query<IViewWindow>(Controller());
        auto list = window ? window->GetForward() : nullptr;
        if (!list)
            return 0;
        if (auto sync = ChangedCurrentElement(*list)) {
            sync->Synchronize(0, nullptr);
            // The row in focus may be what the window shows (its card): the
            // page shows what was read. Else the window's own task, finding
            // the element read already, would leave the page as it was.
            auto history = window->GetCurrent();
            auto shown = history ? history->GetCurrent() : nullptr;
            if (shown && SameUniqueObject(shown.get(), list->GetCurrent().get()))
                window->ShowCurrentElement();
        }
        if (list->IsFirst())
            list->GoLast();
        else
            list->GoBack(1, true);
        return 0;
    }
};
}  // namespace

TFmMainIntf::TFmMainIntf(TFmMain* window)
    : TFormAdapter<TFmMain>(window),
      elementTask_(std::make_unique<TViewWindow_ViewElement_IdleAdviseSink_AD>(this)),
      focusTask_(std::make_unique<TViewWindow_FocuseElements_IdleAdviseSink_AD>(this))
{
}

TFmMainIntf::~TFmMainIntf() = default;

Ref<IInterface> TFmMainIntf::ElementTask()
{
    return Aggregate(elementTask_.get());
}

Ref<IInterface> TFmMainIntf::FocusTask()
{
    return Aggregate(focusTask_.get());
}

Ref<IProgram> TFmMainIntf::GetProgram()
{
    return ::GetProgram();
}

Ref<IProgressTaskCallback> TFmMainIntf::GetProgressCallback()
{
    return std::dynamic_pointer_cast<IProgressTaskCallback>(SelfRef());
}
