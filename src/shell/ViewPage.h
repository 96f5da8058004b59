// The pages of the main window's view notebook: what every page offers the
// window, the list access of list pages, the commands routed to pages and the
// factory that makes the page of a kind.
#pragma once

#include <QUuid>
#include <QVariant>

#include "core/CoreInterfaces.h"
#include "core/InterfaceList.h"
#include "core/ViewElement.h"

class QWidget;
class IViewWindow;

class IViewPage : public virtual IInterface {
public:
    // The page's main control has the keyboard focus.
    virtual bool IsFocused() = 0;
    // Drops what the page shows.
    virtual void Clear() = 0;
    // Makes the page's main control the only child shown in `parent`.
    virtual void SetParentControl(QWidget* parent) = 0;
    // Shows the data (text, or an interface held in the variant); 0.
    virtual int SetData(const QVariant& data) = 0;
};

// List access of list pages.
class IViewPage2 : public virtual IInterface {
public:
    virtual Ref<IInterface> GetFocusedItem() = 0;
    virtual Ref<IInterfaceList> GetAllItems() = 0;
    virtual Ref<IInterfaceList> GetSelectedItems() = 0;
};

// Commands a window routes to the page it shows. A window runs a command
// only when the page answers that it supports it.
class ICmdTarget : public virtual IInterface {
public:
    virtual bool IsCommandSupported(const QUuid& command) = 0;
    // Unused by the windows; pages answer 0.
    virtual int CommandParameter(const Ref<IInterface>&) { return 0; }
    virtual void ExecuteCommand(const QUuid& command) = 0;
};

// Command identifiers shared by all pages and windows.
namespace ViewCmd {
inline const QUuid CmdCut{QStringLiteral("{14FB9542-E5CC-40C5-BE1C-0FC6784617AB}")};
inline const QUuid CmdCopy{QStringLiteral("{B2411C83-E616-4E6E-8D82-AB48211BD282}")};
inline const QUuid CmdPaste{QStringLiteral("{C477A1C5-BC20-4A11-9CF7-D571AD4EF052}")};
inline const QUuid CmdSelectAll{QStringLiteral("{A03AE56F-8545-479C-96FE-D88840F34063}")};
inline const QUuid CmdPrint{QStringLiteral("{9A579867-DC61-49C7-B149-C2BDB5613B2C}")};
inline const QUuid CmdPrintPreview{QStringLiteral("{A6D6C8A3-FF19-43DC-8382-D40041BC0063}")};
inline const QUuid CmdPageSetup{QStringLiteral("{8970C366-FD56-427F-88C3-A1129B7E329B}")};
inline const QUuid CmdBestFit{QStringLiteral("{6DC31DB6-87BF-45ED-8D0A-9BE117E787DE}")};
inline const QUuid CmdRefresh{QStringLiteral("{4F548EB0-0169-40C8-9561-C7ED8494325F}")};
}  // namespace ViewCmd

// Makes the page of a kind for a window; `owner` becomes the parent of the
// page's controls. Null for kinds that have no page (yet).
class IViewPageFactory : public virtual IInterface {
public:
    virtual HResult CreateViewPage(QWidget* owner, const Ref<IViewWindow>& window, Ref<IViewPage>& page,
                                   int kind) = 0;
};

// Makes `control` the only child shown in `container` (other children are
// hidden and detached); a null control empties the container.
void SetControlChild(QWidget* container, QWidget* control);

// A row of a list page opened (a double click): the row itself when the
// window can show it, else what the row stands for (IShortCutElement's
// target) when that can be shown; nothing otherwise.
void OpenRowElement(const Ref<IViewWindow>& window, const Ref<IInterface>& row);
