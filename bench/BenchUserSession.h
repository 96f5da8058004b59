// The state a user's program is in when he opens his first list (or makes
// his first export): started as the program's main starts it (freed memory
// kept), its main window made in the program's font, shown and painted, and
// idle for the moment logging in and a first click take. The benches whose
// first round is an opening a user meets once start that round from here;
// they print it beside the medians, with no aim of its own.
#pragma once

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "core/ChineseUi.h"
#include "platform/FreedMemory.h"
#include "platform/LocalZone.h"

// What the program's main does before its application object: call it
// first thing in a bench's main (after BenchChildMain, whose processes are
// no program), then make the QApplication. Offscreen, as the tests paint.
inline void BenchStartAsTheProgramStarts()
{
    PinLocalZone();
    KeepFreedMemory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

class TBenchUserSession {
public:
    // Speaks Chinese as the program's main has it speak, takes the program's
    // font as its main window does when it is made,
    // shows a window of the main window's size with texts in it (a caption,
    // its menus' words), paints it and runs the event loop with nothing to
    // do for BENCH_IDLE_MS milliseconds (3000: less than a user takes to
    // type his name and password and click a list).
    TBenchUserSession()
    {
        const char* idle = std::getenv("BENCH_IDLE_MS");
        idleMs_ = idle && std::atoi(idle) >= 0 && *idle ? std::atoi(idle) : 3000;
        TChineseUi::Install();
        TChineseUi::UseChineseFont();
        window_.setFont(QApplication::font());
        auto* words = new QLabel(QStringLiteral("未登录 - 文件  基础资料  销售  财务  报表  窗口  帮助"), &window_);
        words->move(8, 8);
        words->adjustSize();
        window_.resize(1000, 640);
        window_.show();
        window_.grab();
        QEventLoop loop;
        QTimer::singleShot(idleMs_, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // "first round: ..." saying the state the first round started from.
    void Print() const
    {
        std::printf("first round: started as a user opens his first list: the program started as its main starts it (freed "
                    "memory kept), its window shown in the program's font (%s), then idle for %.1f s\n",
                    qPrintable(QApplication::font().family()), idleMs_ / 1000.0);
    }

private:
    QWidget window_;
    int idleMs_ = 0;
};
