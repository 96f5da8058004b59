// The context menu of an edit box (a line edit, a spin box, a multi-line
// box) as Qt builds it: the same items in Qt's own (translated) texts, with
// Qt's icons, keys and enabling, except that whether "粘贴" is enabled is
// handed in. Qt's own menu finds that out by asking the clipboard's owner
// whether it holds text, and on X an owner that never answers costs each
// question a time-out of 5 s (two questions for a multi-line box's menu,
// three for a line edit's). The paste guard asks once and builds the menu
// with its answer; "粘贴" runs what it hands in. Left out of Qt's are the
// menu of Unicode control characters, which Qt adds only for right-to-left
// input, and a multi-line box's item that copies a link's location, which
// only a box that opens links has (none of the editable ones).
#pragma once

#include <functional>

class QAbstractSpinBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTextEdit;

// What the menu's "粘贴" does.
using TMenuPaste = std::function<void()>;

// A new menu, a child of the box (the line edit of a spin box), for the
// caller to show.
QMenu* NewEditBoxMenu(QLineEdit* box, bool canPaste, const TMenuPaste& paste);
// A line edit's menu with the spin box's own "全选" and its two steps.
QMenu* NewEditBoxMenu(QAbstractSpinBox* box, bool canPaste, const TMenuPaste& paste);
QMenu* NewEditBoxMenu(QPlainTextEdit* box, bool canPaste, const TMenuPaste& paste);
QMenu* NewEditBoxMenu(QTextEdit* box, bool canPaste, const TMenuPaste& paste);

// The line edit of a spin box (Qt keeps it protected).
QLineEdit* SpinBoxLine(QAbstractSpinBox* box);
