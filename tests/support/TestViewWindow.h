// A view window for list tests: a history, a forward list and the texts the
// views report.
#pragma once

#include "core/ActionEvent.h"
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

// The main window as a page of a book sees it: the book its links resolve
// in, and what it does with what a link gives, as the main window does: an
// action runs, anything else is kept in `opened` (the shown element stays
// the route's current one, so the page's next link starts from it again).
class TBookViewWindow : public TTestViewWindow, public virtual IAccountBookWindow {
public:
    Ref<IOrvikAccountBookElement> book;
    QList<Ref<IInterface>> opened;
    int ran = 0;

    void OpenElement(const Ref<IInterface>& element) override
    {
        if (auto action = query<IActionEvent>(element)) {
            ++ran;
            action->Execute(nullptr);
            return;
        }
        opened << element;
    }
    Ref<IInterface> GetSelectedElement() override { return nullptr; }
    void ShowHint(const QString&, const QString&, int) override {}
    void CloseAccountBook() override {}
    Ref<IOrvikAccountBookElement> GetAccountBook() override { return book; }
    HResult SetAccountBook(const Ref<IInterface>&) override { return S_FALSE; }
};
