/*
 * Passes the grid base's virtual calls on to the std::function handlers that a form assigns. An
 * unset handler is skipped, so the call then does nothing or returns its starting value: an empty
 * text or mask, or permission to select the cell.
 */
#include "grid/OrvikDrawGrid.h"

TOrvikDrawGrid::TOrvikDrawGrid(QWidget* parent) : TOrvikCustomGrid(parent) {}

// Whole division drops a partly visible row: a height of 100 with rows of 24 gives 4. A row height
// of 0 gives 0 instead of a division by zero.
int TOrvikDrawGrid::RowsInView() const
{
    return DefaultRowHeight() > 0 ? viewport()->height() / DefaultRowHeight() : 0;
}

void TOrvikDrawGrid::DrawCell(QPainter& painter, int col, int row, const QRect& rect, int state)
{
    if (OnDrawCell)
        OnDrawCell(this, painter, col, row, rect, state);
}

bool TOrvikDrawGrid::SelectCell(int col, int row)
{
    bool can = true;
    if (OnSelectCell)
        OnSelectCell(this, col, row, can);
    return can;
}

QString TOrvikDrawGrid::GetEditText(int col, int row)
{
    QString text;
    if (OnGetEditText)
        OnGetEditText(this, col, row, text);
    return text;
}

void TOrvikDrawGrid::SetEditText(int col, int row, const QString& text)
{
    if (OnSetEditText)
        OnSetEditText(this, col, row, text);
}

void TOrvikDrawGrid::TopLeftChanged()
{
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

QString TOrvikDrawGrid::GetEditMask(int col, int row)
{
    QString mask;
    if (OnGetEditMask)
        OnGetEditMask(this, col, row, mask);
    return mask;
}

void TOrvikDrawGrid::ColumnMoved(int fromIndex, int toIndex)
{
    if (OnColumnMoved)
        OnColumnMoved(this, fromIndex, toIndex);
}

void TOrvikDrawGrid::RowMoved(int fromIndex, int toIndex)
{
    if (OnRowMoved)
        OnRowMoved(this, fromIndex, toIndex);
}

#include "moc_OrvikDrawGrid.cpp"
