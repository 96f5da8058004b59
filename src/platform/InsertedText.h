// What a multi-line box's document took in: once each change of the
// document is complete, the range the change put text into is handed on
// (text the handler itself takes out again is no change of its own). A
// document is not changed while it reports a change; its handlers are
// called when it may be.
#pragma once

#include <functional>

class QObject;
class QTextDocument;

// `handle(document, from, end)` for each completed change that put text in;
// it lives as long as `context`.
void WhenTextInserted(QTextDocument* document, QObject* context,
                      std::function<void(QTextDocument& document, int from, int end)> handle);
