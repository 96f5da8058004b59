// Who hears of a write that the data layer refused because it went around
// the checked write path (data/WriteGate.h), besides the log: the test
// programs fail the running case. Kept for the process (a registration: a
// case that sets its own has it put back when it ends); while none is set
// nobody but the log hears of it.
#pragma once

#include <functional>

#include <QString>

using TStrayWriteListener = std::function<void(const QString& why)>;

void SetStrayWriteListener(TStrayWriteListener listener);
// Tells the listener, if one is set.
void TellStrayWrite(const QString& why);
