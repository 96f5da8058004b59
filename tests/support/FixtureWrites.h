// The fixtures' door of the write gate (data/WriteGate.h): a test or a
// bench lays rows down, or changes them as another program would, without
// the checks of the program's own writes. Every direct write of a test goes
// through it, so that any other write the program makes outside the gate
// fails the case that reaches it.
//
//     Fixture(conn)->ExecuteNoRecords(sql);   // one statement
//     TFixtureWrites seeding(*conn);          // a whole block of them
#pragma once

#include "data/DataConn.h"
#include "data/WriteGate.h"

// The door open on one connection while the scope lives.
class TFixtureWrites {
public:
    explicit TFixtureWrites(ISqlDataConn& conn) : doors_(conn.WriteDoors())
    {
        if (doors_)
            ++doors_->fixture_;
    }
    ~TFixtureWrites()
    {
        if (doors_)
            --doors_->fixture_;
    }
    TFixtureWrites(const TFixtureWrites&) = delete;
    TFixtureWrites& operator=(const TFixtureWrites&) = delete;

    // The pass of a checked write, for the tests of the gate itself.
    static TCheckedWrite Pass() { return TCheckedWrite(); }

private:
    std::shared_ptr<TWriteDoors> doors_;
};

// A connection with the fixtures' door open for one full expression.
class TFixtureConn {
public:
    explicit TFixtureConn(ISqlDataConn& conn) : conn_(conn), open_(conn) {}
    ISqlDataConn* operator->() const { return &conn_; }

private:
    ISqlDataConn& conn_;
    TFixtureWrites open_;
};

inline TFixtureConn Fixture(ISqlDataConn& conn)
{
    return TFixtureConn(conn);
}

template <class Conn>
inline TFixtureConn Fixture(const std::shared_ptr<Conn>& conn)
{
    return TFixtureConn(*conn);
}

inline TFixtureConn Fixture(ISqlDataConn* conn)
{
    return TFixtureConn(*conn);
}
