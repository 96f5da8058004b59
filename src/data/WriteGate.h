// The one door through which a statement changes a stored row.
//
// A connection carries a changing statement (ExecuteBatch, ExecuteNoRecords,
// ExecuteBatchAsync) only while one of its doors is open:
// - the gate (TWriteGate::Run): the write transaction of a checked write,
//   opened by the paths that test, inside it, the user's right, the place
//   rule of the row's owner, its status and the change stamp of the copy,
//   and record the writer where the table keeps one (a document's
//   TSQLVoucherOP::RunChecked, and every write made for a document through
//   its RunCommand; a user account's operation object; a register row's);
// - the program's own bookkeeping (TBookkeepingScope), for the writes listed
//   once in TBookkeeping below, which no user answers for;
// - the fixtures' door of the test programs and benches (TFixtureWrites in
//   tests/support/FixtureWrites.h), which lay rows down as another program
//   would; the program never opens it.
// Any other changing statement is refused: the engine answers E_FAIL with
// StrayWriteText as its error, logs it and tells the stray-write listener
// (platform/StrayWriteListener.h: the test programs fail the running case), so a path that skips the gate
// fails the first test that reaches it, and a user is never shown as done
// what was not written.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QString>

#include "core/CoreInterfaces.h"

class ISqlDataConn;

// The program's own bookkeeping: every write that changes no row a user
// answers for, declared here once. A write that is not one of these goes
// through the gate.
enum class TBookkeeping : std::uint8_t {
    BookCreation, // a new book: its schema, its first rows and its identity
    Upgrade,      // an older book brought up to date (schema scripts, built-in rows)
    LoginRow,     // the login log (login, logout, the online mark)
    MakerAnswer,  // settings rows that keep what the maker's web service answered for the
                  // whole book (the FTP settings of attachments, the newest version's notice)
};

// The doors open on one connection; the connection holds it (see
// ISqlDataConn::WriteDoors) and only the gate, the bookkeeping scope and the
// fixtures' door open and close them.
class TWriteDoors {
public:
    bool GateOpen() const { return gate_ > 0; }
    bool BookkeepingOpen() const { return bookkeeping_ > 0; }
    bool AnyOpen() const { return gate_ > 0 || bookkeeping_ > 0 || fixture_ > 0; }

private:
    friend class TWriteGate;
    friend class TBookkeepingScope;
    friend class TFixtureWrites;
    int gate_ = 0;
    int bookkeeping_ = 0;
    int fixture_ = 0;
};

// The pass that opens the gate. Only the checked writes named here can make
// one, so every door into the book is on this list: a new path that writes
// is a step of one of them, or a line of TBookkeeping.
class TCheckedWrite {
private:
    TCheckedWrite() = default;
    friend class TSQLVoucherOP;         // a document's actions, batch commands, flow steps and attachments
    friend class TRequestFlowOp;        // a reply in an approval flow: the handler's open turn
    friend class TRaveltoRequest;       // a handler's attachments: his open turn
    friend class TSQLAccountElementOP;  // a user account: the user right, the copy as read
    friend class TSQLBaseElementOP;     // a register row: its right, the copy as read
    friend class TRaveltoBaseElement;   // a register row's place in the order: the order command's right
    friend class TSQLPathFolderOP;      // a register folder: its right, the folder as read
    friend class TImportCollection;     // an import: each row its record's checked save
    friend class TMyCompanyElement;     // the own company: the record as read
    friend class TFixtureWrites;        // the test programs, which test the gate itself
};

class TWriteGate {
public:
    // Runs `work` as one write transaction of `conn` (ISqlDataConn::
    // RunWriteTransaction: its writes stay only when it answers 0) with the
    // gate open for its whole length; inside an open transaction it joins
    // it. Answers what the transaction answers. The caller is a checked
    // path (its pass): `work` makes the checks before it writes.
    static HResult Run(ISqlDataConn& conn, TCheckedWrite pass, const std::function<HResult()>& work);
    // Whether the gate holds `conn`'s transaction now.
    static bool IsOpen(ISqlDataConn& conn);

    // For the engines: whether `conn` may carry a changing statement now (a
    // connection that keeps no doors always may). When not, the stray write
    // is logged and the stray-write listener told; the engine then refuses it.
    static bool Admits(ISqlDataConn& conn, const QString& sql);
    // The error text of a refused stray write.
    static QString StrayWriteText();
    // Whether a statement text opens, marks or ends a transaction: a
    // statement of it begins with BEGIN, COMMIT, END, ROLLBACK, SAVE,
    // SAVEPOINT or RELEASE, or it sets IMPLICIT_TRANSACTIONS (outside
    // literals, quoted names and comments). A read call never carries one,
    // whatever door is open: the transaction it left open would take in the
    // checked write after it, and be lost with the connection.
    static bool ControlsTransaction(const QString& sql);
    // For the engines' read calls: a statement that controls the transaction
    // is logged and told to the stray-write listener; the engine then refuses
    // it with TransactionControlText as its error.
    static void RefuseTransactionControl(const QString& sql);
    static QString TransactionControlText();
    // Whether a statement text only reads what is stored, for an engine that
    // cannot ask its driver (the ODBC engine's read calls): each statement of
    // it begins with SELECT, WITH, DECLARE or SET, and no word of it outside
    // literals, quoted names and comments is a verb that changes rows or
    // tables or runs a procedure (INSERT, UPDATE, DELETE, MERGE, INTO,
    // CREATE, ALTER, DROP, TRUNCATE, EXEC …). A text it cannot vouch for
    // counts as changing.
    static bool ReadsOnly(const QString& sql);
};

// The bookkeeping door, open on `conn` while the scope lives: the writes
// made meanwhile are the bookkeeping named.
class TBookkeepingScope {
public:
    TBookkeepingScope(ISqlDataConn& conn, TBookkeeping what);
    ~TBookkeepingScope();
    TBookkeepingScope(const TBookkeepingScope&) = delete;
    TBookkeepingScope& operator=(const TBookkeepingScope&) = delete;

private:
    std::shared_ptr<TWriteDoors> doors_;
};
