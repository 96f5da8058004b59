// What the two data grids share (the read-only grid over a cell set and the
// editable grid over a row set): a header row and a row-number column in
// the same colours, whole rows selected through the row-number column (with
// Ctrl, Shift and by dragging), recoloured lines of the fixed cells, a
// footer band under the rows with the row count and the column totals that
// scrolls with the columns, the display text of a value by its flag word,
// wheel scrolling and the cell hints.
//
// Grid coordinates: column 0 holds the row numbers, row 0 the captions; the
// data cell (c, r) shows column c - 1 and row r - 1 of the data source. The
// grid may have more rows than the source: the rows below are empty.
#pragma once

#include <QVariant>
#include <functional>
#include <vector>

#include "core/CoreInterfaces.h"
#include "grid/OrvikDrawGrid.h"

class TAdvGridBase : public TOrvikDrawGrid {
    Q_OBJECT
public:
    explicit TAdvGridBase(QWidget* parent = nullptr);

    // ---- footer band
    bool ShowFoot() const { return showFoot_; }
    void SetShowFoot(bool show);
    // Paints the band (its rectangle in the band's own coordinates).
    void PaintFoot(QPainter& painter, const QRect& rect);
    void InvalidateFoot();
    // The band widget (null while hidden is not the case: it always exists).
    QWidget* FootBand() const { return band_; }

    // ---- row selection (grid rows, 1-based; -1 marks a free slot)
    const std::vector<int>& SelectionList() const { return selection_; }
    void AddRowToSelection(int row);
    bool IsRowSelected(int row) const;
    bool AnyRowSelected() const;
    bool InRowSelectionMode() const;
    void ToggleRowSelection(int row);
    void SelectRowRange(int row);
    void SelectSingleRow(int row);
    virtual void SelectAllRows();
    virtual void ClearRowSelection();
    int FirstSelectedRow() const;
    int SmallestSelectedRow() const;
    int SelectedRowCount() const;
    void SortRowSelection();

    // ---- cell looks and texts
    struct TCellCanvas {
        QColor brush;
        QColor text;
        QFont font;
    };
    // The font and colours of a cell before it is drawn.
    TCellCanvas PrepareCellCanvas(int col, int row) const;
    // The caption of a header cell, the row number of a row-number cell,
    // nothing for the corner.
    QString GetFixedCellText(int col, int row);
    // The display text of a value by the cell's flag word.
    static QString FormatGridCellText(quint32 flags, const QVariant& value);
    // A total of the footer in its cell.
    void DrawFootValue(QPainter& painter, const QRect& rect, const QVariant& value, quint32 flags) const;

    // Replaces the footer's own painting.
    TOnPaintFootAreaEvent OnPaintFootAreaEvent;
    // Builds one element from the elements of the selected rows.
    TOnBuildSelectionEvent OnBuildSelectionEvent;

protected:
    // The data source as the shared behaviour sees it.
    virtual bool HasSource() const = 0;
    virtual int SourceRowCount() = 0;
    virtual QString SourceColumnCaption(int column) = 0;
    // Flags and total of the footer cell under grid column `col`.
    virtual quint32 FootFlags(int col) = 0;
    virtual QVariant FootTotal(int col) = 0;
    // Moves the current cell for a press on a fixed cell.
    virtual void MoveToPressedCell(const QPoint& cell);
    // A press on a data cell while the editor is hidden.
    virtual void DataCellPressed(const QPoint& cell) {}
    // The cursor over a data cell.
    virtual void DataCellCursor(const QPoint& cell, const QPoint& point) { viewport()->unsetCursor(); }

    // Fills a fixed cell and draws its text centred on one line.
    void PaintFixedCell(QPainter& painter, int col, int row, const QRect& rect);
    QColor GridLineColor(bool fixed) const override;
    void UpdateCursor(const QPoint& point) override;
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void MouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void PlaceFootBand();

    bool showFoot_ = false;
    std::vector<int> selection_;
    QWidget* band_;
};
