// Another program holding a book, and what a test does once the program
// shows that it waits for it: the wait's progress window, acted on as the
// user acts on it (its stop button clicked, or the other program letting go).
#pragma once

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "shell/ProgressDialog.h"
#include "support/OtherProgramsLock.h"

// Acts once on the progress window of a wait as it shows (the window that
// says the book is held, not that of another task); `text` keeps what the
// window said.
class TWhenWaitShows {
public:
    explicit TWhenWaitShows(std::function<void(TFmProgress*)> act) : act_(std::move(act))
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* window = qobject_cast<TFmProgress*>(w);
                    window && window->isVisible() && window->Linfo->text().contains(QStringLiteral("帐套正被其它程序占用"))) {
                    timer_.stop();
                    text = window->Linfo->text();
                    act_(window);
                    return;
                }
        });
        timer_.start();
    }
    TWhenWaitShows(const TWhenWaitShows&) = delete;
    TWhenWaitShows& operator=(const TWhenWaitShows&) = delete;

    QString text;

private:
    std::function<void(TFmProgress*)> act_;
    QTimer timer_;
};
