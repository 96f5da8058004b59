// How the time of some work grows with its size, for tests that must catch
// quadratic work without depending on how fast or loaded the machine is:
// the work runs at a small and at a large size, and the ratio of the times is
// compared with the ratio of the sizes. The best time of a few tries is taken
// at each size, so that a moment of load on a busy machine does not decide.
#pragma once

#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <limits>

// What the work's time is read from: the wall clock, or the processor time
// of the calling thread (what other programs on the machine do not change,
// for work that runs wholly on the calling thread).
enum class GrowthClock { Wall, ThreadCpu };

inline qint64 GrowthClockNs(GrowthClock clock)
{
    if (clock == GrowthClock::ThreadCpu) {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// For four times the work, linear work reads about 4 and quadratic work about
// 16. The bound leaves room for a machine so busy that even a thread's own
// processor time grows unevenly (shared caches, the sibling thread): with
// three tries, two runs of the whole suite beside a hog read up to 9; with
// six, four runs of these checks at once beside a hog read up to 7.
inline constexpr double kFourTimesTheWorkAtMost = 12.0;
inline constexpr int kBusyMachineTries = 6;

// time(large) / time(small), each the best of `tries` runs (the runs of the
// two sizes taken in turn): a run that a busy machine interrupted, at either
// size, does not decide. The work answers nothing and asserts what it must
// itself.
inline double TimeGrowth(const std::function<void(int)>& work, int small, int large, int tries = 3,
                         GrowthClock clock = GrowthClock::Wall)
{
    double bestSmall = std::numeric_limits<double>::max();
    double bestLarge = std::numeric_limits<double>::max();
    for (int i = 0; i < tries; ++i) {
        const qint64 start = GrowthClockNs(clock);
        work(small);
        const qint64 middle = GrowthClockNs(clock);
        work(large);
        const qint64 end = GrowthClockNs(clock);
        bestSmall = std::min<double>(bestSmall, std::max<qint64>(middle - start, 1));
        bestLarge = std::min<double>(bestLarge, std::max<qint64>(end - middle, 1));
    }
    return bestLarge / bestSmall;
}
