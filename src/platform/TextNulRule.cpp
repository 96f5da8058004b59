/*
 * Takes NUL characters out of text boxes as their content changes, and from line edits also the
 * halves of characters cut by the length limit. An application-wide event filter meets a box at
 * its Polish event and attaches a handler to it once: line edits are rewritten through
 * textChanged, multi-line documents through WhenTextInserted. The filter returns false throughout,
 * so the widget still receives its event.
 */
#include "platform/TextNulRule.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextBrowser>
#include <QTextEdit>

#include "platform/InsertedText.h"
#include "platform/TextCut.h"

namespace {

const char* const kNulRuleTaken = "tavNulRule";

// Whether the line edit's maximum length cut a character outside the basic
// plane in two (Qt cuts at the limit whatever stands there).
bool HalfCutOff(const QLineEdit& box, const QString& text)
{
    return text.size() >= box.maxLength() && HoldsHalfCharacter(text);
}

void TakeLineEdit(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
        const bool half = HalfCutOff(*box, text);
        if (!half && !text.contains(QChar::Null))
            return;
        const auto kept = [half](const QString& part) {
            // NULs go first: a pair parted only by a NUL joins again and is kept.
            const QString withoutNul = TTextNulRule::WithoutNul(part);
            return half ? WithoutHalfCharacters(withoutNul) : withoutNul;
        };
        // Setting the text moves the cursor to the end, so its place is worked out first from what
        // stays before it: in a, NUL, b a cursor at 2 becomes 1.
        const int cursor = int(kept(text.left(box->cursorPosition())).size());
        // This emits textChanged again; the second pass finds nothing to remove and returns.
        box->setText(kept(text));
        box->setCursorPosition(cursor);
    });
}

void TakeDocument(QWidget* box, QTextDocument* document)
{
    WhenTextInserted(document, box, [](QTextDocument& doc, int from, int end) {
        // Backwards, since a deletion shifts only the positions after it.
        for (int at = end - 1; at >= from; --at)
            if (doc.characterAt(at) == QChar::Null) {
                QTextCursor nul(&doc);
                nul.setPosition(at);
                nul.deleteChar();
            }
    });
}

}  // namespace

QString TTextNulRule::WithoutNul(const QString& text)
{
    QString out = text;
    out.remove(QChar::Null);
    return out;
}

void TTextNulRule::Install()
{
    auto* app = QCoreApplication::instance();
    // The filter is a child of the application, which is how a second call finds it.
    if (!app || app->findChild<TTextNulRule*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new TTextNulRule(app));
}

bool TTextNulRule::eventFilter(QObject* watched, QEvent* event)
{
    // Every event of the application passes here: the type first.
    if (event->type() != QEvent::Polish)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->property(kNulRuleTaken).toBool())
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        TakeLineEdit(line);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        TakeDocument(plain, plain->document());
    else if (auto* rich = qobject_cast<QTextEdit*>(widget); rich && !qobject_cast<QTextBrowser*>(rich))
        TakeDocument(rich, rich->document());
    else
        return false;
    widget->setProperty(kNulRuleTaken, true);
    return false;
}

#include "moc_TextNulRule.cpp"
