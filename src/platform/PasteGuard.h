// Pasting into a multi-line text box data that holds no format at all kills
// the program: Qt 6.4.2 (the Qt of Debian 12) crashes in
// QWidgetTextControl::insertFromMimeData on it. That is what X hands out for
// a selection nobody owns (a fresh session, no clipboard manager), so Ctrl+V,
// Shift+Insert, a middle click (the primary selection), the menu's "粘贴" and
// a drop can each reach the crash. The program has dozens of such boxes (the
// comments of every document form among them), so every way in is guarded
// once for all of them: a filter on the application drops the paste key, the
// middle click and the drag of a text box while what they would insert holds
// no text, and the menu command pastes through Paste().
#pragma once

#include <QClipboard>
#include <QObject>

class QMimeData;
class QWidget;

class TPasteGuard : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Puts the one guard on the running application (again: nothing more).
    static void Install();
    // Whether the clipboard (or the primary selection) holds something a
    // text box can insert (text or HTML).
    static bool ClipboardHoldsText(QClipboard::Mode mode = QClipboard::Clipboard);
    static bool HoldsText(const QMimeData* data);
    // The paste of the menu into an edit box (a line edit or a text box):
    // done when the clipboard holds text, nothing otherwise. False when
    // nothing was pasted.
    static bool Paste(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
