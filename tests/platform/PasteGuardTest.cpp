// The context menu the paste guard shows for an edit box in place of Qt's
// (whose "粘贴" asks the clipboard's owner) is Qt's own: for each kind of
// box (a line edit, a password box, a spin box, plain and rich multi-line
// boxes) in the states that change it (text typed, selected, all selected;
// text on the clipboard or nothing; keys that the program's shortcuts take),
// the same items with the same texts, keys and enabling, in the same order.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>

#include "platform/PasteGuard.h"
#include "support/PopupDriver.h"
#include "support/WaitFor.h"

namespace {

// A menu's items as a user sees them: the text with the key after it, "off"
// when disabled, "-" for a separator.
QStringList Items(const QMenu* menu)
{
    QStringList items;
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            items << QStringLiteral("-");
            continue;
        }
        QString item = a->text();
        if (!a->shortcut().isEmpty())
            item += QStringLiteral(" [%1]").arg(a->shortcut().toString());
        if (!a->isEnabled())
            item += QStringLiteral(" off");
        items << item;
    }
    return items;
}

// The items of the menu a right click at the middle of `box` opens (a menu
// shown for a while or one run in a loop of its own), which is closed
// again; empty when none opened. The click lands on what is there: a
// multi-line box's viewport, a spin box's line.
QStringList MenuOf(QWidget* box)
{
    QWidget* under = box->childAt(box->rect().center());
    QWidget* target = under ? under : box;
    QStringList items;
    bool read = false;
    WhenMenuShows([&](QMenu* menu) {
        items = Items(menu);
        read = true;
        menu->close();
    });
    RightClick(target, target->mapFrom(box, box->rect().center()));
    WaitFor([&read] { return read; });
    QApplication::processEvents();
    return items;
}

// Qt's own menu of the box: the same right click with the guard taken off
// the application for it.
QStringList QtMenuOf(QWidget* box)
{
    auto* guard = qApp->findChild<TPasteGuard*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_TRUE(guard);
    qApp->removeEventFilter(guard);
    const QStringList items = MenuOf(box);
    qApp->installEventFilter(guard);
    return items;
}

struct MenuCase {
    const char* name;
    // Makes the box in `parent` and brings it to its state.
    std::function<QWidget*(QWidget& parent)> make;
};

QWidget* TypedLine(QWidget& parent, QLineEdit::EchoMode echo, const std::function<void(QLineEdit*)>& then)
{
    auto* line = new QLineEdit(&parent);
    line->setEchoMode(echo);
    line->setFocus();
    QTest::keyClicks(line, QStringLiteral("abc"));
    then(line);
    return line;
}

template <class Box>
QWidget* TypedBox(QWidget& parent, const std::function<void(Box*)>& then)
{
    auto* box = new Box(&parent);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("abc"));
    then(box);
    return box;
}

}  // namespace

TEST(PasteGuard, TheMenuOfAnEditBoxIsQtsOwn)
{
    const MenuCase cases[] = {
        {"an empty line edit", [](QWidget& p) -> QWidget* { return new QLineEdit(&p); }},
        {"a line edit with text typed", [](QWidget& p) { return TypedLine(p, QLineEdit::Normal, [](QLineEdit*) {}); }},
        {"a line edit with a part selected",
         [](QWidget& p) { return TypedLine(p, QLineEdit::Normal, [](QLineEdit* l) { l->setSelection(1, 1); }); }},
        {"a line edit with all selected",
         [](QWidget& p) { return TypedLine(p, QLineEdit::Normal, [](QLineEdit* l) { l->selectAll(); }); }},
        {"a password box with all selected",
         [](QWidget& p) { return TypedLine(p, QLineEdit::Password, [](QLineEdit* l) { l->selectAll(); }); }},
        {"a line edit in a window whose actions take Ctrl+V and Ctrl+A",
         [](QWidget& p) {
             for (const auto key : {QKeySequence::Paste, QKeySequence::SelectAll}) {
                 auto* action = new QAction(&p);
                 action->setShortcut(key);
                 p.addAction(action);
             }
             return TypedLine(p, QLineEdit::Normal, [](QLineEdit* l) { l->setSelection(1, 1); });
         }},
        {"a line edit whose typing was undone",
         [](QWidget& p) { return TypedLine(p, QLineEdit::Normal, [](QLineEdit* l) { l->undo(); }); }},
        {"a spin box at its top",
         [](QWidget& p) -> QWidget* {
             auto* spin = new QSpinBox(&p);
             spin->setRange(0, 10);
             spin->setValue(10);
             return spin;
         }},
        {"a spin box at its bottom",
         [](QWidget& p) -> QWidget* {
             auto* spin = new QSpinBox(&p);
             spin->setRange(0, 10);
             return spin;
         }},
        {"an empty multi-line box", [](QWidget& p) -> QWidget* { return new QPlainTextEdit(&p); }},
        {"a multi-line box with a part selected",
         [](QWidget& p) {
             return TypedBox<QPlainTextEdit>(p, [](QPlainTextEdit* b) {
                 QTextCursor c = b->textCursor();
                 c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
                 b->setTextCursor(c);
             });
         }},
        {"a rich box with text typed", [](QWidget& p) { return TypedBox<QTextEdit>(p, [](QTextEdit*) {}); }},
        {"a rich box whose typing was undone",
         [](QWidget& p) { return TypedBox<QTextEdit>(p, [](QTextEdit* b) { b->undo(); }); }},
    };
    for (const MenuCase& c : cases) {
        for (const bool text : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (text ? ", text on the clipboard" : ", nothing on the clipboard"));
            QWidget window;
            window.resize(300, 200);
            QWidget* box = c.make(window);
            box->setGeometry(10, 10, 200, qobject_cast<QAbstractScrollArea*>(box) ? 100 : 30);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kAnswerWaitMs));
            if (text)
                QGuiApplication::clipboard()->setText(QStringLiteral("甲"));
            else
                QGuiApplication::clipboard()->clear();
            const QStringList guards = MenuOf(box);
            EXPECT_FALSE(guards.isEmpty());
            EXPECT_EQ(guards.join(QLatin1Char('|')).toStdString(), QtMenuOf(box).join(QLatin1Char('|')).toStdString());
        }
    }
    QGuiApplication::clipboard()->clear();
}
