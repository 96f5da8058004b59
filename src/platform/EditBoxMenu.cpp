/*
 * Builds each menu by reading the box's state once and fixing which items are enabled, so a menu
 * fits the box only as it was when built. TMenuItems turns text, key, icon and flag into an
 * action, and both multi-line boxes share one template over it. The spin box's menu is its line
 * edit's menu, altered afterwards, and relies on "Select All" being the last item there. The
 * chosen item runs later through a lambda holding a bare pointer to the box; the box is also the
 * connection's context, so the connection ends with it.
 */
#include "platform/EditBoxMenu.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStyleHints>
#include <QTextEdit>
#include <initializer_list>

namespace {

// What Qt keeps protected of a spin box, reached through its own class.
class TSpinBoxParts : public QAbstractSpinBox {
public:
    using QAbstractSpinBox::lineEdit;
    using QAbstractSpinBox::stepEnabled;
};

// The keys of the edit items that a shortcut of the program takes (the main
// window's 编辑 menu has some): Qt shows no key beside such an item.
QList<QKeySequence> KeysTaken()
{
    QList<QKeySequence> taken;
    const auto take = [&taken](const QList<QKeySequence>& keys) {
        for (const QKeySequence& key : keys)
            if (!key.isEmpty() && !taken.contains(key))
                taken << key;
    };
    // findChildren searches the whole tree below each window, so actions inside nested menus and
    // widgets count as well.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (const QAction* action : window->findChildren<QAction*>())
            take(action->shortcuts());
        for (const QShortcut* shortcut : window->findChildren<QShortcut*>())
            take(shortcut->keys());
    }
    return taken;
}

// Builds the items as Qt does: its translated texts, the key after a tab
// where the platform shows keys in context menus, the theme's icon.
class TMenuItems {
public:
    // `context` and the texts given to Add are the key into Qt's translations: they must match
    // Qt's source texts exactly, ampersand included, or the English text is shown.
    TMenuItems(QMenu* menu, QObject* box, const char* context)
        : menu_(menu), box_(box), context_(context),
          showKeys_(QGuiApplication::styleHints()->showShortcutsInContextMenus()
                    && !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)),
          taken_(showKeys_ ? KeysTaken() : QList<QKeySequence>())
    {
    }

    // `icon` names the theme's icon and, where `named`, the action too.
    QAction* Add(const char* text, QKeySequence::StandardKey key, const char* icon, bool enabled,
                 std::function<void()> run)
    {
        // The key is only text here: QMenu draws what follows a tab in its shortcut column, and no
        // shortcut is registered that could compete with the box's own key handling.
        QAction* action = menu_->addAction(QCoreApplication::translate(context_, text) + KeyText(key));
        action->setEnabled(enabled);
        if (named_)
            action->setObjectName(QLatin1String(icon));
        if (const QIcon themed = QIcon::fromTheme(QLatin1String(icon)); !themed.isNull())
            action->setIcon(themed);
        QObject::connect(action, &QAction::triggered, box_, std::move(run));
        return action;
    }
    // Acts only on items added afterwards, so it is called before the first Add.
    void NameActions() { named_ = true; }

private:
    QString KeyText(QKeySequence::StandardKey key) const
    {
        if (!showKeys_ || key == QKeySequence::UnknownKey)
            return QString();
        // A standard key can have several bindings; this takes the platform's first, and only that
        // one is compared and shown.
        const QKeySequence sequence(key);
        if (taken_.contains(sequence))
            return QString();
        return QLatin1Char('\t') + sequence.toString(QKeySequence::NativeText);
    }

    QMenu* menu_;
    QObject* box_;
    const char* context_;
    // Must stay declared before taken_, whose initialiser reads it to skip the walk over all
    // windows when no key would be shown.
    bool showKeys_;
    QList<QKeySequence> taken_;
    bool named_ = false;
};

// The menu of a multi-line box, as the box's text control builds it.
template <class Box>
QMenu* TextBoxMenu(Box* box, bool canPaste, const TMenuPaste& paste)
{
    auto* menu = new QMenu(box);
    TMenuItems items(menu, box, "QWidgetTextControl");
    items.NameActions();
    const QTextDocument* document = box->document();
    const bool selected = box->textCursor().hasSelection();
    const auto none = QKeySequence::UnknownKey;
    items.Add("&Undo", QKeySequence::Undo, "edit-undo", document->isUndoAvailable(), [box] { box->undo(); });
    items.Add("&Redo", QKeySequence::Redo, "edit-redo", document->isRedoAvailable(), [box] { box->redo(); });
    menu->addSeparator();
    items.Add("Cu&t", QKeySequence::Cut, "edit-cut", selected, [box] { box->cut(); });
    items.Add("&Copy", QKeySequence::Copy, "edit-copy", selected, [box] { box->copy(); });
    items.Add("&Paste", QKeySequence::Paste, "edit-paste", canPaste, paste);
    items.Add("Delete", none, "edit-delete", selected, [box] {
        // textCursor() gives a copy: removing through it changes the document, and handing it back
        // puts the box's own cursor where the text was.
        QTextCursor cursor = box->textCursor();
        cursor.removeSelectedText();
        box->setTextCursor(cursor);
    });
    menu->addSeparator();
    QAction* all = items.Add("Select All", QKeySequence::SelectAll, "edit-select-all", !document->isEmpty(),
                             [box] { box->selectAll(); });
    // Replaces the name "edit-select-all" that Add has just given it from the icon.
    all->setObjectName(QStringLiteral("select-all"));
    return menu;
}

}  // namespace

QLineEdit* SpinBoxLine(QAbstractSpinBox* box)
{
    // The using-declaration opens access but leaves the pointer's type a member of
    // QAbstractSpinBox, so it applies to any spin box without a cast.
    return box ? (box->*&TSpinBoxParts::lineEdit)() : nullptr;
}

QMenu* NewEditBoxMenu(QLineEdit* box, bool canPaste, const TMenuPaste& paste)
{
    auto* menu = new QMenu(box);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    TMenuItems items(menu, box, "QLineEdit");
    // A box that hides its text, such as a password box, offers neither cut nor copy, though a
    // selection can still be deleted.
    const bool shown = box->echoMode() == QLineEdit::Normal;
    const bool selected = box->hasSelectedText();
    const bool empty = box->text().isEmpty();
    // With "abc" in the box, a selection from 0 of length 3 disables "Select All", while one of
    // length 2 leaves it enabled.
    const bool allSelected = !empty && box->selectionStart() == 0 && box->selectionLength() == box->text().size();
    const auto none = QKeySequence::UnknownKey;
    items.Add("&Undo", QKeySequence::Undo, "edit-undo", box->isUndoAvailable(), [box] { box->undo(); });
    items.Add("&Redo", QKeySequence::Redo, "edit-redo", box->isRedoAvailable(), [box] { box->redo(); });
    menu->addSeparator();
    items.Add("Cu&t", QKeySequence::Cut, "edit-cut", selected && shown, [box] { box->cut(); });
    items.Add("&Copy", QKeySequence::Copy, "edit-copy", selected && shown, [box] { box->copy(); });
    // Add takes its function by value, so the action keeps its own copy of `paste`.
    items.Add("&Paste", QKeySequence::Paste, "edit-paste", canPaste, paste);
    items.Add("Delete", none, "edit-delete", selected && !empty, [box] { box->del(); });
    menu->addSeparator();
    items.Add("Select All", QKeySequence::SelectAll, "edit-select-all", !empty && !allSelected,
              [box] { box->selectAll(); });
    return menu;
}

QMenu* NewEditBoxMenu(QAbstractSpinBox* box, bool canPaste, const TMenuPaste& paste)
{
    QMenu* menu = NewEditBoxMenu(SpinBoxLine(box), canPaste, paste);
    // The spin box's own 全选 (which selects its text, not the line's
    // prefix and suffix alike) where the line's was.
    QAction* lineSelectAll = menu->actions().constLast();
    auto* selectAll = new QAction(QCoreApplication::translate("QAbstractSpinBox", "&Select All"), menu);
    selectAll->setShortcut(QKeySequence::SelectAll);
    QObject::connect(selectAll, &QAction::triggered, box, [box] { box->selectAll(); });
    // Inserted before the old item is removed, because that item marks the place; removeAction
    // only takes it out of the menu and does not delete it.
    menu->insertAction(lineSelectAll, selectAll);
    menu->removeAction(lineSelectAll);
    menu->addSeparator();
    // stepEnabled is virtual, so the box's own override answers: a QSpinBox at its maximum,
    // without wrapping, allows only the step down.
    const QAbstractSpinBox::StepEnabled steps = (box->*&TSpinBoxParts::stepEnabled)();
    struct Step {
        const char* text;
        QAbstractSpinBox::StepEnabledFlag enabled;
        int by;
    };
    for (const Step& step : {Step{"&Step up", QAbstractSpinBox::StepUpEnabled, 1},
                             Step{"Step &down", QAbstractSpinBox::StepDownEnabled, -1}}) {
        QAction* action = menu->addAction(QCoreApplication::translate("QAbstractSpinBox", step.text));
        action->setEnabled(steps.testFlag(step.enabled));
        // The step's amount is copied into the lambda, since `step` refers to a list that is gone
        // once the loop ends.
        QObject::connect(action, &QAction::triggered, box, [box, by = step.by] { box->stepBy(by); });
    }
    menu->addSeparator();
    return menu;
}

QMenu* NewEditBoxMenu(QPlainTextEdit* box, bool canPaste, const TMenuPaste& paste)
{
    return TextBoxMenu(box, canPaste, paste);
}

QMenu* NewEditBoxMenu(QTextEdit* box, bool canPaste, const TMenuPaste& paste)
{
    return TextBoxMenu(box, canPaste, paste);
}
