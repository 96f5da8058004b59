/*
 * Runs a printout page by page and finds a printer to run it on. BeginDoc, NewPage and EndDoc
 * drive StartPage and FinishPage, which have the concrete printer open and close the page and wrap
 * its painter in a TPagePaper. The painter must come back scaled to tenths of a millimetre, as the
 * device printer does it. Paper settings are turned into Qt page layouts and back by free
 * functions, and others pick a system printer or a PDF file in its place.
 */
#include "grid/PaperPrinter.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinterInfo>

#include "core/Program.h"
#include "grid/GridLog.h"
#include "grid/PagePaper.h"
#include "platform/DesktopFiles.h"
#include "platform/Registrations.h"

namespace {

TSystemPrinterMaker& SystemPrinterMaker()
{
    // A local static is built at its first use, so a maker can be set during start-up whatever the
    // order in which other statics are built.
    static TSystemPrinterMaker maker;
    return maker;
}

}  // namespace

QSizeF NamedPaperSizeMM(int paperType)
{
    switch (paperType) {
    case pA3:
        return {297, 420};
    case pA4:
        return {210, 297};
    case pB4:
        return {250, 354};
    case pB5:
        return {182, 257};
    // An invalid size (-1 by -1) tells PaperSizeMM to use the record's own measures.
    default:
        return {};
    }
}

QSizeF PaperSizeMM(const TPaperSetup& setup)
{
    QSizeF size = NamedPaperSizeMM(setup.PaperType);
    if (!size.isValid()) {
        // Custom paper, and codes without a size of their own, take the
        // record's width and height; never a page without area.
        return {qreal(qMax(1, setup.PaperWidthMM)), qreal(qMax(1, setup.PaperHeightMM))};
    }
    // Orientation turns named sizes only: A4 with 1 gives 297 x 210, while custom paper has been
    // returned above as it lies.
    return setup.Orientation == 1 ? size.transposed() : size;
}

QPageLayout PaperPageLayout(const TPaperSetup& setup)
{
    const QSizeF upright = PaperSizeMM(setup);
    // Page sizes are kept upright; a sheet wider than tall (landscape, or a
    // folded custom sheet) lies on its side.
    const bool landscape = upright.width() > upright.height();
    // A custom sheet of 400 x 200 mm becomes a page of 200 x 400 laid landscape.
    const QSizeF portrait = landscape ? upright.transposed() : upright;
    QPageSize size;
    switch (setup.PaperType) {
    case pA3:
        size = QPageSize(QPageSize::A3);
        break;
    case pA4:
        size = QPageSize(QPageSize::A4);
        break;
    default:
        // B4 and B5 here are 250 x 354 and 182 x 257 mm, neither ISO nor JIS.
        size = QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        break;
    }
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// Counterpart of PaperPageLayout, with the margins taken over from the second argument. Sizes
// other than A3 and A4, B4 and B5 included, come back as custom paper; a landscape sheet has its
// width and height swapped there, so Orientation is 0.
TPaperSetup PaperOfLayout(const QPageLayout& layout, const TPaperSetup& margins)
{
    TPaperSetup paper = margins;
    const bool landscape = layout.orientation() == QPageLayout::Landscape;
    switch (layout.pageSize().id()) {
    case QPageSize::A3:
        paper.PaperType = pA3;
        break;
    case QPageSize::A4:
        paper.PaperType = pA4;
        break;
    default: {
        // Custom paper lies upright: a landscape sheet is given as it lies.
        QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
        if (landscape)
            size.transpose();
        paper.PaperType = pCustom;
        paper.PaperWidthMM = qRound(size.width());
        paper.PaperHeightMM = qRound(size.height());
        paper.Orientation = 0;
        return paper;
    }
    }
    paper.Orientation = landscape ? 1 : 0;
    return paper;
}

bool SamePaper(const TPaperSetup& a, const TPaperSetup& b)
{
    // Compared by size, so custom 210 x 297 equals upright A4; margins do not count.
    return PaperSizeMM(a) == PaperSizeMM(b);
}

// ---- TPaperPrinter --------------------------------------------------------------

TPaperPrinter::TPaperPrinter() = default;

TPaperPrinter::~TPaperPrinter() = default;

HResult TPaperPrinter::SetPageSetup(const TPaperSetup& setup)
{
    setup_ = setup;
    // An override replaces size and orientation, while the margins stay the caller's. A page
    // already open keeps its size, since the setup is read when a page starts.
    if (override_) {
        setup_.PaperType = override_->PaperType;
        setup_.PaperWidthMM = override_->PaperWidthMM;
        setup_.PaperHeightMM = override_->PaperHeightMM;
        setup_.Orientation = override_->Orientation;
    }
    // Custom measures already give the sheet as it lies, so there is nothing left to turn.
    if (setup_.PaperType == pCustom)
        setup_.Orientation = 0;
    return S_OK;
}

HResult TPaperPrinter::BeginDoc()
{
    return Guarded(lcGrid(), E_FAIL, [&] {
        // A document still open is closed first. If no page opens, the result is E_FAIL but inDoc_
        // stays set, so EndDoc still closes the document.
        if (inDoc_)
            EndDoc();
        inDoc_ = true;
        stopped_ = false;
        pageNo_ = 0;
        StartPage();
        return paper_ ? S_OK : E_FAIL;
    });
}

HResult TPaperPrinter::EndDoc()
{
    return Guarded(lcGrid(), E_FAIL, [&]() -> HResult {
        if (!inDoc_)
            return S_FALSE;
        FinishPage();
        inDoc_ = false;
        CloseDocument();
        return S_OK;
    });
}

HResult TPaperPrinter::NewPage()
{
    return Guarded(lcGrid(), E_FAIL, [&]() -> HResult {
        if (!inDoc_ || stopped_)
            return S_FALSE;
        FinishPage();
        // Asked again because the page-done callback in FinishPage may have called Stop; no
        // further page is opened then.
        if (stopped_)
            return S_FALSE;
        StartPage();
        return paper_ ? S_OK : E_FAIL;
    });
}

Ref<IPagePaper> TPaperPrinter::GetPaper()
{
    return stopped_ ? nullptr : paper_;
}

void TPaperPrinter::Stop()
{
    // Sets a flag and closes nothing: the open page waits for EndDoc, but GetPaper gives null from
    // now on.
    stopped_ = true;
}

void TPaperPrinter::StartPage()
{
    ++pageNo_;
    QPainter* painter = OpenPage(setup_, pageNo_);
    // pageOpen_ stays false here, so FinishPage will not close a page that did not open.
    if (!painter) {
        paper_.reset();
        return;
    }
    pageOpen_ = true;
    const QSizeF size = PaperSizeMM(setup_);
    TPagePaperFacts facts;
    // Ten units to the millimetre: upright A4 gives 2100 x 2970.
    facts.PageWidth = qRound(size.width() * 10);
    facts.PageHeight = qRound(size.height() * 10);
    facts.Units = UnitTenthMillimetres;
    facts.PixelsPerInchX = painter->device() ? painter->device()->logicalDpiX() : 254;
    facts.PixelsPerInchY = painter->device() ? painter->device()->logicalDpiY() : 254;
    facts.MarginsMM = {setup_.Left, setup_.Top, setup_.Right, setup_.Bottom};
    facts.PageNo = pageNo_;
    facts.BaseFontSize = 11;
    painter->setPen(Qt::black);
    paper_ = std::make_shared<TPagePaper>(painter, facts);
}

void TPaperPrinter::FinishPage()
{
    if (!pageOpen_)
        return;
    // The page object draws on the painter, so it is let go before the page closes. The callback
    // comes last, with pageNo_ still naming the finished page.
    paper_.reset();
    pageOpen_ = false;
    ClosePage();
    if (onPageDone_)
        onPageDone_(pageNo_);
}

// ---- TDevicePrinter -------------------------------------------------------------

TDevicePrinter::TDevicePrinter(QPagedPaintDevice* device) : device_(device) {}

TDevicePrinter::~TDevicePrinter()
{
    if (painter_.isActive())
        painter_.end();
}

QPainter* TDevicePrinter::OpenPage(const TPaperSetup& setup, int pageNo)
{
    if (!device_)
        return nullptr;
    // Full page puts the origin at the paper's corner; the margins are applied by the page object
    // instead.
    if (auto* printer = dynamic_cast<QPrinter*>(device_))
        printer->setFullPage(true);
    // Set before the page begins, since a layout applies to the page started next. begin() opens
    // the first page itself, so newPage() is left for later ones.
    device_->setPageLayout(PaperPageLayout(setup));
    if (pageNo == 1 || !painter_.isActive()) {
        if (!painter_.begin(device_)) {
            qCWarning(lcGrid()) << "the printer refused to start a document";
            return nullptr;
        }
    } else if (!device_->newPage()) {
        qCWarning(lcGrid()) << "the printer refused a new page";
        return nullptr;
    }
    // Without the reset the scale would multiply from page to page. At 600 dots per inch a unit is
    // 600 / 254 = 2.362 dots, so 2100 units cover about 4961.
    painter_.resetTransform();
    painter_.scale(device_->logicalDpiX() / 254.0, device_->logicalDpiY() / 254.0);
    return &painter_;
}

void TDevicePrinter::CloseDocument()
{
    if (painter_.isActive())
        painter_.end();
}

// ---- The system printer ---------------------------------------------------------

void SetSystemPrinterMaker(TSystemPrinterMaker maker)
{
    TRegistrations::Keep(SystemPrinterMaker());
    SystemPrinterMaker() = std::move(maker);
}

// A maker that is set decides alone; otherwise the default printer is taken, or the first
// available one when there is no default. Null means no printer or a failure.
std::unique_ptr<QPrinter> NewSystemPrinter()
{
    return Guarded<std::unique_ptr<QPrinter>>(lcGrid(), nullptr, [&]() -> std::unique_ptr<QPrinter> {
        if (SystemPrinterMaker())
            return SystemPrinterMaker()();
        // The list of printers is read afresh every time.
        const QPrinterInfo info = QPrinterInfo::defaultPrinter().isNull() && !QPrinterInfo::availablePrinters().isEmpty()
                                      ? QPrinterInfo::availablePrinters().first()
                                      : QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return nullptr;
        auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        printer->setFullPage(true);
        return printer;
    });
}

std::unique_ptr<QPrinter> NewPdfFilePrinter(const QString& file)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setFullPage(true);
    return printer;
}

namespace {

// A name for the PDF file of a printout: the document's name without the
// characters a file name cannot hold.
QString PdfBaseName(const QString& docName)
{
    const QString name = TDesktopFiles::FileBaseName(docName);
    return name.isEmpty() ? QStringLiteral("打印") : name;
}

}  // namespace

// Falls back to a PDF file in the documents folder without asking the user. `standIn` may be null;
// otherwise it tells whether the fallback was taken.
std::unique_ptr<QPrinter> NewSystemOrPdfPrinter(const QString& docName, bool* standIn)
{
    auto printer = NewSystemPrinter();
    if (standIn)
        *standIn = !printer;
    if (printer)
        return printer;
    return NewPdfFilePrinter(
        TDesktopFiles::FreeFileName(TDesktopFiles::DocumentsFolder(), PdfBaseName(docName), QStringLiteral(".pdf")));
}

std::unique_ptr<QPrinter> NewCheckedSystemPrinter(const QString& docName, bool* standIn)
{
    auto printer = NewSystemPrinter();
    // Set before the dialog, so it is true also when the user cancels and null comes back; callers
    // have to check the pointer as well.
    if (standIn)
        *standIn = !printer;
    if (printer)
        return printer;
    // No printer on this machine: the platform's PDF printer stands in.
    return Guarded<std::unique_ptr<QPrinter>>(lcGrid(), nullptr, [&]() -> std::unique_ptr<QPrinter> {
        const QString name = PdfBaseName(docName);
        const QString folder = TDesktopFiles::DocumentsFolder();
        QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("没有安装打印机 - 打印到 PDF 文件"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(QStringLiteral("PDF 文件 (*.pdf)"));
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        dialog.setDirectory(folder);
        dialog.selectFile(QFileInfo(TDesktopFiles::FreeFileName(folder, name, QStringLiteral(".pdf"))).fileName());
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("打印"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return nullptr;
        return NewPdfFilePrinter(dialog.selectedFiles().constFirst());
    });
}

bool HasSystemPrinter()
{
    // Builds a printer and drops it again, so a call costs as much as NewSystemPrinter and runs a
    // maker that is set.
    return NewSystemPrinter() != nullptr;
}
