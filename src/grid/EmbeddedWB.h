// The control that shows HTML inside the program's windows: a rich-text
// browser that never follows a link by itself. Every activated link is
// handed, as the raw text of its href, to the owner's before-navigation
// handler; what the handler does not cancel is navigated as the browser
// would (web and mail addresses go to the desktop's handler). Pictures
// addressed as "res://<library>/<NAME>.BMP" come from the program's resource
// bundle.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <functional>

#include "core/PrintInterfaces.h"
#include "grid/DocHostInterfaces.h"

class QPrinter;

class TEmbeddedWB : public QTextBrowser {
    Q_OBJECT
public:
    // Called before each navigation with the raw address; set `cancel` to keep
    // the browser where it is.
    using TBeforeNavigate = std::function<void(const QString& url, bool& cancel)>;
    // Opens an address outside the program; answers whether it was opened.
    using TExternalOpener = std::function<bool(const QUrl& url)>;
    // The host's answers to the browser (IDocHostUIHandler), as events.
    using TShowUIEvent = std::function<HResult(int kind, const Ref<IInterface>& activeObject,
                                               const Ref<IInterface>& commandTarget, const Ref<IInterface>& frame,
                                               const Ref<IInterface>& document)>;
    using TShowContextMenuEvent = std::function<HResult(int menuKind, const QPoint& point,
                                                        const Ref<IInterface>& commandTarget,
                                                        const Ref<IInterface>& object)>;
    using TDocWindowActivateEvent = std::function<HResult(bool activate)>;
    // Before the pop-up menu opens (screen point); setting `handled` leaves
    // the menu to the browser.
    using TContextPopupEvent = std::function<void(const QPoint& point, bool& handled)>;

    explicit TEmbeddedWB(QWidget* parent = nullptr);
    ~TEmbeddedWB() override;

    void SetOnBeforeNavigate(TBeforeNavigate handler) { beforeNavigate_ = std::move(handler); }

    // The answer to the browser's show-UI request (S_FALSE without one).
    TShowUIEvent OnShowUI;
    // Decides about every context menu (the pop-up menu's steps without one).
    TShowContextMenuEvent OnShowContextMenu;
    // The answer when the document's window is (de)activated (S_FALSE without one).
    TDocWindowActivateEvent OnOnDocWindowActivate;
    TContextPopupEvent OnContextPopup;
    // The control's own context menu (owned by the caller); `autoPopup`
    // false: the menu is never shown by the control.
    void SetPopupMenu(QMenu* menu, bool autoPopup = true);
    QMenu* PopupMenu() const { return popupMenu_; }

    // The host side the browser talks to, and the document it shows.
    Ref<IDocHostUIHandler> DocHostUIHandler();
    Ref<IDocHostShowUI> DocHostShowUI();
    Ref<IHTMLDocument2> Document();

    // There is always a document: nothing to wait for.
    void EnsureDocument() {}
    // Navigates to an address: "about:blank" empties the page, a resource of
    // the bundle is shown, a web or mail address is offered as a page with a
    // link that opens it in the desktop's browser (this control runs no
    // remote pages).
    void Navigate(const QString& address);
    // The address last navigated to ("about:blank" for written HTML).
    QString CurrentAddress() const { return address_; }
    // Writes the HTML (a text, or a list of texts written one after the
    // other) when the document has finished loading, and closes the document
    // when asked, loaded or not. Answers false.
    bool WriteHtmlArray(const QVariant& html, bool close = true);
    // Writes the HTML when the document has finished loading and closes it
    // when asked: 0. A document still being written takes nothing: 1.
    int WriteHtmlText(const QString& html, bool close = true);
    // Follows a link as a click would: the before-navigation handler first.
    void FollowLink(const QString& href);
    // The address a link navigates to: its scheme in lower case, as the
    // system's browser writes it ("Zuride:{...}" goes to "zuride:{...}");
    // the rest as written.
    static QString NavigationAddress(const QString& href);

    // The edit and print commands; each does nothing while it is not enabled
    // (printing needs a document). Printing says so when the system has no
    // printer; the preview and the page setup work without one.
    bool CanCopy() const;
    void CopySelection();
    void SelectAll();
    bool CanPrint() const;
    // `name` names the printout (the PDF file proposed without a printer);
    // the document's title when empty.
    void Print(const QString& name = QString());
    void PrintPreview(const QString& name = QString());
    void PageSetup();
    // The paper of the page's printouts: the user's stored paper until the
    // page setup changes it.
    TPaperSetup& Paper();
    // Prints the document on the paper to a printer or PDF file.
    void PrintTo(QPrinter& printer);
    void PrintTo(QPagedPaintDevice& device);

    // How links that leave the program are opened (tests replace it). Only
    // http, https and mailto addresses are ever handed to it.
    static void SetExternalOpener(TExternalOpener opener);
    // Opens an http, https or mailto address with that opener; false (and
    // nothing opened) for any other address.
    static bool OpenExternalAddress(const QString& address);
    // The picture of a "res://" address, or a null variant.
    static QVariant LoadResPicture(const QUrl& url);

    // The host's answers (what the browser is told).
    HResult HostShowContextMenu(int menuKind, const QPoint& point, const Ref<IInterface>& commandTarget,
                                const Ref<IInterface>& object);
    HResult HostShowUI(int kind, const Ref<IInterface>& activeObject, const Ref<IInterface>& commandTarget,
                       const Ref<IInterface>& frame, const Ref<IInterface>& document);
    HResult HostDocWindowActivate(bool activate);
    // The document's write sequence.
    QString ReadyState() const { return writing_ ? QStringLiteral("loading") : QStringLiteral("complete"); }
    void WriteDocument(const QStringList& html);
    void CloseDocument() { writing_ = false; }

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void AnchorActivated(const QUrl& url);

    TBeforeNavigate beforeNavigate_;
    QPointer<QMenu> popupMenu_;
    bool autoPopup_ = true;
    Ref<IInterface> host_;
    Ref<IHTMLDocument2> document_;
    QString written_;
    bool writing_ = false;
    QString address_ = QStringLiteral("about:blank");
    TPaperSetup paper_;
    bool paperLoaded_ = false;
    QString pendingHref_;
};

// Writes an empty document into the control.
void ClearHtmlDocument(TEmbeddedWB* control);
