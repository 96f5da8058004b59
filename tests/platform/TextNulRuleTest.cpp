// One rule for a NUL character a user puts into a text box: whatever the
// kind of box (a line edit, the line of an editable combo box, a multi-line
// box plain or rich) and whether it is pasted or typed, the NUL is left out
// and the rest of the text kept, at the place it was put. A line edit's
// maximum length cuts on a character boundary.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

#include "platform/TextNulRule.h"
#include "support/TypeText.h"
#include "support/WaitFor.h"

namespace {

// What each kind of box shows after the user's input.
struct NulBoxCase {
    const char* name;
    std::function<QWidget*(QWidget& parent)> make;
    std::function<QString(QWidget* box)> text;
};

void PasteNulText(QWidget* box, const QString& text)
{
    QApplication::clipboard()->setText(text);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

TEST(TextNulRule, EveryKindOfBoxLeavesANulOutAndKeepsTheRest)
{
    const NulBoxCase cases[] = {
        {"line edit", [](QWidget& p) -> QWidget* { return new QLineEdit(&p); },
         [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }},
        {"editable combo box",
         [](QWidget& p) -> QWidget* {
             auto* combo = new QComboBox(&p);
             combo->setEditable(true);
             combo->addItems({QStringLiteral("张三"), QStringLiteral("李四")});
             combo->setEditText(QString());
             return combo->lineEdit();
         },
         [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }},
        {"plain multi-line box", [](QWidget& p) -> QWidget* { return new QPlainTextEdit(&p); },
         [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); }},
        {"rich multi-line box", [](QWidget& p) -> QWidget* { return new QTextEdit(&p); },
         [](QWidget* w) { return static_cast<QTextEdit*>(w)->toPlainText(); }},
    };
    for (const NulBoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        QWidget* box = c.make(window);
        layout->addWidget(box->parentWidget() == &window ? box : box->parentWidget());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kAnswerWaitMs));
        window.activateWindow();
        TypeText(box, QStringLiteral("甲乙"));
        QTest::keyClick(box, Qt::Key_Left);
        PasteNulText(box, QString::fromUtf16(u"前\0后\0", 4));
        EXPECT_EQ(c.text(box).toStdString(), QStringLiteral("甲前后乙").toStdString()) << "pasted at the cursor, the NULs left out";
        // A NUL typed (a key whose text is the NUL character) is left out as well.
        QKeyEvent nul(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar::Null));
        QApplication::sendEvent(box, &nul);
        TypeText(box, QStringLiteral("丙"));
        EXPECT_EQ(c.text(box).toStdString(), QStringLiteral("甲前后丙乙").toStdString());
    }
}

// Qt cuts what a line edit takes at its maximum length whatever stands
// there, the first half of a character outside the basic plane (U+20000,
// two UTF-16 units) too, which would be stored as "?". In a line edit and in
// the line of an editable combo box such a character goes whole: kept when
// it fits, left out when it stands across the limit, however it came in.
TEST(TextNulRule, ALineEditsMaximumLengthCutsOnACharacterBoundary)
{
    const QString wide = QString::fromUcs4(U"\U00020000");
    struct Way {
        const char* name;
        std::function<void(QLineEdit*, const QString&)> put;
    };
    const Way ways[] = {
        {"pasted", [](QLineEdit* box, const QString& text) { PasteNulText(box, text); }},
        {"set by the program", [](QLineEdit* box, const QString& text) { box->setText(text); }},
    };
    struct Case {
        QString given, kept;
    };
    const Case cases[] = {
        {QStringLiteral("abcd") + wide, QStringLiteral("abcd")},
        {QStringLiteral("abc") + wide + QStringLiteral("d"), QStringLiteral("abc") + wide},
        {wide.repeated(3), wide.repeated(2)},
    };
    for (const bool combo : {false, true}) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        QLineEdit* box = nullptr;
        if (combo) {
            auto* choice = new QComboBox(&window);
            choice->setEditable(true);
            layout->addWidget(choice);
            box = choice->lineEdit();
        } else {
            box = new QLineEdit(&window);
            layout->addWidget(box);
        }
        box->setMaxLength(5);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        for (const Way& w : ways) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(combo ? "editable combo box, " : "line edit, ") + w.name + ": "
                             + c.given.toStdString());
                box->clear();
                w.put(box, c.given);
                EXPECT_EQ(box->text().toStdString(), c.kept.toStdString());
                EXPECT_EQ(box->cursorPosition(), c.kept.size());
            }
        }
        // A box already full takes nothing of the character.
        box->setText(QStringLiteral("abcd"));
        PasteNulText(box, wide);
        EXPECT_EQ(box->text().toStdString(), "abcd");
    }
}
