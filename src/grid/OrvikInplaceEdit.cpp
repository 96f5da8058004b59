/*
 * Lays a line edit over the grid's viewport and shares the input between the two. Qt events enter
 * the overridden handlers, which call the virtual operations under Guarded, so that a failure in
 * one ends there; the line edit's own handling follows unless the operation took the event. Keys
 * that ForGrid names go to the grid, and the mouse operations report through consumed_, which
 * holds for one event at a time.
 */
#include "grid/OrvikInplaceEdit.h"

#include <QKeyEvent>
#include <QPainter>

#include "grid/GridLog.h"
#include "grid/OrvikCustomGrid.h"

// The viewport is the Qt parent, so cell rectangles fit as they are and the editor is deleted with
// it. Move does not show the editor; that is a separate step.
TOrvikInplaceEdit::TOrvikInplaceEdit(TOrvikCustomGrid* grid) : QLineEdit(grid->viewport()), grid_(grid)
{
    setFrame(false);
    hide();
}

void TOrvikInplaceEdit::Move(const QRect& cell)
{
    if (cell.isEmpty()) {
        hide();
        return;
    }
    setGeometry(cell);
    BoundsChanged();
}

void TOrvikInplaceEdit::UpdateContents()
{
    const int col = grid_->Col(), row = grid_->Row();
    // Mask and length limit come before the text, because setText is checked against them. A limit
    // of 0 or less means none and gives 32767, the line edit's own default.
    setInputMask(grid_->GetEditMask(col, row));
    const int limit = grid_->GetEditLimit();
    setMaxLength(limit > 0 ? limit : 32767);
    setReadOnly(!grid_->CanEditModify());
    setText(grid_->InplaceEditorText());
    setModified(false);
    selectAll();
}

void TOrvikInplaceEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    BoundsChanged();
}

bool TOrvikInplaceEdit::ForGrid(int key) const
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return grid_->Options() & goTabs;
    // At the end of the text the caret has nowhere to go, so the key moves the cell; with a
    // selection the line edit keeps the key. In "abc" Right goes to the grid at position 3 but not
    // at 2.
    case Qt::Key_Left:
    case Qt::Key_Home:
        return cursorPosition() == 0 && !hasSelectedText();
    case Qt::Key_Right:
    case Qt::Key_End:
        return cursorPosition() == text().size() && !hasSelectedText();
    default:
        return false;
    }
}

void TOrvikInplaceEdit::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    if (!ForGrid(Key))
        return;
    grid_->KeyDown(Key, Shift);
    // Cleared even if the grid had no use for the key, so that keyPressEvent does not also give it
    // to the line edit.
    Key = 0;
}

void TOrvikInplaceEdit::DblClick()
{
    grid_->DblClick();
}

bool TOrvikInplaceEdit::WndProc(QEvent* event)
{
    return QLineEdit::event(event);
}

bool TOrvikInplaceEdit::event(QEvent* event)
{
    return Guarded(lcGrid(), true, [&] {
        return WndProc(event);
    });
}

void TOrvikInplaceEdit::keyPressEvent(QKeyEvent* event)
{
    // A key the handler took (cleared), or a failed handler, goes no further.
    const bool taken = Guarded(lcGrid(), true, [&] {
        int key = event->key();
        KeyDown(key, event->modifiers());
        if (key != 0)
            return false;
        event->accept();
        return true;
    });
    if (!taken)
        QLineEdit::keyPressEvent(event);
}

void TOrvikInplaceEdit::mousePressEvent(QMouseEvent* event)
{
    // Reset first, or a Consume() from an earlier event would suppress this one.
    consumed_ = false;
    const bool ran = Guarded(lcGrid(), false, [&] {
        const QPoint at = event->position().toPoint();
        MouseDown(event->button(), event->modifiers(), at.x(), at.y());
        return true;
    });
    if (!ran)
        return;  // a failed handler leaves the event alone
    if (consumed_)
        event->accept();
    else
        QLineEdit::mousePressEvent(event);
}

void TOrvikInplaceEdit::mouseMoveEvent(QMouseEvent* event)
{
    consumed_ = false;
    const bool ran = Guarded(lcGrid(), false, [&] {
        const QPoint at = event->position().toPoint();
        MouseMove(event->buttons(), event->modifiers(), at.x(), at.y());
        return true;
    });
    if (!ran)
        return;  // a failed handler leaves the event alone
    if (!consumed_)
        QLineEdit::mouseMoveEvent(event);
}

void TOrvikInplaceEdit::mouseReleaseEvent(QMouseEvent* event)
{
    consumed_ = false;
    const bool ran = Guarded(lcGrid(), false, [&] {
        const QPoint at = event->position().toPoint();
        MouseUp(event->button(), event->modifiers(), at.x(), at.y());
        return true;
    });
    if (!ran)
        return;  // a failed handler leaves the event alone
    if (!consumed_)
        QLineEdit::mouseReleaseEvent(event);
}

void TOrvikInplaceEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    consumed_ = false;
    const bool ran = Guarded(lcGrid(), false, [&] {
        DblClick();
        return true;
    });
    if (!ran)
        return;  // a failed handler leaves the event alone
    if (!consumed_)
        QLineEdit::mouseDoubleClickEvent(event);
}

void TOrvikInplaceEdit::paintEvent(QPaintEvent* event)
{
    // The line edit paints before the painter below opens, so PaintWindow draws on top of the text
    // and two painters are not active on the widget together.
    if (PaintsText())
        QLineEdit::paintEvent(event);
    GuardedRun(lcGrid(), [&] {
        QPainter painter(this);
        PaintWindow(painter);
    });
}

#include "moc_OrvikInplaceEdit.cpp"
