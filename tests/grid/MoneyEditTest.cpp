// The money edit, driven with keys and the mouse as a user would.
#include <QApplication>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

#include "core/FormatRoutines.h"
#include "grid/EditTestSupport.h"
#include "grid/MoneyEdit.h"
#include "support/TypeText.h"

namespace {

// Covers the money edit in two layers. The static ParseText and AmountText turn text into a
// Currency and back, in yuan or in ten thousands; the tests of the live control then type, click,
// leave and switch units, and compare the raw text, the value read from it and the DisplayText
// shown without the focus. Text that is no amount is never dropped: it reads as zero, is marked
// red and stays as typed.
class MoneyEditTest : public EditFixture<TMoneyEdit> {
protected:
    // Clicks into the edit, selects all and types the text over it.
    void Type(const QString& text)
    {
        ClickIn();
        // Clearing first lets a test call Type repeatedly on one control without the earlier text
        // mixing in.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        TypeText(edit, text);
    }
    QColor FontColour() const { return edit->palette().color(QPalette::Text); }
    // 12 pixels from the right edge lies well inside the unit box, which is kUnitBoxWidth wide.
    QPoint UnitBoxPoint() const { return QPoint(edit->width() - 12, edit->height() / 2); }
};

}  // namespace

TEST(MoneyEditText, ReadsAmountsArithmeticAndFullWidthTextAndRefusesTheRest)
{
    const QLocale saved;
    // Grouping commas and the decimal point depend on the default locale, so it is fixed for the
    // table and put back at the end. The loop uses EXPECT and not ASSERT, which would return
    // before the restore.
    QLocale::setDefault(QLocale::c());
    struct Case {
        const char* text;
        TMoneyUnit unit;
        bool ok;
        qint64 raw;  // ten-thousandths of a yuan
    };
    // One yuan is 10000 raw, so 1200 gives 12000000 and 10/3 gives 3.3333, raw 33333. In ten
    // thousands a unit is 100000000 raw: 1.5 is 15000 yuan, raw 150000000, and the eighth decimal
    // is the smallest step a Currency holds.
    const Case cases[] = {
        {"1200", Mu_Default, true, 12000000},
        {" -5 ", Mu_Default, true, -50000},
        {"1,234.56", Mu_Default, true, 12345600},
        {"１２００", Mu_Default, true, 12000000},             // full-width digits
        {"１２００．５", Mu_Default, true, 12005000},         // full-width full stop
        {"１２００。５", Mu_Default, true, 12005000},         // ideographic full stop
        {"100*3", Mu_Default, true, 3000000},
        {"１００＊３＋５０", Mu_Default, true, 3500000},      // full-width arithmetic
        {"max(100,300)", Mu_Default, false, 0},             // no operation ran
        {"max(100,300)+0", Mu_Default, true, 3000000},
        {"10/3", Mu_Default, true, 33333},
        {"0.1+0.2", Mu_Default, true, 3000},
        {"12345678901.23+0.01", Mu_Default, true, 123456789012400},  // the fen survives
        {"0.00005", Mu_Default, true, 1},                   // rounded half away from zero
        {"-0.00005", Mu_Default, true, -1},
        {"0.00004", Mu_Default, true, 0},
        {"1e3", Mu_Default, true, 10000000},
        {"922337203685477.5807", Mu_Default, true, INT64_MAX},
        // Letters, several points, bad groups, past the range: refused.
        {"abc", Mu_Default, false, 0},
        {"12a", Mu_Default, false, 0},
        {"1.2.3", Mu_Default, false, 0},
        {"1..2", Mu_Default, false, 0},
        {"1,5", Mu_Default, false, 0},
        {"12,34.5", Mu_Default, false, 0},
        {"", Mu_Default, false, 0},
        {"-", Mu_Default, false, 0},
        {"922337203685477.5808", Mu_Default, false, 0},
        {"99999999999999999999", Mu_Default, false, 0},
        {"1e400", Mu_Default, false, 0},
        {"10/0", Mu_Default, false, 0},
        {"20000000000000*1", Mu_Default, false, 0},         // floating arithmetic would drop fen
        // Ten thousands: up to eight decimals are exact.
        {"1.5", Mu_Ten_thousand, true, 150000000},
        {"1.23456789", Mu_Ten_thousand, true, 123456789},
        {"0.00000001", Mu_Ten_thousand, true, 1},
        {"１．５", Mu_Ten_thousand, true, 150000000},
        {"0.5*3", Mu_Ten_thousand, true, 150000000},
        {"92233720368.54775807", Mu_Ten_thousand, true, INT64_MAX},
        {"92233720368.54775808", Mu_Ten_thousand, false, 0},
        {"1.2.3", Mu_Ten_thousand, false, 0},
    };
    for (const Case& c : cases) {
        // No case expects 777, so finding it afterwards proves that a refused text left the output
        // alone.
        Currency yuan = Currency::FromRaw(777);
        EXPECT_EQ(TMoneyEdit::ParseText(QString::fromUtf8(c.text), c.unit, yuan), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(yuan.Raw(), c.raw) << c.text;
        else
            EXPECT_EQ(yuan.Raw(), 777) << c.text;  // untouched on refusal
    }
    QLocale::setDefault(saved);
}

TEST(MoneyEditText, WrittenTextReadsBackToTheSameAmountInBothUnits)
{
    struct Case {
        qint64 raw;
        const char* yuanText;
        const char* tenThousandText;
    };
    // Raw 250000000 is 25000 yuan or 2.5 ten thousands. The lowest case is INT64_MIN + 1, the
    // exact negative of INT64_MAX.
    const Case cases[] = {
        {0, "", ""},
        {250000000, "25000", "2.5"},
        {200000000, "20000", "2"},
        {123456789, "12345.6789", "1.23456789"},
        {1, "0.0001", "0.00000001"},
        {-123450000, "-12345", "-1.2345"},
        {INT64_MAX, "922337203685477.5807", "92233720368.54775807"},
        {INT64_MIN + 1, "-922337203685477.5807", "-92233720368.54775807"},
    };
    for (const Case& c : cases) {
        const Currency amount = Currency::FromRaw(c.raw);
        EXPECT_EQ(TMoneyEdit::AmountText(amount, Mu_Default), QString::fromUtf8(c.yuanText));
        EXPECT_EQ(TMoneyEdit::AmountText(amount, Mu_Ten_thousand), QString::fromUtf8(c.tenThousandText));
        // Zero is written as empty text, which ParseText refuses, so it cannot make the round
        // trip.
        if (c.raw == 0)
            continue;
        for (TMoneyUnit unit : {Mu_Default, Mu_Ten_thousand}) {
            Currency back;
            // Fatal on failure, because `back` would hold no parsed amount to compare.
            ASSERT_TRUE(TMoneyEdit::ParseText(TMoneyEdit::AmountText(amount, unit), unit, back)) << c.raw;
            EXPECT_EQ(back, amount) << c.raw << " unit " << unit;
        }
    }
}

TEST_F(MoneyEditTest, NewControlIsEmptyWithValueZeroInYuan)
{
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_TRUE(edit->Value().IsZero());
    EXPECT_EQ(edit->MoneyUnit(), Mu_Default);
    // An empty box counts as an amount here, although ParseText refuses empty text.
    EXPECT_TRUE(edit->HasAmountText());
    // The 5 puts text in the box first, so that writing zero is seen to clear it.
    edit->SetValue(Currency::FromInt(5));
    edit->SetValue(Currency());
    EXPECT_TRUE(edit->text().isEmpty());
}

TEST_F(MoneyEditTest, TypedFullWidthDigitsAndArithmeticGiveTheAmount)
{
    struct Case {
        const char* typed;
        qint64 yuan;
    };
    // max(100,300) alone is refused and so reads as 0; adding +0 makes it arithmetic, and it reads
    // as 300.
    const Case cases[] = {
        {"１２００", 1200},
        {"100*3", 300},
        {"max(100,300)", 0},
        {"max(100,300)+0", 300},
        {"1200*3+500", 4100},
    };
    for (const Case& c : cases) {
        Type(QString::fromUtf8(c.typed));
        // Reading the value must not rewrite the expression while the user is still in the box.
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(edit->Value(), Currency::FromInt(c.yuan)) << c.typed;
    }
}

TEST_F(MoneyEditTest, TextThatIsNoAmountTurnsRedWhileTypingAndStaysMarkedAfterLeaving)
{
    Type(QStringLiteral("12"));
    EXPECT_EQ(FontColour(), QColor(Qt::black));
    TypeText(edit, QStringLiteral("a"));
    EXPECT_EQ(FontColour(), QColor(Qt::red));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(FontColour(), QColor(Qt::black));
    // The box held 12 again after the Backspace, so it now reads 12.5.5.
    TypeText(edit, QStringLiteral(".5.5"));  // several points
    EXPECT_EQ(FontColour(), QColor(Qt::red));
    EXPECT_TRUE(edit->Value().IsZero());
    EXPECT_FALSE(edit->HasAmountText());

    Leave();
    EXPECT_FALSE(edit->hasFocus());
    // The palette goes back to black on leaving, so the red that remains has to be looked for in
    // the painted pixels below.
    EXPECT_EQ(FontColour(), QColor(Qt::black));
    // The refused text is still shown as typed (in red), not as an empty amount.
    EXPECT_EQ(edit->text(), QStringLiteral("12.5.5"));
    EXPECT_EQ(edit->DisplayText(), QStringLiteral("12.5.5"));
    const QImage shot = edit->grab().toImage();
    int red = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // The loose limits also take in the blended edges of the letters; each match adds 1.
            red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
        }
    EXPECT_GT(red, 10);

    // Arithmetic shows red while typing (only plain amounts are black) but reads.
    Type(QStringLiteral("100*3"));
    EXPECT_EQ(FontColour(), QColor(Qt::red));
    Leave();
    EXPECT_EQ(edit->DisplayText(), QStringLiteral("300"));
    EXPECT_TRUE(edit->HasAmountText());
}

TEST_F(MoneyEditTest, AmountPastTheRangeIsRefusedNotWrapped)
{
    Type(QStringLiteral("99999999999999999999"));
    EXPECT_EQ(FontColour(), QColor(Qt::red));
    EXPECT_TRUE(edit->Value().IsZero());
    EXPECT_FALSE(edit->HasAmountText());
    // In ten thousands the same amount times 10000 would overflow.
    edit->SetMoneyUnit(Mu_Ten_thousand);
    // As plain yuan this number would still fit below 922337203685477.5807, so the refusal comes
    // from the multiplication by 10000.
    Type(QStringLiteral("99999999999999"));
    EXPECT_TRUE(edit->Value().IsZero());
    EXPECT_FALSE(edit->HasAmountText());
}

TEST_F(MoneyEditTest, UnitBoxDoubleClickSwitchesTheUnitAndKeepsTheAmount)
{
    // The box must be shown before it can be double clicked, and it also brings the grouped
    // display with two decimals.
    edit->SetShowMoneyUnit(true);
    edit->SetValue(Currency::FromInt(20000));
    EXPECT_EQ(edit->text(), QStringLiteral("20000"));
    EXPECT_EQ(edit->DisplayText(), QStringLiteral("20,000.00"));

    QTest::mouseDClick(edit, Qt::LeftButton, {}, UnitBoxPoint());
    EXPECT_EQ(edit->MoneyUnit(), Mu_Ten_thousand);
    EXPECT_EQ(edit->text(), QStringLiteral("2"));
    EXPECT_EQ(edit->Value(), Currency::FromInt(20000));
    EXPECT_EQ(edit->DisplayText(), QStringLiteral("2"));

    // Typing in ten thousands.
    Type(QStringLiteral("1.5"));
    EXPECT_EQ(edit->Value(), Currency::FromInt(15000));
    // SetValue takes yuan whatever the unit, so 25000 is shown as 2.5.
    edit->SetValue(Currency::FromInt(25000));
    EXPECT_EQ(edit->text(), QStringLiteral("2.5"));
    // Fen and ten-thousandths are kept through the switch both ways.
    edit->SetValue(Currency::FromRaw(123456789));
    EXPECT_EQ(edit->text(), QStringLiteral("1.23456789"));
    QTest::mouseDClick(edit, Qt::LeftButton, {}, UnitBoxPoint());
    EXPECT_EQ(edit->MoneyUnit(), Mu_Default);
    EXPECT_EQ(edit->text(), QStringLiteral("12345.6789"));
    EXPECT_EQ(edit->Value(), Currency::FromRaw(123456789));

    // A click in the box does not move the caret; a double click beside it does not switch.
    Type(QStringLiteral("12345"));
    // Typing left the caret at the end, near the side where the click lands; from position 1 a
    // move would be noticed.
    edit->setCursorPosition(1);
    QTest::mouseClick(edit, Qt::LeftButton, {}, UnitBoxPoint());
    EXPECT_EQ(edit->cursorPosition(), 1);
    // 20 pixels from the left edge is in the text, clear of the unit box.
    QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(20, edit->height() / 2));
    EXPECT_EQ(edit->MoneyUnit(), Mu_Default);
}

TEST_F(MoneyEditTest, SwitchingTheUnitKeepsRefusedTextAsTyped)
{
    Type(QStringLiteral("12abc"));
    edit->SetMoneyUnit(Mu_Ten_thousand);
    EXPECT_EQ(edit->text(), QStringLiteral("12abc"));
    // An expression becomes its amount in the new unit.
    edit->SetMoneyUnit(Mu_Default);
    Type(QStringLiteral("10000*2"));
    edit->SetMoneyUnit(Mu_Ten_thousand);
    EXPECT_EQ(edit->text(), QStringLiteral("2"));
    EXPECT_EQ(edit->Value(), Currency::FromInt(20000));
}

TEST_F(MoneyEditTest, WithoutTheFocusTheAmountIsShownFormatted)
{
    struct Case {
        bool unitBox;
        TMoneyUnit unit;
        const char* text;
        const char* shown;
    };
    // Without the unit box a reader could not tell the unit, so the amount is shown in yuan: 1.5
    // ten thousands appears as 15000. With the box it stays in its unit, and the grouping with two
    // decimals applies to yuan alone.
    const Case cases[] = {
        {false, Mu_Default, "1234.5", "1234.5"},
        {false, Mu_Default, "100*3", "300"},
        {true, Mu_Default, "1234.5", "1,234.50"},
        {true, Mu_Ten_thousand, "1.2345678", "1.2345678"},
        {true, Mu_Ten_thousand, "0.5*3", "1.5"},
        {false, Mu_Ten_thousand, "1.5", "15000"},
        {true, Mu_Default, "", ""},
    };
    for (const Case& c : cases) {
        edit->SetShowMoneyUnit(c.unitBox);
        // The unit is set before the text, because switching it afterwards would convert the text:
        // 10000*2 became 2 in the test above.
        edit->SetMoneyUnit(c.unit);
        edit->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(edit->DisplayText(), QString::fromUtf8(c.shown)) << c.text;
    }
    // The unit box takes the right 30 pixels (inside the border) and shows the unit.
    edit->SetShowMoneyUnit(true);
    // The left edge is exact, while the right one is given a few pixels of play for the border.
    EXPECT_EQ(edit->UnitBoxRect().left(), edit->width() - TMoneyEdit::kUnitBoxWidth);
    EXPECT_LT(edit->UnitBoxRect().right(), edit->width());
    EXPECT_GT(edit->UnitBoxRect().right(), edit->width() - 5);
    EXPECT_EQ(TMoneyEdit::UnitText(Mu_Default), QStringLiteral("元"));
    EXPECT_EQ(TMoneyEdit::UnitText(Mu_Ten_thousand), QStringLiteral("万元"));
}
