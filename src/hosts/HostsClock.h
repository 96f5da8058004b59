// The wall clock of the host documents (the dates of the notes they write
// into comments); tests pin it.
#pragma once

#include <functional>

#include <QDate>

class THostsClock {
public:
    static QDate Today();
    // A fixed source of today; none restores the system clock.
    static void SetToday(std::function<QDate()> source);
};
