// The button and tab parts of the window's bars: command buttons that follow
// their action's enabled state, link tabs that strike their caption out when
// their short-cut leads nowhere, caption tabs, their widths, and a bar of
// them laid out in a row and clicked with the mouse.
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>

#include "core/ActionEventElement.h"
#include "core/ShortCutBuilder.h"
#include "core/WidgetRoutines.h"
#include "grid/BtnPartBuilder.h"
#include "grid/CanvasRoutines.h"
#include "grid/ClueOp.h"
#include "grid/WorkFlowImage.h"
#include "DrawTestSupport.h"
#include "support/TestText.h"
#include "support/WaitFor.h"

namespace {

// Parts are made from builder structs and then checked in two ways: by asking for their state,
// caption, bounds, hit code and target, and by painting them on a white picture and comparing
// pixels. Expected widths come from the same test font that is set on each canvas, so no width is
// written down as a fixed pixel count. The last test joins the pieces: parts go into a bar, are
// laid out in a row, painted, and reached by mouse events that end in an action's Execute.
const TPartMargins kMargins{5, 5, 5, 5};

// The strip is cut into squares of 24, so the default count gives a strip 144 wide whose last
// valid index is 5.
std::shared_ptr<TImageList> Pictures(const QColor& color, int count = 6)
{
    QPixmap strip(24 * count, 24);
    strip.fill(color);
    return TImageList::FromStrip(strip, 24);
}

// The part painted alone on a white picture, hot or not.
QImage PaintedAlone(IDivPart& part, bool hot, const QSize& size = QSize(200, 40))
{
    QImage image = WhitePicture(size.width(), size.height());
    QPainter canvas(&image);
    // Must be the font TextWidth measures with, or the expected widths and the painted captions
    // drift apart.
    canvas.setFont(TestPartFont());
    canvas.setBrush(Qt::white);
    part.Paint(canvas, hot);
    return image;
}

int TextWidth(const QString& text)
{
    return QFontMetrics(TestPartFont()).horizontalAdvance(text);
}

}  // namespace

TEST(BtnParts, ACommandButtonFollowsItsActionOnceAndRunsNothingWhileDisabled)
{
    // The action's lambdas capture these locals by reference, so changing enabled later changes
    // the action's answer without any call to the button.
    bool enabled = true;
    int runs = 0;
    TSpeedBtnBuilder b;
    b.Caption = QStringLiteral("复核");
    b.Images = Pictures(Qt::darkBlue);
    b.DisabledImages = Pictures(Qt::lightGray);
    // The last picture of the six, so a shorter strip in Pictures would leave this button without
    // one.
    b.ImageIndex = 5;
    b.Bounds = QRect(0, 0, 60, 30);
    b.Background = QColor(0xE6, 0xEF, 0xFA);
    b.Margins = kMargins;
    b.Action = NewActionEvent(b, [&] { return enabled; }, [&](const Ref<IInterface>&) { ++runs; });
    auto button = BuildSpeedBtn(b);
    EXPECT_TRUE(button->IsEnabled());
    // A new button already agrees with its action, so there is no change to report yet.
    EXPECT_FALSE(button->IsChanged());
    const QImage before = PaintedAlone(*button, false);

    enabled = false;
    // Asking uses the change up: the first call sees the action differ and takes over its state,
    // the second finds nothing new. A bar can therefore repaint once per change.
    EXPECT_TRUE(button->IsChanged());
    EXPECT_FALSE(button->IsChanged());
    EXPECT_FALSE(button->IsEnabled());
    // While disabled the button hands out no target, so a click has nothing to execute, yet the
    // hit test still reports a button.
    EXPECT_EQ(button->GetTargetAt(QPoint(5, 5)), nullptr);
    EXPECT_EQ(button->HitTest(QPoint(5, 5)), DivHitButton);
    // Grey picture and grey text while disabled.
    const QImage disabled = PaintedAlone(*button, false);
    EXPECT_NE(disabled, before);
    // The middle of the picture: left margin 5 plus half of 24 is x 17, and half the height of 30
    // is y 15.
    EXPECT_EQ(disabled.pixelColor(5 + 12, 15), QColor(Qt::lightGray));
    EXPECT_EQ(before.pixelColor(5 + 12, 15), QColor(Qt::darkBlue));

    enabled = true;
    EXPECT_TRUE(button->IsChanged());
    EXPECT_FALSE(button->IsChanged());
    // Whole pictures are compared, so nothing of the disabled look may remain after the way back.
    EXPECT_EQ(PaintedAlone(*button, false), before);
    auto action = query<IActionEvent>(button->GetTargetAt(QPoint(5, 5)));
    ASSERT_TRUE(action);
    EXPECT_EQ(action->Execute(nullptr), S_OK);
    EXPECT_EQ(runs, 1);

    // Hot: the light fill framed in blue.
    const QImage hot = PaintedAlone(*button, true);
    // ColorFromBgr takes blue in the high byte: 0xD89574 is red 0x74, green 0x95, blue 0xD8. The
    // corner pixel belongs to the frame, and (2, 2) lies inside it.
    EXPECT_EQ(hot.pixelColor(0, 0), ColorFromBgr(0xD89574));
    EXPECT_EQ(hot.pixelColor(2, 2), ColorFromBgr(0xEFD3C6));
    EXPECT_EQ(before.pixelColor(2, 2), b.Background);
}

TEST(BtnParts, CommandButtonsTakeTheWidthOfTheirPictureAndCaption)
{
    struct Case {
        const char* name;
        bool images, imageOnly, visible;
        QString caption;
        int width;  // expected; -1 for unchanged bounds
    };
    const QString caption = QStringLiteral("导出至Excel");
    // Margins add 5 + 5 to each width, and a shown caption adds 3 more; a picture alone gives 24 +
    // 10 = 34. ImageOnly without pictures falls back to the caption instead of leaving an empty
    // button.
    for (const Case& c : {Case{"picture only", true, true, true, caption, 24 + 10},
                          Case{"picture and text", true, false, true, caption, 24 + TextWidth(caption) + 3 + 10},
                          Case{"text only", false, false, true, caption, TextWidth(caption) + 3 + 10},
                          Case{"no picture, only asked", false, true, true, caption, TextWidth(caption) + 3 + 10},
                          Case{"hidden", true, false, false, caption, -1}}) {
        TSpeedBtnBuilder b;
        b.Caption = c.caption;
        b.Images = c.images ? Pictures(Qt::blue) : nullptr;
        b.ImageOnly = c.imageOnly;
        b.Visible = c.visible;
        // A width of 7 is less than the margins alone, so it can't be mistaken for a measured
        // result. The height of 30 must survive placing.
        b.Bounds = QRect(0, 0, 7, 30);
        b.Margins = kMargins;
        auto button = BuildSpeedBtn(b);
        QImage image = WhitePicture(10, 10);
        QPainter canvas(&image);
        canvas.setFont(TestPartFont());
        // The small picture is never painted on; its canvas lends the font for measuring.
        button->PlaceAt(QPoint(40, 3), canvas, 0);
        // A hidden button is neither moved nor resized.
        const QRect expected = c.width < 0 ? QRect(0, 0, 7, 30) : QRect(40, 3, c.width, 30);
        EXPECT_EQ(button->GetBounds(), expected) << c.name;
    }

    // The text shown: the caption, else the action's caption, else "无标题".
    TSpeedBtnBuilder named;
    named.Caption = QStringLiteral("打印");
    auto action = NewHandlerActionEvent(named, nullptr);
    TSpeedBtnBuilder b;
    EXPECT_EQ(U(BuildSpeedBtn(b)->ShownText()), U(QStringLiteral("无标题")));
    b.Action = action;
    EXPECT_EQ(U(BuildSpeedBtn(b)->ShownText()), U(QStringLiteral("打印")));
    b.Caption = QStringLiteral("打印预览");
    EXPECT_EQ(U(BuildSpeedBtn(b)->ShownText()), U(QStringLiteral("打印预览")));
    EXPECT_TRUE(action->IsEnabled());
    // An action without a handler counts as enabled, but Execute answers S_FALSE to tell that
    // nothing ran.
    EXPECT_EQ(action->Execute(nullptr), S_FALSE);
}

TEST(BtnParts, ALinkTabWhoseShortCutLeadsNowhereIsStruckOut)
{
    // Captured by reference below, so resetting it later makes the same short-cut lead nowhere.
    Ref<IInterface> found = std::make_shared<TTestClueDocument>(QStringLiteral("HT-001"));
    int looks = 0;
    TShortCutBuilder link;
    link.Caption = QStringLiteral("客户合同");
    link.Target = [&] {
        ++looks;
        return found;
    };
    TTabSheetBtnBuilder t;
    t.Target = link.Build();
    t.Bounds = QRect(0, 0, 80, 26);
    t.Margins = TPartMargins{8, 8, 8, 8};
    auto tab = BuildNormalTabSheet(t);
    EXPECT_TRUE(tab->IsEnabled());
    // The target is presumed found until somebody asks for it; neither this check nor painting
    // calls the lambda.
    EXPECT_TRUE(tab->TargetFound);
    EXPECT_EQ(tab->HitTest(QPoint(1, 1)), DivHitTabLink);
    EXPECT_FALSE(tab->IsChanged());
    // Without a caption of its own the short-cut's caption shows.
    EXPECT_EQ(U(tab->ShownText()), U(QStringLiteral("客户合同")));
    const QImage plain = PaintedAlone(*tab, false);
    EXPECT_EQ(plain.pixelColor(1, 1), SystemColor::BtnShadow());
    const QImage hot = PaintedAlone(*tab, true);
    // The gradient starts white below the top edge.
    EXPECT_GT(hot.pixelColor(40, 1).lightness(), plain.pixelColor(40, 1).lightness() + 40);
    EXPECT_EQ(hot.pixelColor(0, 10), SystemColor::BtnShadow());  // the left edge

    EXPECT_EQ(tab->GetTargetAt(QPoint(1, 1)), found);
    EXPECT_EQ(PaintedAlone(*tab, false), plain);
    found.reset();
    // The failed look-up itself clears TargetFound, and the next painting shows the result.
    EXPECT_EQ(tab->GetTargetAt(QPoint(1, 1)), nullptr);
    EXPECT_FALSE(tab->TargetFound);
    EXPECT_NE(PaintedAlone(*tab, false), plain);
    // One look for each GetTargetAt call, which shows that the paintings, the hit test and
    // IsChanged added none.
    EXPECT_EQ(looks, 2);

    // Disabled: grey text, never struck out.
    tab->Enabled = false;
    const QImage greyStruck = PaintedAlone(*tab, false);
    tab->TargetFound = true;
    // The first picture was taken cold with the target missing, this one hot with it found; being
    // equal, they show that Enabled outranks both.
    EXPECT_EQ(PaintedAlone(*tab, true), greyStruck);

    // Without a short-cut: no target, "无标题".
    auto bare = BuildNormalTabSheet(TTabSheetBtnBuilder{});
    EXPECT_EQ(bare->GetTargetAt(QPoint()), nullptr);
    EXPECT_EQ(U(bare->ShownText()), U(QStringLiteral("无标题")));
}

TEST(BtnParts, CaptionTabsAreAtLeastAsWideAsThreeCharacters)
{
    struct Case {
        QString caption;
        int text;
    };
    // The single character is measured as if it were three, while the six-character caption is
    // measured as it stands.
    for (const Case& c : {Case{QStringLiteral("交"), TextWidth(QStringLiteral("中文三"))},
                          Case{QStringLiteral("客户合同明细"), TextWidth(QStringLiteral("客户合同明细"))}}) {
        TTabSheetBtnBuilder t;
        t.Caption = c.caption;
        t.Bounds = QRect(0, 0, 10, 28);
        t.Margins = TPartMargins{8, 8, 8, 8};
        auto tab = BuildActiveTabSheet(t);
        QImage image = WhitePicture(10, 10);
        QPainter canvas(&image);
        canvas.setFont(TestPartFont());
        tab->PlaceAt(QPoint(3, 0), canvas, 0);
        // For a text 36 wide, 1.2 times 36 is 43.2, floored to 43, and the margins of 8 + 8 make
        // 59.
        EXPECT_EQ(tab->GetBounds(), QRect(3, 0, int(std::floor(1.2 * c.text)) + 16, 28)) << U(c.caption);
        // A caption tab covers the point but offers neither a hit code nor a target, so it can't
        // be clicked into action.
        EXPECT_EQ(tab->HitTest(QPoint(5, 5)), DivHitNone);
        EXPECT_EQ(tab->GetTargetAt(QPoint(5, 5)), nullptr);
        EXPECT_TRUE(tab->ContainsPoint(QPoint(5, 5)));
    }
    TTabSheetBtnBuilder t;
    t.Bounds = QRect(0, 0, 60, 28);
    auto tab = BuildActiveTabSheet(t);
    EXPECT_EQ(U(tab->ShownText()), U(QStringLiteral("无标题")));
    const QImage image = PaintedAlone(*tab, false);
    EXPECT_EQ(PaintedAlone(*tab, true), image);
    EXPECT_EQ(image.pixelColor(0, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(30, 0), QColor(Qt::black));
    // Row 27 is the last of 28 and shows the light colour instead of the black edge. The mask
    // drops alpha from the comparison.
    EXPECT_EQ(image.pixelColor(30, 27).rgb() & 0xFFFFFF, ColorFromBgr(0xFAEFE6).rgb() & 0xFFFFFF);
}

TEST(BtnParts, ABarOfPartsInARowAnswersTheMouse)
{
    int runs = 0;
    TSpeedBtnBuilder b;
    b.Caption = QStringLiteral("打印");
    b.Background = Qt::white;
    b.Margins = kMargins;
    b.Action = NewHandlerActionEvent(b, [&](const Ref<IInterface>&) { ++runs; });
    TTabSheetBtnBuilder label;
    label.Caption = QStringLiteral("交车");
    label.Margins = TPartMargins{8, 8, 8, 8};
    // Copied from label so that visibility is the one difference between the two.
    TTabSheetBtnBuilder hidden = label;
    hidden.Visible = false;

    TWorkFlowImage bar;
    bar.setFont(TestPartFont());
    bar.Parts()->Add(BuildSpeedBtn(b));
    bar.Parts()->Add(BuildActiveTabSheet(hidden));
    bar.Parts()->Add(BuildActiveTabSheet(label));
    TPartSize cell;
    SetPartSize(cell, 56, 28);
    // Slots are equal cells side by side, so slot 2 starts at 2 * 56 = 112.
    EXPECT_EQ(GetSlotRect(cell, 2), QRect(112, 0, 56, 28));
    QImage scratch = WhitePicture(1, 1);
    QPainter canvas(&scratch);
    canvas.setFont(TestPartFont());
    const QRect row = LayoutPartsInRow(cell, bar.Parts().get(), canvas);
    canvas.end();
    const auto parts = ItemsOf<IDivPart>(bar.Parts().get());
    const int buttonWidth = TextWidth(QStringLiteral("打印")) + 3 + 10;
    EXPECT_EQ(parts[0]->GetBounds(), QRect(0, 0, buttonWidth, 28));
    // A hidden part keeps the cell it was given; the next one starts after it.
    EXPECT_EQ(parts[1]->GetBounds(), QRect(0, 0, 56, 28));
    const int labelWidth = int(std::floor(1.2 * TextWidth(QStringLiteral("中文三")))) + 16;
    // The hidden part's cell ends at 56, and this tab starts there whatever the button's own
    // width.
    EXPECT_EQ(parts[2]->GetBounds(), QRect(56, 0, labelWidth, 28));
    EXPECT_EQ(row, QRect(0, 0, 56 + labelWidth, 28));
    // Takes the hidden part out of the bar. The parts copy made earlier still holds it, so
    // parts[0] below remains the button.
    bar.Parts()->Delete(1);

    // A click as the command bar takes it: the button under the mouse runs.
    QObject::connect(&bar, &TWorkFlowImage::MouseReleased, &bar, [&](Qt::MouseButton button, const QPoint& p) {
        auto part = bar.PartAt(p);
        // The null check must come before HitTest, as a point may lie on no part.
        if (button == Qt::LeftButton && part && part->HitTest(p) == DivHitButton)
            if (auto action = query<IActionEvent>(part->GetTargetAt(p)))
                action->Execute(nullptr);
    });
    bar.SetImageSize(row.width() + 8, row.height() + 8);
    bar.ClearCanvas();
    bar.Redraw();
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar, kAnswerWaitMs));
    // From another point first: a move onto the point the pointer already
    // rests on (left there by an earlier window) delivers nothing.
    QTest::mouseMove(&bar, QPoint(bar.width() - 2, bar.height() - 2));
    QTest::mouseMove(&bar, QPoint(10, 10));
    EXPECT_EQ(bar.HotPart(), parts[0]);
    EXPECT_EQ(bar.Picture().pixelColor(0, 0), ColorFromBgr(0xD89574));
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(10, 10));
    // x 70 is 14 into the tab that starts at 56, within its margins' width of 16 alone.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(70, 10));  // the caption tab runs nothing
    QTest::mouseClick(&bar, Qt::RightButton, {}, QPoint(10, 10));
    // Of the three clicks, the left one on the button is the one that runs the action.
    EXPECT_EQ(runs, 1);
}
