#include "grid/TextBoxLimits.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/InsertedText.h"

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
        QTextCursor cut(&document);
        cut.setPosition(qMax(from, end - excess));
        cut.setPosition(end, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
    });
}
