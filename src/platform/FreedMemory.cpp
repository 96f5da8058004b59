#include "platform/FreedMemory.h"

#include <malloc.h>

#include <algorithm>
#include <climits>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace {

// Free memory above this is worth giving back.
constexpr std::size_t kGiveBackAbove = 2 * kKeptFreeMemory;

// Two amounts of free memory no further apart than a sixteenth.
bool AboutTheSame(std::size_t a, std::size_t b)
{
    return (a > b ? a - b : b - a) <= std::max(a, b) / 16;
}

// The check of an application's event loop: the free memory the heap holds
// goes back once it stayed the same from one check to the next (no list was
// opened or dropped in between; work on the main thread holds the checks up),
// and once only for as long as it stays the same.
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
        if (held <= kGiveBackAbove || !steady || (given_ > 0 && AboutTheSame(held, given_)))
            return;
        GiveBackFreedMemory();
        given_ = last_ = HeldFreeMemory();
    }

    QTimer timer_;
    std::size_t last_ = 0;
    std::size_t given_ = 0;  // what the heap held after the last give-back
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
    return kept;
}

bool GiveBackFreedMemory()
{
    return malloc_trim(kKeptFreeMemory) == 1;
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
