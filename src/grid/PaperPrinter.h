// The printers that printable elements draw on: one page object per page on
// a painter whose units are tenths of a millimetre, over the paper and margins
// of the last page setup. The kinds of printer differ in where the pages go:
// a paint device (the system printer, a PDF file) or pictures kept for the
// preview. Also the system printer itself, asked for in one place.
#pragma once

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>

#include "core/PrintInterfaces.h"

class TPagePaper;

// The paper of a record in mm as it lies (landscape swaps the sides; custom
// paper is the record's width and height, always upright).
QSizeF PaperSizeMM(const TPaperSetup& setup);
// The record's paper as a page layout without margins (the page objects keep
// the margins themselves).
QPageLayout PaperPageLayout(const TPaperSetup& setup);
// The paper of a device's page layout (a print dialog's choice) as a record:
// A3, A4 or custom paper of the layout's size, its orientation; the margins
// are `margins`'.
TPaperSetup PaperOfLayout(const QPageLayout& layout, const TPaperSetup& margins);
// Whether two records lie on the same paper (kind, size and orientation).
bool SamePaper(const TPaperSetup& a, const TPaperSetup& b);
// The named sizes of the paper codes ("A3" 297 x 420 ... "B5" 182 x 257, mm,
// upright); an invalid size for custom paper and unknown codes.
QSizeF NamedPaperSizeMM(int paperType);

class TPaperPrinter : public TInterfacedObject, public virtual IPrinter {
public:
    TPaperPrinter();
    ~TPaperPrinter() override;

    // IPrinter
    HResult SetPageSetup(const TPaperSetup& setup) override;
    HResult BeginDoc() override;
    HResult EndDoc() override;
    HResult NewPage() override;
    Ref<IPagePaper> GetPaper() override;

    const TPaperSetup& PageSetup() const { return setup_; }
    // Paper chosen outside the printable (the print dialog): while set, the
    // page setups the printable hands over keep their margins but lie on
    // this paper.
    void SetPaperOverride(const std::optional<TPaperSetup>& paper) { override_ = paper; }
    // Pages begun since the last BeginDoc.
    int PageCount() const { return pageNo_; }
    bool IsPrinting() const { return inDoc_; }
    // Stops the printout: the current page is ended and no page follows;
    // GetPaper answers null from now on, which ends the printable's loop.
    void Stop();
    bool IsStopped() const { return stopped_; }
    // Called after every finished page with its number.
    void SetOnPageDone(std::function<void(int pageNo)> handler) { onPageDone_ = std::move(handler); }

protected:
    // Starts page `pageNo` on paper `setup`: the painter to draw on, its
    // origin at the paper's top left corner and its units tenths of a
    // millimetre; null when no page can be made.
    virtual QPainter* OpenPage(const TPaperSetup& setup, int pageNo) = 0;
    virtual void ClosePage() = 0;
    // After the last page.
    virtual void CloseDocument() {}

private:
    void StartPage();
    void FinishPage();

    TPaperSetup setup_;
    std::optional<TPaperSetup> override_;
    Ref<TPagePaper> paper_;
    int pageNo_ = 0;
    bool inDoc_ = false;
    bool pageOpen_ = false;
    bool stopped_ = false;
    std::function<void(int)> onPageDone_;
};

// A printer whose pages go to a paint device: the system printer or a PDF
// file (QPrinter), or a PDF writer. The device must outlive the printer.
class TDevicePrinter : public TPaperPrinter {
public:
    explicit TDevicePrinter(QPagedPaintDevice* device);
    ~TDevicePrinter() override;

protected:
    QPainter* OpenPage(const TPaperSetup& setup, int pageNo) override;
    void ClosePage() override {}
    void CloseDocument() override;

private:
    QPagedPaintDevice* device_;
    QPainter painter_;
};

// ---- The system printer ---------------------------------------------------------

// Makes the printer of direct printouts; null when the system has none.
using TSystemPrinterMaker = std::function<std::unique_ptr<QPrinter>()>;
// Tests and scripted runs replace how the system printer is made (a PDF
// file, or none); an empty maker restores the system's.
void SetSystemPrinterMaker(TSystemPrinterMaker maker);
// The system's default printer set for full pages; null when none is installed.
std::unique_ptr<QPrinter> NewSystemPrinter();
// The same; when there is none, the printout goes to a PDF file the user
// names in a file dialog (the documents folder and `docName` offered); null
// when the user cancels it. `standIn` tells whether the PDF file stands in.
std::unique_ptr<QPrinter> NewCheckedSystemPrinter(const QString& docName = QString(), bool* standIn = nullptr);
// The system's default printer; where there is none, a PDF printer writing
// "<docName>.pdf" into the documents folder, for a print dialog that lets
// the user choose the file (the platform's "print to file").
std::unique_ptr<QPrinter> NewSystemOrPdfPrinter(const QString& docName, bool* standIn = nullptr);
// A printer writing the PDF file `file`, set for full pages.
std::unique_ptr<QPrinter> NewPdfFilePrinter(const QString& file);
// True when the system has a printer (the same maker is asked).
bool HasSystemPrinter();
