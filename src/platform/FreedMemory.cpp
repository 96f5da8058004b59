#include "platform/FreedMemory.h"

#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace {

std::size_t KeptFreeMemoryNow();
bool GiveBackHeldFreeMemory();

// Held by the fill while it makes a piece of the heap ready, and by a
// give-back, which may hand the heap's top back to the system: the fill
// reads the pages it made present, and must not read a top that is gone.
std::mutex& TheFilledPieceLock()
{
    // Never destroyed: the fill's thread may still run while the program ends.
    static auto* lock = new std::mutex;
    return *lock;
}

// The process's memory in use after the last give-back, or when the fill
// was asked (0: neither yet): memory goes back at idle only once the process
// has taken more than the heap keeps since, so that what the fill makes
// ready is not handed back before anything used it.
std::atomic<std::size_t>& ResidentAtLastGiveBack()
{
    static std::atomic<std::size_t> resident{0};
    return resident;
}

// Whether the heap keeps its freed top (KeepFreedMemory succeeded): the fill
// reads pages of that top, which only a give-back (under the piece lock)
// hands back to the system.
std::atomic<bool>& TheHeapIsKept()
{
    static std::atomic<bool> kept{false};
    return kept;
}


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

// The check of an application's event loop: the free memory the heap holds
// goes back once it stayed the same from one check to the next (no list was
// opened or dropped in between; work on the main thread holds the checks up),
// and once only until the process has taken more memory than the heap keeps
// since (or since the fill was asked: the fill's own memory is kept). (The
// heap's free memory alone cannot say so: its top is taken ahead as address
// space, and a list taken from it and dropped leaves the same free memory
// behind, in use now.)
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
        // Free memory beyond what the heap keeps is worth giving back once
        // it is as much again as the heap keeps at least.
        const std::size_t kept = KeptFreeMemoryNow() + kKeptFreeMemory;
        const std::size_t since = ResidentAtLastGiveBack();
        if (held <= kept || !steady || (since > 0 && ResidentMemory() <= since + kept))
            return;
        // The main thread does not wait for the fill, which runs only when
        // the processor would otherwise idle: the next check gives back.
        std::unique_lock<std::mutex> fill(TheFilledPieceLock(), std::try_to_lock);
        if (!fill.owns_lock())
            return;
        GiveBackHeldFreeMemory();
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

// A piece of the heap's free memory: where it begins and how long it is.
struct THeapRange {
    std::uintptr_t from = 0;
    std::size_t bytes = 0;
};

// The free top of the heap now (page aligned); nothing when the heap has no
// top below its end.
THeapRange HeapTopNow()
{
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::size_t top = mallinfo2().keepcost;
    const auto page = std::uintptr_t(getpagesize());
    if (top == 0 || top > end)
        return {};
    const std::uintptr_t from = (end - top + page - 1) & ~(page - 1);
    return {from, from < end ? end - from : 0};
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
    const THeapRange top = HeapTopNow();
    if (!contiguous || top.bytes == 0)
        return;
    const std::uintptr_t from = (top.from + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t to = (top.from + top.bytes) & ~(kHugePage - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

// Reads one byte of every page of [from, from + bytes), which the heap may
// be giving out meanwhile: a read leaves the contents as they are. On a
// virtual machine whose host keeps its own table of the guest's pages, a
// page the system has made present still costs its first use from the
// program (some 10 us a 4 kB page, on the benchmark machine), hidden in the
// instruction that uses it; a read pays that ahead. The fill runs only on
// the C library's heap kept untrimmed (KeepFreedMemory), so no page it reads
// is handed back but by a give-back, which waits for its piece. Left out of
// the sanitizers' checks: a read of memory another thread writes is this
// loop's purpose.
__attribute__((no_sanitize("address", "thread"))) void ReadEveryPage(std::uintptr_t from, std::size_t bytes)
{
    const auto page = std::size_t(getpagesize());
    for (std::size_t at = 0; at < bytes; at += page)
        (void)*reinterpret_cast<const volatile char*>(from + at);
}

// The fill of the heap's free memory ahead of use, on a thread of its own
// that runs only when the processor would otherwise idle. It asks the system
// for the pages (MADV_POPULATE_WRITE: each page made present and writable,
// its contents left as they are, so that the heap may give out any of it at
// the same time), one huge page at a time, in the order the heap gives the
// memory out, and reads a byte of each page (ReadEveryPage).
class THeapFill {
public:
    // Fills `ranges`, in place of any fill asked before, for a fill of
    // `wanted` bytes; 0 stops the fill.
    void Ask(std::vector<THeapRange> ranges, std::size_t wanted)
    {
        std::lock_guard<std::mutex> hold(lock_);
        ranges_ = std::move(ranges);
        wanted_ = wanted;
        filled_ = 0;
        ++asked_;
        if (wanted > 0 && !started_)
            started_ = Start();
        changed_.notify_one();
    }
    std::size_t Wanted()
    {
        std::lock_guard<std::mutex> hold(lock_);
        return wanted_;
    }
    std::size_t Filled()
    {
        std::lock_guard<std::mutex> hold(lock_);
        return filled_;
    }

private:
    bool Start()
    {
        try {
            std::thread([this] { Run(); }).detach();
            return true;
        } catch (const std::system_error&) {
            return false;  // no thread: the heap fills as it is used
        }
    }

    void Run()
    {
        pthread_setname_np(pthread_self(), "tav-heap-fill");
        sched_param idle{};
        sched_setscheduler(0, SCHED_IDLE, &idle);  // this thread only
        std::uint64_t done = 0;
        for (;;) {
            std::vector<THeapRange> ranges;
            {
                std::unique_lock<std::mutex> hold(lock_);
                changed_.wait(hold, [&] { return asked_ != done; });
                done = asked_;
                ranges = ranges_;
            }
            std::size_t filled = 0;
            bool ended = false;
            for (std::size_t i = 0; i < ranges.size() && !ended; ++i)
                for (std::size_t at = 0; at < ranges[i].bytes;) {
                    const std::size_t piece = std::min(kFillPiece, ranges[i].bytes - at);
                    {
                        // Fails where the heap was given back meanwhile, and
                        // on a system that cannot populate: the fill ends there.
                        std::lock_guard<std::mutex> heap(TheFilledPieceLock());
                        ended = madvise(reinterpret_cast<void*>(ranges[i].from + at), piece, MADV_POPULATE_WRITE) != 0;
                        if (!ended)
                            ReadEveryPage(ranges[i].from + at, piece);
                    }
                    if (ended)
                        break;
                    at += piece;
                    filled += piece;
                    std::lock_guard<std::mutex> hold(lock_);
                    ended = asked_ != done;
                    if (ended)
                        break;
                    filled_ = filled;
                }
        }
    }

    static constexpr std::size_t kFillPiece = std::size_t(2) << 20;  // one huge page
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<THeapRange> ranges_;
    std::size_t wanted_ = 0, filled_ = 0;
    std::uint64_t asked_ = 0;
    bool started_ = false;
};

// The one fill of the program; never destroyed (its thread may still run
// while the program ends).
THeapFill& TheHeapFill()
{
    static auto* fill = new THeapFill;
    return *fill;
}

// Asks for the fill of `bytes` of the free memory the heap gives out next:
// the blocks it answers for as many requests of the largest size it gives
// out itself, taken and given back at once (the free memory inside the
// heap, where earlier lists were, comes before its top; a give-back returns
// that memory to the system, and the next list takes it first).
void FillTheHeap(std::size_t bytes)
{
    std::vector<void*> blocks;
    for (std::size_t asked = 0; asked < bytes; asked += kHugeTopBlock)
        if (void* block = std::malloc(kHugeTopBlock))
            blocks.push_back(block);
    const auto page = std::uintptr_t(getpagesize());
    std::vector<THeapRange> ranges;
    std::size_t left = bytes;
    for (void* block : blocks) {
        const auto at = reinterpret_cast<std::uintptr_t>(block);
        const std::uintptr_t from = (at + page - 1) & ~(page - 1);
        const std::size_t length = std::min(left, std::size_t(((at + kHugeTopBlock) & ~(page - 1)) - from));
        ranges.push_back({from, length});
        left -= length;
    }
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        std::free(*it);
    TheHeapFill().Ask(std::move(ranges), bytes);
}

// What the heap keeps free at least: kKeptFreeMemory, or what it fills
// ahead when that is more.
std::size_t KeptFreeMemoryNow()
{
    return std::max(kKeptFreeMemory, TheHeapFill().Wanted());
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
    TheHeapIsKept() = kept;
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
    std::lock_guard<std::mutex> fill(TheFilledPieceLock());
    return GiveBackHeldFreeMemory();
}

namespace {

// GiveBackFreedMemory, the fill's piece lock held.
bool GiveBackHeldFreeMemory()
{
    // The top that goes back is taken ahead again as address space, so that
    // the next list still finds huge pages (the idle check then sees the
    // same free memory and gives nothing back again); what the heap fills
    // ahead is filled again where the next list will take its memory (most
    // of it is still there).
    // The top the heap keeps is what it fills ahead (kept as it is: the
    // lowest part of the top, where the fill made the pages ready), so that
    // a give-back never undoes the fill, at the start or later.
    const bool given = malloc_trim(KeptFreeMemoryNow()) == 1;
    if (given) {
        ResidentAtLastGiveBack() = ResidentMemory();
        AdviseHugePagesAtTop();
    }
    if (const std::size_t fill = TheHeapFill().Wanted(); given && fill > 0)
        FillTheHeap(fill);
    return given;
}

}  // namespace

std::size_t FreeMemoryToFillAhead()
{
    // A list of 1,000,000 rows takes some 300 to 400 MB; a machine with
    // little memory keeps a sixteenth of it.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const std::size_t physical = pages > 0 ? std::size_t(pages) * std::size_t(getpagesize()) : 0;
    return std::min(kFillAheadAtMost, physical / 16);
}

void FillFreeMemoryAhead(std::size_t bytes)
{
    // Pages of a heap the program does not hold as it was set to hold it
    // (the C library refused, or another allocator stands in) may be handed
    // back while the fill reads them: nothing is filled there.
    if (bytes > 0 && !TheHeapIsKept())
        return;
    if (bytes > 0)
        ResidentAtLastGiveBack() = ResidentMemory();
    FillTheHeap(bytes);
}

std::size_t FilledFreeMemory()
{
    return TheHeapFill().Filled();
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
