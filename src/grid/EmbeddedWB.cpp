/*
 * Shows HTML pages in a QTextBrowser while offering the host and document interfaces of a browser
 * control. Widget events become calls on a host object, which passes menu, ShowUI and activation
 * calls back to the control and so to the handlers a form assigned; for menus and keys the answer
 * decides whether QTextBrowser does its own work. Pages arrive through Navigate or through
 * document writes that add up until a close. A clicked link runs from mouseReleaseEvent through
 * AnchorActivated to FollowLink, where a handler may cancel it. Printing and preview share one
 * paper setup, loaded on first use.
 */
#include "grid/EmbeddedWB.h"

#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include "core/FmtHtml.h"
#include "core/Program.h"
#include "core/TextRoutines.h"
#include "grid/GridLog.h"
#include "grid/PaperPrinter.h"
#include "grid/PdfFileOutput.h"
#include "platform/Registrations.h"

// The resource bundle (templates and pictures) lives in the data library.
static void EnsureResources()
{
    // Resources in a static library have to be registered by hand, and the static makes that
    // happen once. Q_INIT_RESOURCE does not work inside a namespace, so this function stays
    // outside the unnamed one below.
    static const bool done = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)done;
}

namespace {
// One opener serves all controls of the process. As a function-local static it is ready at its
// first use, whatever the order of static initialisation.
TEmbeddedWB::TExternalOpener& ExternalOpener()
{
    static TEmbeddedWB::TExternalOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

bool IsExternalAddress(const QString& address)
{
    const QString scheme = QUrl(address).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

// The host side of the control, as the browser sees it.
class TEmbeddedWBHost : public TInterfacedObject, public virtual IDocHostUIHandler, public virtual IDocHostShowUI {
public:
    explicit TEmbeddedWBHost(TEmbeddedWB* browser) : browser_(browser) {}

    HResult ShowContextMenu(int menuKind, const QPoint& point, const Ref<IInterface>& commandTarget,
                            const Ref<IInterface>& object) override
    {
        return browser_ ? browser_->HostShowContextMenu(menuKind, point, commandTarget, object) : S_FALSE;
    }
    HResult GetHostInfo() override { return E_NOTIMPL; }
    HResult ShowUI(int kind, const Ref<IInterface>& activeObject, const Ref<IInterface>& commandTarget,
                   const Ref<IInterface>& frame, const Ref<IInterface>& document) override
    {
        return browser_ ? browser_->HostShowUI(kind, activeObject, commandTarget, frame, document) : S_FALSE;
    }
    HResult HideUI() override { return E_NOTIMPL; }
    HResult UpdateUI() override { return S_FALSE; }
    HResult EnableModeless(bool) override { return S_FALSE; }
    HResult OnDocWindowActivate(bool activate) override
    {
        return browser_ ? browser_->HostDocWindowActivate(activate) : S_FALSE;
    }
    HResult OnFrameWindowActivate(bool) override { return E_NOTIMPL; }
    HResult ResizeBorder() override { return E_NOTIMPL; }
    // Answering S_FALSE lets keyPressEvent pass the key on to QTextBrowser.
    HResult TranslateAccelerator(QKeyEvent*) override { return S_FALSE; }
    HResult GetOptionKeyPath(QString&) override { return E_NOTIMPL; }
    HResult GetDropTarget(const Ref<IInterface>&, Ref<IInterface>& target) override
    {
        // The out parameter is emptied too, so the caller is not left with an old object in it.
        target = nullptr;
        return S_FALSE;
    }
    HResult GetExternal(Ref<IInterface>& external) override
    {
        external = nullptr;
        return E_NOTIMPL;
    }
    HResult TranslateUrl(const QString&, QString& translated) override
    {
        translated.clear();
        return S_FALSE;
    }
    HResult FilterDataObject(const Ref<IDataObject>&, Ref<IDataObject>& filtered) override
    {
        filtered = nullptr;
        return S_FALSE;
    }
    // IDocHostShowUI: pages show the browser's own message boxes and help.
    HResult ShowMessage(const QString&, const QString&, int, int&) override { return E_NOTIMPL; }
    HResult ShowHelp(const QString&, int) override { return E_NOTIMPL; }

private:
    // The control holds this object by a shared reference and gives references out, so the object
    // can outlive the control. The QPointer then turns null and the forwarding methods answer
    // S_FALSE.
    QPointer<TEmbeddedWB> browser_;
};

// The document the control shows, written in sequences that a close ends.
class TEmbeddedWBDocument : public TInterfacedObject, public virtual IHTMLDocument2 {
public:
    explicit TEmbeddedWBDocument(TEmbeddedWB* browser) : browser_(browser) {}
    // Once the control is gone the state reads "complete", and a writer learns of it from the
    // E_FAIL of Write or Close.
    QString GetReadyState() override { return browser_ ? browser_->ReadyState() : QStringLiteral("complete"); }
    HResult Write(const QStringList& html) override
    {
        if (!browser_)
            return E_FAIL;
        browser_->WriteDocument(html);
        return S_OK;
    }
    HResult Close() override
    {
        if (!browser_)
            return E_FAIL;
        browser_->CloseDocument();
        return S_OK;
    }

private:
    QPointer<TEmbeddedWB> browser_;
};
}  // namespace

TEmbeddedWB::TEmbeddedWB(QWidget* parent) : QTextBrowser(parent)
{
    // With links not opened by QTextBrowser itself, a click only emits anchorClicked, and
    // FollowLink decides what happens.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    EnsureResources();
    host_ = std::make_shared<TEmbeddedWBHost>(this);
    document_ = std::make_shared<TEmbeddedWBDocument>(this);
    connect(this, &QTextBrowser::anchorClicked, this, &TEmbeddedWB::AnchorActivated);
}

TEmbeddedWB::~TEmbeddedWB() = default;

Ref<IDocHostUIHandler> TEmbeddedWB::DocHostUIHandler()
{
    // The UI handler and the message-box interface are two faces of the same host object.
    return query<IDocHostUIHandler>(host_);
}

Ref<IDocHostShowUI> TEmbeddedWB::DocHostShowUI()
{
    return query<IDocHostShowUI>(host_);
}

Ref<IHTMLDocument2> TEmbeddedWB::Document()
{
    return document_;
}

void TEmbeddedWB::SetPopupMenu(QMenu* menu, bool autoPopup)
{
    popupMenu_ = menu;
    autoPopup_ = autoPopup;
}

// An assigned OnShowContextMenu takes over completely. Otherwise a selection, or having no menu
// set, leaves the browser's own menu, and only then does the assigned menu get its turn.
HResult TEmbeddedWB::HostShowContextMenu(int menuKind, const QPoint& point, const Ref<IInterface>& commandTarget,
                                         const Ref<IInterface>& object)
{
    return Guarded(lcGrid(), S_FALSE, [&]() -> HResult {
        if (OnShowContextMenu)
            return OnShowContextMenu(menuKind, point, commandTarget, object);
        if (!popupMenu_ || menuKind == DocMenuKind::TextSelect)
            return S_FALSE;
        bool handled = false;
        if (OnContextPopup)
            OnContextPopup(point, handled);
        if (handled)
            return S_FALSE;
        // The menu is tested again because OnContextPopup may have changed it. An empty menu, or
        // one not meant to open by itself, still answers S_OK, which keeps the browser's own menu
        // away too.
        if (!popupMenu_ || !autoPopup_ || popupMenu_->isEmpty())
            return S_OK;
        // An invalid point (a menu asked for by key) opens at the control.
        const QPoint at = point == QPoint(-1, -1) ? mapToGlobal(QPoint(0, 0)) : point;
        // A widget that grabs the mouse receives the events the menu needs, so a grab by the
        // control or its viewport is released first. Grabs of other widgets are left alone.
        if (QWidget* grabber = QWidget::mouseGrabber(); grabber == this || grabber == viewport())
            grabber->releaseMouse();
        // Shown modally: the choice runs before the browser goes on.
        popupMenu_->exec(at);
        // Also the answer when the user closed the menu without choosing, so no second menu
        // follows.
        return S_OK;
    });
}

HResult TEmbeddedWB::HostShowUI(int kind, const Ref<IInterface>& activeObject, const Ref<IInterface>& commandTarget,
                                const Ref<IInterface>& frame, const Ref<IInterface>& document)
{
    return Guarded(lcGrid(), S_FALSE, [&] {
        return OnShowUI ? OnShowUI(kind, activeObject, commandTarget, frame, document) : S_FALSE;
    });
}

HResult TEmbeddedWB::HostDocWindowActivate(bool activate)
{
    return Guarded(lcGrid(), S_FALSE, [&] {
        return OnOnDocWindowActivate ? OnOnDocWindowActivate(activate) : S_FALSE;
    });
}

void TEmbeddedWB::WriteDocument(const QStringList& html)
{
    // The first write after a close starts a new document.
    if (!writing_)
        written_.clear();
    writing_ = true;
    // setHtml replaces the whole page, so the pieces are collected and set again in full: after
    // "<p>a" and "b</p>" the second call shows "<p>ab</p>". Each write parses everything so far,
    // so many small pieces are cheaper passed as one list.
    written_ += html.join(QString());
    setHtml(written_);
    // A written page has no address of its own; this drops the one an earlier Navigate left.
    address_ = QStringLiteral("about:blank");
}

void TEmbeddedWB::SetExternalOpener(TExternalOpener opener)
{
    TRegistrations::Keep(ExternalOpener());
    // An empty function restores the desktop's opener, because the callers invoke the opener
    // without testing it. The change applies to all controls.
    ExternalOpener() = opener ? std::move(opener)
                              : TExternalOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); });
}

// False means either that the scheme is not one for the desktop or that the opener reported
// failure.
bool TEmbeddedWB::OpenExternalAddress(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (!IsExternalAddress(trimmed))
        return false;
    return ExternalOpener()(QUrl(trimmed));
}

void TEmbeddedWB::Navigate(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty() || trimmed.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0) {
        clear();
        address_ = QStringLiteral("about:blank");
        return;
    }
    // Set before loading, so the address stays the one asked for even when the resource cannot be
    // opened.
    address_ = trimmed;
    if (trimmed.startsWith(QLatin1String("qrc:")) || trimmed.startsWith(QLatin1String(":/"))) {
        // Qt opens resource files by paths starting with ":/", so "qrc:/a/b.htm" loses three
        // characters and becomes ":/a/b.htm". A resource that does not open falls through to the
        // page showing its address.
        const QString path = trimmed.startsWith(QLatin1Char(':')) ? trimmed : trimmed.mid(3);
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            setHtml(QString::fromUtf8(f.readAll()));
            return;
        }
    }
    // No remote page runs here: offer the address to the desktop's browser.
    const QString shown = trimmed.toHtmlEscaped();
    // The escaped form serves as text here and as attribute value below; double quotes are escaped
    // as well, so a quote in the address cannot end the href early.
    QString body = QStringLiteral("<p>%1</p>").arg(shown);
    if (IsExternalAddress(trimmed))
        body += QStringLiteral("<p><a href=\"%1\">在浏览器中打开</a></p>").arg(shown);
    setHtml(TFmtHtml::FormatHtmlPage(body));
}

// True means there was no document. False also covers a document that was not complete, where the
// write is left out but a requested close still happens.
bool TEmbeddedWB::WriteHtmlArray(const QVariant& html, bool close)
{
    auto document = Document();
    if (!document)
        return true;
    // A list is written as its separate pieces in one call; any other value is turned into a
    // single string.
    const QStringList parts = html.metaType() == QMetaType::fromType<QStringList>()
                                      || html.metaType() == QMetaType::fromType<QVariantList>()
                                  ? html.toStringList()
                                  : QStringList{html.toString()};
    if (document->GetReadyState() == QLatin1String("complete"))
        document->Write(parts);
    if (close)
        document->Close();
    return false;
}

// Answers 0 when the text was handed to the document and 1 when there was none or it was not
// complete; in the second case nothing is closed either.
int TEmbeddedWB::WriteHtmlText(const QString& html, bool close)
{
    auto document = Document();
    if (!document || document->GetReadyState() != QLatin1String("complete"))
        return 1;
    document->Write({html});
    if (close)
        document->Close();
    return 0;
}

// Accepts a null control. Closing afterwards makes the next write start a fresh page instead of
// adding to this one.
void ClearHtmlDocument(TEmbeddedWB* control)
{
    auto document = control ? control->Document() : nullptr;
    if (!document)
        return;
    document->Write({QStringLiteral("<html></html>")});
    document->Close();
}

QString TEmbeddedWB::NavigationAddress(const QString& href)
{
    const qsizetype colon = href.indexOf(QLatin1Char(':'));
    // Covers a missing colon (-1), a leading one and an empty text, so href[0] is read only when
    // it exists. "#a:b" also returns here, as a scheme starts with a letter.
    if (colon < 1 || !href[0].isLetter() || href[0].unicode() > 0x7F)
        return href;
    // A character no scheme may hold means the colon belongs to something else: "my page:1" is
    // returned unchanged because of its space.
    for (qsizetype i = 1; i < colon; ++i) {
        const QChar c = href[i];
        if (c.unicode() > 0x7F || !(c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('.')))
            return href;
    }
    return href.left(colon).toLower() + href.mid(colon);
}

void TEmbeddedWB::FollowLink(const QString& link)
{
    GuardedRun(lcGrid(), [&] {
        const QString href = NavigationAddress(link);
        bool cancel = false;
        // The handler comes before any decision here, so it also sees addresses this control
        // cannot follow and can act on them itself.
        if (beforeNavigate_)
            beforeNavigate_(href, cancel);
        if (cancel)
            return;
        if (IsExternalAddress(href)) {
            ExternalOpener()(QUrl(href));
            return;
        }
        if (href.startsWith(QLatin1Char('#'))) {
            scrollToAnchor(href.mid(1));
            return;
        }
        // Other addresses have nowhere to go in this control.
    });
}

void TEmbeddedWB::AnchorActivated(const QUrl& url)
{
    // The raw href: QUrl re-encodes "{ } [ ] |" and lower-cases hosts.
    QString href = pendingHref_;
    // Emptied before the link is followed, so a later activation without a mouse release does not
    // find this one's address.
    pendingHref_.clear();
    // A link activated by keyboard has no recorded address; it is the one at the text cursor. The
    // decoded URL is the last resort.
    if (href.isEmpty())
        href = textCursor().charFormat().anchorHref();
    if (href.isEmpty())
        href = url.toString(QUrl::FullyDecoded);
    FollowLink(href);
}

void TEmbeddedWB::mouseReleaseEvent(QMouseEvent* event)
{
    // Recorded before the base class runs, since that emits anchorClicked from within its release
    // handling. It is cleared afterwards because a release need not be a click on a link, for
    // example at the end of a selection.
    if (event->button() == Qt::LeftButton)
        pendingHref_ = anchorAt(event->position().toPoint());
    QTextBrowser::mouseReleaseEvent(event);
    pendingHref_.clear();
}

void TEmbeddedWB::contextMenuEvent(QContextMenuEvent* event)
{
    GuardedRun(lcGrid(), [&] {
        // The event comes from the viewport, in its coordinates.
        const int kind = textCursor().hasSelection()         ? DocMenuKind::TextSelect
                         : !anchorAt(event->pos()).isEmpty() ? DocMenuKind::Anchor
                                                             : DocMenuKind::Default;
        // The point (-1, -1) marks a menu asked for by key; HostShowContextMenu recognises this
        // value and opens the menu at the control's top left corner.
        const QPoint point = event->reason() == QContextMenuEvent::Keyboard ? QPoint(-1, -1) : event->globalPos();
        // Only S_FALSE brings up the browser's menu; any other answer counts as dealt with.
        if (DocHostUIHandler()->ShowContextMenu(kind, point, nullptr, nullptr) != S_FALSE)
            return;
        QTextBrowser::contextMenuEvent(event);
    });
}

void TEmbeddedWB::keyPressEvent(QKeyEvent* event)
{
    if (DocHostUIHandler()->TranslateAccelerator(event) == S_OK)
        return;
    QTextBrowser::keyPressEvent(event);
}

void TEmbeddedWB::focusInEvent(QFocusEvent* event)
{
    QTextBrowser::focusInEvent(event);
    auto handler = DocHostUIHandler();
    // Activation is told before ShowUI, and focusOutEvent undoes the two in reverse order.
    handler->OnDocWindowActivate(true);
    handler->ShowUI(DocHostUIType::Browse, nullptr, nullptr, nullptr, Document());
}

void TEmbeddedWB::focusOutEvent(QFocusEvent* event)
{
    QTextBrowser::focusOutEvent(event);
    auto handler = DocHostUIHandler();
    handler->HideUI();
    handler->OnDocWindowActivate(false);
}

QVariant TEmbeddedWB::LoadResPicture(const QUrl& url)
{
    EnsureResources();
    if (url.scheme().compare(QLatin1String("res"), Qt::CaseInsensitive) != 0)
        return {};
    // "res://<library>/<NAME>.BMP": the picture NAME of the program's resource
    // library (our pictures are stored as PNG under the same name).
    const QString name = QFileInfo(url.path()).fileName();
    if (name.isEmpty())
        return {};
    const QString base = QFileInfo(name).completeBaseName();
    const QStringList candidates{base + QStringLiteral(".png"), name, base};
    // The program's pictures go before the bundled ones: all three names are tried there first.
    // Without a program the bundle alone answers.
    if (auto program = GetProgram()) {
        for (const auto& c : candidates) {
            const QPixmap pixmap = program->LoadBitmapResource(c);
            if (!pixmap.isNull())
                return pixmap.toImage();
        }
    }
    for (const auto& c : candidates) {
        QImage image(QStringLiteral(":/img/") + c);
        if (!image.isNull())
            return image;
    }
    return {};
}

QVariant TEmbeddedWB::loadResource(int type, const QUrl& name)
{
    return Guarded<QVariant>(lcGrid(), {}, [&]() -> QVariant {
        if (name.scheme().compare(QLatin1String("res"), Qt::CaseInsensitive) == 0)
            return type == QTextDocument::ImageResource ? LoadResPicture(name) : QVariant();
        // Nothing is fetched from outside the program.
        const QString scheme = name.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp")
            || scheme == QLatin1String("file"))
            return {};
        // What remains, such as "qrc:" addresses and names without a scheme, is looked up by
        // QTextBrowser.
        return QTextBrowser::loadResource(type, name);
    });
}

bool TEmbeddedWB::CanCopy() const
{
    return textCursor().hasSelection();
}

void TEmbeddedWB::CopySelection()
{
    if (CanCopy())
        copy();
}

void TEmbeddedWB::SelectAll()
{
    selectAll();
}

// Print, PrintPreview and PageSetup all test this first and do nothing on an empty page.
bool TEmbeddedWB::CanPrint() const
{
    return !document()->isEmpty();
}

TPaperSetup& TEmbeddedWB::Paper()
{
    if (!paperLoaded_) {
        // Set before the load, so loading is tried once only; without a program the setup keeps
        // its initial values. The reference returned is to the control's own copy, which every
        // printout reads.
        paperLoaded_ = true;
        if (auto program = GetProgram())
            program->LoadPrintPaper(paper_);
    }
    return paper_;
}

void TEmbeddedWB::PrintTo(QPrinter& printer)
{
    printer.setFullPage(false);
    if (printer.docName().isEmpty())
        printer.setDocName(documentTitle());
    // The cast picks the overload for paged devices; without it this method would call itself
    // without end.
    PrintTo(static_cast<QPagedPaintDevice&>(printer));
}

void TEmbeddedWB::PrintTo(QPagedPaintDevice& device)
{
    const TPaperSetup& paper = Paper();
    QPageLayout layout = PaperPageLayout(paper);
    layout.setMargins(QMarginsF(paper.Left, paper.Top, paper.Right, paper.Bottom));
    // The layout has to be on the device before the document is printed, since the pages are
    // broken to its size and margins.
    device.setPageLayout(layout);
    document()->print(&device);
}

void TEmbeddedWB::Print(const QString& name)
{
    GuardedRun(lcGrid(), [&] {
        if (!CanPrint())
            return;
        const QString docName = name.isEmpty() ? documentTitle() : name;
        bool toPdf = false;
        auto printer = NewCheckedSystemPrinter(docName, &toPdf);
        if (!printer)
            return;
        printer->setDocName(docName);
        printer->setFullPage(false);
        QString why;
        // The drawing goes to the device the callback receives, which need not be the printer: PDF
        // output can go through another one. On failure the user is told the file name and the
        // reason.
        if (!PrintOnto(*printer, toPdf, [this](QPagedPaintDevice& onto) {
                PrintTo(onto);
                return true;
            }, &why))
            TellPdfNotWritten(printer->outputFileName(), why);
    });
}

void TEmbeddedWB::PrintPreview(const QString& name)
{
    GuardedRun(lcGrid(), [&] {
        if (!CanPrint())
            return;
        // Without a printer the preview still shows the pages (and can save
        // them as PDF, the file proposed by the printout's name).
        const QString docName = name.isEmpty() ? documentTitle() : name;
        auto printer = NewSystemOrPdfPrinter(docName);
        printer->setDocName(docName);
        // The dialog only points to the printer, which is declared first and therefore destroyed
        // after it.
        QPrintPreviewDialog dialog(printer.get(), window());
        dialog.setObjectName(QStringLiteral("BrowserPrintPreview"));
        // The signal comes for the first display and again when the pages must be redrawn or
        // printed, so the handler draws the whole document each time and works out the output kind
        // anew.
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
            // The pages shown are drawn onto the printer; printed to a PDF
            // file they go through a checked file instead (PdfFileOutput.h).
            const bool toFile = p->paintEngine() && p->paintEngine()->type() == QPaintEngine::Pdf;
            QString why;
            if (!PrintOnto(*p, toFile, [this, p](QPagedPaintDevice& onto) {
                    // The printer itself takes the QPrinter overload, which also sets the page
                    // mode and a missing document name; another device gets only the layout and
                    // the pages.
                    if (&onto == p)
                        PrintTo(*p);
                    else
                        PrintTo(onto);
                    return true;
                }, &why))
                TellPdfNotWritten(p->outputFileName(), why);
        });
        dialog.exec();
    });
}

void TEmbeddedWB::PageSetup()
{
    GuardedRun(lcGrid(), [&] {
        if (!CanPrint())
            return;
        // Paper() loads the stored setup if no printout has done so yet, so the dialog starts from
        // the values PrintTo uses.
        if (auto program = GetProgram())
            program->PageSetup(Paper());
    });
}

#include "moc_EmbeddedWB.cpp"
