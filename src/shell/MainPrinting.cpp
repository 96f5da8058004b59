/*
 * Carries a printable, which is the shown element or else the shown page, into the preview's
 * document or onto a device that is a system printer or a PDF file. Most commands look the
 * printable up first and, when there is none, hand the command to the shown page. PrintIntoPreview
 * is the one way into the preview, shared by previewing, refreshing, applying the layer options
 * and changing paper. It lays the pages out on previewPaper_, with dialogPaper_ as an optional
 * override that must be set or reset before the call. BatchPrint only settles which rows are
 * meant, and PrintRows then makes one device for each row it prints.
 */
#include "shell/MainPrinting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include "core/CellSetInterfaces.h"
#include "core/ListItemInterfaces.h"
#include "core/Program.h"
#include "core/SynchronizeRoutines.h"
#include "data/VoucherInterfaces.h"
#include "grid/PaperPrinter.h"
#include "grid/PdfFileOutput.h"
#include "grid/PicturePrinter.h"
#include "platform/DesktopFiles.h"
#include "platform/Registrations.h"
#include "shell/ShellLog.h"
#include "shell/ViewLinks.h"

namespace {

// The runner lives in a function-local static and is handed out by reference, so
// SetPrintDialogRunner can assign to it and RunPrintDialog can test it for emptiness.
TPrintDialogRunner& PrintDialogRunner()
{
    static TPrintDialogRunner runner;
    return runner;
}

// The 0-based indexes a print dialog chose out of `count` (pages or rows);
// `current` is the 0-based index of "selection".
QList<int> ChosenIndexes(const QPrinter& printer, int count, int current)
{
    // Stays empty when the choice matches nothing, which the callers take as nothing to print.
    QList<int> chosen;
    switch (printer.printRange()) {
    case QPrinter::Selection:
    case QPrinter::CurrentPage:
        // A `current` outside the range gives no index. BatchPrint relies on this by passing -1,
        // since it has no current page.
        if (current >= 0 && current < count)
            chosen << current;
        break;
    case QPrinter::PageRange:
        // The dialog counts from 1 and the result from 0, and the range is cut to what exists.
        // With 5 pages and a choice of 2 to 9, i runs from 2 to 5 and the indexes are 1, 2, 3 and
        // 4.
        for (int i = qMax(1, printer.fromPage()); i <= qMin(printer.toPage(), count); ++i)
            chosen << i - 1;
        break;
    default:
        for (int i = 0; i < count; ++i)
            chosen << i;
        break;
    }
    return chosen;
}

}  // namespace

TMainPrinting::TMainPrinting(TFrmPrintPreview* preview, const Ref<IViewWindow>& window, TPrintingHost host)
    : QObject(preview), preview_(preview), window_(window), host_(std::move(host))
{
    // Without a program previewPaper_ keeps its default values.
    if (auto program = GetProgram())
        program->LoadPrintPaper(previewPaper_);
    // Each connection has this object as its context, so Qt drops them when it is destroyed. The
    // object is a child of the preview and goes away with it.
    connect(preview, &TFrmPrintPreview::PrintRequested, this, [this] { PreviewPrint(); });
    connect(preview, &TFrmPrintPreview::PageSetupRequested, this, [this] { PageSet(); });
    connect(preview, &TFrmPrintPreview::LayoutViewToggled, this, [this] { UpdateLayerPanel(); });
    // The click can arrive in the middle of a printout because PrintIntoPreview processes events
    // after each page.
    connect(preview, &TFrmPrintPreview::StopRequested, this, [this] {
        if (preview_ && preview_->Document())
            preview_->Document()->Stop();
    });
    connect(preview, &TFrmPrintPreview::CloseRequested, this, [this] { ClosePreview(); });
    connect(preview, &TFrmPrintPreview::ApplyRequested, this, [this] { ApplyLayer(); });
    connect(preview, &TFrmPrintPreview::ContextMenuRequested, this, [this](QMenu* menu) { FillContextMenu(menu); });
}

TMainPrinting::~TMainPrinting() = default;

void TMainPrinting::SetPrintDialogRunner(TPrintDialogRunner runner)
{
    TRegistrations::Keep(PrintDialogRunner());
    PrintDialogRunner() = std::move(runner);
}

namespace {

// The name a printout is proposed as a PDF file: its caption, and for a
// document (an agreement's statement) the number that tells it from the
// others of its kind.
QString PrintoutFileName(const Ref<IInterface>& element, IPrintAble& printable)
{
    QString name = printable.GetPrintCaption();
    if (auto document = query<IVoucherElement>(element)) {
        const QString number = document->GetSN().trimmed();
        // The number is added only when the caption does not hold it yet: caption "A" with number
        // "12" gives "A 12", while "A 12" stays as it is.
        if (!number.isEmpty() && !name.contains(number))
            name += QLatin1Char(' ') + number;
    }
    return name;
}

}  // namespace

// Joins company and type name without a space and sets the number or caption off with one: company
// "X", type "Y" and number "7" give "XY 7". Parts that are missing are left out, so without a book
// and with the same element the name is "Y 7".
QString TMainPrinting::CardFileName(const Ref<IInterface>& element, IOrvikAccountBookElement* book)
{
    auto company = book ? book->GetMyCompany() : nullptr;
    auto shown = query<IElement>(element);
    QString name = (company ? company->GetCaption().trimmed() : QString()) + (shown ? shown->GetTypeName().trimmed() : QString());
    auto document = query<IVoucherElement>(element);
    // A document is named by its number alone. The caption is used only for elements that are not
    // documents, so a document with an empty number does not fall back to it.
    const QString which = (document ? document->GetSN() : shown ? shown->GetCaption() : QString()).trimmed();
    if (!which.isEmpty() && !name.contains(which))
        name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + which;
    return name;
}

// The window is held weakly, so it may be gone. A missing window or route gives null, and the
// commands treat that as no element.
Ref<IInterface> TMainPrinting::CurrentElement() const
{
    auto window = window_.lock();
    auto route = window ? window->GetCurrent() : nullptr;
    return route ? route->GetCurrent() : nullptr;
}

Ref<IPrintAble> TMainPrinting::CurrentPrintAble() const
{
    // The element comes before the page: when both can print, the page is not asked.
    if (auto own = query<IPrintAble>(CurrentElement()))
        return own;
    // The host callback is optional, and calling an empty std::function would throw.
    return host_.ShownPage ? query<IPrintAble>(host_.ShownPage()) : nullptr;
}

Ref<IProgressTaskCallback> TMainPrinting::WindowProgress() const
{
    auto window = window_.lock();
    return window ? window->GetProgressCallback() : nullptr;
}

// Gets the card in one of two forms: the view data is the HTML string itself, or it is an object
// that answers IHtmlAble and writes the HTML out. Any other row gives an empty string, which makes
// PrintRows skip it.
QString TMainPrinting::CardHtmlOf(const Ref<IInterface>& row)
{
    auto view = query<IViewElement>(row);
    if (!view || view->GetViewKind() != ViewKindHtml)
        return QString();
    QVariant data;
    view->GetViewData(data);
    // The type is compared exactly instead of asking whether it converts to a string, so other
    // kinds of value are not taken for HTML.
    if (data.metaType() == QMetaType::fromType<QString>())
        return data.toString();
    QString text;
    if (auto html = query<IHtmlAble>(VariantToInterface(data)))
        html->GetHtml(nullptr, text);
    return text;
}

// A failure is told with its reason, a success only as a text in the window, which is dropped when
// the window no longer exists.
void TMainPrinting::TellPdfPrinted(const QPrinter& device, bool printed, const QString& why)
{
    if (!printed) {
        TellPdfNotWritten(device.outputFileName(), why);
        return;
    }
    if (auto window = window_.lock())
        window->SetMessageText(QStringLiteral("已打印到 PDF 文件: %1").arg(QDir::toNativeSeparators(device.outputFileName())));
}

void TMainPrinting::SetPageCountText(int pages)
{
    if (auto window = window_.lock())
        window->SetMessageText(QStringLiteral("共计%1页").arg(pages));
}

// Lays the printable out into a new preview document and gives the page count the preview then
// has. It answers 0 without doing anything when there is no preview or printable, or when a
// printout into the preview is already running.
int TMainPrinting::PrintIntoPreview(const Ref<IPrintAble>& printable)
{
    if (!preview_ || !printable || printing_)
        return 0;
    // Events are processed between pages, so another command can call in here before the first has
    // finished. The flag turns that call away, which would otherwise start a second document while
    // the first is still being filled.
    printing_ = true;
    GuardedRun(lcShell(), [&] {
        auto document = preview_->NewDocument(previewPaper_);
        // An empty dialogPaper_ means no override, and the pages keep the paper the printable or
        // previewPaper_ gives them.
        document->SetPaperOverride(dialogPaper_);
        // The window stays responsive between pages (the stop button among others).
        document->SetOnPageDone([](int) { QCoreApplication::processEvents(); });
        printable->Print(document, WindowProgress());
        // The hook is taken off before the document is shown, so events are pumped only while this
        // printout makes its pages.
        document->SetOnPageDone({});
        preview_->ShowDocument();
        SetPageCountText(document->Count());
    });
    printing_ = false;
    return preview_ ? preview_->PageCount() : 0;
}

void TMainPrinting::PrintPreview()
{
    GuardedRun(lcShell(), [&] {
        auto printable = CurrentPrintAble();
        // Nothing here can print itself, so the page gets the command and the preview is not
        // brought up.
        if (!printable) {
            host_.RunPageCommand(ViewCmd::CmdPrintPreview);
            return;
        }
        // Paper chosen in an earlier print dialog must not carry over into a new preview. The
        // reset has to come before PrintIntoPreview, which reads it.
        dialogPaper_.reset();
        host_.ShowPreviewPage(true);
        UpdateLayerPanel();
        host_.SetCaption(QStringLiteral("%1(预览)").arg(printable->GetPrintCaption()));
        PrintIntoPreview(printable);
    });
}

void TMainPrinting::Print()
{
    GuardedRun(lcShell(), [&] {
        // Asks the element alone, not CurrentPrintAble: a shown page that could print itself gets
        // the routed print command here instead.
        auto printable = query<IPrintAble>(CurrentElement());
        if (!printable) {
            host_.RunPageCommand(ViewCmd::CmdPrint);
            return;
        }
        bool toPdf = false;
        // The call also reports through toPdf whether the device writes a PDF file. A null device
        // ends the command without a message from here.
        auto device = NewCheckedSystemPrinter(PrintoutFileName(CurrentElement(), *printable), &toPdf);
        if (!device)
            return;
        device->setDocName(printable->GetPrintCaption());
        QString why;
        const bool printed = PrintOnto(*device, toPdf, [&](QPagedPaintDevice& onto) {
            auto printer = std::make_shared<TDevicePrinter>(&onto);
            printer->SetPageSetup(previewPaper_);
            const HResult r = printable->Print(printer, WindowProgress());
            // The document is ended whatever Print answered, and the result is judged only
            // afterwards.
            printer->EndDoc();
            // Only E_FAIL counts as a failure; other results, S_FALSE among them, count as
            // printed.
            return r != E_FAIL;
        }, &why);
        // The outcome is reported here for a PDF file only, since the user has to learn where the
        // file went.
        if (toPdf)
            TellPdfPrinted(*device, printed, why);
    });
}

void TMainPrinting::PageSetup()
{
    if (CurrentPrintAble())
        PageSet();
    else
        host_.RunPageCommand(ViewCmd::CmdPageSetup);
}

// Serves both the window's command and the preview's button. A printable with a setup of its own
// shows that one; for the others the program edits previewPaper_.
void TMainPrinting::PageSet()
{
    GuardedRun(lcShell(), [&] {
        auto printable = CurrentPrintAble();
        if (!printable) {
            host_.RunPageCommand(ViewCmd::CmdPageSetup);
            return;
        }
        // Starts as S_FALSE, so that when neither the printable nor a program can show a setup the
        // preview is not laid out again.
        HResult result = S_FALSE;
        // The page setup takes precedence over paper from an earlier print dialog.
        dialogPaper_.reset();
        if (auto own = query<IPrintAble2>(printable))
            result = own->ShowPageSetup();
        else if (auto program = GetProgram())
            result = program->PageSetup(previewPaper_);
        // Only an accepted setup with the preview in front is worth a new layout; otherwise the
        // new paper waits for the next printout.
        if (result == S_OK && host_.IsPreviewShown && host_.IsPreviewShown())
            PrintIntoPreview(printable);
    });
}

bool TMainPrinting::RunPrintDialog(QPrinter& printer, int maxPage)
{
    // A replacement gets the printer exactly as the caller prepared it; the options and the reset
    // of the range below apply to the system's dialog only.
    if (PrintDialogRunner())
        return PrintDialogRunner()(printer, preview_ ? preview_->window() : nullptr, maxPage);
    QPrintDialog dialog(&printer, preview_ ? preview_->window() : nullptr);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
    // The upper limit is kept at 1 or more, so an empty preview offers 1 to 1 and not the reversed
    // range 1 to 0.
    dialog.setMinMax(1, qMax(1, maxPage));
    // The dialog opens on all pages, whatever range the printer carried.
    printer.setPrintRange(QPrinter::AllPages);
    return dialog.exec() == QDialog::Accepted;
}

// Prints the pages already laid out in the preview, not the printable itself, so the paper has to
// be settled first and the pages picked afterwards. A preview that has pages can be printed even
// when no current printable is found.
void TMainPrinting::PreviewPrint()
{
    GuardedRun(lcShell(), [&] {
        if (!preview_)
            return;
        auto printable = CurrentPrintAble();
        bool toPdf = false;
        auto device = NewSystemOrPdfPrinter(printable ? PrintoutFileName(CurrentElement(), *printable) : QString(), &toPdf);
        if (!device)
            return;
        // An empty preview is filled first, so that the dialog has a page count and there is a
        // first page to take the paper from.
        if (printable && preview_->PageCount() == 0)
            PrintIntoPreview(printable);
        // The dialog opens on the paper the preview is laid out on.
        const TPaperSetup before = preview_->PageCount() > 0 ? preview_->Document()->Page(0).Paper : previewPaper_;
        device->setPageLayout(PaperPageLayout(before));
        if (!RunPrintDialog(*device, preview_->PageCount()))
            return;
        // Other paper or another orientation chosen in the dialog: the
        // preview is laid out again on it before the pages go out.
        const TPaperSetup chosen = PaperOfLayout(device->pageLayout(), before);
        if (printable && !SamePaper(chosen, before)) {
            // Must be stored before the call, which reads it. It stays set, so a later refresh or
            // applied layer option keeps the chosen paper.
            dialogPaper_ = chosen;
            PrintIntoPreview(printable);
        }
        if (printable)
            device->setDocName(printable->GetPrintCaption());
        // Worked out after any new layout, because other paper can change the page count. A choice
        // of 2 to 5 made on 5 pages gives the indexes 1 and 2 if the new layout has 3. CurrentPage
        // counts from 1, hence the minus 1.
        const QList<int> pages = ChosenIndexes(*device, preview_->PageCount(), preview_->CurrentPage() - 1);
        if (pages.isEmpty())
            return;
        QString why;
        // This reference keeps the document alive until its pages are out, even if the preview is
        // given another one meanwhile.
        const Ref<TPicturePrinter> document = preview_->Document();
        const bool printed = PrintOnto(*device, toPdf, [&](QPagedPaintDevice& onto) { return document->PrintPages(onto, pages); }, &why);
        if (toPdf)
            TellPdfPrinted(*device, printed, why);
    });
}

void TMainPrinting::ClosePreview()
{
    // A printout may still be filling the document, so it is told to stop before the page is
    // switched.
    if (preview_ && preview_->Document())
        preview_->Document()->Stop();
    host_.ShowPreviewPage(false);
    // The caption set by PrintPreview is undone only for an element that has a view and when the
    // host supplied the callback.
    if (query<IViewElement>(CurrentElement()) && host_.RestoreCaption)
        host_.RestoreCaption();
}

// Runs after an entry of the preview's context menu was chosen, so that the pages show what the
// entry changed. Without a printable neither the preview nor the window is touched.
void TMainPrinting::AcRefreshPreview()
{
    auto printable = CurrentPrintAble();
    if (!printable)
        return;
    PrintIntoPreview(printable);
    if (auto window = window_.lock())
        window->ShowCurrentElement();
}

void TMainPrinting::UpdateLayerPanel()
{
    if (!preview_)
        return;
    auto own = query<IPrintAble2>(CurrentElement());
    // The frame is wanted only in the layout view and only from an element that answers
    // IPrintAble2; every other case takes the branch that empties and hides the panel.
    QWidget* frame = own && preview_->IsLayoutView() ? own->GetPrintLayerFrame() : nullptr;
    if (!frame) {
        SetControlChild(preview_->LayerHost(), nullptr);
        preview_->ShowLayerPanel(false);
        return;
    }
    // The frame is put in place and its layer synchronized before the panel is shown.
    SetControlChild(preview_->LayerHost(), frame);
    if (auto layer = own->GetPrintLayer())
        layer->Synchronize(0, WindowProgress());
    preview_->ShowLayerPanel(true);
}

void TMainPrinting::ApplyLayer()
{
    GuardedRun(lcShell(), [&] {
        auto own = query<IPrintAble2>(CurrentElement());
        if (!own)
            return;
        // The layer has to be synchronized before the new printout, or the preview would be laid
        // out with the former options.
        if (auto layer = own->GetPrintLayer())
            layer->Synchronize(1, WindowProgress());
        PrintIntoPreview(CurrentPrintAble());
    });
}

void TMainPrinting::FillContextMenu(QMenu* menu)
{
    // Emptied first, so an element that offers no entries leaves an empty menu and not the former
    // ones.
    menu->clear();
    auto able = query<IContextMenuAble>(CurrentElement());
    if (!able)
        return;
    able->AddMenuItems(*menu, InterfaceId::Of<IPrintAble>(), 0, 0);
    connect(menu, &QMenu::triggered, this, [this](QAction*) { AcRefreshPreview(); });
}

// Needs a selection in the list before it goes on, even if the dialog then chooses all rows or a
// range. The dialog's page numbers stand for row numbers here.
void TMainPrinting::BatchPrint()
{
    GuardedRun(lcShell(), [&] {
        auto list = query<IViewPage2>(host_.ShownPage ? host_.ShownPage() : nullptr);
        auto selected = list ? list->GetSelectedItems() : nullptr;
        if (!selected || selected->Count() == 0) {
            ProgramMessageBox(list ? QStringLiteral("请先在列表中选中要打印的行。")
                                   : QStringLiteral("批量打印用于列表：请先打开一个列表，选中要打印的行。"),
                              QStringLiteral("批量打印"), MsgBox::IconInformation);
            return;
        }
        bool toPdf = false;
        auto device = NewSystemOrPdfPrinter(QStringLiteral("批量打印"), &toPdf);
        if (!device)
            return;
        auto all = list->GetAllItems();
        // Without a list of all rows the count is 0, so ChosenIndexes gives nothing and `all` is
        // not dereferenced below.
        const int count = all ? all->Count() : 0;
        if (!RunPrintDialog(*device, count))
            return;
        QList<Ref<IInterface>> rows;
        // Selection means every selected row here, where ChosenIndexes would give a single index,
        // so it is handled apart.
        if (device->printRange() == QPrinter::Selection) {
            for (int i = 0; i < selected->Count(); ++i)
                rows << selected->Get(i);
        } else {
            // From 2 to 4 out of 10 rows gives the indexes 1, 2 and 3.
            for (int index : ChosenIndexes(*device, count, -1))
                rows << all->Get(index);
        }
        if (rows.isEmpty())
            return;
        auto program = GetProgram();
        // Only the rows and the PDF file name are passed on. An empty name tells PrintRows to use
        // the system printer.
        PrintRows(rows, program ? program->NewProgressCallback() : nullptr,
                  toPdf ? device->outputFileName() : QString());
    });
}

void TMainPrinting::PrintRows(const QList<Ref<IInterface>>& rows, const Ref<IProgressTaskCallback>& progress,
                              const QString& pdfFile)
{
    // Splits the chosen name into folder and base name, from which the names of the further files
    // are built.
    const QFileInfo pdf(pdfFile);
    int printed = 0;
    bool failed = false;
    if (progress)
        progress->BeginTask(QStringLiteral("批量打印"));
    const int total = int(rows.size());
    for (int k = 0; k < total; ++k) {
        auto printable = query<IPrintAble>(rows[k]);
        // A document prints its card, the page it is shown on.
        QString card;
        // The card is fetched only for a row that cannot print itself; a row with neither is
        // passed over.
        if (!printable)
            card = CardHtmlOf(rows[k]);
        if (!printable && card.isEmpty())
            continue;  // counted all the same
        auto element = query<IElement>(rows[k]);
        const QString caption = printable ? printable->GetPrintCaption() : element ? element->GetCaption() : QString();
        if (progress) {
            // The position is the row's place in the list, not the number printed: with the second
            // of three rows skipped, the sink sees 1 of 3 and then 3 of 3.
            progress->SetProgress(unsigned(k + 1), unsigned(total), caption);
            // Asked before the device is made, so a stop does not leave another file begun.
            if (progress->IsStopped())
                break;
        }
        // Without a printer each row goes to a PDF file of its own: the one
        // named in the dialog, then numbered files beside it.
        bool toPdf = !pdfFile.isEmpty();
        // The names follow the number printed and not the row's place, so skipped rows leave no
        // gaps. With "list.pdf" chosen, the first printed row takes that name and the third is
        // proposed as "list-3".
        auto device = pdfFile.isEmpty() ? NewCheckedSystemPrinter(printable ? PrintoutFileName(rows[k], *printable)
                                                                           : CardFileName(rows[k], WindowAccountBook(window_.lock().get()).get()),
                                                                  &toPdf)
                                        : NewPdfFilePrinter(printed == 0 ? pdfFile
                                                                         : TDesktopFiles::FreeFileName(
                                                                               pdf.absolutePath(),
                                                                               QStringLiteral("%1-%2").arg(pdf.completeBaseName()).arg(printed + 1),
                                                                               QStringLiteral(".pdf")));
        // No device for one row ends the whole batch, so the user is not asked again for each row
        // left.
        if (!device)
            break;
        device->setDocName(caption);
        // A card is printed by QTextDocument straight onto the device, so the paper must be set
        // there. A printable gets it through SetPageSetup below.
        if (!printable)
            device->setPageLayout(PaperPageLayout(previewPaper_));
        QString why;
        const bool done = PrintOnto(*device, toPdf, [&](QPagedPaintDevice& onto) {
            if (!printable) {
                QTextDocument page;
                page.setHtml(card);
                page.print(&onto);
                return true;
            }
            auto printer = std::make_shared<TDevicePrinter>(&onto);
            printer->SetPageSetup(previewPaper_);
            const HResult r = printable->Print(printer, progress);
            printer->EndDoc();
            return r != E_FAIL;
        }, &why);
        // A file that could not be written stops the batch: the next ones
        // would meet the same full disk.
        if (!done && toPdf) {
            TellPdfNotWritten(device->outputFileName(), why);
            failed = true;
            break;
        }
        ++printed;
    }
    // After a file that failed this message would be wrong, since there was something to print;
    // the flag holds it back.
    if (printed == 0 && !failed)
        ProgramMessageBox(QStringLiteral("所选的行没有可打印的内容。"), QStringLiteral("批量打印"), MsgBox::IconInformation);
    if (printed > 0 && !pdfFile.isEmpty())
        if (auto window = window_.lock())
            window->SetMessageText(QStringLiteral("已打印到 PDF 文件: %1 等 %2 个文件").arg(QDir::toNativeSeparators(pdfFile)).arg(printed));
    // The loop is left by break and not by return, so every begun task is ended here.
    if (progress)
        progress->EndTask();
}

#include "moc_MainPrinting.cpp"
