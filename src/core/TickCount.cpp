#include "core/TickCount.h"

#include <QElapsedTimer>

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
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // Start well above zero so that "never" (0) is always long ago.
    return timer.elapsed() + 10000000;
}

void SetTickSource(std::function<std::int64_t()> source)
{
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
