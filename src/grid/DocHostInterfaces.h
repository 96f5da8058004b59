// What the HTML browser control asks of the window that hosts it, and the
// document it shows. The browser calls the host's UI handler when the user
// asks for a context menu, when the page becomes active and when the window
// of the document is (de)activated; the host answers S_OK when it did the
// work, S_FALSE to let the browser do it, E_NOTIMPL where it has nothing to
// say (the browser's defaults apply).
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include "core/DataObject.h"
#include "core/Interface.h"
#include "core/Result.h"

class QKeyEvent;

// Context-menu kinds the browser names (a text selection is kind 4).
namespace DocMenuKind {
constexpr int Default = 0;
constexpr int Image = 1;
constexpr int Control = 2;
constexpr int Table = 3;
constexpr int TextSelect = 4;
constexpr int Anchor = 5;
}  // namespace DocMenuKind

// ShowUI kinds: browsing a page, or editing one.
namespace DocHostUIType {
constexpr int Browse = 0;
constexpr int Author = 1;
}  // namespace DocHostUIType

class IDocHostUIHandler : public virtual IInterface {
public:
    // The menu of kind `menuKind` at the screen point (an invalid point: at
    // the control), the browser's command target and the object under the
    // pointer. S_OK: the host showed its menu, or none; S_FALSE: the
    // browser shows its own.
    virtual HResult ShowContextMenu(int menuKind, const QPoint& point, const Ref<IInterface>& commandTarget,
                                    const Ref<IInterface>& object) = 0;
    virtual HResult GetHostInfo() = 0;
    // The page became active: the host may show menus and tools of its own.
    virtual HResult ShowUI(int kind, const Ref<IInterface>& activeObject, const Ref<IInterface>& commandTarget,
                           const Ref<IInterface>& frame, const Ref<IInterface>& document) = 0;
    virtual HResult HideUI() = 0;
    virtual HResult UpdateUI() = 0;
    virtual HResult EnableModeless(bool enable) = 0;
    virtual HResult OnDocWindowActivate(bool activate) = 0;
    virtual HResult OnFrameWindowActivate(bool activate) = 0;
    virtual HResult ResizeBorder() = 0;
    // S_OK when the host handled the key; S_FALSE lets the browser handle it.
    virtual HResult TranslateAccelerator(QKeyEvent* key) = 0;
    virtual HResult GetOptionKeyPath(QString& key) = 0;
    virtual HResult GetDropTarget(const Ref<IInterface>& browserTarget, Ref<IInterface>& target) = 0;
    virtual HResult GetExternal(Ref<IInterface>& external) = 0;
    virtual HResult TranslateUrl(const QString& url, QString& translated) = 0;
    virtual HResult FilterDataObject(const Ref<IDataObject>& data, Ref<IDataObject>& filtered) = 0;
};

class IDocHostShowUI : public virtual IInterface {
public:
    // A message box of a page; E_NOTIMPL shows the browser's own.
    virtual HResult ShowMessage(const QString& text, const QString& caption, int type, int& result) = 0;
    // A help request of a page; E_NOTIMPL lets the browser show it.
    virtual HResult ShowHelp(const QString& helpFile, int command) = 0;
};

// The HTML document of the browser.
class IHTMLDocument2 : public virtual IInterface {
public:
    // "loading", "interactive" or "complete".
    virtual QString GetReadyState() = 0;
    // Adds the texts to the document being written (the first write after a
    // close starts a new document); the page shows what was written so far.
    virtual HResult Write(const QStringList& html) = 0;
    // Ends the write sequence.
    virtual HResult Close() = 0;
};
