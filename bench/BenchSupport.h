// Timing and printing shared by the bench programs.
#pragma once

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QHash>
#include <QString>

using BenchClock = std::chrono::steady_clock;

// Pins this process, the threads it starts and the processes it runs to one
// processor of those it may use (taskset chooses them): BENCH_CPU when set,
// else the one it runs on now. A bench that moves between processors, or
// whose two sides run on two processors of unlike load or caches, measures
// the machine. The processor, or -1 when it could not be pinned.
inline int PinToOneProcessor()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return -1;
    const char* chosen = std::getenv("BENCH_CPU");
    const int cpu = chosen && *chosen ? std::atoi(chosen) : sched_getcpu();
    if (cpu < 0 || cpu >= CPU_SETSIZE || !CPU_ISSET(cpu, &allowed))
        return -1;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    return sched_setaffinity(0, sizeof one, &one) == 0 ? cpu : -1;
}

// Every bench is pinned before its main begins.
inline const int kBenchProcessor = PinToOneProcessor();

// "pinned to processor N" (or that it is not), the first line of a bench.
inline void PrintPinning()
{
    if (kBenchProcessor >= 0)
        std::printf("pinned to processor %d\n", kBenchProcessor);
    else
        std::printf("not pinned to one processor\n");
}

inline double MsSince(BenchClock::time_point since)
{
    return std::chrono::duration<double, std::milli>(BenchClock::now() - since).count();
}

inline double SecondsSince(BenchClock::time_point since)
{
    return std::chrono::duration<double>(BenchClock::now() - since).count();
}

// Wall and processor time (this process's, user and system) of some work.
struct BenchSpan {
    double wallMs = 1e18, userMs = 0, systemMs = 0;
};

class BenchTimer {
public:
    BenchTimer() : start_(BenchClock::now()) { getrusage(RUSAGE_SELF, &usage_); }
    BenchSpan Stop() const
    {
        rusage now{};
        getrusage(RUSAGE_SELF, &now);
        auto ms = [](const timeval& a, const timeval& b) { return (b.tv_sec - a.tv_sec) * 1e3 + (b.tv_usec - a.tv_usec) / 1e3; };
        return {MsSince(start_), ms(usage_.ru_utime, now.ru_utime), ms(usage_.ru_stime, now.ru_stime)};
    }

private:
    BenchClock::time_point start_;
    rusage usage_{};
};

// The best of the rounds of some work: the least processor time (user +
// system, this process's: what the work cost, whatever else the machine ran
// meanwhile) and the least wall time.
struct BenchBest {
    double processorMs = 1e18, wallMs = 1e18;
    void Keep(const BenchSpan& round)
    {
        processorMs = std::min(processorMs, round.userMs + round.systemMs);
        wallMs = std::min(wallMs, round.wallMs);
    }
};

// The median of some figures (of two middle ones, their mean); 0 for none.
inline double Median(std::vector<double> figures)
{
    if (figures.empty())
        return 0;
    const size_t middle = figures.size() / 2;
    std::nth_element(figures.begin(), figures.begin() + middle, figures.end());
    if (figures.size() % 2 == 1)
        return figures[middle];
    return (figures[middle] + *std::max_element(figures.begin(), figures.begin() + middle)) / 2;
}

// Prints "label N.NN" on a line of its own, the form tools read the figures in.
inline void PrintRatioLine(const char* label, double ratio)
{
    std::printf("%s %.2f\n", label, ratio);
}

// Prints the best times of two ways of doing the same work and their ratio
// (`ratio`; the ratio of the two times when negative) against `aim`, with
// `how` the ratio was found when there is more to say, the figures lined up
// one space after the longest label.
inline void PrintComparison(const char* first, double firstMs, const char* second, double secondMs, const char* label,
                            double aim, double ratio = -1, const char* how = "")
{
    const int width = int(std::max({std::strlen(first), std::strlen(second), std::strlen(label)}));
    std::printf("%-*s %8.1f ms\n", width, first, firstMs);
    std::printf("%-*s %8.1f ms\n", width, second, secondMs);
    std::printf("%-*s %8.2f (aim: at most %.2f%s)\n", width, label, ratio < 0 ? firstMs / secondMs : ratio, aim, how);
}

// The rows a read bench works on: the first argument when given (such as
// 1000000), else 100,000.
inline int BenchRowCount(int argc, char** argv)
{
    const int rows = argc > 1 ? std::atoi(argv[1]) : 0;
    return rows > 0 ? rows : 100000;
}

// The rounds a bench runs (the best of them counts): BENCH_ROUNDS when set,
// else `rounds`.
inline int BenchRounds(int rounds)
{
    const char* text = std::getenv("BENCH_ROUNDS");
    return text && std::atoi(text) > 0 ? std::atoi(text) : rounds;
}

// Keeps the round with the least wall time.
inline void KeepBest(BenchSpan& best, const BenchSpan& round)
{
    if (round.wallMs < best.wallMs)
        best = round;
}

// The rounds of two ways of writing the same rows, each round the first way
// and right after it the second: the best round of each, and each round's
// ratio of the first to the second. A busy machine changes its pace from one
// moment to the next; the two sides of one round meet nearly the same pace.
struct BenchWriteRounds {
    BenchSpan best[2];
    std::vector<double> wallRatios, userRatios, processorRatios;
    void Keep(const BenchSpan& first, const BenchSpan& second)
    {
        KeepBest(best[0], first);
        KeepBest(best[1], second);
        wallRatios.push_back(first.wallMs / second.wallMs);
        userRatios.push_back(first.userMs / second.userMs);
        processorRatios.push_back((first.userMs + first.systemMs) / (second.userMs + second.systemMs));
    }
};

// Prints two ways of writing the same rows: their best wall times, the
// median over the rounds of each round's ratio against `aim`, the best
// rounds' processor times and the median of the rounds' processor-time
// ratios (user + system) against `aim`, which a machine busy with other
// work changes far less, then "<name> ratio: N.NN", "<name> user-time ratio:
// N.NN" and "<name> processor-time ratio: N.NN" (medians of the rounds' ratios).
inline void PrintWriteComparison(const char* first, const char* second, const BenchWriteRounds& rounds,
                                 const char* name, double aim)
{
    const BenchSpan& a = rounds.best[0];
    const BenchSpan& b = rounds.best[1];
    const double ratio = Median(rounds.wallRatios);
    char how[48];
    std::snprintf(how, sizeof how, "; the median of %d rounds", int(rounds.wallRatios.size()));
    PrintComparison(first, a.wallMs, second, b.wallMs, "ratio:", aim, ratio, how);
    std::printf("processor time, user + system: operation object %.0f + %.0f ms, bare %.0f + %.0f ms\n", a.userMs,
                a.systemMs, b.userMs, b.systemMs);
    const double processor = Median(rounds.processorRatios);
    std::printf("processor-time ratio: %.2f (aim: at most %.2f%s)\n", processor, aim, how);
    std::printf("%s ratio: %.2f\n", name, ratio);
    std::printf("%s user-time ratio: %.2f\n", name, Median(rounds.userRatios));
    std::printf("%s processor-time ratio: %.2f\n", name, processor);
}

// Prints the floor the write benches had before their bare statements were
// prepared once: its best wall and processor times, and the medians of the
// rounds' ratios against it, "<name> ratio to parsed statements: N.NN" and
// its user-time ratio.
inline void PrintParsedFloor(const char* caption, const BenchWriteRounds& rounds, const char* name)
{
    const BenchSpan& b = rounds.best[1];
    std::printf("%s %.1f ms (processor time %.0f + %.0f ms)\n", caption, b.wallMs, b.userMs, b.systemMs);
    std::printf("%s ratio to parsed statements: %.2f\n", name, Median(rounds.wallRatios));
    std::printf("%s user-time ratio to parsed statements: %.2f\n", name, Median(rounds.userRatios));
}

// Leaves the vector registers as the main thread of a shown window leaves
// them: a seeded hash of a short text (under 8 characters), which every QHash
// or QSet look-up by such a text runs, leaves their upper halves in use
// (platform/VectorState.h).
inline void LeaveVectorStateAsAWindowDoes()
{
    static volatile size_t kept = 0;
    kept = kept + qHash(QStringLiteral("备注"), size_t(0x5EED));
}
