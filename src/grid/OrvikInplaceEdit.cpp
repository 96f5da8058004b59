#include "grid/OrvikInplaceEdit.h"

#include <QKeyEvent>

#include "grid/GridLog.h"
#include "grid/OrvikCustomGrid.h"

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
    setText(grid_->InplaceEditorText());
    setModified(false);
    selectAll();
}

void TOrvikInplaceEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    BoundsChanged();
}

bool TOrvikInplaceEdit::ForGrid(const QKeyEvent* event) const
{
    switch (event->key()) {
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

void TOrvikInplaceEdit::keyPressEvent(QKeyEvent* event)
{
    try {
        if (ForGrid(event)) {
            grid_->GridKeyDown(event->key(), event->modifiers());
            event->accept();
            return;
        }
    } catch (...) {
        LogCaughtException(lcGrid(), "TOrvikInplaceEdit::keyPressEvent");
        return;
    }
    QLineEdit::keyPressEvent(event);
}
