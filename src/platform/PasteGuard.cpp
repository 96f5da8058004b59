#include "platform/PasteGuard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTextEdit>

#include "platform/EditBoxMenu.h"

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

// An editable line edit, or null.
QLineEdit* EditableLine(QObject* object)
{
    auto* line = qobject_cast<QLineEdit*>(object);
    return line && !line->isReadOnly() ? line : nullptr;
}

// The line a box that has the focus types into: an editable line edit, the
// line of an editable combo box or of a spin box that takes input (those
// two have the focus and hand their keys and menus on to their line
// directly, past the application's filters), or null.
QLineEdit* LineOfBox(QObject* object)
{
    if (auto* combo = qobject_cast<QComboBox*>(object))
        return combo->isEditable() ? EditableLine(combo->lineEdit()) : nullptr;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(object))
        return spin->isReadOnly() ? nullptr : EditableLine(SpinBoxLine(spin));
    return EditableLine(object);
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

// Whether formats on offer hold what a box inserts: plain text, which is
// all a line edit takes, or for a text box also a URI list or HTML (what
// hasText() and hasHtml() ask, from one list: each of them would ask the
// owner for the list again).
bool Inserts(const QStringList& formats, bool plainOnly)
{
    for (const QString& format : formats)
        if (format == QLatin1String("text/plain") || format == QLatin1String("text/plain;charset=utf-8")
            || (!plainOnly && (format == QLatin1String("text/uri-list") || format == QLatin1String("text/html"))))
            return true;
    return false;
}

const QMimeData* SourceData(QClipboard::Mode mode)
{
    const auto& source = ClipboardSource();
    return source ? source(mode) : ApplicationClipboard(mode);
}

// The one look of a paste: one question to the owner of the clipboard (or
// the primary selection) for its formats; whether they hold what the box
// inserts.
bool Pastable(const QWidget* box, QClipboard::Mode mode)
{
    const QMimeData* data = SourceData(mode);
    return data && Inserts(data->formats(), qobject_cast<const QLineEdit*>(box) != nullptr);
}

// The one format of `formats` a paste reads `kind` of text in ("plain" or
// "html"), best first; empty when none is on offer.
QString ReadFormat(const QStringList& formats, QLatin1StringView kind)
{
    const QString plainUtf8 = QStringLiteral("text/plain;charset=utf-8");
    if (kind == QLatin1StringView("html"))
        return formats.contains(QLatin1String("text/html")) ? QStringLiteral("text/html") : QString();
    for (const QString& format : {plainUtf8, QStringLiteral("text/plain")})
        if (formats.contains(format))
            return format;
    return QString();
}

// Bytes of a text format as text: UTF-8 unless they say otherwise (as
// QClipboard::text reads them).
QString DecodedText(const QByteArray& bytes, bool html)
{
    const auto encoding = html ? QStringConverter::encodingForHtml(bytes) : QStringConverter::encodingForData(bytes);
    return QStringDecoder(encoding.value_or(QStringConverter::Utf8)).decode(bytes);
}

// The text of `kind` the source holds: one question for its formats, one
// for the text in one of them; false when there is none.
bool ReadSource(QClipboard::Mode mode, QLatin1StringView kind, QString& text)
{
    text.clear();
    const QMimeData* data = SourceData(mode);
    if (!data)
        return false;
    const QString format = ReadFormat(data->formats(), kind);
    if (format.isEmpty())
        return false;
    text = DecodedText(data->data(format), kind == QLatin1StringView("html"));
    return !text.isEmpty();
}

// What the guard's menu of a box does for "粘贴".
TMenuPaste MenuPasteOf(QWidget* box)
{
    return [box] { TPasteGuard::Paste(box); };
}

// Inserts pasted text into a single-line box as its own paste does (in
// place of the selection, one step of the undo).
void InsertIntoLine(QLineEdit& line, const QString& text)
{
    if (auto* target = dynamic_cast<TPasteTarget*>(&line)) {
        target->PasteText(text);
        return;
    }
    line.insert(text);
}

// Inserts pasted text (or HTML) into a multi-line box where its cursor
// stands, as its own paste does.
void InsertIntoTextBox(QAbstractScrollArea& box, const QString& text, bool html)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(&box)) {
        plain->insertPlainText(text);
        plain->ensureCursorVisible();
    } else if (auto* rich = qobject_cast<QTextEdit*>(&box)) {
        if (html)
            rich->insertHtml(text);
        else
            rich->insertPlainText(text);
        rich->ensureCursorVisible();
    }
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
    return data && Inserts(data->formats(), false);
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

bool TPasteGuard::ReadText(QClipboard::Mode mode, QString& text)
{
    return ReadSource(mode, QLatin1StringView("plain"), text);
}

bool TPasteGuard::Paste(QWidget* box)
{
    return PasteInto(box, QClipboard::Clipboard);
}

bool TPasteGuard::PasteInto(QWidget* box, QClipboard::Mode mode)
{
    QString text;
    if (auto* line = EditableLine(box)) {
        if (!ReadText(mode, text))
            return false;
        InsertIntoLine(*line, text);
        return true;
    }
    QAbstractScrollArea* textBox = EditableTextBox(box);
    if (!textBox)
        return false;
    // A rich text box takes HTML where it is on offer, as its own paste does.
    auto* rich = qobject_cast<QTextEdit*>(textBox);
    const bool html = rich && rich->acceptRichText() && ReadSource(mode, QLatin1StringView("html"), text);
    if (!html && !ReadText(mode, text))
        return false;
    InsertIntoTextBox(*textBox, text, html);
    return true;
}

bool TPasteGuard::ShowMenu(QObject* watched, QContextMenuEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    // A text box's menu is asked for at its viewport (a click) or at the box
    // (the menu key); the box's policy decides whether it opens its own.
    QAbstractScrollArea* text = EditableTextBox(widget);
    if (!text)
        text = TextBoxOfViewport(widget);
    if ((text ? text : widget)->contextMenuPolicy() != Qt::DefaultContextMenu)
        return false;
    QMenu* menu = nullptr;
    QPoint at = event->globalPos();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(text)) {
        menu = NewEditBoxMenu(plain, Pastable(plain, QClipboard::Clipboard), MenuPasteOf(plain));
    } else if (auto* rich = qobject_cast<QTextEdit*>(text)) {
        menu = NewEditBoxMenu(rich, Pastable(rich, QClipboard::Clipboard), MenuPasteOf(rich));
    } else if (QLineEdit* line = LineOfBox(widget)) {
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
            menu = NewEditBoxMenu(spin, Pastable(line, QClipboard::Clipboard), MenuPasteOf(line));
            // Where the spin box puts its menu when the menu key asks for it.
            if (event->reason() != QContextMenuEvent::Mouse)
                at = spin->mapToGlobal(QPoint(event->pos().x(), 0)) + QPoint(spin->width() / 2, spin->height() / 2);
        } else {
            menu = NewEditBoxMenu(line, Pastable(line, QClipboard::Clipboard), MenuPasteOf(line));
        }
    }
    if (!menu)
        return false;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(at);
    event->accept();
    return true;
}

bool TPasteGuard::eventFilter(QObject* watched, QEvent* event)
{
    // Every event of the application passes here: the type first, the rest
    // only for the few that can paste.
    switch (event->type()) {
    case QEvent::KeyPress: {
        QWidget* box = EditableTextBox(watched);
        if (!box)
            box = LineOfBox(watched);
        if (!box)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Paste))
            return false;
        // The guard pastes, the box never asks the owner again.
        PasteInto(box, PasteKeyMode(*key));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // The middle click inserts the primary selection where the system
        // has one, where the click put the cursor.
        const auto* click = static_cast<QMouseEvent*>(event);
        if (click->button() != Qt::MiddleButton)
            return false;
        QAbstractScrollArea* textBox = TextBoxOfViewport(watched);
        QWidget* box = textBox ? static_cast<QWidget*>(textBox) : EditableLine(watched);
        if (!box)
            return false;
        const QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard || !clipboard->supportsSelection()) {
            Pastable(box, QClipboard::Selection);  // the one look; nothing to paste from
            return true;
        }
        if (auto* plain = qobject_cast<QPlainTextEdit*>(textBox))
            plain->setTextCursor(plain->cursorForPosition(click->position().toPoint()));
        else if (auto* rich = qobject_cast<QTextEdit*>(textBox))
            rich->setTextCursor(rich->cursorForPosition(click->position().toPoint()));
        else if (auto* line = qobject_cast<QLineEdit*>(box))
            line->deselect();
        PasteInto(box, QClipboard::Selection);
        return true;
    }
    case QEvent::ContextMenu: return ShowMenu(watched, static_cast<QContextMenuEvent*>(event));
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
