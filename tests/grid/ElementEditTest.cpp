// The element edit, typed into and left as a user would.
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

#include "grid/ElementEdit.h"
#include "grid/EditTestSupport.h"
#include "support/TypeText.h"

namespace {

class ElementEditTest : public EditFixture<TElementEdit> {
protected:
    void SetUp() override
    {
        // The base creates and shows the edit, so it runs before anything here touches the edit.
        EditFixture::SetUp();
        // A hint has two parts around '|'; the tool tip is expected to show the first one.
        elements = {NewEditTestElement(QStringLiteral("客户甲"), QStringLiteral("甲公司|北京甲公司")),
                    NewEditTestElement(QStringLiteral("客户乙"), QStringLiteral("乙公司"))};
        // Read before any element is set, so it is the uncoloured background to compare with
        // later.
        windowColour = edit->palette().color(QPalette::Base);
    }
    void UseFind()
    {
        // Matches whole captions only: "客户甲" is found, "甲" is not. The count lets a test prove
        // that no look-up took place.
        edit->SetFindFunction([this](const QString& text) {
            ++findCalls;
            return FindEditTestElement(elements, text);
        });
    }
    void UseSelect(Ref<IInterface> answer)
    {
        // Gives the same answer whatever the word is; a null answer stands for a cancelled pick.
        edit->SetSelectFunction([this, answer](const QString& text) {
            selectWords << text;
            return answer;
        });
    }
    // Clicks into the edit and types at the end of its text.
    void TypeAtEnd(const QString& text)
    {
        ClickIn();
        ASSERT_TRUE(edit->hasFocus());
        // The click puts the caret near the left edge, so End is needed to type after the existing
        // text.
        QTest::keyClick(edit, Qt::Key_End);
        TypeText(edit, text);
    }
    QColor Background() const { return edit->BackgroundColor(); }
    // Red pixels in the lower third of the edit: the zigzag line.
    int RedPixelsBelowText()
    {
        const QImage shot = edit->grab().toImage();
        int red = 0;
        // With the fixture's height of 26 the scan starts at row 26 * 2 / 3 = 17 and ends at row
        // 25.
        for (int y = shot.height() * 2 / 3; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // Strong red with little green and blue; dark text and the blue background both
                // fail the test.
                red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            }
        return red;
    }

    QList<Ref<TEditTestElement>> elements;
    QColor windowColour;
    int findCalls = 0;
    QStringList selectWords;
};

}  // namespace

TEST_F(ElementEditTest, TypedNameIsLookedUpWhenLeavingAndColoursTheBox)
{
    UseFind();
    EXPECT_FALSE(edit->HasElement());
    EXPECT_TRUE(edit->GetElementIID().isNull());
    TypeAtEnd(QStringLiteral("客户甲"));
    EXPECT_TRUE(edit->IsTyping());
    Leave();
    ASSERT_TRUE(edit->HasElement());
    EXPECT_EQ(edit->Element(), elements[0]);
    EXPECT_EQ(edit->GetElementIID(), elements[0]->GetIID());
    EXPECT_EQ(findCalls, 1);
    EXPECT_EQ(Background(), QColor(166, 202, 240));
    EXPECT_EQ(edit->Hint(), QStringLiteral("甲公司|北京甲公司"));
    EXPECT_EQ(edit->toolTip(), QStringLiteral("甲公司"));
    EXPECT_FALSE(edit->IsTyping());
    EXPECT_EQ(RedPixelsBelowText(), 0);
}

TEST_F(ElementEditTest, LeavingWithTheHeldCaptionKeepsTheElementWithoutALookUp)
{
    UseFind();
    edit->SetElement(elements[1]);
    EXPECT_EQ(edit->text(), QStringLiteral("客户乙"));
    EXPECT_EQ(Background(), QColor(166, 202, 240));
    ClickIn();
    QTest::keyClick(edit, Qt::Key_End);
    // The text is changed and then typed back to "客户乙". It equals the held caption again on
    // leaving, which is why no look-up is expected although keys were pressed.
    QTest::keyClick(edit, Qt::Key_Backspace);
    TypeText(edit, QStringLiteral("乙"));
    Leave();
    EXPECT_EQ(findCalls, 0);
    EXPECT_EQ(edit->Element(), elements[1]);

    // Another name is looked up and replaces the element.
    ClickIn();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    TypeText(edit, QStringLiteral("甲"));
    Leave();
    EXPECT_EQ(findCalls, 1);
    EXPECT_EQ(edit->Element(), elements[0]);
}

TEST_F(ElementEditTest, TextThatNamesNothingIsRefusedAndUnderlinedAfterLeaving)
{
    UseFind();
    edit->SetElement(elements[0]);
    ClickIn();
    // Selects the whole caption, so the typed text replaces it instead of being added to it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    TypeText(edit, QStringLiteral("无此客户"));
    EXPECT_FALSE(edit->ShowsInvalidMark());  // not while the user is typing
    Leave();
    EXPECT_FALSE(edit->HasElement());
    EXPECT_EQ(edit->text(), QStringLiteral("无此客户"));
    EXPECT_EQ(edit->Hint(), QStringLiteral("该输入值无效|该输入值无效"));
    EXPECT_EQ(edit->toolTip(), QStringLiteral("该输入值无效"));
    EXPECT_EQ(Background(), windowColour);
    EXPECT_TRUE(edit->ShowsInvalidMark());
    EXPECT_GT(RedPixelsBelowText(), 5);
}

TEST_F(ElementEditTest, EmptyingTheBoxAndLeavingClearsTheElement)
{
    UseFind();
    // A colour unlike the window's own, so the later check can tell an emptied box from one that
    // was never coloured.
    edit->SetNoElementColor(QColor(255, 255, 200));
    edit->SetElement(elements[0]);
    ClickIn();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    Leave();
    EXPECT_FALSE(edit->HasElement());
    EXPECT_EQ(Background(), QColor(255, 255, 200));
    EXPECT_TRUE(edit->Hint().isEmpty());
    // An empty box is an answer in itself: nothing is looked up and nothing is marked invalid.
    EXPECT_EQ(findCalls, 0);
    EXPECT_FALSE(edit->ShowsInvalidMark());
}

TEST_F(ElementEditTest, WithoutAFindFunctionLeavingRestoresTheHeldCaption)
{
    edit->SetElement(elements[0]);
    // The box now reads "客户甲公司". With no function to ask, the held element wins and its caption
    // comes back.
    TypeAtEnd(QStringLiteral("公司"));
    Leave();
    EXPECT_EQ(edit->text(), QStringLiteral("客户甲"));
    EXPECT_EQ(edit->Element(), elements[0]);
    EXPECT_EQ(Background(), QColor(166, 202, 240));

    edit->SetElement(nullptr);
    // The caption of the element just removed stays readable after the box itself is empty.
    EXPECT_EQ(edit->ClearedText(), QStringLiteral("客户甲"));
    EXPECT_TRUE(edit->text().isEmpty());
    // Nothing is held now, so there is no caption to go back to and the text counts as invalid.
    TypeAtEnd(QStringLiteral("随便"));
    Leave();
    EXPECT_FALSE(edit->HasElement());
    EXPECT_EQ(edit->Hint(), TElementEdit::InvalidHint());
}

TEST_F(ElementEditTest, WhileTypingTheBoxTakesTheChangeColour)
{
    edit->SetChangeColor(QColor(255, 240, 200));
    edit->SetElement(elements[0]);
    TypeAtEnd(QStringLiteral("x"));
    // The focus is still in the box, so the change colour hides the blue of the element that is
    // still held.
    EXPECT_EQ(Background(), QColor(255, 240, 200));
}

TEST_F(ElementEditTest, EnterAfterTypingPicksWithTheTypedText)
{
    UseSelect(elements[1]);
    TypeAtEnd(QStringLiteral("乙"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(selectWords, QStringList{QStringLiteral("乙")});
    EXPECT_EQ(edit->Element(), elements[1]);
    EXPECT_EQ(edit->text(), QStringLiteral("客户乙"));
    EXPECT_EQ(edit->Hint(), QStringLiteral("乙公司"));

    // Enter without typing since the focus came asks nothing.
    Leave();
    ClickIn();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(selectWords.size(), 1);
}

namespace {

// The key filter of a form: Enter moves the focus on and goes no further.
class TMoveOnWithEnter : public QObject {
public:
    explicit TMoveOnWithEnter(QWidget* next) : next_(next) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        next_->setFocus(Qt::TabFocusReason);
        // Taking the event keeps it from the edit's own key handler. For the first Enter to pick,
        // the edit must therefore deal with it before this filter does.
        return true;
    }

private:
    QWidget* next_;
};

}  // namespace

// Whatever the form does with Enter, a typed part is picked by Enter and
// shows (and gives the form) the element's caption; so does a part the look-up
// finds when the focus leaves.
TEST_F(ElementEditTest, ATypedPartShowsAsTheElementItNamesInEveryForm)
{
    TMoveOnWithEnter form(other);
    edit->installEventFilter(&form);
    // Knows one part only, so a pick made with any other word would hold on to the old element and
    // fail the caption check.
    edit->SetSelectFunction([this](const QString& text) -> Ref<IInterface> {
        selectWords << text;
        return text == QStringLiteral("乙") ? elements[1] : nullptr;
    });
    TypeAtEnd(QStringLiteral("乙"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(selectWords, QStringList{QStringLiteral("乙")});
    EXPECT_EQ(edit->text(), QStringLiteral("客户乙"));
    EXPECT_TRUE(edit->hasFocus()) << "the pick keeps the box";
    // The next Enter is the form's: on to the next box.
    QTest::keyClick(edit, Qt::Key_Return);
    // Nothing has been typed since the pick, so this Enter reaches the filter and asks no second
    // question.
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(selectWords.size(), 1);

    // A look-up that takes a part: leaving shows the element's caption.
    edit->SetFindFunction([this](const QString& text) -> Ref<IInterface> {
        return text == QStringLiteral("甲") ? elements[0] : nullptr;
    });
    // An empty function takes the pick away. Enter then goes to the form, the focus moves on, and
    // leaving the box runs the look-up.
    edit->SetSelectFunction({});
    // Empties the text while the second element is still held, so that "甲" is typed alone and has
    // to replace that element.
    edit->clear();
    TypeAtEnd(QStringLiteral("甲"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(edit->Element(), elements[0]);
    EXPECT_EQ(edit->text(), QStringLiteral("客户甲"));
    edit->removeEventFilter(&form);
}

TEST_F(ElementEditTest, DoubleClickPicksWithAnEmptyWordUnlessDisabled)
{
    UseSelect(elements[0]);
    QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(20, edit->height() / 2));
    // One empty word, not an empty list: the pick was asked exactly once.
    ASSERT_EQ(selectWords, QStringList{QString()});
    EXPECT_EQ(edit->Element(), elements[0]);

    // A cancelled pick keeps what is held.
    UseSelect(nullptr);
    edit->SelectElement();
    EXPECT_EQ(edit->Element(), elements[0]);

    edit->setEnabled(false);
    selectWords.clear();
    // A disabled edit must not even ask; the cleared word list would show it.
    edit->SelectElement();
    EXPECT_TRUE(selectWords.isEmpty());
}

TEST_F(ElementEditTest, ALookUpThatFailsLeavesNoElementInsteadOfEscaping)
{
    // The return type is written out because a lambda that only throws would otherwise return
    // void.
    edit->SetFindFunction([](const QString&) -> Ref<IInterface> { throw std::runtime_error("look-up failed"); });
    TypeAtEnd(QStringLiteral("客户甲"));
    Leave();
    EXPECT_FALSE(edit->HasElement());
    EXPECT_EQ(edit->Hint(), TElementEdit::InvalidHint());
}
