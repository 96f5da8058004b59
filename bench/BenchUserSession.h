// The state a user's program is in when he opens his first list: started as
// the program's main starts it (freed memory kept, the heap's free top
// filling ahead in the background), its main window shown and painted, and
// idle for the moment logging in and a first click take. The benches whose
// first round is an opening a user meets once start that round from here.
#pragma once

#include <cstdio>
#include <cstdlib>

#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include "platform/FreedMemory.h"

class TBenchUserSession {
public:
    // Shows a window of the main window's size, paints it and runs the event
    // loop with nothing to do for BENCH_IDLE_MS milliseconds (3000: less than
    // a user takes to type his name and password and click a list).
    TBenchUserSession()
    {
        const char* idle = std::getenv("BENCH_IDLE_MS");
        idleMs_ = idle && std::atoi(idle) >= 0 && *idle ? std::atoi(idle) : 3000;
        window_.resize(1000, 640);
        window_.show();
        window_.grab();
        QEventLoop loop;
        QTimer::singleShot(idleMs_, &loop, &QEventLoop::quit);
        loop.exec();
        filled_ = FilledFreeMemory();
    }

    // "first round: ..." saying the state the first round started from.
    void Print() const
    {
        std::printf("first round: started as a user opens his first list: the program started as its main starts it (freed "
                    "memory kept, %zu MB of the heap filled ahead in the background), its window shown, then idle for "
                    "%.1f s; filled when the round began: %zu MB\n",
                    FreeMemoryToFillAhead() >> 20, idleMs_ / 1000.0, filled_ >> 20);
    }

private:
    QWidget window_;
    int idleMs_ = 0;
    std::size_t filled_ = 0;
};
