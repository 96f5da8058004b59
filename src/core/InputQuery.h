// The one-line input box: a title, a prompt and a proposed text.
#pragma once

#include <QString>

// Shows the box modally with `text` proposed; true and the typed text in
// `text` when the user confirmed, false (and `text` unchanged) when not.
// The dialog's object name is "InputQuery".
bool InputQuery(const QString& title, const QString& prompt, QString& text);
