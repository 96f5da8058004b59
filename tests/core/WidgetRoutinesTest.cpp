// Focusing controls on hidden tab pages, the zigzag line, the data folder and
// the offline mode.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "core/WidgetRoutines.h"
#include "support/WaitFor.h"

namespace {

// Waits until the control holds the focus (the window must be active first).
bool GetsFocus(QWidget* control)
{
    // qWaitFor keeps processing events while it polls, so a focus change that arrives through the
    // event loop can still be seen; on timeout it gives false.
    return QTest::qWaitFor([&] { return QApplication::focusWidget() == control; }, kAnswerWaitMs);
}

TEST(FocusControl, MakesTheTabPagesThatHoldTheControlCurrent)
{
    // The tab controls and edits are created without a parent. Adding them to a layout, tab or
    // stack hands them to this window's object tree, which deletes them with it.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* outer = new QTabWidget;
    layout->addWidget(outer);
    auto* first = new QLineEdit;
    outer->addTab(first, QStringLiteral("一"));
    // The second page holds a tab control of its own; the edit is on its
    // second page, inside a plain stacked widget.
    auto* inner = new QTabWidget;
    outer->addTab(inner, QStringLiteral("二"));
    inner->addTab(new QLineEdit, QStringLiteral("甲"));
    auto* innerPage = new QWidget;
    auto* pageLayout = new QVBoxLayout(innerPage);
    auto* stack = new QStackedWidget;
    pageLayout->addWidget(stack);
    stack->addWidget(new QLineEdit);
    auto* target = new QLineEdit;
    stack->addWidget(target);
    inner->addTab(innerPage, QStringLiteral("乙"));

    window.show();
    QApplication::setActiveWindow(&window);
    // Qt reports a focus widget only for the active window, so without this wait GetsFocus could
    // time out for a reason unrelated to FocusControl.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kAnswerWaitMs));
    ASSERT_TRUE(FocusControl(first));
    EXPECT_TRUE(GetsFocus(first));
    ASSERT_EQ(outer->currentIndex(), 0);
    // The starting state is pinned down: page 0 is in front and the target is hidden, so the page
    // changes below can only come from the second call.
    ASSERT_FALSE(target->isVisible());

    // Three containers must switch from index 0 to index 1 for this one call: outer, inner and the
    // plain stack.
    EXPECT_TRUE(FocusControl(target));
    EXPECT_EQ(outer->currentWidget(), inner);
    EXPECT_EQ(inner->currentWidget(), innerPage);
    EXPECT_EQ(stack->currentWidget(), target);
    EXPECT_TRUE(target->isVisible());
    EXPECT_TRUE(GetsFocus(target));
}

TEST(FocusControl, ControlsThatCannotTakeTheFocus)
{
    QTabWidget tabs;
    auto* disabled = new QLineEdit;
    disabled->setEnabled(false);
    tabs.addTab(new QLineEdit, QStringLiteral("a"));
    tabs.addTab(disabled, QStringLiteral("b"));
    tabs.show();
    // The disabled edit is itself page 1, so the call has a page to switch even though it must
    // report failure.
    EXPECT_FALSE(FocusControl(disabled));
    EXPECT_EQ(tabs.currentWidget(), disabled);  // its page was still brought forward
    EXPECT_FALSE(FocusControl(nullptr));
}

TEST(ZigzagLine, Points)
{
    struct Case {
        QRect rect;
        QPolygon expected;
    };
    // The step between points equals the height, and y alternates between the top and bottom pixel
    // rows. For QRect(5, 10, 7, 3), 7 / 3 gives two points, at x 5 and 8, with y 10 and 10 + 3 - 1
    // = 12.
    const Case cases[] = {
        {QRect(0, 0, 10, 2), QPolygon({QPoint(0, 0), QPoint(2, 1), QPoint(4, 0), QPoint(6, 1), QPoint(8, 0)})},
        {QRect(5, 10, 7, 3), QPolygon({QPoint(5, 10), QPoint(8, 12)})},
        {QRect(0, 0, 2, 3), QPolygon()},  // narrower than high: no tooth
        {QRect(0, 0, 10, 0), QPolygon()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZigzagPoints(c.rect), c.expected);
}

TEST(ZigzagLine, DrawsInTheColourAndRestoresThePen)
{
    QImage image(20, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // A pen unlike the painter's default, so putting back a default pen would not pass for
    // restoring this one.
    const QPen before(Qt::blue, 1, Qt::DashLine);
    painter.setPen(before);
    DrawZigzagLine(painter, Qt::red, QRect(0, 0, 20, 3));
    EXPECT_EQ(painter.pen(), before);
    painter.end();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 100)
                ++red;
    // White pixels also have a high red value; the green limit in the count keeps them out.
    EXPECT_GT(red, 5);
    EXPECT_EQ(image.pixelColor(0, 3), QColor(Qt::white));  // nothing below the rectangle
}

TEST(Desktop, AppDataFolder)
{
    const QString folder = GetAppDataFolder();
    EXPECT_FALSE(folder.isEmpty());
    EXPECT_FALSE(folder.endsWith(QLatin1Char('/')));
}

TEST(Desktop, OfflineMode)
{
    // The setting outlives the test, so its old value is put back at the end. The checks are
    // EXPECT, not ASSERT, so a failed one does not skip that.
    const bool was = IsInternetOffline();
    SetInternetOffline(true);
    EXPECT_TRUE(IsInternetOffline());
    EXPECT_FALSE(IsInternetConnected());
    SetInternetOffline(false);
    EXPECT_FALSE(IsInternetOffline());
    SetInternetOffline(was);
}

}  // namespace
