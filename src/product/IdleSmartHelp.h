// The password reminder of a program run: after its start delay it waits for
// a main window with an open account book and a logged-in user; when the
// user's password is empty or old it shows a notice whose link opens the
// password change. Made for one pass it then ends, otherwise it looks again
// an hour later.
#pragma once

#include "core/IdlePacing.h"
#include "core/IdleQueue.h"

class IProgram;
class ITavAccountElement;

class TIdleSmartHelp : public TIdleAdviseSink {
public:
    static constexpr std::uint32_t RestMs = TIdlePacing::RestMs;

    // `program` is the program object that queues the task; a negative delay
    // becomes one to five whole minutes, drawn at random.
    TIdleSmartHelp(IInterface* program, int delayMs, bool oneShot);

    QString GetCaption() override;
    std::uint8_t GetKind() override { return 3; }

    std::uint32_t Wait() const { return pacing_.wait; }

    // The user of the main window's open book; null when there is none.
    static Ref<ITavAccountElement> LoggedInUser(IProgram& program);

protected:
    std::int32_t DoIdle(std::int32_t state) override;

private:
    void Remind();

    TIdlePacing pacing_;
};
