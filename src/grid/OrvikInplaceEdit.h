// The in-place editor of the draw grid: a line edit laid over the current
// cell. It takes its text from the grid (UpdateContents), hands the keys
// that move the current cell to the grid and gives its text back to the
// grid when the cell is left.
//
// Its Qt handlers dispatch to the editor's own operations (KeyDown,
// MouseDown, MouseMove, MouseUp, DblClick, PaintWindow, WndProc), which
// descendants extend; an operation that calls Consume() keeps the line
// edit's own handling of that event from running.
#pragma once

#include <QLineEdit>

class TOrvikCustomGrid;
class QPainter;

class TOrvikInplaceEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TOrvikInplaceEdit(TOrvikCustomGrid* grid);

    TOrvikCustomGrid* Grid() const { return grid_; }
    // Places the editor over a cell rectangle (viewport coordinates).
    void Move(const QRect& cell);
    // Reloads the text of the grid's current cell, with the cell's input
    // mask, length limit and whether it may be changed.
    virtual void UpdateContents();
    // The editor's rectangle changed: lay the text area out again.
    virtual void BoundsChanged() {}

    // A key pressed in the editor: the keys that move the current cell go to
    // the grid's KeyDown; a key set to 0 is consumed.
    virtual void KeyDown(int& Key, Qt::KeyboardModifiers Shift);

protected:
    virtual void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {}
    virtual void MouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y) {}
    virtual void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {}
    // A double click: the grid's double click.
    virtual void DblClick();
    // Paints over the edit (after its text, unless PaintsText is false).
    virtual void PaintWindow(QPainter& painter) {}
    virtual bool PaintsText() const { return true; }
    // Every event of the editor passes here first.
    virtual bool WndProc(QEvent* event);
    // The line edit's own handling of the event being dispatched is skipped.
    void Consume() { consumed_ = true; }

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // True when the key moves the grid's current cell instead of the caret.
    bool ForGrid(int key) const;

private:
    TOrvikCustomGrid* grid_;
    bool consumed_ = false;
};
