// Pasting into a multi-line text box while the clipboard holds nothing it
// can insert kills the program: Qt 6.4.2 (the Qt of Debian 12) crashes in
// QWidgetTextControl::insertFromMimeData when Ctrl+V (or Shift+Insert)
// reaches a QPlainTextEdit or QTextEdit then. The program has dozens of such
// boxes (the comments of every document form among them), so the paste is
// guarded once for all of them: a filter on the application drops the paste
// key of a text box while the clipboard holds no text, and lets it through
// otherwise.
#pragma once

#include <QObject>

class TPasteGuard : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Puts the one guard on the running application (again: nothing more).
    static void Install();
    // Whether the clipboard holds something a text box can insert (text or HTML).
    static bool ClipboardHoldsText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
