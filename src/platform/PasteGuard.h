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
//
// What a paste inserts is asked of the clipboard's owner at most twice: one
// question for the formats on offer, and where they hold text one for the
// text itself, in one format. On X each question goes to the program that
// owns the selection, and one that never answers costs one of Qt's
// clipboard time-outs (5 s) a question; Qt's own paste into a line edit
// asks for the formats three times and for the text twice (in UTF-8, then
// plain), a grid's cell editor asked five times, and each box's own context
// menu asks two or three times to enable its "粘贴". So the guard pastes
// itself for every box that pastes, single-line ones too (a line edit, the
// line of an editable combo box or of a spin box, a grid's cell editor):
// the paste key and the middle click are taken from the box, the text is
// read once (ReadText) and inserted as the box inserts a paste, and the
// box's context menu is the guard's (platform/EditBoxMenu: Qt's items, its
// "粘贴" enabled by the look and pasting through Paste()). An owner that
// never answers costs a paste one time-out; one that answers its formats
// but never the text, one as well.
#pragma once

#include <QClipboard>
#include <QObject>
#include <functional>

class QContextMenuEvent;
class QMimeData;
class QWidget;

// A box that takes a paste's text itself instead of inserting it as a line
// edit does (a grid's cell editor: lines go over the grid's rows).
class TPasteTarget {
public:
    virtual ~TPasteTarget() = default;
    virtual void PasteText(const QString& text) = 0;
};

class TPasteGuard : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Puts the one guard on the running application (again: nothing more).
    static void Install();
    // Whether the clipboard (or the primary selection) holds something a
    // text box can insert (text, a URI list or HTML): one question to its owner.
    static bool ClipboardHoldsText(QClipboard::Mode mode = QClipboard::Clipboard);
    // The same of data at hand: one call of its formats().
    static bool HoldsText(const QMimeData* data);
    // Where the guard reads the clipboard and the primary selection: null
    // for a mode the system does not have. Tests put a stand-in (the
    // offscreen platform has no selection); an empty one puts the
    // application's clipboard back.
    using TClipboardSource = std::function<const QMimeData*(QClipboard::Mode mode)>;
    static void SetClipboardSource(TClipboardSource source);
    // The paste of the menu into an edit box (a line edit or a text box):
    // done when the clipboard holds what the box takes (a line edit plain
    // text), nothing otherwise. False when nothing was pasted.
    static bool Paste(QWidget* box);
    // The text the clipboard (or the primary selection) holds: one question
    // to its owner for its formats and, where they hold plain text, one for
    // the text in one of them. False (and `text` empty) when there is none,
    // also when the owner did not answer.
    static bool ReadText(QClipboard::Mode mode, QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the guard's menu where the box's own would open; false for an
    // event that opens no menu of an edit box.
    static bool ShowMenu(QObject* watched, QContextMenuEvent* event);
    // Pastes the clipboard (or the primary selection) into the box as the
    // box itself would; false when nothing was pasted.
    static bool PasteInto(QWidget* box, QClipboard::Mode mode);
};
