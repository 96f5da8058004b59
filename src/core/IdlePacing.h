// The start delay and the hourly rest of the idle tasks that repeat (the
// information notices, the password reminder): a task waits its delay from
// its first step, does its work, and rests an hour before it starts over,
// unless it was made for one pass.
#pragma once

#include <QRandomGenerator>
#include <cstdint>

struct TIdlePacing {
    static constexpr std::uint32_t RestMs = 3600000;

    // A negative delay becomes one to five whole minutes, drawn at random.
    TIdlePacing(int delayMs, bool oneShot)
        : delay(delayMs < 0 ? 60000 + static_cast<int>(QRandomGenerator::global()->bounded(5)) * 60000 : delayMs),
          oneShot(oneShot)
    {
    }

    void StartWait(std::uint32_t now)
    {
        startTick = now;
        wait = static_cast<std::uint32_t>(delay);
    }
    bool WaitOver(std::uint32_t now) const { return now - startTick > wait; }
    void Finish(std::uint32_t now) { finishTick = now; }
    // The resting step's next step: -1 for one pass, `restart` once the hour
    // is over, else `stay`.
    std::int32_t Rest(std::uint32_t now, std::int32_t restart, std::int32_t stay) const
    {
        if (oneShot)
            return -1;
        return now - finishTick > RestMs ? restart : stay;
    }

    int delay;
    bool oneShot;
    std::uint32_t startTick = 0;
    std::uint32_t wait = 0;
    std::uint32_t finishTick = 0;
};
