#include "hosts/HostsClock.h"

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
    HostsTodaySource() = std::move(source);
}
