/*
 * Counts SIGXFSZ signals in one process-wide atomic, which the handler raises and FileSizeSignals
 * reads; counting starts once CatchFileSizeSignal has installed the handler.
 */
#include "platform/FileSizeSignal.h"

#include <atomic>
#include <csignal>

namespace {

std::atomic<unsigned> fileSizeSignals{0};
static_assert(std::atomic<unsigned>::is_always_lock_free, "the count is kept by a signal handler");

void CountFileSizeSignal(int)
{
    // Relaxed order is enough, as no other data is published through the count.
    fileSizeSignals.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

bool CatchFileSizeSignal()
{
    struct sigaction action = {};
    action.sa_handler = &CountFileSizeSignal;
    sigemptyset(&action.sa_mask);
    // The write the signal came with returns EFBIG; others go on.
    action.sa_flags = SA_RESTART;
    return sigaction(SIGXFSZ, &action, nullptr) == 0;
}

unsigned FileSizeSignals()
{
    return fileSizeSignals.load(std::memory_order_relaxed);
}
