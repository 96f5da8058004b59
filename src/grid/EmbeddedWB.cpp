#include "grid/EmbeddedWB.h"

#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include "core/Program.h"
#include "core/TextRoutines.h"
#include "grid/GridLog.h"
#include "grid/PaperPrinter.h"

// The resource bundle (templates and pictures) lives in the data library.
static void EnsureResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)done;
}

namespace {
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
}  // namespace

TEmbeddedWB::TEmbeddedWB(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    EnsureResources();
    connect(this, &QTextBrowser::anchorClicked, this, &TEmbeddedWB::AnchorActivated);
}

void TEmbeddedWB::SetExternalOpener(TExternalOpener opener)
{
    ExternalOpener() = opener ? std::move(opener)
                              : TExternalOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); });
}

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
    address_ = trimmed;
    if (trimmed.startsWith(QLatin1String("qrc:")) || trimmed.startsWith(QLatin1String(":/"))) {
        const QString path = trimmed.startsWith(QLatin1Char(':')) ? trimmed : trimmed.mid(3);
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            setHtml(QString::fromUtf8(f.readAll()));
            return;
        }
    }
    // No remote page runs here: offer the address to the desktop's browser.
    const QString shown = trimmed.toHtmlEscaped();
    QString body = QStringLiteral("<p>%1</p>").arg(shown);
    if (IsExternalAddress(trimmed))
        body += QStringLiteral("<p><a href=\"%1\">在浏览器中打开</a></p>").arg(shown);
    setHtml(FormatHtmlPage(body));
}

bool TEmbeddedWB::WriteHtmlArray(const QString& html, bool)
{
    setHtml(html);
    address_ = QStringLiteral("about:blank");
    return false;
}

int TEmbeddedWB::WriteHtmlText(const QString& html, bool)
{
    setHtml(html);
    address_ = QStringLiteral("about:blank");
    return 0;
}

void ClearHtmlDocument(TEmbeddedWB* control)
{
    if (control)
        control->WriteHtmlText(QStringLiteral("<html></html>"), true);
}

QString TEmbeddedWB::NavigationAddress(const QString& href)
{
    const qsizetype colon = href.indexOf(QLatin1Char(':'));
    if (colon < 1 || !href[0].isLetter() || href[0].unicode() > 0x7F)
        return href;
    for (qsizetype i = 1; i < colon; ++i) {
        const QChar c = href[i];
        if (c.unicode() > 0x7F || !(c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('.')))
            return href;
    }
    return href.left(colon).toLower() + href.mid(colon);
}

void TEmbeddedWB::FollowLink(const QString& link)
{
    try {
        const QString href = NavigationAddress(link);
        bool cancel = false;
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
    } catch (...) {
        LogCaughtException(lcGrid(), "TEmbeddedWB::FollowLink");
    }
}

void TEmbeddedWB::AnchorActivated(const QUrl& url)
{
    // The raw href: QUrl re-encodes "{ } [ ] |" and lower-cases hosts.
    QString href = pendingHref_;
    pendingHref_.clear();
    if (href.isEmpty())
        href = textCursor().charFormat().anchorHref();
    if (href.isEmpty())
        href = url.toString(QUrl::FullyDecoded);
    FollowLink(href);
}

void TEmbeddedWB::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pendingHref_ = anchorAt(event->position().toPoint());
    QTextBrowser::mouseReleaseEvent(event);
    pendingHref_.clear();
}

void TEmbeddedWB::contextMenuEvent(QContextMenuEvent* event)
{
    try {
        // A right click on selected text gets the browser's own menu.
        if (contextMenu_ && !textCursor().hasSelection()) {
            QMenu menu(this);
            if (contextMenu_(menu, event->globalPos())) {
                if (!menu.isEmpty())
                    menu.exec(event->globalPos());
                return;
            }
        }
        QTextBrowser::contextMenuEvent(event);
    } catch (...) {
        LogCaughtException(lcGrid(), "TEmbeddedWB::contextMenuEvent");
    }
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
    try {
        if (name.scheme().compare(QLatin1String("res"), Qt::CaseInsensitive) == 0)
            return type == QTextDocument::ImageResource ? LoadResPicture(name) : QVariant();
        // Nothing is fetched from outside the program.
        const QString scheme = name.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp")
            || scheme == QLatin1String("file"))
            return {};
        return QTextBrowser::loadResource(type, name);
    } catch (...) {
        LogCaughtException(lcGrid(), "TEmbeddedWB::loadResource");
        return {};
    }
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

bool TEmbeddedWB::CanPrint() const
{
    return !document()->isEmpty();
}

TPaperSetup& TEmbeddedWB::Paper()
{
    if (!paperLoaded_) {
        paperLoaded_ = true;
        if (auto program = GetProgram())
            program->LoadPrintPaper(paper_);
    }
    return paper_;
}

void TEmbeddedWB::PrintTo(QPrinter& printer)
{
    const TPaperSetup& paper = Paper();
    QPageLayout layout = PaperPageLayout(paper);
    layout.setMargins(QMarginsF(paper.Left, paper.Top, paper.Right, paper.Bottom));
    printer.setFullPage(false);
    printer.setPageLayout(layout);
    if (printer.docName().isEmpty())
        printer.setDocName(documentTitle());
    document()->print(&printer);
}

void TEmbeddedWB::Print()
{
    try {
        if (!CanPrint())
            return;
        if (auto printer = NewCheckedSystemPrinter())
            PrintTo(*printer);
    } catch (...) {
        LogCaughtException(lcGrid(), "TEmbeddedWB::Print");
    }
}

void TEmbeddedWB::PrintPreview()
{
    try {
        if (!CanPrint())
            return;
        // Without a printer the preview still shows the pages (and can save them as PDF).
        auto printer = NewSystemPrinter();
        if (!printer)
            printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrintPreviewDialog dialog(printer.get(), window());
        dialog.setObjectName(QStringLiteral("BrowserPrintPreview"));
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PrintTo(*p); });
        dialog.exec();
    } catch (...) {
        LogCaughtException(lcGrid(), "TEmbeddedWB::PrintPreview");
    }
}

void TEmbeddedWB::PageSetup()
{
    try {
        if (!CanPrint())
            return;
        if (auto program = GetProgram())
            program->PageSetup(Paper());
    } catch (...) {
        LogCaughtException(lcGrid(), "TEmbeddedWB::PageSetup");
    }
}
