/*
 * Answers the current moment from a replaceable source or, without one, the computer's local time.
 * Now copies the source under the mutex and calls the copy unlocked.
 */
#include "platform/ProgramClock.h"

#include "platform/Registrations.h"

#include <mutex>

namespace {

std::mutex& ClockMutex()
{
    static std::mutex m;
    return m;
}

std::function<QDateTime()>& ClockSource()
{
    static std::function<QDateTime()> source;
    return source;
}

} // namespace

QDateTime TProgramClock::Now()
{
    std::function<QDateTime()> source;
    {
        std::lock_guard<std::mutex> lock(ClockMutex());
        source = ClockSource();
    }
    return source ? source() : QDateTime::currentDateTime();
}

void TProgramClock::SetSource(std::function<QDateTime()> source)
{
    std::lock_guard<std::mutex> lock(ClockMutex());
    // Kept before the assignment, so that closing an open scope brings the previous source back.
    TRegistrations::Keep(ClockSource());
    ClockSource() = std::move(source);
}
