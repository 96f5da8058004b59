// A view window for list tests: a history, a forward list and the texts the
// views report.
#pragma once

#include "core/History.h"
#include "core/Program.h"
#include "core/ViewWindow.h"

class TTestViewWindow : public TInterfacedObject, public virtual IViewWindow {
public:
    Ref<THistory> route = std::make_shared<THistory>();
    Ref<THistory> forward = std::make_shared<THistory>();
    Ref<IProgressTaskCallback> progress;
    QString status, message;
    QStringList statuses;

    Ref<IRoute> GetCurrent() override { return route; }
    Ref<IRoute> GetForward() override { return forward; }
    void RefreshView() override {}
    void ShowCurrentElement() override {}
    void OpenElement(const Ref<IInterface>& element) override { route->Add(element); }
    Ref<IProgram> GetProgram() override { return ::GetProgram(); }
    Ref<IProgressTaskCallback> GetProgressCallback() override { return progress; }
    void SetMessageText(const QString& text) override { message = text; }
    void SetStatusText(const QString& text) override
    {
        status = text;
        statuses << text;
    }
    QWidget* GetForm() override { return nullptr; }
};
