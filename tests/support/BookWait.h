// Another program holding a book, and what a test does once the program
// shows that it waits for it: the wait's progress window, acted on as the
// user acts on it (its stop button clicked, or the other program letting go).
#pragma once

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "shell/ProgressDialog.h"

// Another program holding the book's write lock while it lives, until it lets go.
class TOtherProgramsLock {
public:
    explicit TOtherProgramsLock(const QString& file)
    {
        EXPECT_EQ(sqlite3_open(file.toUtf8().constData(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~TOtherProgramsLock()
    {
        LetGo();
        sqlite3_close(db_);
    }
    void LetGo()
    {
        if (sqlite3_get_autocommit(db_) == 0)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    TOtherProgramsLock(const TOtherProgramsLock&) = delete;
    TOtherProgramsLock& operator=(const TOtherProgramsLock&) = delete;

private:
    sqlite3* db_ = nullptr;
};

// Acts once on the progress window of a wait as it shows; `text` keeps what
// the window said.
class TWhenWaitShows {
public:
    explicit TWhenWaitShows(std::function<void(TFmProgress*)> act) : act_(std::move(act))
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* window = qobject_cast<TFmProgress*>(w); window && window->isVisible()) {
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
