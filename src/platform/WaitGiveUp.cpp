/*
 * Holds one process-wide atomic request counter; a wait compares it with the count at its start.
 */
#include "platform/WaitGiveUp.h"

#include <atomic>

namespace {

std::atomic<std::uint64_t>& Requests()
{
    static std::atomic<std::uint64_t> requests{0};
    return requests;
}

} // namespace

void TWaitGiveUp::Request()
{
    ++Requests();
}

std::uint64_t TWaitGiveUp::Count()
{
    return Requests().load();
}
