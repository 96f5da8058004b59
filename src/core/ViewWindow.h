// The windows that show elements: any view window, and the main window that
// an account book is bound to.
#pragma once

#include <QString>

#include "core/AccountBookElement.h"
#include "core/History.h"
#include "core/ProgressTaskCallback.h"

class QWidget;
class IProgram;

class IViewWindow : public virtual IInterface {
public:
    // The navigation history; its current item is the shown element.
    virtual Ref<IRoute> GetCurrent() = 0;
    // The second list of elements the window keeps up to date.
    virtual Ref<IRoute> GetForward() = 0;
    virtual void RefreshView() = 0;
    virtual void ShowCurrentElement() = 0;
    virtual void OpenElement(const Ref<IInterface>& element) = 0;
    virtual Ref<IProgram> GetProgram() = 0;
    virtual Ref<IProgressTaskCallback> GetProgressCallback() = 0;
    virtual void SetMessageText(const QString& text) = 0;
    virtual void SetStatusText(const QString& text) = 0;
    virtual QWidget* GetForm() = 0;
};

class IAccountBookWindow : public virtual IViewWindow {
public:
    virtual Ref<IInterface> GetSelectedElement() = 0;
    virtual void ShowHint(const QString& title, const QString& text, int iconKind) = 0;
    virtual void CloseAccountBook() = 0;
    // The bound book (it also answers the data folder's ISqlAccountBookElement); null when none.
    virtual Ref<IOrvikAccountBookElement> GetAccountBook() = 0;
    // Logs in to the book (an IAccountBookInfoElement, or null) and binds it:
    // 0 bound, 1 not bound.
    virtual HResult SetAccountBook(const Ref<IInterface>& book) = 0;
};
