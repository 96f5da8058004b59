// The in-place editor of the draw grid: a line edit laid over the current
// cell. It takes its text from the grid (UpdateContents), hands the keys
// that move the current cell to the grid and gives its text back to the
// grid when the cell is left.
#pragma once

#include <QLineEdit>

class TOrvikCustomGrid;

class TOrvikInplaceEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TOrvikInplaceEdit(TOrvikCustomGrid* grid);

    TOrvikCustomGrid* Grid() const { return grid_; }
    // Places the editor over a cell rectangle (viewport coordinates).
    void Move(const QRect& cell);
    // Reloads the text of the grid's current cell.
    virtual void UpdateContents();
    // The editor's rectangle changed: lay the text area out again.
    virtual void BoundsChanged() {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // True when the key moves the grid's current cell instead of the caret.
    bool ForGrid(const QKeyEvent* event) const;

private:
    TOrvikCustomGrid* grid_;
};
