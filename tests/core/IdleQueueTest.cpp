#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <stdexcept>

#include "core/IdleQueue.h"
#include "core/TickCount.h"
#include "support/LogCapture.h"
#include "support/ProgramFixture.h"

namespace {
// A task whose steps take a set time on the manual clock.
class TTimedTask : public TIdleAdviseSink {
public:
    TTimedTask(IInterface* owner, ManualTickClock& clock) : TIdleAdviseSink(owner), clock_(clock) {}
    std::uint8_t kind = 3;
    int stepMs = 0;
    int steps = 0;
    int stopAfter = 1000;
    bool throws = false;
    std::uint8_t GetKind() override { return kind; }

protected:
    std::int32_t DoIdle(std::int32_t state) override
    {
        ++steps;
        clock_.Advance(stepMs);
        if (throws)
            throw std::runtime_error("step failed");
        return steps >= stopAfter ? -1 : state + 1;
    }

private:
    ManualTickClock& clock_;
};

class TTaskOwner : public TInterfacedObject {
public:
    std::vector<std::unique_ptr<TTimedTask>> tasks;
    Ref<IInterface> Add(ManualTickClock& clock)
    {
        tasks.push_back(std::make_unique<TTimedTask>(this, clock));
        return tasks.back()->SelfRef();
    }
};

class IdleQueueTest : public ProgramFixture {
protected:
    ManualTickClock clock;
    std::shared_ptr<TTaskOwner> owner = std::make_shared<TTaskOwner>();
    TIdleQueue* Queue() { return program->IdleQueue(); }
    TTimedTask& Task(int i) { return *owner->tasks[i]; }
    void Tick(int times = 1, int ms = TIdleQueue::IntervalMs)
    {
        for (int i = 0; i < times; ++i) {
            clock.Advance(ms);
            Queue()->Tick();
        }
    }
};
}

TEST_F(IdleQueueTest, TimerRunsOnlyWhileTasksWait)
{
    EXPECT_FALSE(Queue()->IsTimerActive());
    auto task = owner->Add(clock);
    Task(0).stopAfter = 1;
    program->AdviseIdleSink(task);
    EXPECT_TRUE(Queue()->IsTimerActive());
    Tick();  // finish-then-step: the step makes it done, it stays until its next turn
    EXPECT_EQ(Task(0).steps, 1);
    EXPECT_EQ(Queue()->Count(), 1);
    Tick();  // removed now, and receives one more step after its removal
    EXPECT_EQ(Queue()->Count(), 0);
    EXPECT_EQ(Task(0).steps, 2);
    EXPECT_FALSE(Queue()->IsTimerActive());

    program->AdviseIdleSink(task);
    program->UnadviseIdleSink(task);
    EXPECT_FALSE(Queue()->IsTimerActive());
}

TEST_F(IdleQueueTest, SchedulesByKindAndLastStep)
{
    // kind, duration of a step, ms after the step when it must not run yet, ms when it runs.
    const struct { std::uint8_t kind; int stepMs; int notYet; int runs; } cases[] = {
        {0, 20, 1000, 1001},     // quick kind 0: once a second
        {3, 500, 5000, 5001},    // kind 3: ten times its duration
        {3, 12000, 300000, 300001},  // very long step: five minutes
        {3, 2000, 60000, 60001},     // long step: one minute
    };
    for (const auto& c : cases) {
        auto o = std::make_shared<TTaskOwner>();
        auto ref = o->Add(clock);
        TTimedTask& t = *o->tasks[0];
        t.kind = c.kind;
        t.stepMs = c.stepMs;
        TIdleQueue queue;
        queue.Advise(ref);
        queue.Tick();  // first turn: d = 0, runs
        ASSERT_EQ(t.steps, 1) << int(c.kind) << " " << c.stepMs;
        const std::int64_t end = clock.Now();
        clock.Advance(c.notYet - (clock.Now() - end));
        queue.Tick();
        EXPECT_EQ(t.steps, 1) << int(c.kind) << " " << c.stepMs;
        clock.Advance(c.runs - (clock.Now() - end));
        queue.Tick();
        EXPECT_EQ(t.steps, 2) << int(c.kind) << " " << c.stepMs;
    }
}

TEST_F(IdleQueueTest, LongTaskIsPassedOverAndQuickKindsRunEveryTick)
{
    auto slow = owner->Add(clock);
    auto fast = owner->Add(clock);
    Task(0).stepMs = 12000;
    Task(1).kind = 5;
    Task(1).stepMs = 10;
    program->AdviseIdleSink(slow);
    program->AdviseIdleSink(fast);
    Tick(6);
    EXPECT_EQ(Task(0).steps, 1);  // moved to the end without running
    EXPECT_GE(Task(1).steps, 3);
    // The same task advised twice is stepped twice per pass.
    auto twice = owner->Add(clock);
    Task(2).kind = 4;
    TIdleQueue queue;
    queue.Advise(twice);
    queue.Advise(twice);
    queue.Tick();
    queue.Tick();
    EXPECT_EQ(Task(2).steps, 2);
}

TEST_F(IdleQueueTest, NothingRunsWhileInputIsWaiting)
{
    auto task = owner->Add(clock);
    Task(0).kind = 5;
    program->AdviseIdleSink(task);
    QLineEdit edit;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&edit, &key);
    EXPECT_TRUE(InputMessageWaiting());
    Queue()->Tick();
    EXPECT_EQ(Task(0).steps, 0);
    clock.Advance(60);
    Queue()->Tick();
    EXPECT_EQ(Task(0).steps, 1);
}

TEST_F(IdleQueueTest, FailingTasksAreDroppedOrRetriedAndTheQueueGoesOn)
{
    auto bad = owner->Add(clock);
    auto good = owner->Add(clock);
    Task(0).throws = true;
    Task(0).stepMs = 3000;  // d > 1000 after the first step: the next step runs before finishing
    Task(1).kind = 5;
    program->AdviseIdleSink(bad);
    program->AdviseIdleSink(good);
    Tick();  // finish-then-step: put back, then throws
    EXPECT_EQ(Task(0).steps, 1);
    EXPECT_EQ(Queue()->Count(), 2);
    Tick(2);
    Tick(1, 61000);  // rested a minute: step-then-finish, throws, dropped
    EXPECT_EQ(Task(0).steps, 2);
    EXPECT_EQ(Queue()->Count(), 1);
    Tick(3);
    EXPECT_GE(Task(1).steps, 3);
    // Items that are no tasks are dropped silently.
    program->AdviseIdleSink(std::make_shared<TTaskOwner>());
    while (Queue()->Count() > 1)
        Tick();
    EXPECT_EQ(query<IIdleAdviseSink>(Queue()->Item(0)).get(), query<IIdleAdviseSink>(good).get());
}

TEST_F(IdleQueueTest, AFailingTaskIsLoggedWithItsPlaceAndReason)
{
    auto bad = owner->Add(clock);
    Task(0).throws = true;
    program->AdviseIdleSink(bad);
    LogCapture log;
    Tick();
    EXPECT_EQ(Task(0).steps, 1);
    EXPECT_TRUE(log.Warnings().contains(QStringLiteral("tav.core: TIdleQueue::Step failed: step failed")))
        << log.Lines().join(u'\n').toStdString();
}

TEST_F(IdleQueueTest, AHastenedTaskStepsAtTheNextIdleTickWhateverItsPlaceAndItsLastStep)
{
    auto quick = owner->Add(clock);
    auto slow = owner->Add(clock);
    auto online = owner->Add(clock);
    Task(1).stepMs = 2000;  // rested a minute after each step
    Task(2).kind = 0;
    for (const auto& task : {quick, slow, online})
        program->AdviseIdleSink(task);
    Tick(3);
    ASSERT_EQ(Task(1).steps, 1);
    Tick(6);
    ASSERT_EQ(Task(1).steps, 1) << "rested after its long step";

    // Hastened: its next step comes at the next tick on which no input
    // waits, once, and it stays queued.
    program->HastenIdleSink(slow);
    program->HastenIdleSink(slow);
    QLineEdit edit;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&edit, &key);
    const int quickSteps = Task(0).steps, onlineSteps = Task(2).steps;
    Queue()->Tick();
    EXPECT_EQ(Task(1).steps, 1) << "input waits";
    Tick();
    EXPECT_EQ(Task(1).steps, 2);
    EXPECT_EQ(Task(0).steps + Task(2).steps, quickSteps + onlineSteps);
    EXPECT_EQ(Queue()->Count(), 3);
    Tick(6);
    EXPECT_EQ(Task(1).steps, 2) << "hastened once for one call, however often asked";

    // A task that is not queued, or no longer, is not stepped.
    auto other = owner->Add(clock);
    program->HastenIdleSink(other);
    program->HastenIdleSink(slow);
    program->UnadviseIdleSink(slow);
    const int before = Task(1).steps + Task(3).steps;
    Tick(3);
    EXPECT_EQ(Task(1).steps + Task(3).steps, before);
}
