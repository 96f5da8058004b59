// Driving the program's select window, which runs its own event loop: work
// to do once it shows (looked for every 10 ms, for at most half a minute,
// so a slow machine still gets there).
#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

#include "grid/CellView.h"
#include "shell/FmSelect.h"

inline void WhenSelectWindowShows(std::function<void(TFmSelect&)> drive)
{
    auto* timer = new QTimer(QCoreApplication::instance());
    auto tries = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, drive] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TFmSelect*>(w); f && f->isVisible()) {
                timer->stop();
                timer->deleteLater();
                drive(*f);
                return;
            }
        if (++*tries >= 3000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// Closes every select window that shows while it lives (the picker answers
// "cancelled"), counting them.
class TSelectWindowCloser {
public:
    TSelectWindowCloser()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TFmSelect*>(w); f && f->isVisible()) {
                    ++shown_;
                    f->reject();
                }
        });
        timer_.start();
    }
    int Shown() const { return shown_; }

private:
    QTimer timer_;
    int shown_ = 0;
};
