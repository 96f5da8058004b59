/*
 * Keeps an ordered list of elements and shows it as text that is rebuilt from the list after a
 * change. Additions pass through Append, which refuses non-elements and duplicates; the public
 * methods then run RefreshText, which rewrites the text, refits the height and emits
 * ElementsChanged. Typing does not edit the text: a key either removes the entry at the caret,
 * found by adding up caption lengths, or emits PickAsked so that a form can add an element.
 * Storage is an XML list of identities, turned back into elements by a resolver.
 */
#include "grid/ElmentListEdit.h"

#include <QDebug>
#include <QDomDocument>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QXmlStreamWriter>
#include <algorithm>

#include "core/Guid.h"
#include "grid/GridLog.h"

namespace {

// RemoveAtCaret counts with the length of this text, so the shown text must be joined with this
// same constant.
const QString kCaptionSeparator = QStringLiteral("; ");

QUuid HeldIdentity(const Ref<IInterface>& element)
{
    const auto unique = query<IUniqueObject>(element);
    return unique ? unique->GetIID() : QUuid();
}

QString HeldCaption(const Ref<IInterface>& element)
{
    const auto e = query<IElement>(element);
    return e ? e->GetCaption() : QString();
}

}  // namespace

TElmentListEdit::TElmentListEdit(QWidget* parent) : QPlainTextEdit(parent), elements_(std::make_shared<TInterfaceList>())
{
    // The text follows the list: no typing, pasting, dropping or undo.
    setReadOnly(true);
    // Set after setReadOnly, which chooses interaction flags of its own. Keyboard selection keeps
    // a caret in the box, and RemoveAtCaret needs one.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    setAcceptDrops(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AdjustHeight();
}

// ---- The list -------------------------------------------------------------------

bool TElmentListEdit::Holds(const Ref<IInterface>& element) const
{
    const QUuid iid = HeldIdentity(element);
    for (int i = 0, n = elements_->Count(); i < n; ++i) {
        const Ref<IInterface> held = elements_->Get(i);
        // With an identity, two different objects of the same GUID count as one element; without
        // one, only the very same object is a duplicate.
        if (iid.isNull() ? SameObject(held.get(), element.get()) : HeldIdentity(held) == iid)
            return true;
    }
    return false;
}

// Leaves the text alone, so that a caller adding many elements refreshes once at the end.
bool TElmentListEdit::Append(const Ref<IInterface>& element)
{
    const auto e = query<IElement>(element);
    if (!e || Holds(e))
        return false;
    elements_->Add(e);
    return true;
}

void TElmentListEdit::AddElement(const Ref<IInterface>& element)
{
    if (Append(element))
        RefreshText();
}

void TElmentListEdit::AddElements(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    bool added = false;
    // Append stands before the "||" so that it runs for every item, also after one was added.
    for (int i = 0, n = list->Count(); i < n; ++i)
        added = Append(list->Get(i)) || added;
    if (added)
        RefreshText();
}

void TElmentListEdit::Clear()
{
    elements_->Clear();
    RefreshText();
}

bool TElmentListEdit::RemoveElement(int index)
{
    if (index < 0 || index >= elements_->Count())
        return false;
    elements_->Delete(index);
    RefreshText();
    return true;
}

QString TElmentListEdit::GetCaptionsText() const
{
    QStringList captions;
    for (int i = 0, n = elements_->Count(); i < n; ++i)
        captions << HeldCaption(elements_->Get(i));
    return captions.join(kCaptionSeparator);
}

// Setting the text sends the caret to the start, so a caller that wants it elsewhere moves it
// afterwards. The signal comes last, when text and height fit the list. Elements() hands out this
// same list, and a change made directly there does not pass through here.
void TElmentListEdit::RefreshText()
{
    setPlainText(GetCaptionsText());
    AdjustHeight();
    emit ElementsChanged();
}

// ---- IIDList --------------------------------------------------------------------

QString TElmentListEdit::Get_IIDListXML() const
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartElement(QStringLiteral("IIDList"));
    for (int i = 0, n = elements_->Count(); i < n; ++i) {
        const QUuid iid = HeldIdentity(elements_->Get(i));
        // An element without an identity could not be resolved again, so it gets no row.
        if (iid.isNull())
            continue;
        writer.writeEmptyElement(QStringLiteral("Row"));
        writer.writeAttribute(QStringLiteral("IID"), GUIDToString(iid));
    }
    writer.writeEndElement();
    return xml;
}

// Adds to what is already held; a caller that wants to replace the list clears it first.
void TElmentListEdit::LoadIIDListXML(const QString& text, const TElementResolver& resolver)
{
    QDomDocument doc;
    if (!resolver || !doc.setContent(text))
        return;
    bool added = false;
    const QDomNodeList lists = doc.elementsByTagName(QStringLiteral("IIDList"));
    for (int l = 0; l < lists.size(); ++l) {
        for (QDomElement row = lists.at(l).firstChildElement(QStringLiteral("Row")); !row.isNull();
             row = row.nextSiblingElement(QStringLiteral("Row"))) {
            QUuid iid;
            if (!row.hasAttribute(QStringLiteral("IID")) || !TryStringToGUID(row.attribute(QStringLiteral("IID")), iid))
                continue;
            // Caught per row, so one identity that fails to resolve is logged and the rows after
            // it still load.
            try {
                added = Append(resolver(iid)) || added;
            } catch (...) {
                LogCaughtExceptionUnder(lcGrid(), QStringLiteral("element list: resolving ") + QVariant(GUIDToString(iid)).toString());
            }
        }
    }
    if (added)
        RefreshText();
}

// ---- Keyboard ---------------------------------------------------------------------

// With the caret after the first character, the separators wholly before the
// caret count the entry it stands in; that entry goes, and the caret moves to
// the separator that ends the entry before it (the end of the text when that
// is now the last one).
void TElmentListEdit::RemoveAtCaret()
{
    const int caret = textCursor().position();
    if (caret <= 0)
        return;
    int k = 0;
    int end = 0;
    for (int i = 0, n = elements_->Count(); i < n; ++i) {
        // For "Ab; Cde; F" with the caret at 5: the first entry ends at 2, and 2 + 2 is not past
        // 5, so k becomes 1 and end 4; "Cde" ends at 7, 7 + 2 is past 5, and entry 1 goes. The
        // text is then "Ab; F" and the caret lands at 2.
        end += int(HeldCaption(elements_->Get(i)).size());
        if (end + kCaptionSeparator.size() > caret)
            break;
        end += int(kCaptionSeparator.size());
        ++k;
    }
    if (!RemoveElement(k))
        return;
    // Right after the caption before the removed one: its separator, or the
    // end of the text when it is now the last.
    int position = 0;
    if (k > 0) {
        for (int i = 0; i < k; ++i)
            position += int(HeldCaption(elements_->Get(i)).size());
        position += (k - 1) * int(kCaptionSeparator.size());
    }
    QTextCursor cursor = textCursor();
    // The clamp keeps the position inside the document; setPosition ignores one beyond its end.
    cursor.setPosition(std::min(position, int(toPlainText().size())));
    setTextCursor(cursor);
}

void TElmentListEdit::keyPressEvent(QKeyEvent* event)
{
    // Tested before the printable characters, or "." would ask for a pick.
    if (event->key() == Qt::Key_Backspace || event->text() == QLatin1String(".")) {
        RemoveAtCaret();
        event->accept();
        return;
    }
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        event->accept();  // typed characters do not go into the text
        emit PickAsked(event->text());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TElmentListEdit::inputMethodEvent(QInputMethodEvent* event)
{
    event->accept();  // text from an input method is taken like typed characters
    if (!event->commitString().isEmpty())
        emit PickAsked(event->commitString());
}

bool TElmentListEdit::canInsertFromMimeData(const QMimeData*) const
{
    return false;
}

void TElmentListEdit::insertFromMimeData(const QMimeData*) {}

// ---- Size ------------------------------------------------------------------------

int TElmentListEdit::LineCount() const
{
    int lines = 0;
    auto* layout = document()->documentLayout();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        layout->blockBoundingRect(block);  // lays the block out at the current width
        lines += block.layout() ? std::max(1, block.layout()->lineCount()) : 1;
    }
    return std::max(1, lines);
}

void TElmentListEdit::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    AdjustHeight();
}

// The height of min(lines, 4) lines; more than four lines get a scroll bar.
void TElmentListEdit::AdjustHeight()
{
    // Changing the height or the scroll bar can resize the control, and resizeEvent calls back
    // here; the flag stops that recursion.
    if (adjusting_)
        return;
    adjusting_ = true;
    const int lines = LineCount();
    setVerticalScrollBarPolicy(lines > kMaxVisibleLines ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int border = height() - contentsRect().height() + 2 * int(document()->documentMargin());
    // With a line spacing of 16 and a border of 10, two lines give 42 and six lines give 4 * 16 +
    // 10 = 74.
    setFixedHeight(std::min(lines, kMaxVisibleLines) * fontMetrics().lineSpacing() + border);
    adjusting_ = false;
}

#include "moc_ElmentListEdit.cpp"
