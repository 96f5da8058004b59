// Idle work of the desktop program: tasks stepped one at a time on a 500 ms
// timer of the main thread, only while no user input is waiting, with a rest
// period chosen from each task's kind and the length of its last step.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "core/CoreInterfaces.h"

class IProgram;
class QTimer;

class IIdleAdviseSink : public virtual IInterface {
public:
    // One step.
    virtual void RunIdle() = 0;
    virtual QString GetCaption() = 0;
    virtual std::uint32_t GetStartTick() = 0;
    virtual std::uint32_t GetEndTick() = 0;
    // Scheduling kind 0..6: 0 rests a second between quick steps, 1..3 ten
    // times their own duration, 4..6 run at every tick.
    virtual std::uint8_t GetKind() = 0;
    virtual bool IsDone() = 0;
};

// Base of idle tasks: a contained object of its owner (the program, an
// account book, a window). A subclass implements DoIdle as a switch over its
// states, 0 being the first call, and returns a negative state when done.
class TIdleAdviseSink : public TContainedObject, public IIdleAdviseSink {
public:
    explicit TIdleAdviseSink(IInterface* controller) : TContainedObject(controller) {}

    void RunIdle() override;
    QString GetCaption() override { return QString(); }
    std::uint32_t GetStartTick() override { return startTick_; }
    std::uint32_t GetEndTick() override { return endTick_; }
    std::uint8_t GetKind() override { return 3; }
    bool IsDone() override { return state_ < 0; }
    std::int32_t State() const { return state_; }

protected:
    virtual std::int32_t DoIdle(std::int32_t state) = 0;
    // The controller when it is the program object, else the process's program.
    Ref<IProgram> ControllerProgram() const;
    // The caption of the current step from a table by step; `otherwise` past its end.
    QString StepCaption(const QStringList& captions, const QString& otherwise) const;

private:
    std::uint32_t startTick_ = 0;
    std::uint32_t endTick_ = 0;
    std::int32_t state_ = 0;
};

// The program's 32-bit millisecond tick.
std::uint32_t IdleTick();

// True when user input came in during the last ~50 ms (the stand-in for
// "a window message is waiting"). The watcher installs itself on first use.
bool InputMessageWaiting();
// Installs the application's input watcher (idempotent).
void EnsureInputWatcher();

// The queue with its timer.
class TIdleQueue : public QObject {
    Q_OBJECT
public:
    static constexpr int IntervalMs = 500;

    TIdleQueue();
    ~TIdleQueue() override;

    // Appends the task (the same one may stand twice) and starts the timer.
    void Advise(const Ref<IInterface>& task);
    // Removes the task's first occurrence; stops the timer when empty.
    void Unadvise(const Ref<IInterface>& task);
    // The queued task's next step runs at the next tick on which no input
    // waits, before the head and whatever its kind and the length of its
    // last step: the user waits for what it does. Nothing when the task is
    // not queued.
    void Hasten(const Ref<IInterface>& task);
    int Count() const;
    Ref<IInterface> Item(int index) const;
    bool IsTimerActive() const;

    // The timer's handler: at most one step of the head task.
    void Tick();

private:
    void Finish(const Ref<IInterface>& item, const Ref<IIdleAdviseSink>& task);
    // Steps the first hastened task still queued; false when there is none.
    bool StepHastened();
    // Runs one step; false when it threw.
    bool Step(const Ref<IIdleAdviseSink>& task);
    void StopWhenEmpty();

    Ref<IInterfaceList> queue_;
    // The tasks to step at the next ticks, in the order they were hastened.
    QList<Ref<IInterface>> hastened_;
    QTimer* timer_;
};
