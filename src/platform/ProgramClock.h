// The program's wall clock: the date and time the program reads where a
// computation depends on the current moment (getdate() of an SQLite book,
// storage times, this month of the reports). Tests pin it; without a pinned
// source it is the computer's local time.
#pragma once

#include <functional>

#include <QDate>
#include <QDateTime>

class TProgramClock {
public:
    static QDateTime Now();
    static QDate Today() { return Now().date(); }
    // A fixed source of the current moment; none restores the computer's clock.
    static void SetSource(std::function<QDateTime()> source);
};
