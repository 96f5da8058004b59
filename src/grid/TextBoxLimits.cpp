#include "grid/TextBoxLimits.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/InsertedText.h"
#include "platform/TextCut.h"

void LimitTextLength(QPlainTextEdit* box, int most)
{
    if (!box || most < 0)
        return;
    QPointer<QPlainTextEdit> guarded(box);
    WhenTextInserted(box->document(), box, [guarded, most](QTextDocument& document, int from, int end) {
        if (!guarded || !guarded->isVisible())
            return;
        // The document counts a closing paragraph mark of its own.
        const int excess = document.characterCount() - 1 - most;
        if (excess <= 0)
            return;
        // What the change put in is kept as far as the limit allows, on a
        // character boundary (a block break counts one, as in the document).
        QTextCursor cut(&document);
        cut.setPosition(from);
        cut.setPosition(end, QTextCursor::KeepAnchor);
        const int kept = int(CutLength(cut.selectedText(), qMax(0, end - from - excess)));
        cut.setPosition(from + kept);
        cut.setPosition(end, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
    });
}
