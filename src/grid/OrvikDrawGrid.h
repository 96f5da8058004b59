// The draw grid as forms use it: the grid base with its settings at their
// usual defaults and the cell painting, cell selection, editing and
// scrolling handed to event handlers.
#pragma once

#include <functional>

#include "grid/OrvikCustomGrid.h"

class TOrvikDrawGrid : public TOrvikCustomGrid {
    Q_OBJECT
public:
    explicit TOrvikDrawGrid(QWidget* parent = nullptr);

    // How many rows of the default height fit into the grid area, fixed
    // rows included.
    int RowsInView() const;

    std::function<void(TOrvikDrawGrid*, QPainter&, int col, int row, const QRect& rect, int state)> OnDrawCell;
    std::function<void(TOrvikDrawGrid*, int col, int row, bool& canSelect)> OnSelectCell;
    std::function<void(TOrvikDrawGrid*, int col, int row, QString& text)> OnGetEditText;
    std::function<void(TOrvikDrawGrid*, int col, int row, const QString& text)> OnSetEditText;
    std::function<void(TOrvikDrawGrid*)> OnTopLeftChanged;
    std::function<void(TOrvikDrawGrid*, int col, int row, QString& mask)> OnGetEditMask;
    std::function<void(TOrvikDrawGrid*, int fromIndex, int toIndex)> OnColumnMoved;
    std::function<void(TOrvikDrawGrid*, int fromIndex, int toIndex)> OnRowMoved;

    QString GetEditMask(int col, int row) override;

protected:
    void DrawCell(QPainter& painter, int col, int row, const QRect& rect, int state) override;
    bool SelectCell(int col, int row) override;
    QString GetEditText(int col, int row) override;
    void SetEditText(int col, int row, const QString& text) override;
    void TopLeftChanged() override;
    void ColumnMoved(int fromIndex, int toIndex) override;
    void RowMoved(int fromIndex, int toIndex) override;
};

// The class that fires the handlers is the draw grid itself.
using TOrvikCustomDrawGrid = TOrvikDrawGrid;
