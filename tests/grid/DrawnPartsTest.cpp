// The picture of drawn parts driven with the mouse (the hot part, its
// cursor, the repainting of the parts above it, changed parts) and the
// canvas helpers of parts and forms: fonts and places of text items,
// coloured frames, word-wrapped text and the texts of choice controls.
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>

#include "grid/CanvasRoutines.h"
#include "grid/WorkFlowImage.h"
#include "DrawTestSupport.h"
#include "support/TestText.h"
#include "support/WaitFor.h"

namespace {

// Checks drawn parts in two ways. The fixture shows a 300 by 100 picture on a window and fills it
// with probe parts that write their paintings into one shared log; a test clears the log, moves
// the mouse or asks for a refresh, then compares the log, the hot part and single pixels. The
// canvas tests need no window: they paint into pictures in memory and look at pixels, or compare
// the result with a second picture painted by plain QPainter calls. The log keeps growing until a
// test clears it, so clear it before a step whose paintings are compared.
class DrawnPartsTest : public ::testing::Test {
protected:
    // The parts hold a bare pointer to this log. It is declared before the window, so it is
    // destroyed after the window and the picture on it.
    QStringList painted;
    // The picture lies on a window, as it does on the main window's bar.
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
    // The window owns the picture as its Qt child and deletes it, so nothing here may delete it.
    // Its initializer reads the window, which must therefore stay declared first.
    TWorkFlowImage* image = new TWorkFlowImage(host.get());

    void SetUp() override
    {
        image->SetImageSize(300, 100);
        host->resize(300, 100);
        host->show();
        // If the window does not appear in time, this assertion ends the set-up and the test body
        // is not run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get(), kAnswerWaitMs));
    }
    // Appends the part to the end of the picture's list, which puts it above the earlier ones.
    // Adding paints nothing by itself.
    Ref<TProbePart> Add(const QString& name, const QRect& rect, int kind)
    {
        auto part = std::make_shared<TProbePart>(name, rect, kind, &painted);
        image->Parts()->Add(part);
        return part;
    }
    // Qt sets this attribute when a widget is given a cursor and clears it when the cursor is
    // unset. The cursor's shape cannot tell this, because a widget without one reports its
    // parent's, usually also an arrow.
    bool HasOwnCursor() const { return image->testAttribute(Qt::WA_SetCursor); }
};

}  // namespace

TEST_F(DrawnPartsTest, TheTopmostPartUnderTheMouseIsHotAndGivesItsCursor)
{
    // The button covers x 0 to 99 and the link 50 to 149, so they overlap from 50 to 99. The card,
    // from 200 to 259, touches neither.
    auto button = Add(QStringLiteral("按钮"), QRect(0, 0, 100, 50), DivHitButton);
    auto link = Add(QStringLiteral("链接"), QRect(50, 0, 100, 50), DivHitLink);
    auto card = Add(QStringLiteral("卡片"), QRect(200, 0, 60, 60), DivHitClueElement);
    image->Redraw();
    EXPECT_EQ(painted, (QStringList{QStringLiteral("按钮 plain"), QStringLiteral("链接 plain"), QStringLiteral("卡片 plain")}));

    // Where the two overlap, the later one is hot and shows the hand.
    painted.clear();
    QTest::mouseMove(image, QPoint(75, 10));
    EXPECT_EQ(image->HotPart(), Ref<IDivPart>(link));
    EXPECT_EQ(painted, QStringList{QStringLiteral("链接 hot")});
    EXPECT_TRUE(HasOwnCursor());
    EXPECT_EQ(image->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(image->Picture().pixelColor(75, 10), QColor(Qt::red));

    // Over the button alone: the link turns plain and is painted again over
    // the hot button, because it lies above it.
    painted.clear();
    QTest::mouseMove(image, QPoint(20, 10));
    EXPECT_EQ(image->HotPart(), Ref<IDivPart>(button));
    EXPECT_EQ(painted, (QStringList{QStringLiteral("按钮 hot"), QStringLiteral("链接 plain")}));
    // Only the shape is compared here, so an arrow of the picture's own and an inherited one both
    // pass.
    EXPECT_EQ(image->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(image->Picture().pixelColor(20, 10), QColor(Qt::red));
    // This point lies in the overlap. Grey here, with the button red, shows that the link was
    // painted after the button.
    EXPECT_EQ(image->Picture().pixelColor(75, 10), QColor(Qt::gray));

    // A card: no cursor of its own; far from the others, only it is painted.
    painted.clear();
    QTest::mouseMove(image, QPoint(230, 30));
    EXPECT_EQ(image->HotPart(), Ref<IDivPart>(card));
    EXPECT_FALSE(HasOwnCursor());
    // The button loses its heat and is painted plain, the link above it has to follow, and the
    // card turns hot. The log keeps the order of the list.
    EXPECT_EQ(painted, (QStringList{QStringLiteral("按钮 plain"), QStringLiteral("链接 plain"), QStringLiteral("卡片 hot")}));

    // Nothing under the mouse, then the mouse leaves: nothing stays hot.
    painted.clear();
    QTest::mouseMove(image, QPoint(180, 90));
    EXPECT_EQ(image->HotPart(), nullptr);
    EXPECT_EQ(painted, QStringList{QStringLiteral("卡片 plain")});
    QTest::mouseMove(image, QPoint(75, 10));
    QEvent leave(QEvent::Leave);
    // The last mouse position is still inside the link, so only the leave event can cool it.
    // sendEvent delivers it before returning, which is why an event on the stack will do.
    QApplication::sendEvent(image, &leave);
    EXPECT_EQ(image->HotPart(), nullptr);
    EXPECT_EQ(image->Picture().pixelColor(75, 10), QColor(Qt::gray));

    // The lookup by position does not depend on the hot part: none is hot now, yet the upper of
    // the two overlapping parts is found.
    EXPECT_EQ(image->PartAt(QPoint(75, 10)), Ref<IDivPart>(link));
    EXPECT_EQ(image->PartAt(QPoint(299, 99)), nullptr);
    EXPECT_EQ(image->IndexOfPart(card), 2);
    // A part that was never added has no index. It is never painted either, so it needs no log.
    EXPECT_EQ(image->IndexOfPart(std::make_shared<TProbePart>(QStringLiteral("外"), QRect(), 0, nullptr)), -1);
}

TEST_F(DrawnPartsTest, APartThatIsNotEnabledTurnsHotWithTheDefaultCursor)
{
    auto link = Add(QStringLiteral("链接"), QRect(0, 0, 100, 50), DivHitLink);
    link->enabled = false;
    QTest::mouseMove(image, QPoint(10, 10));
    EXPECT_EQ(image->HotPart(), Ref<IDivPart>(link));
    EXPECT_EQ(painted, QStringList{QStringLiteral("链接 hot")});
    EXPECT_FALSE(HasOwnCursor());
}

TEST_F(DrawnPartsTest, OnlyAChangedPartMakesThePictureRepaintAndEveryPartIsAsked)
{
    auto a = Add(QStringLiteral("甲"), QRect(0, 0, 40, 40), DivHitButton);
    auto b = Add(QStringLiteral("乙"), QRect(50, 0, 40, 40), DivHitButton);
    auto c = Add(QStringLiteral("丙"), QRect(100, 0, 40, 40), DivHitButton);
    image->RefreshChangedParts();
    EXPECT_TRUE(painted.isEmpty());
    a->changed = true;
    image->RefreshChangedParts();
    // One changed part out of three, none overlapping, still brings three paintings: the whole
    // picture is redrawn.
    EXPECT_EQ(painted.size(), 3);
    // Two refreshes make two questions for each part. The first part already answers yes in the
    // second refresh, and the later ones are asked all the same.
    for (const auto& p : {a, b, c})
        EXPECT_EQ(p->changeQuestions, 2);

    image->ClearParts();
    EXPECT_EQ(image->Parts()->Count(), 0);
    EXPECT_EQ(image->Picture().pixelColor(10, 10), image->CanvasColor());
}

TEST(CanvasRoutines, TextItemFontsFollowTheFirstFlagOfTheirOrder)
{
    struct Case {
        unsigned flags;
        int size;
        bool bold;
    };
    const int base = 10;
    // The order is not that of the bit values: 0x24 takes the result of 0x20 over that of 0x4,
    // while 0x44 takes 0x4 over 0x40. The last case has no font flag and keeps the canvas font, 7
    // points and bold.
    for (const Case& c : {Case{0x3, 18, true}, Case{0x2, base, false}, Case{0x20, base + 1, false},
                          Case{0x10, base + 3, true}, Case{0x100, base - 1, false}, Case{0x200, 11, false},
                          Case{0x4, base, true}, Case{0x40, base + 1, true}, Case{0x24, base + 1, false},
                          Case{0x44, base, true}, Case{0x80000, 7, true}}) {
        QImage image = WhitePicture(10, 10);
        QPainter canvas(&image);
        QFont font = TestPartFont();
        // No other case expects 7 points, and several expect a regular font, so a size or weight
        // left unset by the routine shows up.
        font.setPointSize(7);
        font.setBold(true);
        canvas.setFont(font);
        ApplyTextItemFont(canvas, c.flags, base);
        EXPECT_EQ(canvas.font().pointSize(), c.size) << std::hex << c.flags;
        EXPECT_EQ(canvas.font().bold(), c.bold) << std::hex << c.flags;
    }
}

TEST(CanvasRoutines, TextItemsStandWhereTheirFlagsPlaceThem)
{
    const QRect rect(10, 5, 300, 40);  // W = 300
    const QFont base = TestPartFont();
    const int first = QFontMetrics(base).horizontalAdvance(QStringLiteral("甲"));
    const int pair = QFontMetrics(base).horizontalAdvance(QStringLiteral("砚舟"));
    struct Case {
        unsigned flag;
        int left;  // of the second text, after "甲" in the base font
    };
    // The places count from the left edge 10: a third of 300 gives 110, a last quarter 10 + 225 =
    // 235. The Next flags go to the first multiple of their step past the first text, so NextFifth
    // gives 10 + 60 = 70. For NextPair the step is the width of two characters: if the first text
    // is 12 wide and the pair 24, ceil(0.5) = 1 step leads to 34. With two place flags AtThird
    // wins, and with none the text follows directly.
    for (const Case& c : {Case{TextItem::AtThird, 110}, Case{TextItem::AtLastThird, 210}, Case{TextItem::AtHalf, 160},
                          Case{TextItem::AtQuarter, 85}, Case{TextItem::AtHalf2, 160},
                          Case{TextItem::AtLastQuarter, 235}, Case{TextItem::NextThird, 110},
                          Case{TextItem::NextQuarter, 85}, Case{TextItem::NextFifth, 70},
                          Case{TextItem::NextSixth, 60}, Case{TextItem::NextPair, 10 + pair * int(std::ceil(double(first) / pair))},
                          Case{TextItem::AtThird | TextItem::AtHalf, 110}, Case{0, 10 + first}}) {
        QImage drawn = WhitePicture(320, 50), expected = WhitePicture(320, 50);
        {
            QPainter canvas(&drawn);
            canvas.setFont(base);
            DrawTextItems(canvas, rect, {QStringLiteral("甲"), QStringLiteral("乙")}, {TextItem::Normal, c.flag | TextItem::Normal});
        }
        {
            QPainter canvas(&expected);
            canvas.setFont(base);
            // drawText takes the baseline, so the ascent is added to bring the top of the text to
            // the top of the rectangle.
            const int ascent = QFontMetrics(base).ascent();
            canvas.drawText(QPoint(10, 5 + ascent), QStringLiteral("甲"));
            canvas.drawText(QPoint(c.left, 5 + ascent), QStringLiteral("乙"));
        }
        EXPECT_EQ(drawn, expected) << std::hex << c.flag;
    }
}

TEST(CanvasRoutines, ExtraTextsFollowInTheBaseFontAndSizeAndColourComeBack)
{
    const QRect rect(0, 0, 300, 60);
    QFont base = TestPartFont();
    QFont title = base;
    title.setPointSize(18);
    title.setBold(true);
    QImage drawn = WhitePicture(320, 60), expected = WhitePicture(320, 60);
    QFont after;
    QColor afterColour;
    int height = 0;
    {
        QPainter canvas(&drawn);
        canvas.setFont(base);
        canvas.setPen(Qt::darkGreen);
        // Three texts but two flags: the third text has none of its own.
        height = DrawTextItems(canvas, rect, {QStringLiteral("标题"), QStringLiteral("蓝"), QStringLiteral("续")},
                               {TextItem::Title, TextItem::Blue | TextItem::Bold});
        after = canvas.font();
        afterColour = canvas.pen().color();
    }
    {
        QPainter canvas(&expected);
        canvas.setFont(title);
        canvas.setPen(Qt::darkGreen);
        canvas.drawText(QPoint(0, QFontMetrics(title).ascent()), QStringLiteral("标题"));
        int left = QFontMetrics(title).horizontalAdvance(QStringLiteral("标题"));
        QFont bold = base;
        bold.setBold(true);
        canvas.setFont(bold);
        canvas.setPen(QColor(0, 0, 255));
        canvas.drawText(QPoint(left, QFontMetrics(bold).ascent()), QStringLiteral("蓝"));
        left += QFontMetrics(bold).horizontalAdvance(QStringLiteral("蓝"));
        // The extra text: base size, regular, still blue, at the running place.
        canvas.setFont(base);
        canvas.drawText(QPoint(left, QFontMetrics(base).ascent()), QStringLiteral("续"));
    }
    EXPECT_EQ(drawn, expected);
    // The returned height is that of a line in the base font, although the 18-point title is
    // taller.
    EXPECT_EQ(height, QFontMetrics(base).height());
    EXPECT_EQ(after.pointSize(), base.pointSize());
    EXPECT_EQ(afterColour, QColor(Qt::darkGreen));
}

TEST(CanvasRoutines, FramesFillsAndLinesInTheirColours)
{
    QImage image = WhitePicture(40, 40);
    {
        QPainter canvas(&image);
        canvas.setBrush(Qt::yellow);
        // The frame takes the given colour and the inside the canvas brush. The frame stays within
        // the rectangle: its last pixel is 2 + 10 - 1 = 11, and 12 stays white.
        RectangleColor(canvas, QRect(2, 2, 10, 10), Qt::blue);
        FillRectColor(canvas, QRect(20, 20, 5, 5), Qt::green);
        // The 2 counts lines, not points: the first three points are used, and the line along y =
        // 39 is left out.
        DrawPolylineColor(canvas, {QPoint(0, 30), QPoint(10, 30), QPoint(10, 39), QPoint(39, 39)}, 2, Qt::red);
        EXPECT_EQ(canvas.pen().color(), QColor(Qt::black));
    }
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(11, 11), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(12, 12), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(6, 6), QColor(Qt::yellow));
    EXPECT_EQ(PaintedRegion(image.copy(20, 20, 10, 10)), QRect(0, 0, 5, 5));
    EXPECT_EQ(image.pixelColor(5, 30), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(10, 35), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(20, 39), QColor(Qt::white));  // only two lines
}

TEST(CanvasRoutines, WrappedTextStaysInsideItsRectangle)
{
    const QRect rect(20, 20, 100, 60);
    // The text is far too long for either rectangle and has no spaces in its long run, so lines
    // can only break between characters.
    const QString text = QStringLiteral("<b>很长的摘要</b>") + QString(400, QChar(0x5B57)) + QStringLiteral("\r\n结尾");
    QImage image = WhitePicture(200, 200);
    {
        QPainter canvas(&image);
        canvas.setFont(TestPartFont());
        DrawWrappedText(canvas, rect, text);
        DrawLineText(canvas, QRect(20, 120, 100, 20), text);
    }
    const QRect wrapped = PaintedRegion(image.copy(0, 0, 200, 100));
    EXPECT_TRUE(rect.contains(wrapped)) << wrapped.x() << "," << wrapped.y() << " " << wrapped.width() << "x" << wrapped.height();
    // Several lines of the rectangle are used.
    EXPECT_GT(wrapped.height(), 2 * QFontMetrics(TestPartFont()).height());
    // The copy starts at y = 100, so the region found in it is moved back down by 100 before it is
    // compared.
    const QRect line = PaintedRegion(image.copy(0, 100, 200, 100)).translated(0, 100);
    EXPECT_TRUE(QRect(20, 120, 100, 20).contains(line));
}

TEST(CanvasRoutines, ChoiceControlsGiveAndTakeTheirTexts)
{
    QComboBox box;
    box.addItems({QStringLiteral("全款"), QStringLiteral("按揭")});
    SetComboBoxText(&box, QStringLiteral("按揭"));
    EXPECT_EQ(U(GetComboBoxText(&box)), U(QStringLiteral("按揭")));
    // A text that is not among the items clears the choice instead of leaving the former one.
    SetComboBoxText(&box, QStringLiteral("分期"));
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_TRUE(GetComboBoxText(&box).isEmpty());

    QWidget host;
    QButtonGroup group;
    auto* a = new QRadioButton(QStringLiteral("个人"), &host);
    auto* b = new QRadioButton(QStringLiteral("单位"), &host);
    group.addButton(a);
    group.addButton(b);
    EXPECT_TRUE(GetRadioGroupText(&group).isEmpty());
    SetRadioGroupText(&group, QStringLiteral("单位"));
    EXPECT_EQ(U(GetRadioGroupText(&group)), U(QStringLiteral("单位")));
    // An unknown text must clear the group too. An exclusive QButtonGroup, the default, ignores a
    // plain setChecked(false) on its checked button, so this case needs its own check.
    SetRadioGroupText(&group, QStringLiteral("其它"));
    EXPECT_TRUE(GetRadioGroupText(&group).isEmpty());

    QDateTimeEdit picker(QDateTime(QDate(2024, 3, 5), QTime(17, 45)));
    EXPECT_EQ(GetPickerDate(&picker), QDate(2024, 3, 5));
}
