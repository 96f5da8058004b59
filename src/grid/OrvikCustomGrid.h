// The draw grid that the data grids are built on: a grid of cells addressed
// by column and row, with fixed (non-scrolling) header rows and columns,
// per-column widths and per-row heights, a current cell moved by keys and
// mouse, range selection, sizing of rows and columns by mouse and an
// in-place editor on the current cell. The grid draws nothing itself:
// descendants paint every cell (DrawCell).
//
// Scrolling goes by whole cells: TopRow and LeftCol name the first scrolled
// row and column shown after the fixed ones. The scroll bars count cells, so
// their thumbs are as long as the visible share of the rows or columns.
#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <QVector>
#include <stdexcept>

#include "grid/OrvikInplaceEdit.h"

// Raised on misuse of the grid's indexes and counts.
class EInvalidGridOperation : public std::runtime_error {
public:
    explicit EInvalidGridOperation(const char* message) : std::runtime_error(message) {}
};

// Grid options (a set of bits).
enum TGridOption : quint16 {
    goFixedVertLine = 0x0001,
    goFixedHorzLine = 0x0002,
    goVertLine = 0x0004,
    goHorzLine = 0x0008,
    goRangeSelect = 0x0010,
    goDrawFocusSelected = 0x0020,
    goRowSizing = 0x0040,
    goColSizing = 0x0080,
    goRowMoving = 0x0100,
    goColMoving = 0x0200,
    goEditing = 0x0400,
    goTabs = 0x0800,
    goRowSelect = 0x1000,
    goAlwaysShowEditor = 0x2000,
    goThumbTracking = 0x4000,
};
using TGridOptions = quint16;

enum class TGridState { Normal, Selecting, RowSizing, ColSizing, RowMoving, ColMoving };

// State bits of a cell while it is drawn.
namespace GridDraw {
inline constexpr int Selected = 0x1;
inline constexpr int Focused = 0x2;
inline constexpr int Fixed = 0x4;
}  // namespace GridDraw

class TOrvikCustomGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TOrvikCustomGrid(QWidget* parent = nullptr);
    ~TOrvikCustomGrid() override;

    // ---- counts and sizes
    int ColCount() const { return colCount_; }
    void SetColCount(int count);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int count);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int count);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int count);
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int height);
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int RowHeights(int row) const;
    void SetRowHeights(int row, int height);
    int GridLineWidth() const { return gridLineWidth_; }
    void SetGridLineWidth(int width);
    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions options);
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool on) { defaultDrawing_ = on; }
    QColor FixedColor() const { return fixedColor_; }
    void SetFixedColor(const QColor& color) { fixedColor_ = color; viewport()->update(); }
    // Shares of the last scroll-bar pages, on a scale of 0 to 127.
    int VerticalPage() const { return vertPage_; }
    int HorizontalPage() const { return horzPage_; }
    bool ReturnAsTabFlag() const { return returnAsTab_; }

    // ---- current cell, view and selection
    int Col() const { return current_.x(); }
    void SetCol(int col);
    int Row() const { return current_.y(); }
    void SetRow(int row);
    int LeftCol() const { return topLeft_.x(); }
    void SetLeftCol(int col);
    int TopRow() const { return topLeft_.y(); }
    void SetTopRow(int row);
    // The selected range (left, top, right, bottom as grid indexes).
    QRect Selection() const;
    // Fully visible scrolled columns and rows.
    int VisibleColCount() const;
    int VisibleRowCount() const;
    TGridState GridState() const { return state_; }

    // ---- geometry
    // The cell's rectangle in viewport coordinates; empty when not in view.
    QRect CellRect(int col, int row) const;
    // The cell at a viewport point; col and row -1 outside the cells.
    void MouseToCell(int x, int y, int& col, int& row) const;
    QPoint MouseCoord(int x, int y) const;
    // The last mouse position over the grid, in viewport coordinates.
    QPoint HitTestPoint() const { return hitTest_; }

    // ---- repainting
    void InvalidateCell(int col, int row);
    // The visible cells of one scrolled column or row (not the fixed ones).
    void InvalidateCol(int col);
    void InvalidateRow(int row);
    void InvalidateGrid();
    // Tells descendants and listeners that data under the grid changed.
    void NotifyTopLeftChanged() { TopLeftChanged(); }

    // ---- scroll bars
    // code 0 horizontal, 1 vertical: the bar is allowed and has a range.
    bool ScrollBarVisible(int code) const;
    // Recomputes the visible share of both bars.
    void UpdateScrollPage();

    // ---- editor
    bool EditorMode() const { return editorMode_; }
    void SetEditorMode(bool on);
    void ShowEditor();
    void HideEditor();
    TOrvikInplaceEdit* InplaceEditor() const { return editor_; }
    // True when the grid or its editor has the keyboard focus.
    bool IsActiveControl() const;

    // Called by the editor: a key the editor hands to the grid.
    void GridKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // Takes the editor's text over into the cell (SetEditText when changed).
    void UpdateEditorText();
    // The text the editor shows for the current cell.
    QString InplaceEditorText() { return GetEditText(Col(), Row()); }

protected:
    // Paints one cell in `rect` (viewport coordinates, without grid lines).
    virtual void DrawCell(QPainter& painter, int col, int row, const QRect& rect, int state) = 0;
    // Asked before the current cell moves; false refuses the move.
    virtual bool SelectCell(int col, int row);
    virtual TOrvikInplaceEdit* CreateEditor();
    virtual bool CanEditShow() const;
    virtual QString GetEditText(int col, int row);
    virtual void SetEditText(int col, int row, const QString& text);
    virtual void TopLeftChanged() {}
    // The sizing state a press at the point would start: RowSizing or
    // ColSizing over a border of a fixed cell (when allowed), else Normal.
    virtual TGridState CalcSizingState(const QPoint& point, int* index = nullptr) const;
    // The colour of the lines around a cell.
    virtual QColor GridLineColor(bool fixed) const;
    // The cursor for a viewport point (not while sizing).
    virtual void UpdateCursor(const QPoint& point);
    // The hint of a cell; empty for none.
    virtual QString CellHint(int col, int row) { return QString(); }
    virtual void ColWidthsChanged();
    virtual void RowHeightsChanged();

    // Moves the current cell; the anchor moves too unless extending a range.
    void MoveCurrent(int col, int row, bool moveAnchor);
    void ScrollIntoView(int col, int row);
    void UpdateEditorPosition();
    int LastTopRow() const;
    int LastLeftCol() const;
    // The column or row whose right or bottom border lies at a point of the
    // fixed area, for sizing; -1 for none.
    int ColBorderAt(int x) const;
    int RowBorderAt(int y) const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    bool returnAsTab_ = false;

private:
    void UpdateScrollRanges();
    void CheckCol(int col) const;
    void CheckRow(int row) const;
    void PaintCells(QPainter& painter, const QRect& area);
    void PaintOneCell(QPainter& painter, int col, int row, const QRect& rect);
    int FixedWidth() const;
    int FixedHeight() const;

    int colCount_ = 5;
    int rowCount_ = 5;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    int gridLineWidth_ = 1;
    TGridOptions options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    bool defaultDrawing_ = true;
    QColor fixedColor_;
    QVector<int> colWidths_;
    QVector<int> rowHeights_;
    QPoint current_{1, 1};
    QPoint anchor_{1, 1};
    QPoint topLeft_{1, 1};
    QPoint hitTest_{-1, -1};
    int vertPage_ = 0;
    int horzPage_ = 0;
    TGridState state_ = TGridState::Normal;
    int sizingIndex_ = -1;
    int sizingStart_ = 0;
    int sizingOrigin_ = 0;
    QPointer<TOrvikInplaceEdit> editor_;
    bool editorMode_ = false;
    bool syncingBars_ = false;
};
