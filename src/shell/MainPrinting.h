// The main window's print commands: print preview into the page "Preview",
// direct printing, page setup, printing from the preview by page range, the
// options frame beside the preview, and batch printing of list rows. The
// current element prints itself when it answers IPrintAble, else the shown
// page (the chart pages answer it); pages that print otherwise (HTML, web)
// get the window's print commands routed to them.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "core/PrintInterfaces.h"
#include "core/ViewWindow.h"
#include "shell/FrmPrintPreview.h"
#include "shell/ViewPage.h"

class QPrinter;

// What the print commands need of their window.
struct TPrintingHost {
    std::function<Ref<IViewPage>()> ShownPage;
    // Brings the page "Preview" (true) or "Main" (false) to the front.
    std::function<void(bool preview)> ShowPreviewPage;
    std::function<bool()> IsPreviewShown;
    std::function<void(const QString& caption)> SetCaption;
    // The window's own caption again (the shown element and the book).
    std::function<void()> RestoreCaption;
    // Runs a command of the shown page when the page supports it.
    std::function<void(const QUuid& command)> RunPageCommand;
};

// The print dialog: range (all, selection, from-to) and printer options on
// `printer`, pages 1 to `maxPage`; false when cancelled.
using TPrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* parent, int maxPage)>;

class TMainPrinting : public QObject {
    Q_OBJECT
public:
    TMainPrinting(TFrmPrintPreview* preview, const Ref<IViewWindow>& window, TPrintingHost host);
    ~TMainPrinting() override;

    // acPrintPreview, acPrint, acPageSetup.
    void PrintPreview();
    void Print();
    void PageSetup();
    // The preview's own commands.
    void PageSet();        // "页面设置"
    void PreviewPrint();   // "打印..."
    void ClosePreview();   // "关闭(&C)"
    // Prints the shown element into the preview again and shows it again.
    void AcRefreshPreview();
    void UpdateLayerPanel();
    void ApplyLayer();     // "应用"
    // AcBatchPrint "批量打印(&B)".
    void BatchPrint();
    // Prints the rows one by one to the system printer, reporting to the
    // sink; with `pdfFile` (no printer) the first row to that PDF file and
    // the others to numbered files beside it.
    void PrintRows(const QList<Ref<IInterface>>& rows, const Ref<IProgressTaskCallback>& progress,
                   const QString& pdfFile = QString());

    // The element the commands work on (the shown element), and what prints
    // for it: the element itself or else the shown page.
    Ref<IInterface> CurrentElement() const;
    Ref<IPrintAble> CurrentPrintAble() const;
    // Prints into the preview; the number of pages.
    int PrintIntoPreview(const Ref<IPrintAble>& printable);
    // The preview's paper for printables that bring none (the user's stored paper).
    TPaperSetup& PreviewPaper() { return previewPaper_; }
    TFrmPrintPreview* Preview() const { return preview_; }

    // Tests replace the print dialog; an empty runner restores the system's.
    static void SetPrintDialogRunner(TPrintDialogRunner runner);
    // The name a card (an element shown as an HTML page) is proposed as a
    // PDF file, as the customer agreement's statement is: the book's own
    // company, the element's kind, and its number (a document) or else its
    // caption.
    static QString CardFileName(const Ref<IInterface>& element, IOrvikAccountBookElement* book);

private:
    Ref<IProgressTaskCallback> WindowProgress() const;
    bool RunPrintDialog(QPrinter& printer, int maxPage);
    void FillContextMenu(QMenu* menu);
    void SetPageCountText(int pages);
    // The HTML card of a row that shows as an HTML page (a document); empty otherwise.
    static QString CardHtmlOf(const Ref<IInterface>& row);
    // A printout to the PDF file that stands in for a printer: the status bar says where it is.
    // Tells that the printout went to the PDF file, or why it did not.
    void TellPdfPrinted(const QPrinter& device, bool printed, const QString& why);

    QPointer<TFrmPrintPreview> preview_;
    std::weak_ptr<IViewWindow> window_;
    TPrintingHost host_;
    TPaperSetup previewPaper_;
    // The paper of the last print dialog while it differs from the
    // printable's own: the preview is laid out on it until the next preview
    // or page setup.
    std::optional<TPaperSetup> dialogPaper_;
    bool printing_ = false;
};
