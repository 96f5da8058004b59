// Waits for a condition while the main thread's events keep flowing; false
// when the time-out passed first.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

// How long a case waits for what is to come (an answer, a task's end, a
// window shown): as long as the program waits for a data base's answer (a
// command's time-out, 60 s; its web requests wait longer still). The wait
// ends as soon as the thing comes, so it costs a quick machine nothing; on a
// busy machine of two processors an answer may take seconds, and a shorter
// wait would fail for its clock, not the program. Only a case that means a
// time-out waits less.
inline constexpr int kAnswerWaitMs = 60000;

inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = kAnswerWaitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}
