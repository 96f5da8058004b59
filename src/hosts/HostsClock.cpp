/*
 * Answers today's date from a replaceable source held in one function-local static, and from the
 * system date while that source is empty.
 */
#include "hosts/HostsClock.h"

#include "platform/Registrations.h"

namespace {
std::function<QDate()>& HostsTodaySource()
{
    static std::function<QDate()> source;
    return source;
}
} // namespace

QDate THostsClock::Today()
{
    const auto& source = HostsTodaySource();
    return source ? source() : QDate::currentDate();
}

void THostsClock::SetToday(std::function<QDate()> source)
{
    // Keep gets the source before the assignment, so it still sees the earlier one.
    TRegistrations::Keep(HostsTodaySource());
    HostsTodaySource() = std::move(source);
}
