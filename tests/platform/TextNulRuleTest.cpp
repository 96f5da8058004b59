// One rule for a NUL character a user puts into a text box: whatever the
// kind of box (a line edit, the line of an editable combo box, a multi-line
// box plain or rich) and whether it is pasted or typed, the NUL is left out
// and the rest of the text kept, at the place it was put.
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
