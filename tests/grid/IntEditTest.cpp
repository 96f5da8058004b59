// The integer edit: reading, writing, the range and leaving the control.
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

#include "grid/EditTestSupport.h"
#include "grid/IntEdit.h"
#include "support/TypeText.h"

namespace {

// Drives a TIntEdit beside a second control, `other`, that gives and takes the focus. Values go in
// through SetValue, setText or typed keys and come out through Value, HasNumberText and the shown
// text. Reading clamps without touching the text; the text is rewritten when the focus leaves, so
// the tests on leaving go through TypeAndLeave.
class IntEditTest : public EditFixture<TIntEdit> {
protected:
    // Tabs into the edit (which selects all), types over it and tabs out.
    void TypeAndLeave(const QString& text)
    {
        // The focus has to start in `other`, or the Tab would not enter the edit from outside.
        other->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(other, Qt::Key_Tab);
        EXPECT_TRUE(edit->hasFocus());
        // Deleting the selection matters for an empty `text`: nothing is typed then, and the
        // previous case's text would otherwise remain.
        QTest::keyClick(edit, Qt::Key_Delete);
        TypeText(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
};

}  // namespace

TEST_F(IntEditTest, WrittenValuesAreClampedToTheRange)
{
    struct Case {
        int min, max, written;
        const char* shown;
    };
    const Case cases[] = {
        {1, 12, 15, "12"},
        {1, 12, 0, "1"},
        {1, 12, 7, "7"},
        {0, 0, 15, "15"},  // equal bounds: no range
        {0, 0, -15, "-15"},
        {12, 1, 15, "12"},  // bounds given the wrong way round still hold
    };
    for (const Case& c : cases) {
        edit->SetMinValue(c.min);
        edit->SetMaxValue(c.max);
        // Written after both bounds, since the same edit still carries the previous case's range
        // until they are replaced.
        edit->SetValue(c.written);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown)) << c.min << ".." << c.max << " " << c.written;
    }
}

TEST_F(IntEditTest, TextReadsAsAnIntegerOrRoundedNumberElseMinValue)
{
    struct Case {
        int min, max;
        const char* text;
        int value;
        bool number;
    };
    // `number` tells apart texts that read alike: "abc" and "-4" both give 1 in 1..12, but just
    // the second is a number. The lowest int is spelled as a subtraction because 2147483648 does
    // not fit an int.
    const Case cases[] = {
        {1, 12, "abc", 1, false},
        {1, 12, "1.2.3", 1, false},     // several points
        {1, 12, "", 1, false},
        {1, 12, "7", 7, true},
        {1, 12, "2.5", 3, true},        // rounded half away from zero
        {1, 12, "２．６", 3, true},      // full-width digits and stop
        {1, 12, "15", 12, true},        // past the range reads clamped
        {1, 12, "-4", 1, true},
        {0, 0, "99999999999", 2147483647, true},  // past 32 bits
        {0, 0, "-99999999999999999999", -2147483647 - 1, true},
        {0, 0, "1e300", 2147483647, true},
        {0, 0, " 42 ", 42, true},
    };
    for (const Case& c : cases) {
        edit->SetMinValue(c.min);
        edit->SetMaxValue(c.max);
        edit->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(edit->Value(), c.value) << c.text;
        EXPECT_EQ(edit->HasNumberText(), c.number) << c.text;
    }
}

TEST_F(IntEditTest, LeavingWritesBackTheHeldValueSoRefusalsShow)
{
    edit->SetMinValue(1);
    edit->SetMaxValue(12);
    struct Case {
        const char* typed;
        const char* after;
    };
    // 15 is past the maximum and comes back as 12; abc is no number, reads as the minimum and
    // comes back as 1.
    const Case cases[] = {
        {"15", "12"},
        {"abc", "1"},
        {"1.2.3", "1"},
        {"１０", "10"},
        {"6", "6"},
        {"", ""},  // an empty box stays empty
    };
    for (const Case& c : cases) {
        TypeAndLeave(QString::fromUtf8(c.typed));
        EXPECT_FALSE(edit->hasFocus());
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.after)) << c.typed;
    }
}

TEST_F(IntEditTest, EnteringByKeyboardSelectsAllButAClickPlacesTheCaret)
{
    edit->SetValue(345);
    other->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(other, Qt::Key_Tab);
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("345"));
    // The typed digit replaces the selected 345; had nothing been selected, the value would not be
    // 9.
    TypeText(edit, QStringLiteral("9"));
    EXPECT_EQ(edit->Value(), 9);

    other->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 10, edit->height() / 2));
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_TRUE(edit->selectedText().isEmpty());

    // Focus given by the program selects all as well.
    other->setFocus(Qt::OtherFocusReason);
    edit->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("9"));

    // The focus reason is the same as just before, so the missing selection is due to the setting.
    // The focus goes to `other` first because an edit that already has it gets no new focus event.
    edit->SetAutoSelect(false);
    other->setFocus(Qt::OtherFocusReason);
    edit->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(edit->selectedText().isEmpty());
}
