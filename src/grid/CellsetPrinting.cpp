/*
 * Prints a table page by page and keeps the options and paper it prints with. Print hands
 * PrintPage the first row still to print and gets back the row the next page starts with; a page
 * is a title, a run of rows and, when an account book is found, its footer. After the last row
 * PrintClosing puts totals and remarks into the room left below the table, going on to new pages
 * as needed. The options frame works on the same options_ object that the printout reads.
 * EnsureDefaults has to run before options_ or paper_ is used, so the public entry points call it
 * first.
 */
#include "grid/CellsetPrinting.h"

#include "core/AccountBookElement.h"
#include "core/Program.h"
#include "core/Syntax.h"
#include "grid/FrmCellsetPrintLayer.h"
#include "grid/GridLog.h"
#include "grid/PaperLines.h"

TCellsetPrinting::TCellsetPrinting(IInterface* controller) : controller_(controller) {}

TCellsetPrinting::~TCellsetPrinting()
{
    // The layer was built on the frame's pointer, so it is let go first. The frame in turn holds a
    // pointer to options_ and is deleted here, while that member still exists.
    layer_.reset();
    delete frame_.data();
}

Ref<ICellSet> TCellsetPrinting::CellSet()
{
    return query<ICellSet>(controller_);
}

// Fills options and paper on first use rather than in the constructor, because the default for
// page totals has to ask the table. Later calls return at once; otherwise they would overwrite
// what the user has set.
void TCellsetPrinting::EnsureDefaults()
{
    if (defaulted_)
        return;
    defaulted_ = true;
    options_ = TCellsetPrintOptions();
    auto cellSet = CellSet();
    options_.PageTotals = cellSet && cellSet->IsSumAble();
    // Without a program the paper stays a default TPaperSetup.
    paper_ = TPaperSetup();
    if (auto program = GetProgram())
        program->LoadPrintPaper(paper_);
}

TCellsetPrintOptions& TCellsetPrinting::Options()
{
    EnsureDefaults();
    return options_;
}

TPaperSetup& TCellsetPrinting::Paper()
{
    EnsureDefaults();
    return paper_;
}

QString TCellsetPrinting::GetTableCaption()
{
    auto cellSet = CellSet();
    return cellSet ? cellSet->GetCaption() : QString();
}

QString TCellsetPrinting::GetPrintCaption()
{
    EnsureDefaults();
    return options_.Caption.isEmpty() ? GetTableCaption() : options_.Caption;
}

// The table's own account book wins; failing that, the book of the first row stands for the whole
// table. Null means no footer. The caller must pass a non-null cellSet.
Ref<IOrvikAccountBookElement> TCellsetPrinting::FooterBook(const Ref<ICellSet>& cellSet)
{
    auto bookOf = [](IInterface* element) -> Ref<IOrvikAccountBookElement> {
        auto syntax = query<IAccountBookSyntax>(element);
        return syntax ? query<IOrvikAccountBookElement>(syntax->GetAccountBook()) : nullptr;
    };
    if (auto own = bookOf(controller_))
        return own;
    auto rows = cellSet->GetRows();
    return rows && rows->Count() > 0 ? bookOf(rows->Get(0).get()) : nullptr;
}

// Draws the title and returns the area left for the body, leaving the body font set. With a title
// 6 mm high the body starts 2 + 6 + 4 = 12 mm below the printable top.
TPaperRect TCellsetPrinting::BeginPage(IPagePaper& paper, const Ref<IOrvikAccountBookElement>& book)
{
    const int base = TCellsetPrintOptions::FontSizeOf(options_.FontSizeKind);
    paper.SetFontSize(base);
    const TPaperRect printable = paper.GetPrintRectMM();
    TPaperRect area = printable;
    const QString caption = GetPrintCaption();
    paper.SetFontStyle(PaperStyle::Title);
    area.Top += 2;
    TPaperRect title = area;
    paper.DrawTextMM(caption, title, PaperText::Centre);
    // Measured while the title style is still set; in the body style the height would not match
    // the text just drawn.
    area.Top += paper.TextHeightMM(caption) + 4;
    // The footer's font size also serves as its height in millimetres. For size 9 the body ends 14
    // mm above the printable bottom and the footer takes the last 9, which leaves a gap of 5.
    if (book)
        area.Bottom -= book->GetPrintHeaderFontSize() + 5;
    paper.SetFontStyle(PaperStyle::Body);
    return area;
}

void TCellsetPrinting::PrintFooter(IPagePaper& paper, const Ref<IOrvikAccountBookElement>& book)
{
    if (!book)
        return;
    // Remembered because the footer changes the font size, while the closing text drawn after it
    // on the same page needs the body size again.
    const int base = paper.GetFontSize();
    const int height = book->GetPrintHeaderFontSize();
    const TPaperRect printable = paper.GetPrintRectMM();
    const TPaperRect foot = paper.RectMMToRect({printable.Left, printable.Bottom - height, printable.Right, printable.Bottom});
    paper.SetFontSize(height);
    paper.SetFontStyle(PaperStyle::Body);
    book->PrintHeader(paper.GetCanvas(), QRectF(foot.Left, foot.Top, foot.Width(), foot.Height()));
    paper.SetFontSize(base);
    paper.SetFontStyle(PaperStyle::Body);
}

// Prints one page from row `first` and returns the row after the last one drawn: rows 0 to 39 give
// 40. `room` receives what is free between the table and the footer.
int TCellsetPrinting::PrintPage(IPagePaper& paper, const Ref<ICellSet>& cellSet, int first,
                                const Ref<IOrvikAccountBookElement>& book, TPaperRect& room)
{
    TPaperRect area = BeginPage(paper, book);
    // Kept before drawing, since area.Bottom is read afterwards as the end of the drawn table.
    const int bottom = area.Bottom;
    // Starts as an empty range, so if no row is drawn into it the result is `first` again, which
    // Print recognises as no progress.
    TPaperRowRange range{first, first - 1};
    const int flags = CellsetLayout::PrintedTable | (options_.PageTotals ? CellsetLayout::PageTotals : 0)
                      | CellsetLayout::AtLeastOneRow;
    paper.DrawCellsetMM(cellSet, area, flags, range);
    PrintFooter(paper, book);
    room = {area.Left, area.Bottom + 3, area.Right, bottom};
    return range.Bottom + 1;
}

void TCellsetPrinting::PrintClosing(IPrinter& printer, Ref<IPagePaper> paper, const Ref<ICellSet>& cellSet,
                                    const Ref<IOrvikAccountBookElement>& book, TPaperRect room)
{
    // The totals of all rows (none when the table has nothing to total),
    // then the remarks paragraph by paragraph. A block goes on line by line:
    // what does not fit above the footer goes on to a new page, however many
    // pages a long paragraph needs.
    QList<QPair<QString, Qt::Alignment>> blocks;
    const QString sum = cellSet->GetSumTextAll();
    if (!sum.trimmed().isEmpty())
        blocks.append({sum, Qt::AlignHCenter});
    // Splitting at line feeds and dropping a trailing carriage return treats both line break
    // styles alike. Empty paragraphs stay in the list as blocks of their own.
    if (options_.PrintRemarks && !options_.Remarks.isEmpty())
        for (const QString& paragraph : options_.Remarks.split(QLatin1Char('\n')))
            blocks.append({paragraph.endsWith(QLatin1Char('\r')) ? paragraph.chopped(1) : paragraph, Qt::AlignLeft});
    // Declared outside the loop because blocks share pages: a block may begin on a page that an
    // earlier one has partly filled.
    bool fresh = false;  // nothing drawn yet on this page
    for (const auto& [text, alignment] : blocks) {
        QPainter* canvas = paper->GetCanvas();
        if (!canvas)
            return;
        const TPaperRect width = paper->RectMMToRect(room);
        TPaperLines lines(text, canvas, alignment, width.Width());
        for (int first = 0; first < lines.Count();) {
            const TPaperRect area = paper->RectMMToRect(room);
            int next = lines.Fitting(first, area.Height());
            // Nothing fits in the rest of this page, so a new one is begun and the same line is
            // tried again. `fresh` lets this happen once per line; a line too tall even for an
            // empty page would otherwise ask for new pages forever.
            if (next == first && !fresh) {
                if (printer.NewPage() != S_OK || !(paper = printer.GetPaper()))
                    return;
                // The new page gets its title and footer before the text goes on; both calls leave
                // the body font set for the remaining lines.
                room = BeginPage(*paper, book);
                PrintFooter(*paper, book);
                fresh = true;
                continue;
            }
            // Not even one line fits on an empty page: it goes there all
            // the same, so that printing goes on.
            next = qMax(next, first + 1);
            const int bottom = area.Top + lines.Draw(*paper->GetCanvas(), first, next, QPointF(area.Left, area.Top));
            // Drawing works in the paper's own units while room is kept in millimetres, so the end
            // of the text is converted back. The 1 mm added here and the 2 mm after the block put
            // 3 mm between two blocks.
            room.Top = paper->RectToRectMM({area.Left, bottom, area.Right, bottom}).Top + 1;
            fresh = false;
            first = next;
        }
        room.Top += 2;
    }
}

// Runs the whole print job. The page loop ends when the rows are done, when a page makes no
// progress or when the printer has no paper to give; each of these ends the document and returns
// S_OK.
HResult TCellsetPrinting::Print(const Ref<IPrinter>& printer, const Ref<IProgressTaskCallback>&)
{
    try {
        auto cellSet = CellSet();
        if (!printer || !cellSet)
            return E_FAIL;
        EnsureDefaults();
        // The paper is set before the document begins, so that the first page is already laid out
        // on it.
        printer->SetPageSetup(paper_);
        if (printer->BeginDoc() != S_OK)
            return E_FAIL;
        auto rows = cellSet->GetRows();
        const int count = rows ? rows->Count() : 0;
        const auto book = options_.PrintFooter ? FooterBook(cellSet) : nullptr;
        int first = 0;
        while (auto paper = printer->GetPaper()) {
            TPaperRect room;
            const int next = PrintPage(*paper, cellSet, first, book, room);
            // With 100 rows and 40 to a page, `next` is 40, 80 and then 100, which ends the loop.
            // An empty table gets here on its first page, so it still prints its title and closing
            // text.
            if (next >= count) {
                PrintClosing(*printer, paper, cellSet, book, room);
                break;
            }
            // Every page takes at least one row; a page that took none ends
            // the printout instead of repeating itself.
            if (next <= first)
                break;
            first = next;
            printer->NewPage();
        }
        printer->EndDoc();
        return S_OK;
    } catch (...) {
        // An exception stops here: it is logged, the document is ended and the caller sees E_FAIL.
        LogCaughtException(lcGrid());
        if (printer)
            printer->EndDoc();
        return E_FAIL;
    }
}

// Makes the frame and its layer together on first request and returns the same frame afterwards.
// The defaults come first because the frame is given the address of options_.
QWidget* TCellsetPrinting::GetPrintLayerFrame()
{
    EnsureDefaults();
    if (!frame_) {
        frame_ = new TFrmCellsetPrintLayer(&options_);
        layer_ = std::make_shared<TFrmCellsetPrintLayerIntf>(frame_.data());
    }
    return frame_.data();
}

Ref<ISynchronizationAble> TCellsetPrinting::GetPrintLayer()
{
    // Called for its side effect: it creates layer_ if there is none yet.
    GetPrintLayerFrame();
    return layer_;
}

// Passes paper_ itself, the object that Print and ApplyPageSetup later hand to the printer.
// Without a program the result is E_FAIL.
HResult TCellsetPrinting::ShowPageSetup()
{
    return Guarded(lcGrid(), E_FAIL, [&] {
        EnsureDefaults();
        auto program = GetProgram();
        return program ? program->PageSetup(paper_) : E_FAIL;
    });
}

// Gives the printer this table's paper without beginning a document.
HResult TCellsetPrinting::ApplyPageSetup(const Ref<IPrinter>& printer)
{
    EnsureDefaults();
    return printer ? printer->SetPageSetup(paper_) : E_FAIL;
}
