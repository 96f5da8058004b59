// A cell set laid out on one page as a ruled table: an optional serial
// column, the captions, as many rows as fit from a first row on, and an
// optional totals row of the page. Columns are fitted to what they hold
// over all rows (grid/TableContents.h): each gets the room of the values it
// must keep whole (dates, numbers, money, serial numbers and other words
// without a place to break) and shares the rest by the length of its
// lines; a column without values takes no more than its caption wrapped.
// Where even that (with text columns four characters wide) does not fit,
// the table takes a smaller type (down to 5 points), and only beyond that
// are values narrowed: texts wrap, a run of a text without a place to break
// (a serial number), dates, numbers and money shrink to their column down
// to 5 points and wrap at that size beyond it. Captions wrap between their
// words and pieces of two wide characters, never inside a word.
// Rows grow to the wrapped height of their text cells. No value is cut.
// One object per page and table.
#pragma once

#include <QList>
#include <QStringList>

#include "core/CellSetInterfaces.h"
#include "core/PrintInterfaces.h"

class TPagePaper;
class TTableContents;

class TTableRender {
public:
    TTableRender(TPagePaper& paper, const Ref<ICellSet>& cellSet, int flags);

    // Lays out and draws the table in `rectMM` from rows.Top on; answers the
    // table's bottom in rectMM.Bottom and the last row placed in rows.Bottom.
    HResult Draw(TPaperRect& rectMM, TPaperRowRange& rows);

    // Widths of the columns for the table width `available` from their
    // natural widths; fixed columns (`fixed`) keep theirs while the others
    // can give way.
    static QList<int> LayOutWidths(const QList<int>& natural, const QList<bool>& fixed, int available);
    // Widths of the columns for the table width `available` from the least
    // room each needs and the room each wants: all they want, stretched,
    // when that fits; else each its least and the rest shared by what they
    // want beyond it; else narrower, the `firm` ones keeping their least
    // while the others can give way.
    static QList<int> FitWidths(const QList<int>& least, const QList<int>& wanted, const QList<bool>& firm, int available);

    int RowsPlaced() const { return placed_; }

private:
    struct TColumn {
        int position = -1;  // visible position; -1 the serial column
        quint32 flags = 0;
        int least = 0;      // room for what must stay whole
        int wanted = 0;     // room for its longest line
        bool firm = false;  // keeps its least when the table is too narrow
        bool unbroken = false;  // holds a run of text without a place to break
        int width = 0;
        QString caption;
    };

    // The columns' widths at the body size, or at a smaller one where the
    // least they need does not fit at that size: down to 8 points for text
    // columns of four characters at least, then down to 5 points for the
    // whole values alone.
    void MeasureColumns();
    bool MeasureColumns(const TTableContents& contents, double points, bool comfortable);
    void LayOutRows(int available, bool forceFirst);
    int DataRowHeight(int row);
    // The size a text cell of that width is drawn at: the table's, or
    // smaller (down to 5 points) where a run of the text without a place to
    // break (of a caption: a word of it) would not fit at it.
    double RunPoints(const QString& text, int width, bool caption = false);
    void DrawCells();
    void DrawHeader(int top, int height);
    void DrawDataRow(int row, int top, int height);
    void DrawTotalsRow(int top, int height);
    void DrawGridLines();
    TPaperRect CellRect(int column, int top, int height) const;

    TPagePaper& paper_;
    Ref<ICellSet> cellSet_;
    Ref<IColumnsAble> columns_;
    Ref<ICellsetFunc> func_;
    bool serial_, totals_, gridLines_, atLeastOne_;
    int rowCount_ = 0;
    int first_ = 0;
    int placed_ = 0;
    int minLine_ = 1;
    TPaperRect table_;  // canvas units
    QList<TColumn> cols_;
    QList<int> heights_;  // header, placed rows, totals
};
