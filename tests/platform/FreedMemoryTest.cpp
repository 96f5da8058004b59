// Freed memory stays with the heap while the program works instead of going
// back to the system after every large list, and goes back once the program
// idles.
#include <gtest/gtest.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include "platform/FreedMemory.h"
#include "support/WaitFor.h"

// Present when the address sanitizer's allocator stands in for the C
// library's heap (the test code itself may be built without it).
extern "C" void __asan_init() __attribute__((weak));

namespace {

bool HeapIsTheLibrarys()
{
    return &__asan_init == nullptr;
}

// Each case runs on the C library's heap, set to keep freed memory as the
// program sets it, and gives back what it left free when it ends, however
// it ends: the other cases measure the heap without it.
class FreedMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HeapIsTheLibrarys())
            GTEST_SKIP() << "the address sanitizer's allocator stands in for the C library's heap";
        ASSERT_TRUE(KeepFreedMemory());
    }
    void TearDown() override { GiveBackFreedMemory(); }
};

std::size_t ResidentBytes();

// `count` pieces of `size` bytes, as a list's rows are, then all freed;
// `peak`, when given, the memory in use before they are freed.
void AllocateAndFree(int count, std::size_t size, std::size_t* peak = nullptr)
{
    std::vector<void*> pieces;
    pieces.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        pieces.push_back(std::memset(std::malloc(size), 1, size));
    if (peak)
        *peak = ResidentBytes();
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        std::free(*it);
}

TEST_F(FreedMemory, TheHeapKeepsFreedMemoryAtItsTop)
{
    AllocateAndFree(200000, 96);
    const struct mallinfo2 info = mallinfo2();
    // The top of the heap that was freed is kept, not returned.
    EXPECT_GE(info.keepcost, std::size_t(200000 * 96) / 2) << info.keepcost;
}

// The memory of the process that is in use (resident), in bytes.
std::size_t ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? std::size_t(fields[1].toULongLong()) * std::size_t(getpagesize()) : 0;
}

// Runs the event loop, with the idle check every 20 ms, until the process's
// memory is at most `bytes` (as long as a case waits for an answer at most).
void IdleUntilResidentAtMost(std::size_t bytes)
{
    SetFreedMemoryCheckInterval(20);
    QElapsedTimer clock;
    clock.start();
    while (ResidentBytes() > bytes && clock.elapsed() < kAnswerWaitMs)
        QTest::qWait(20);
    SetFreedMemoryCheckInterval(5000);
}

// A list of a million rows is several hundred megabytes: the heap once kept
// 64 MB of it, and the next list faulted the rest in again page by page.
TEST_F(FreedMemory, AllOfALongListIsKeptUntilTheProgramIdles)
{
    constexpr int kPieces = 2000000;  // about 200 MB
    constexpr std::size_t kBytes = std::size_t(kPieces) * 96;
    // What earlier work of the process left free in the heap would serve the
    // list first (run whole, the workbook tests leave some): given back first.
    GiveBackFreedMemory();
    const std::size_t before = ResidentBytes();
    std::size_t peak = 0;
    AllocateAndFree(kPieces, 96, &peak);
    EXPECT_GE(HeldFreeMemory(), kBytes * 9 / 10);
    // Kept in place: what the list used is still the process's once freed
    // (measured from its peak; what earlier cases freed is used first).
    const std::size_t afterFirst = ResidentBytes();
    EXPECT_GE(afterFirst + kBytes / 10, peak);
    EXPECT_GE(peak, before + kBytes / 2);
    AllocateAndFree(kPieces, 96);  // working again takes it from the heap, nothing anew
    EXPECT_LE(ResidentBytes(), afterFirst + kBytes / 10);

    // Once the event loop runs with nothing to do, the free memory beyond
    // what the heap keeps goes back.
    IdleUntilResidentAtMost(before + kKeptFreeMemory);
    EXPECT_LE(ResidentBytes(), before + kKeptFreeMemory);
    // And again after the next list, whose freed memory the heap counts as
    // it counted its top before (the list came from the top taken ahead).
    AllocateAndFree(kPieces, 96, &peak);
    EXPECT_GE(peak, before + kBytes / 2);
    IdleUntilResidentAtMost(before + kKeptFreeMemory);
    EXPECT_LE(ResidentBytes(), before + kKeptFreeMemory);
}

// The huge pages of the process in use, in bytes; -1 when the system makes
// none (switched off, or unknown).
qint64 HugePageBytes()
{
    QFile enabled(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (!enabled.open(QIODevice::ReadOnly) || enabled.readAll().contains("[never]"))
        return -1;
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : rollup.readAll().split('\n'))
        if (line.startsWith("AnonHugePages:"))
            return line.mid(14).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// A list read into fresh memory takes it in huge pages: one fault every
// 2 MB, not every 4 kB.
TEST_F(FreedMemory, ALongListTakesItsMemoryInHugePages)
{
    if (HugePageBytes() < 0)
        GTEST_SKIP() << "the system makes no huge pages";
    constexpr int kPieces = 1000000;  // about 100 MB
    std::vector<void*> pieces;
    pieces.reserve(std::size_t(kPieces));
    for (int i = 0; i < kPieces; ++i)
        pieces.push_back(std::memset(std::malloc(96), 1, 96));
    EXPECT_GE(HugePageBytes(), qint64(kPieces) * 96 / 4);
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        std::free(*it);
}

}  // namespace
