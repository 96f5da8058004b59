// Printing as page layout in millimetres: the paper record, the printer that
// makes one page object per page, the page object through which printable
// elements draw (texts, tables of cell sets, log entries), and the
// capabilities of printable elements. The grid layer implements the printers
// and the page object; the shell's preview and the main window drive them.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/CoreInterfaces.h"
#include "core/ProgressTaskCallback.h"

class QPainter;
class QWidget;
class ICellSet;
class ISynchronizationAble;

// Paper kinds by the ordinal kept in the user's settings.
enum TPaperType : int {
    pA3 = 7,
    pA4 = 8,
    pB4 = 11,
    pB5 = 12,
    // Width and height of the setup's own; always portrait.
    pCustom = 66,
};

// The paper and margins of a printout, in whole millimetres.
struct TPaperSetup {
    int PaperType = pA4;
    int PaperWidthMM = 210;   // used for custom paper
    int PaperHeightMM = 297;  // used for custom paper
    int Orientation = 0;      // 0 portrait, 1 landscape; custom paper is always portrait
    int Left = 15, Top = 15, Right = 15, Bottom = 15;
    bool AsDefault = false;   // the page-setup dialog opens with "store as default" checked

    bool operator==(const TPaperSetup&) const = default;
};

// A rectangle as the page object takes it: in millimetres or in canvas units,
// right and bottom edges exclusive.
struct TPaperRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TPaperRect&) const = default;
};

// In/out rows of a table or log on one page: Top the first to place
// (0-based); on return Bottom the last one placed (Top - 1 when none fitted).
struct TPaperRowRange {
    int Top = 0;
    int Bottom = -1;
};

// Style words of IPagePaper::SetFontStyle; the first matching bit decides
// (B is the page's base size). In a run of texts (DrawTextRunMM) the word
// also places its text, the first matching place bit deciding, and may turn
// the colour blue.
namespace PaperStyle {
inline constexpr int Title = 0x0001;       // 18 points, bold
inline constexpr int Body = 0x0002;        // B
inline constexpr int Larger = 0x0020;      // B + 1
inline constexpr int Heading = 0x0010;     // B + 3, bold
inline constexpr int Smaller = 0x0100;     // B - 1
inline constexpr int Cell = 0x0200;        // B - 21: a character cell of 21 - B points
inline constexpr int BodyBold = 0x0004;    // B, bold
inline constexpr int LargerBold = 0x0040;  // B + 1, bold
inline constexpr int AtThird = 0x1000000;
inline constexpr int AtLastThird = 0x2000000;
inline constexpr int AtHalf = 0x4000000;
inline constexpr int AtQuarter = 0x8000000;
inline constexpr int AtHalf2 = 0x100000;     // at half the width
inline constexpr int AtLastQuarter = 0x200000;
inline constexpr int NextThird = 0x400000;   // on to the next third of the width
inline constexpr int NextQuarter = 0x800000;
inline constexpr int NextFifth = 0x10000;
inline constexpr int NextSixth = 0x20000;
inline constexpr int NextPair = 0x40000;     // on to the next multiple of the width of "砚舟"
inline constexpr int Blue = 0x80000;         // this text and the following ones blue
}  // namespace PaperStyle

// Text formats of the page object's text drawing.
namespace PaperText {
inline constexpr int Centre = 0x1;
inline constexpr int Right = 0x2;
inline constexpr int VCentre = 0x4;
inline constexpr int Bottom = 0x8;
inline constexpr int WordBreak = 0x10;
inline constexpr int SingleLine = 0x20;
inline constexpr int Measure = 0x400;       // measures only: the rectangle grows to the text
inline constexpr int EndEllipsis = 0x8000;
}  // namespace PaperText

// Layout flags of IPagePaper::DrawCellsetMM.
namespace CellsetLayout {
inline constexpr int SerialColumn = 0x1;
inline constexpr int PageTotals = 0x10;
inline constexpr int Spare = 0x100;           // carried in the printed table's word; nothing reads it
inline constexpr int GridLines = 0x3000;      // either bit
inline constexpr int AtLeastOneRow = 0x10000;  // places the first row even when it does not fit
// The word the printouts lay their tables out with (0x3101): serial column
// and grid lines; with PageTotals added, 0x3111.
inline constexpr int PrintedTable = SerialColumn | Spare | GridLines;
}  // namespace CellsetLayout

// One page of a printout. Lengths in millimetres are whole numbers; the
// canvas works in the printer's units (tenths of a millimetre here).
class IPagePaper : public virtual IInterface {
public:
    virtual TPaperRect GetPrintRectMM() = 0;
    virtual TPaperRect GetPrintRect() = 0;
    virtual QPainter* GetCanvas() = 0;
    virtual int GetPageNo() = 0;
    virtual int CmToX(double cm) = 0;
    virtual int MMToX(int mm) = 0;
    virtual int MMToY(int mm) = 0;
    virtual TPaperRect RectMMToRect(const TPaperRect& mm) = 0;
    virtual int XToMM(int x) = 0;
    virtual TPaperRect RectToRectMM(const TPaperRect& canvas) = 0;
    virtual int TextHeightMM(const QString& text) = 0;
    virtual int TextWidthMM(const QString& text) = 0;
    virtual void SetFontSize(int points) = 0;
    virtual int GetFontSize() = 0;
    virtual void SetFontStyle(int style) = 0;
    virtual int GetFontStyle() = 0;
    // Lays the cell set out as a ruled table from rows.Top on, as many rows
    // as fit in `rect`; answers the table's bottom in rect.Bottom and the
    // last row placed in rows.Bottom.
    virtual HResult DrawCellsetMM(const Ref<ICellSet>& cellSet, TPaperRect& rect, int flags, TPaperRowRange& rows) = 0;
    // Draws the entries of a log collection (IPrintLogEntry items) from
    // range.Top on, as many as fit; range.Bottom the last one placed.
    virtual HResult DrawLogItemsMM(const Ref<ICollection>& log, TPaperRect& rect, TPaperRowRange& range) = 0;
    // Draws (or with PaperText::Measure measures into `rect`) the text; the
    // drawn height in canvas units.
    virtual int DrawTextMM(const QString& text, TPaperRect& rect, int format) = 0;
    virtual int DrawStyledTextMM(const QString& text, TPaperRect& rect, int style, int format) = 0;
    // Texts one after the other on one line, each in its style word.
    virtual int DrawTextRunMM(const TPaperRect& rect, const QStringList& texts, const QList<int>& styles) = 0;
    // The text on its background box, placed inside the rectangle by the format.
    virtual void DrawTextBoxMM(const QString& text, TPaperRect& rect, int format) = 0;
};

// The printer a printable element draws on, page by page.
class IPrinter : public virtual IInterface {
public:
    // Paper and margins of the pages that follow; 0.
    virtual HResult SetPageSetup(const TPaperSetup& setup) = 0;
    // Starts the document and its first page.
    virtual HResult BeginDoc() = 0;
    // Ends the last page and the document.
    virtual HResult EndDoc() = 0;
    virtual HResult NewPage() = 0;
    // The current page; null before BeginDoc, after EndDoc, and once the
    // printout was stopped.
    virtual Ref<IPagePaper> GetPaper() = 0;
    virtual Ref<IPagePaper> GetPaper2() { return GetPaper(); }
};

// An element or page that prints itself. Also names the menu context of the
// main window's print commands.
class IPrintAble : public virtual IInterface {
public:
    // The caption of the printout (the window shows it while previewing).
    virtual QString GetPrintCaption() = 0;
    virtual bool CanPrint() = 0;
    virtual HResult Print(const Ref<IPrinter>& printer, const Ref<IProgressTaskCallback>& progress) = 0;
};

// A printable element with options of its own, edited in a frame beside the
// preview, and a paper of its own.
class IPrintAble2 : public virtual IInterface {
public:
    // The options frame as a synchronisation object: 0 loads the frame from
    // the options, 1 stores the frame into them.
    virtual Ref<ISynchronizationAble> GetPrintLayer() = 0;
    // The options frame (made on first use; owned by the element).
    virtual QWidget* GetPrintLayerFrame() = 0;
    // The program's page-setup dialog on the element's paper: 0 confirmed.
    virtual HResult ShowPageSetup() = 0;
    // Hands the element's paper to a printer.
    virtual HResult ApplyPageSetup(const Ref<IPrinter>& printer) = 0;
};

// One entry of a printed log: a band with the first text, the second text
// and the time, then the body.
class IPrintLogEntry : public virtual IInterface {
public:
    virtual QString GetFirstText() = 0;
    virtual QDateTime GetEntryTime() = 0;
    virtual QString GetSecondText() = 0;
    virtual QString GetBodyText() = 0;
};
