#include "platform/FreedMemory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace {

// Free memory above this is worth giving back: as much again as the heap
// keeps at least.
constexpr std::size_t kGiveBackAbove = 2 * kKeptFreeMemory;

// Two amounts of free memory no further apart than a sixteenth.
bool AboutTheSame(std::size_t a, std::size_t b)
{
    return (a > b ? a - b : b - a) <= std::max(a, b) / 16;
}

// The memory of the process in use (resident), in bytes; 0 when unknown.
std::size_t ResidentMemory()
{
    unsigned long long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%llu %llu", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return std::size_t(resident) * std::size_t(getpagesize());
}

// The process's memory in use after the last give-back (0: none yet).
std::atomic<std::size_t>& ResidentAtLastGiveBack()
{
    static std::atomic<std::size_t> resident{0};
    return resident;
}

// The check of an application's event loop: the free memory the heap holds
// goes back once it stayed the same from one check to the next (no list was
// opened or dropped in between; work on the main thread holds the checks up),
// and then not again until the process's memory in use has grown by as much
// since (a list was read and dropped). (The heap's free memory alone cannot
// say so: its top is taken ahead as address space, and a list taken from it
// and dropped leaves the same free memory behind, in use now.)
class TFreedMemoryCheck : public QObject {
public:
    explicit TFreedMemoryCheck(QObject* parent) : QObject(parent)
    {
        timer_.setTimerType(Qt::VeryCoarseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] { Check(); });
        SetInterval(5000);
    }
    void SetInterval(int ms) { timer_.start(ms); }

private:
    void Check()
    {
        const std::size_t held = HeldFreeMemory();
        const bool steady = AboutTheSame(held, last_);
        last_ = held;
        const std::size_t since = ResidentAtLastGiveBack();
        if (held <= kGiveBackAbove || !steady || (since > 0 && ResidentMemory() <= since + kGiveBackAbove))
            return;
        GiveBackFreedMemory();
        last_ = HeldFreeMemory();
    }

    QTimer timer_;
    std::size_t last_ = 0;
};

QPointer<TFreedMemoryCheck>& CheckOfApplication()
{
    static QPointer<TFreedMemoryCheck> check;
    return check;
}

void InstallFreedMemoryCheck()
{
    if (!CheckOfApplication() && QCoreApplication::instance())
        CheckOfApplication() = new TFreedMemoryCheck(QCoreApplication::instance());
}

// The address space the heap takes ahead at its top, in blocks the heap
// itself gives out (below the mapping threshold), and the size of a huge page.
constexpr std::size_t kHugeTopBlock = std::size_t(31) << 20;
constexpr std::size_t kHugeTopBlocks = 32;  // about 1 GB
constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;

// Grows the heap's top by address space only (no page is used until it is
// written) and asks the system to back it with huge pages: a list read into
// fresh memory then takes one fault every 2 MB instead of every 4 kB. On a
// virtual machine the first use of a page costs tens of microseconds, and a
// list of 1,000,000 rows takes some 300 MB: the first opening faulted more
// than it read. The blocks go back to the top at once (the top is not
// trimmed); nothing is advised when they did not all come from the one heap
// below its end.
void AdviseHugePagesAtTop()
{
    std::array<void*, kHugeTopBlocks> blocks{};
    for (void*& block : blocks)
        block = std::malloc(kHugeTopBlock);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    bool contiguous = true;
    for (void* block : blocks) {
        const auto at = reinterpret_cast<std::uintptr_t>(block);
        contiguous = contiguous && block && at < end && end - at >= kHugeTopBlock;
    }
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        std::free(*it);
    const std::size_t top = mallinfo2().keepcost;
    if (!contiguous || top > end)
        return;
    const std::uintptr_t from = (end - top + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t to = end & ~(kHugePage - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace

bool KeepFreedMemory()
{
    // Freed memory at the top of the heap stays (up to 2 GB); the pad is
    // asked for in addition when the heap grows (address space only, until
    // pages are used); blocks below 32 MB (the most the library allows) come
    // from the heap, not from mappings of their own.
    const bool kept = mallopt(M_TRIM_THRESHOLD, INT_MAX) == 1 && mallopt(M_TOP_PAD, int(kKeptFreeMemory)) == 1
                      && mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1;
    // Called with the application's constructor, or now when it exists.
    qAddPreRoutine(&InstallFreedMemoryCheck);
    static const bool advised = [kept] {
        if (kept)
            AdviseHugePagesAtTop();
        return kept;
    }();
    (void)advised;
    return kept;
}

bool GiveBackFreedMemory()
{
    // The top that goes back is taken ahead again as address space, so that
    // the next list still finds huge pages (the idle check then sees the
    // same free memory, and gives nothing back again until the process has
    // grown).
    const bool given = malloc_trim(kKeptFreeMemory) == 1;
    if (given) {
        ResidentAtLastGiveBack() = ResidentMemory();
        AdviseHugePagesAtTop();
    }
    return given;
}

std::size_t HeldFreeMemory()
{
    return mallinfo2().fordblks;
}

void SetFreedMemoryCheckInterval(int ms)
{
    InstallFreedMemoryCheck();
    if (auto* check = CheckOfApplication().data())
        check->SetInterval(ms);
}
