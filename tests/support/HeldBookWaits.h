// How a case's wait for another program's lock ends: given up by the clerk's
// 中止 as it shows, or past the connection's time-out (made 1 s, long enough
// for the wait to show), and the reason the clerk is then told beneath the
// message of what was not done.
#pragma once

#include <QString>
#include <ostream>

struct THeldBookWait {
    const char* name;
    bool givenUp;
    QString reason;
    // The busy time-out the connection is given for the case.
    int BusyTimeoutMs() const { return givenUp ? 10000 : 1000; }
};

inline void PrintTo(const THeldBookWait& wait, std::ostream* os)
{
    *os << wait.name;
}

inline const THeldBookWait kHeldBookWaits[] = {
    {"GivenUp", true, QStringLiteral("帐套正被其它程序占用,已停止等待,操作没有执行（database is locked）")},
    {"PastTheTimeOut", false, QStringLiteral("帐套正被其它程序占用,等待1秒后仍未释放,操作没有执行（database is locked）")},
};
