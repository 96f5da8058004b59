#include "core/TickCount.h"

#include "platform/Registrations.h"

#include <ctime>

namespace {
std::function<std::int64_t()>& Source()
{
    static std::function<std::int64_t()> source;
    return source;
}
}

std::int64_t GetTickCount64()
{
    if (auto& s = Source())
        return s();
    // The coarse clock (a few milliseconds, like the tick of the original
    // platform) costs a tenth of the precise one, and loops read it per row.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    static const std::int64_t start = std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    // Start well above zero so that "never" (0) is always long ago.
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000 - start + 10000000;
}

void SetTickSource(std::function<std::int64_t()> source)
{
    TRegistrations::Keep(Source());
    Source() = std::move(source);
}

ManualTickClock::ManualTickClock(std::int64_t start) : now_(start)
{
    SetTickSource([this] { return now_; });
}

ManualTickClock::~ManualTickClock()
{
    SetTickSource({});
}
