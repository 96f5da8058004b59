// The control that shows HTML inside the program's windows: a rich-text
// browser that never follows a link by itself. Every activated link is
// handed, as the raw text of its href, to the owner's before-navigation
// handler; what the handler does not cancel is navigated as the browser
// would (web and mail addresses go to the desktop's handler). Pictures
// addressed as "res://<library>/<NAME>.BMP" come from the program's resource
// bundle.
#pragma once

#include <QMenu>
#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <functional>

#include "core/PrintInterfaces.h"

class QPrinter;

class TEmbeddedWB : public QTextBrowser {
    Q_OBJECT
public:
    // Called before each navigation with the raw address; set `cancel` to keep
    // the browser where it is.
    using TBeforeNavigate = std::function<void(const QString& url, bool& cancel)>;
    // Fills the context menu of the page; answers false to let the browser
    // show its own menu.
    using TContextMenuHandler = std::function<bool(QMenu& menu, const QPoint& globalPos)>;
    // Opens an address outside the program; answers whether it was opened.
    using TExternalOpener = std::function<bool(const QUrl& url)>;

    explicit TEmbeddedWB(QWidget* parent = nullptr);

    void SetOnBeforeNavigate(TBeforeNavigate handler) { beforeNavigate_ = std::move(handler); }
    void SetOnShowContextMenu(TContextMenuHandler handler) { contextMenu_ = std::move(handler); }

    // There is always a document: nothing to wait for.
    void EnsureDocument() {}
    // Navigates to an address: "about:blank" empties the page, a resource of
    // the bundle is shown, a web or mail address is offered as a page with a
    // link that opens it in the desktop's browser (this control runs no
    // remote pages).
    void Navigate(const QString& address);
    // The address last navigated to ("about:blank" for written HTML).
    QString CurrentAddress() const { return address_; }
    // Writes the HTML as the whole document. Answers false (written).
    bool WriteHtmlArray(const QString& html, bool close = true);
    // Writes the HTML as the whole document. Answers 0 (written).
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
    void Print();
    void PrintPreview();
    void PageSetup();
    // The paper of the page's printouts: the user's stored paper until the
    // page setup changes it.
    TPaperSetup& Paper();
    // Prints the document on the paper to a printer or PDF file.
    void PrintTo(QPrinter& printer);

    // How links that leave the program are opened (tests replace it). Only
    // http, https and mailto addresses are ever handed to it.
    static void SetExternalOpener(TExternalOpener opener);
    // Opens an http, https or mailto address with that opener; false (and
    // nothing opened) for any other address.
    static bool OpenExternalAddress(const QString& address);
    // The picture of a "res://" address, or a null variant.
    static QVariant LoadResPicture(const QUrl& url);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void AnchorActivated(const QUrl& url);

    TBeforeNavigate beforeNavigate_;
    TContextMenuHandler contextMenu_;
    QString address_ = QStringLiteral("about:blank");
    TPaperSetup paper_;
    bool paperLoaded_ = false;
    QString pendingHref_;
};

// Writes an empty document into the control.
void ClearHtmlDocument(TEmbeddedWB* control);
