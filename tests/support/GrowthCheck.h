// How the time of some work grows with its size, for tests that must catch
// quadratic work without depending on how fast or loaded the machine is:
// the work runs at a small and at a large size, and the ratio of the times is
// compared with the ratio of the sizes. The best of a few tries is taken, so
// that a moment of load on a busy machine does not decide.
#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <limits>

// The smallest ratio time(large) / time(small) over `tries` runs; the work
// answers nothing and asserts what it must itself.
inline double TimeGrowth(const std::function<void(int)>& work, int small, int large, int tries = 3)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < tries; ++i) {
        QElapsedTimer clock;
        clock.start();
        work(small);
        const double a = std::max<qint64>(clock.nsecsElapsed(), 1);
        clock.restart();
        work(large);
        const double b = std::max<qint64>(clock.nsecsElapsed(), 1);
        best = std::min(best, b / a);
    }
    return best;
}
