// Millisecond tick of a monotonic clock, with a seam for tests that need to
// move time by hand.
#pragma once
#include <cstdint>
#include <functional>

// Milliseconds, steps of a few at a time (the coarse monotonic clock).
std::int64_t GetTickCount64();

// Replaces the clock (tests); an empty function restores the real one.
void SetTickSource(std::function<std::int64_t()> source);

// A clock that tests advance by hand; installs itself while it lives.
class ManualTickClock {
public:
    explicit ManualTickClock(std::int64_t start = 1000000);
    ~ManualTickClock();
    void Advance(std::int64_t ms) { now_ += ms; }
    std::int64_t Now() const { return now_; }

private:
    std::int64_t now_;
};
