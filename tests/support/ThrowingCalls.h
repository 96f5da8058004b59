// Calls into a book connection that throw inside (a reader, a row, a write
// transaction's work, a progress sink): each answers its failure, leaves the
// connection's message and logs one warning naming the call.
#pragma once

#include <functional>
#include <initializer_list>
#include <stdexcept>

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/RecordingProgress.h"

// A progress sink whose program went away: it throws when a task begins.
class TGoneSink : public RecordingProgress {
public:
    int BeginTask(const QString&) override { throw std::runtime_error("the sink is gone"); }
};

// One call that throws inside: true when it answered its failure.
struct TThrowingCall {
    std::function<bool()> failed;
    QString lastError;  // the connection's message afterwards
    QString warning;    // the one line logged
};

// Makes each call and checks what it answered, set and logged; `after` then
// checks what the call left behind.
template <class TConn>
void ExpectThrowingCallsFail(TConn& conn, std::initializer_list<TThrowingCall> calls,
                             const std::function<void()>& after)
{
    for (const TThrowingCall& c : calls) {
        SCOPED_TRACE(c.warning.toStdString());
        LogCapture log;
        EXPECT_TRUE(c.failed());
        EXPECT_EQ(conn.GetLastError(), c.lastError);
        EXPECT_EQ(log.Warnings(), QStringList{c.warning});
        after();
    }
}
