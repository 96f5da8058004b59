// Printing of a table: its print options and paper, the options frame, the
// page setup, and the printout page by page (title, the ruled table with
// continuing row numbers and optional page totals, the account book's footer,
// then the totals of all rows and the remarks after the last table). Held by
// the table's export operation, which answers IPrintAble and IPrintAble2
// through it.
#pragma once

#include <QPointer>

#include "core/CellSetInterfaces.h"
#include "grid/CellsetPrintOptions.h"

class IOrvikAccountBookElement;
class TFrmCellsetPrintLayer;

class TCellsetPrinting {
public:
    // `controller` is the table's element; it answers ICellSet.
    explicit TCellsetPrinting(IInterface* controller);
    ~TCellsetPrinting();
    TCellsetPrinting(const TCellsetPrinting&) = delete;
    TCellsetPrinting& operator=(const TCellsetPrinting&) = delete;

    // The custom caption, or the table's when it is empty.
    QString GetPrintCaption();
    // The table's own caption.
    QString GetTableCaption();
    HResult Print(const Ref<IPrinter>& printer, const Ref<IProgressTaskCallback>& progress);

    Ref<ISynchronizationAble> GetPrintLayer();
    QWidget* GetPrintLayerFrame();
    HResult ShowPageSetup();
    HResult ApplyPageSetup(const Ref<IPrinter>& printer);

    // The options and paper, with their defaults on first use.
    TCellsetPrintOptions& Options();
    TPaperSetup& Paper();

private:
    Ref<ICellSet> CellSet();
    void EnsureDefaults();
    // The book of the footer: the table's, else its first row's; null when none.
    Ref<IOrvikAccountBookElement> FooterBook(const Ref<ICellSet>& cellSet);
    // The title of a page; the room under it above the footer's place (mm).
    TPaperRect BeginPage(IPagePaper& paper, const Ref<IOrvikAccountBookElement>& book);
    // The book's footer lines at the bottom of the page.
    void PrintFooter(IPagePaper& paper, const Ref<IOrvikAccountBookElement>& book);
    // One page: title, table from `first` on, footer; the next row to print,
    // and in `room` the space left under the table above the footer.
    int PrintPage(IPagePaper& paper, const Ref<ICellSet>& cellSet, int first, const Ref<IOrvikAccountBookElement>& book,
                  TPaperRect& room);
    // The totals of all rows and the remarks in `room`, going on to new pages
    // where they do not fit: nothing runs into the footer or off the sheet.
    void PrintClosing(IPrinter& printer, Ref<IPagePaper> paper, const Ref<ICellSet>& cellSet,
                      const Ref<IOrvikAccountBookElement>& book, TPaperRect room);

    IInterface* controller_;
    bool defaulted_ = false;
    TCellsetPrintOptions options_;
    TPaperSetup paper_;
    QPointer<TFrmCellsetPrintLayer> frame_;
    Ref<ISynchronizationAble> layer_;
};
