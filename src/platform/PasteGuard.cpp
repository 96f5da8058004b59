#include "platform/PasteGuard.h"

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// An editable multi-line text box, or null.
QAbstractScrollArea* EditableTextBox(QObject* object)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(object))
        return plain->isReadOnly() ? nullptr : plain;
    if (auto* rich = qobject_cast<QTextEdit*>(object))
        return rich->isReadOnly() ? nullptr : rich;
    return nullptr;
}

// The text box whose viewport the object is (mouse and drag events go there), or null.
QAbstractScrollArea* TextBoxOfViewport(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    QAbstractScrollArea* box = widget ? EditableTextBox(widget->parentWidget()) : nullptr;
    return box && box->viewport() == widget ? box : nullptr;
}

// The clipboard a paste key takes its data from: Ctrl+Shift+Insert the
// primary selection where there is one (as the text box does), the rest the clipboard.
QClipboard::Mode PasteKeyMode(const QKeyEvent& key)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const bool selection = clipboard && clipboard->supportsSelection() && key.key() == Qt::Key_Insert
                           && key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    return selection ? QClipboard::Selection : QClipboard::Clipboard;
}

// The application's clipboard and primary selection.
const QMimeData* ApplicationClipboard(QClipboard::Mode mode)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || (mode == QClipboard::Selection && !clipboard->supportsSelection()))
        return nullptr;
    return clipboard->mimeData(mode);
}

TPasteGuard::TClipboardSource& ClipboardSource()
{
    static TPasteGuard::TClipboardSource source;
    return source;
}

}  // namespace

void TPasteGuard::Install()
{
    auto* app = QCoreApplication::instance();
    if (!app || app->findChild<TPasteGuard*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new TPasteGuard(app));
}

bool TPasteGuard::HoldsText(const QMimeData* data)
{
    if (!data)
        return false;
    // What hasText() and hasHtml() ask, from one list: each of them would
    // ask the owner for the list again (three questions where one does).
    const QStringList formats = data->formats();
    return formats.contains(QLatin1String("text/plain")) || formats.contains(QLatin1String("text/uri-list"))
           || formats.contains(QLatin1String("text/html"));
}

bool TPasteGuard::ClipboardHoldsText(QClipboard::Mode mode)
{
    const auto& source = ClipboardSource();
    return HoldsText(source ? source(mode) : ApplicationClipboard(mode));
}

void TPasteGuard::SetClipboardSource(TClipboardSource source)
{
    ClipboardSource() = std::move(source);
}

bool TPasteGuard::Paste(QWidget* box)
{
    if (!box || !ClipboardHoldsText())
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->paste();
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        plain->paste();
        return true;
    }
    if (auto* rich = qobject_cast<QTextEdit*>(box)) {
        rich->paste();
        return true;
    }
    return false;
}

bool TPasteGuard::eventFilter(QObject* watched, QEvent* event)
{
    // Every event of the application passes here: the type first, the rest
    // only for the few that can paste.
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (!EditableTextBox(watched))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        return key->matches(QKeySequence::Paste) && !ClipboardHoldsText(PasteKeyMode(*key));
    }
    case QEvent::MouseButtonRelease:
        // The middle click inserts the primary selection.
        return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton && TextBoxOfViewport(watched)
               && !ClipboardHoldsText(QClipboard::Selection);
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!TextBoxOfViewport(watched) || HoldsText(drop->mimeData()))
            return false;
        drop->ignore();
        return true;
    }
    default: return false;
    }
}

#include "moc_PasteGuard.cpp"
