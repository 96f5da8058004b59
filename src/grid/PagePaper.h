// One page of a printout as printable elements see it: the printable
// rectangle, millimetre conversions, fonts chosen by small style words, and
// texts, tables of cell sets and log entries laid out in millimetres. It
// draws on the page's painter, whose units are the printer's (tenths of a
// millimetre for the program's printers).
#pragma once

#include <QFont>
#include <QPainter>

#include "core/CellSetInterfaces.h"
#include "core/PrintInterfaces.h"
#include "core/TextRoutines.h"

// What a printer hands a new page object.
struct TPagePaperFacts {
    int PageWidth = 0;   // canvas units
    int PageHeight = 0;  // canvas units
    int Units = UnitTenthMillimetres;
    int PixelsPerInchX = 254;
    int PixelsPerInchY = 254;
    TPaperRect MarginsMM;  // left, top, right, bottom margins
    int PageNo = 1;
    int BaseFontSize = 11;
};

class TPagePaper : public TInterfacedObject, public virtual IPagePaper {
public:
    // `canvas` belongs to the printer and outlives the page object's use.
    TPagePaper(QPainter* canvas, const TPagePaperFacts& facts);

    TPaperRect GetPrintRectMM() override;
    TPaperRect GetPrintRect() override;
    QPainter* GetCanvas() override { return canvas_; }
    int GetPageNo() override { return facts_.PageNo; }
    int CmToX(double cm) override;
    int MMToX(int mm) override;
    int MMToY(int mm) override;
    TPaperRect RectMMToRect(const TPaperRect& mm) override;
    int XToMM(int x) override;
    int YToMM(int y);
    TPaperRect RectToRectMM(const TPaperRect& canvas) override;
    int TextHeightMM(const QString& text) override;
    int TextWidthMM(const QString& text) override;
    void SetFontSize(int points) override { baseSize_ = points; }
    int GetFontSize() override { return baseSize_; }
    void SetFontStyle(int style) override;
    int GetFontStyle() override { return style_; }
    HResult DrawCellsetMM(const Ref<ICellSet>& cellSet, TPaperRect& rect, int flags, TPaperRowRange& rows) override;
    HResult DrawLogItemsMM(const Ref<ICollection>& log, TPaperRect& rect, TPaperRowRange& range) override;
    int DrawTextMM(const QString& text, TPaperRect& rect, int format) override;
    int DrawStyledTextMM(const QString& text, TPaperRect& rect, int style, int format) override;
    int DrawTextRunMM(const TPaperRect& rect, const QStringList& texts, const QList<int>& styles) override;
    void DrawTextBoxMM(const QString& text, TPaperRect& rect, int format) override;

    // ---- Canvas helpers of the table and log layouts --------------------------
    // The canvas font's size in points (negative: the height of a character
    // cell) and weight.
    double FontPoints() const { return fontPoints_; }
    bool FontBold() const { return fontBold_; }
    void SetCanvasFont(double points, bool bold);
    // Draws (or with PaperText::Measure measures, widening or heightening
    // `rect`) the text in canvas units with the page's text formats; the
    // height of the text.
    int DrawTextCanvas(const QString& text, TPaperRect& rect, int format);
    // The text in the cell, drawn at a smaller font (never below 5 points)
    // until it fits; a text that does not fit on one line even then wraps at
    // that size. The font comes back afterwards.
    void DrawTextShrinking(const QString& text, const TPaperRect& cell, int format);
    // Lowers the canvas font until the text fits the cell; false when it
    // does not even at 5 points (the font then stays at 5 points).
    bool ShrinkToFit(const QString& text, const TPaperRect& cell, int format);
    // The height a shrinking text needs in a cell `width` wide: 0 when it
    // fits on one line at 5 points, else its height wrapped at that size.
    int ShrunkTextHeight(const QString& text, int width);
    int TextWidth(const QString& text);
    int TextHeight(const QString& text);

private:
    int ToCanvas(int tenthsOfMillimetre, int pixelsPerInch) const;
    // Draws the text in the canvas's font, outlined when that stands for
    // bold (boldPen_).
    void DrawCanvasText(const QRectF& rect, int flags, const QString& text);
    int FromCanvas(int value, int pixelsPerInch) const;

    QPainter* canvas_;
    TPagePaperFacts facts_;
    int baseSize_;
    int style_ = 0;
    double fontPoints_ = 11;
    bool fontBold_ = false;
    // The outline's pen of bold text drawn regular (0: none).
    double boldPen_ = 0;
};

// A text in the page's fonts: the font of `points` points (negative: a
// character cell of that many points) in canvas units of `unitsPerPoint`.
QFont PaperFont(const QFont& base, double points, bool bold, double unitsPerPoint);
