/*
 * Drives the progress sinks, with a hand-moved clock where time matters, and reads the results
 * from the widgets themselves. A sink counts nested BeginTask and EndTask calls: the outermost
 * pair creates and removes the window or bar, while inner pairs extend the path shown. Reports
 * such as SetProgress and StepProgress belong between them, since the widgets are gone once the
 * last task ends. A click on the window's button sets the stop flag, which IsStopped returns, also
 * for a control sink that was given that window's sink as its parent.
 */
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include "core/TickCount.h"
#include "shell/ControlProgress.h"
#include "shell/ProgressDialog.h"
#include "support/ClerkClicks.h"
#include "support/ProgramFixture.h"

using ProgressTest = ProgramFixture;

TEST_F(ProgressTest, DurationTexts)
{
    // The first number is padded on its right and the minutes after hours on their left, so
    // 7260000 ms reads "2 小时 1分钟". 245000 ms is 4 minutes 5 seconds and drops the seconds, 999 ms
    // still shows one second, and exactly two hours leaves out the minutes.
    const struct { std::uint32_t ms; QString text; } cases[] = {
        {999, QString::asprintf("%-2d秒", 1)},
        {245000, QString::asprintf("%-2d分钟", 4)},
        {7260000, QString::asprintf("%-2d小时%2d分钟", 2, 1)},
        {7200000, QString::asprintf("%-2d小时", 2)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgressDurationText(c.ms), c.text) << c.ms;
}

TEST_F(ProgressTest, NestedTasksShowTheirPathAndEstimate)
{
    ManualTickClock clock;
    QWidget main;
    main.show();
    RegisterShellProgressSinks();
    auto sink = std::dynamic_pointer_cast<TProgressTaskCallback>(program->NewProgressCallback());
    ASSERT_TRUE(sink);
    sink->BeginTask(QStringLiteral("导出"));
    EXPECT_FALSE(main.isEnabled());
    ASSERT_NE(sink->Window(), nullptr);
    EXPECT_FALSE(sink->Window()->isVisible());  // shown at the first report
    sink->BeginTask(QStringLiteral("读取"));
    sink->SetProgress(2, 100, QStringLiteral("第1页"));
    auto* window = sink->Window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Linfo->text(), QStringLiteral("导出|读取:第1页"));
    EXPECT_TRUE(window->LTime->text().isEmpty());  // too early for an estimate
    // The marker tells a label left alone from one cleared or rewritten: with 0 of 100 done there
    // is no rate to estimate from.
    window->LTime->setText(QStringLiteral("kept"));
    sink->SetProgress(0, 100, QStringLiteral("x"));
    EXPECT_EQ(window->LTime->text(), QStringLiteral("kept"));
    // 2 of 100 took 5000 ms, so the other 98 need 5000 * 98 / 2 = 245000 ms.
    clock.Advance(5000);
    sink->SetProgress(2, 100, QStringLiteral("第2页"));
    EXPECT_EQ(window->LTime->text(), QStringLiteral("估算剩余时间 %1 ").arg(ProgressDurationText(245000)));
    sink->SetProgress(1, 1, QStringLiteral("y"));
    EXPECT_EQ(window->ProgressBar1->maximum(), 10);

    // Stop, then a nested task clears the flag.
    QTest::mouseClick(window->Estop, Qt::LeftButton);
    EXPECT_TRUE(sink->IsStopped());
    sink->BeginTask(QStringLiteral("内层"));
    EXPECT_FALSE(sink->IsStopped());
    // Three tasks are open here, so two ends leave the outer one running and the main window
    // disabled.
    sink->EndTask();
    sink->EndTask();
    EXPECT_FALSE(main.isEnabled());
    sink->EndTask();
    EXPECT_EQ(sink->Window(), nullptr);
    EXPECT_TRUE(main.isEnabled());
    sink->EndTask();  // unpaired: ignored
    // A depth that had slipped below zero would show here, as this task would not count as the
    // outermost one.
    sink->BeginTask(QStringLiteral("again"));
    EXPECT_NE(sink->Window(), nullptr);
    sink->EndTask();
}

// StepProgress moves the bar by the time that has passed, while its text reaches the label even
// when the bar stays put.
TEST_F(ProgressTest, StepsWrapAndPausesLeaveTheBar)
{
    ManualTickClock clock;
    TProgressTaskCallback sink;
    sink.BeginTask(QStringLiteral("任务"));
    sink.SetProgress(5, 10, QStringLiteral("a"));
    auto* bar = sink.Window()->ProgressBar1;
    clock.Advance(4030);  // 4030 mod 4000 = 30, not above 50
    sink.StepProgress(0, QStringLiteral("b"));
    EXPECT_EQ(bar->value(), 5);
    EXPECT_EQ(sink.Window()->Linfo->text(), QStringLiteral("任务:b"));
    clock.Advance(300);  // six steps: (5 + 6) mod 10
    sink.StepProgress(1, QStringLiteral("c"));
    EXPECT_EQ(bar->value(), 1);
    clock.Advance(20);
    sink.SetCaption(QStringLiteral("ignored"));
    EXPECT_EQ(sink.Window()->Linfo->text(), QStringLiteral("任务:c"));
    sink.EndTask();
}

TEST_F(ProgressTest, ControlSinkOwnsItsBarAndAsksItsParent)
{
    ManualTickClock clock;
    RegisterShellProgressSinks();
    QWidget host;
    host.resize(200, 20);
    host.show();
    auto parent = std::make_shared<TProgressTaskCallback>();
    auto sink = program->NewControlProgressCallback(&host, parent);
    auto* ctrl = dynamic_cast<TCtrlPTaskCallback*>(sink.get());
    ASSERT_NE(ctrl, nullptr);
    sink->BeginTask(QStringLiteral("a"));
    sink->BeginTask(QStringLiteral("b"));
    ASSERT_NE(ctrl->Bar(), nullptr);
    EXPECT_EQ(ctrl->Bar()->parentWidget(), &host);
    // The position is above the stated total of 1, yet 3 can be shown because the range still goes
    // up to 10.
    sink->SetProgress(3, 1, QString());
    EXPECT_EQ(ctrl->Bar()->maximum(), 10);
    EXPECT_EQ(ctrl->Bar()->value(), 3);
    // The parent has a window with a stop button only while it runs a task of its own.
    parent->BeginTask(QStringLiteral("p"));
    EXPECT_FALSE(sink->IsStopped());
    QTest::mouseClick(parent->Window()->Estop, Qt::LeftButton);
    EXPECT_TRUE(sink->IsStopped());
    parent->EndTask();
    // This ends "b" and leaves the bar to "a"; the next EndTask removes it.
    sink->EndTask();
    EXPECT_NE(ctrl->Bar(), nullptr);
    sink->EndTask();
    EXPECT_EQ(ctrl->Bar(), nullptr);
    EXPECT_EQ(ctrl->Depth(), 0);
}

// A task that begins while a modal dialog is up (a form's save waiting for
// another program's lock) shows its window above the dialog, and the window
// is what takes the clerk's clicks: its 中止 stops the task, while the
// dialog beneath takes none until the task has ended.
TEST_F(ProgressTest, TheStopButtonTakesTheClerksClickAboveAModalDialog)
{
    RegisterShellProgressSinks();
    QDialog dialog;
    auto* button = new QPushButton(QStringLiteral("确定"), &dialog);
    int pressed = 0;
    QObject::connect(button, &QPushButton::clicked, [&pressed] { ++pressed; });
    bool stopped = false;
    // Starts at a value other than the expected 0, so the check fails if the timer's block does
    // not run.
    int pressedDuringTask = -1;
    // exec() blocks, so the task starts from a timer that fires inside the dialog's event loop.
    // The locals captured by reference outlive it, as exec() returns only after reject().
    QTimer::singleShot(0, [&] {
        auto sink = program->NewProgressCallback();
        sink->BeginTask(QStringLiteral("帐套正被其它程序占用"));
        sink->SetProgress(0, 0, QStringLiteral("已等待1秒"));
        auto* window = dynamic_cast<TProgressTaskCallback*>(sink.get())->Window();
        // Over the dialog as a modal window of its own, and not kept on top:
        // a message box asked meanwhile comes above it, not under it.
        EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
        EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        ClerkClicks(button);
        pressedDuringTask = pressed;
        ClerkClicks(window->Estop);
        stopped = sink->IsStopped();
        sink->EndTask();
        ClerkClicks(button);
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(stopped) << "中止 took the click";
    EXPECT_EQ(pressedDuringTask, 0) << "the dialog beneath took no click while the task ran";
    EXPECT_EQ(pressed, 1) << "and takes them again after it";
}
