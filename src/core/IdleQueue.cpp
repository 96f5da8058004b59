/*
 * Steps queued tasks from a timer, at most one per tick, and chooses how long the head rests from
 * its kind and the length of its last step. Tick first gives way to fresh input, then serves a
 * hastened task, then judges the head. Tasks rotate from the front to the end of the queue until
 * IsDone answers true. RunIdle stamps the ticks the rests are measured from, and an
 * application-wide event filter records the last input.
 */
#include "core/IdleQueue.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "core/CoreLog.h"
#include "core/InterfaceList.h"
#include "core/Program.h"
#include "core/TickCount.h"

std::uint32_t IdleTick()
{
    // The cast keeps the low 32 bits, so the value wraps after about 49.7 days. Differences have
    // to be taken in unsigned 32-bit arithmetic, where 5 minus 4294967290 gives 11.
    return static_cast<std::uint32_t>(GetTickCount64());
}

Ref<IProgram> TIdleAdviseSink::ControllerProgram() const
{
    if (auto program = query<IProgram>(Controller()))
        return program;
    return GetProgram();
}

QString TIdleAdviseSink::StepCaption(const QStringList& captions, const QString& otherwise) const
{
    return state_ >= 0 && state_ < captions.size() ? captions[state_] : otherwise;
}

void TIdleAdviseSink::RunIdle()
{
    startTick_ = IdleTick();
    // When DoIdle throws, state_ and endTick_ keep their old values. A task still queued then
    // repeats the same state, and its old end lying before its new start wraps to a huge length,
    // which puts kinds below 4 on Tick's longest rest.
    state_ = DoIdle(state_);
    endTick_ = IdleTick();
}

namespace {
constexpr std::int64_t kInputWaitMs = 50;

class TInputWatcher : public QObject {
public:
    // Tick of the last input seen; -1 means none yet, which InputMessageWaiting answers with
    // false.
    std::int64_t lastInput = -1;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::ShortcutOverride:
            lastInput = GetTickCount64();
            break;
        default:
            break;
        }
        // The base class answers false, so events are only observed and go on to their receivers.
        return QObject::eventFilter(watched, event);
    }
};

TInputWatcher* Watcher()
{
    // Stays null while there is no application object, so a later call tries again; once made, the
    // watcher is owned by the application.
    static TInputWatcher* watcher = nullptr;
    if (!watcher && qApp) {
        watcher = new TInputWatcher;
        watcher->setParent(qApp);
        qApp->installEventFilter(watcher);
    }
    return watcher;
}
}

void EnsureInputWatcher()
{
    Watcher();
}

bool InputMessageWaiting()
{
    auto* w = Watcher();
    if (!w || w->lastInput < 0)
        return false;
    // Input 49 ms old still holds a tick back, input 50 ms old does not.
    const std::int64_t since = GetTickCount64() - w->lastInput;
    return since >= 0 && since < kInputWaitMs;
}

namespace {
// Where the task itself stands in the queue (by address); -1 when it is not there.
int IndexOfTask(IInterfaceList* queue, const IInterface* task)
{
    for (int i = 0, n = queue ? queue->Count() : 0; i < n; ++i)
        if (queue->Get(i).get() == task)
            return i;
    return -1;
}
}  // namespace

TIdleQueue::TIdleQueue() : timer_(new QTimer(this))
{
    timer_->setInterval(IntervalMs);
    connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
    EnsureInputWatcher();
}

TIdleQueue::~TIdleQueue() = default;

void TIdleQueue::Advise(const Ref<IInterface>& task)
{
    if (!queue_)
        queue_ = std::make_shared<TInterfaceList>();
    queue_->Add(task);
    // Starting a running timer begins its interval anew, so each Advise puts the next tick a full
    // 500 ms away.
    timer_->start();
}

void TIdleQueue::Unadvise(const Ref<IInterface>& task)
{
    if (!queue_)
        return;
    if (const int at = IndexOfTask(queue_.get(), task.get()); at >= 0)
        queue_->Delete(at);
    // Hastened while it stood in the queue: no longer.
    if (IndexOfTask(queue_.get(), task.get()) < 0)
        hastened_.removeIf([&task](const Ref<IInterface>& item) { return item.get() == task.get(); });
    StopWhenEmpty();
}

void TIdleQueue::Hasten(const Ref<IInterface>& task)
{
    if (!queue_ || !task || IndexOfTask(queue_.get(), task.get()) < 0)
        return;
    for (const auto& item : hastened_)
        if (item.get() == task.get())
            return;
    hastened_.append(task);
    // A running timer keeps its beat: writes that come often do not put
    // the next tick off.
    if (!timer_->isActive())
        timer_->start();
}

bool TIdleQueue::StepHastened()
{
    while (!hastened_.isEmpty()) {
        // Taken off the list before the step, so a task that hastens itself while running can be
        // listed again for a later tick.
        const Ref<IInterface> item = hastened_.takeFirst();
        const int at = IndexOfTask(queue_.get(), item.get());
        const auto task = query<IIdleAdviseSink>(item);
        if (at < 0 || !task)
            continue;
        // As a quick task at the head: back at the end of the queue, then
        // its step.
        queue_->Delete(at);
        Finish(item, task);
        Step(task);
        return true;
    }
    return false;
}

int TIdleQueue::Count() const
{
    return queue_ ? queue_->Count() : 0;
}

Ref<IInterface> TIdleQueue::Item(int index) const
{
    return queue_ && index >= 0 && index < queue_->Count() ? queue_->Get(index) : nullptr;
}

bool TIdleQueue::IsTimerActive() const
{
    return timer_->isActive();
}

void TIdleQueue::StopWhenEmpty()
{
    if (!queue_ || queue_->Count() == 0)
        timer_->stop();
}

void TIdleQueue::Finish(const Ref<IInterface>& item, const Ref<IIdleAdviseSink>& task)
{
    // A task that cannot answer is dropped.
    const bool done = Guarded(lcCore(), true, [&] { return task->IsDone(); });
    // The callers have already taken the item out of the queue, so a done task simply stays out.
    if (done)
        StopWhenEmpty();
    else
        queue_->Add(item);
}

bool TIdleQueue::Step(const Ref<IIdleAdviseSink>& task)
{
    return Guarded(lcCore(), false, [&] {
        task->RunIdle();
        return true;
    });
}

void TIdleQueue::Tick()
{
    // Waiting input leaves the queue as it is; the timer runs on and the next tick looks again.
    if (!queue_ || queue_->Count() == 0 || InputMessageWaiting())
        return;
    if (StepHastened())
        return;
    // This reference keeps the task alive while it is out of the queue.
    const Ref<IInterface> item = queue_->Get(0);
    const auto task = query<IIdleAdviseSink>(item);
    if (!task) {
        queue_->Delete(0);
        StopWhenEmpty();
        return;
    }
    const std::uint32_t now = IdleTick();
    std::uint32_t start = 0, end = 0;
    std::uint8_t kind = 3;
    try {
        start = task->GetStartTick();
        end = task->GetEndTick();
        kind = task->GetKind();
    } catch (...) {
        // The head is dropped, or it could fail again on every tick and hold up the tasks behind
        // it.
        LogCaughtException(lcCore());
        queue_->Delete(0);
        StopWhenEmpty();
        return;
    }
    const std::uint32_t d = end - start;
    // True once more than x ms have passed since the last step ended. The signed view turns 59999
    // of 60000 into -1 instead of a huge number.
    auto since = [&](std::uint32_t x) { return static_cast<std::int32_t>(now - end - x) > 0; };

    // Step first, then finish: a task that throws here is not put back.
    auto stepThenFinish = [&] {
        queue_->Delete(0);
        if (Step(task))
            Finish(item, task);
        else
            StopWhenEmpty();
    };
    // Finish first, then step: the task is already back in the queue.
    auto finishThenStep = [&] {
        // IsDone is asked before the step, so a task that ends in it stays queued for one more
        // turn. That turn drops it and still calls RunIdle, so DoIdle has to accept a negative
        // state.
        queue_->Delete(0);
        Finish(item, task);
        Step(task);
    };
    auto moveToEnd = [&] {
        queue_->Delete(0);
        queue_->Add(item);
    };
    // Kinds above 6 are scheduled like the ordinary kind 3.
    if (kind > 6)
        kind = 3;

    if (kind >= 4) {
        finishThenStep();
        return;
    }
    if (d > 10000) {
        // A step of 12 s rests five minutes; until then the task goes to the end so that the
        // others get their ticks.
        since(300000) ? stepThenFinish() : moveToEnd();
        return;
    }
    if (d > 1000) {
        since(60000) ? stepThenFinish() : moveToEnd();
        return;
    }
    if (kind == 0) {
        if (since(1000))
            finishThenStep();
        return;
    }
    if (d > 100) {
        // A step of 300 ms rests more than 3000 ms. The task keeps its place at the head
        // meanwhile, so those behind it wait too unless hastened.
        if (since(10 * d))
            finishThenStep();
        return;
    }
    // Steps of up to 100 ms need no rest: the task runs whenever it reaches the head.
    finishThenStep();
}

#include "moc_IdleQueue.cpp"
