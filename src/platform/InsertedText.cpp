/*
 * Merges the pieces that one edit puts into a document into a single span, then hands that span on
 * when the document signals the edit complete. Both lambdas share one state object, which their
 * connections keep alive.
 */
#include "platform/InsertedText.h"

#include <QPointer>
#include <QTextDocument>
#include <memory>

void WhenTextInserted(QTextDocument* document, QObject* context,
                      std::function<void(QTextDocument& document, int from, int end)> handle)
{
    if (!document || !handle)
        return;
    struct TState {
        int from = 0, end = 0;
        bool any = false, handling = false;
    };
    auto state = std::make_shared<TState>();
    QObject::connect(document, &QTextDocument::contentsChange, context, [state](int from, int, int added) {
        if (state->handling || added <= 0)
            return;
        // Pieces 3 to 5 and 8 to 10 of one edit become 3 to 10, gap included.
        state->from = state->any ? qMin(state->from, from) : from;
        state->end = state->any ? qMax(state->end, from + added) : from + added;
        state->any = true;
    });
    QPointer<QTextDocument> guarded(document);
    QObject::connect(document, &QTextDocument::contentsChanged, context, [guarded, state, handle] {
        if (state->handling || !state->any || !guarded)
            return;
        // The count includes the closing paragraph separator, which is no inserted text.
        const int from = state->from, end = qMin(state->end, guarded->characterCount() - 1);
        state->any = false;
        state->handling = true;
        if (from < end)
            handle(*guarded, from, end);
        state->handling = false;
    });
}
