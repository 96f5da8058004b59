// The prepared statements a connection keeps, by shape.
//
// The program writes every value into its statement texts as a literal (see
// the connection's literal helpers), so that two reads of two documents, or
// the thousand inserts of a batch, are texts that differ only in their
// values. Preparing a statement (parsing it, planning it, writing its code)
// cost more than running it. The cache takes a statement's shape, the text
// with each text and number literal made a parameter, prepares each shape
// once and runs it with the literals bound.
//
// Only reading and writing statements (SELECT, INSERT, UPDATE, DELETE,
// REPLACE, WITH) are shaped, and the statements of a transaction (BEGIN,
// COMMIT, ...) kept as written; numbers after ORDER BY or GROUP BY stay where
// they are (there they name a column); a decimal number is bound as its text
// and converted by SQLite as the literal would be (CAST(? AS REAL)), so that
// the stored value is the same to the last bit; a shape whose result columns
// would be named after a parameter, or that SQLite does not take, is run as
// written, as is a text that holds parameters of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QHash>

struct sqlite3;
struct sqlite3_stmt;

// A literal of a statement text, as SQLite reads it.
struct TSqlLiteral {
    enum Kind { Text, Integer, Real } kind;
    QByteArray text;     // Text: the value; Real: the literal as written
    std::int64_t integer = 0;
};

// Cuts the first statement off [cursor, end) (a NUL follows the text) and
// gives its shape and literals; `next` is where the statement after it
// begins. False when the statement is not one to shape. A literal's text
// is read in place where it can be (QByteArray::fromRawData): it holds
// only while the statement text does. A shape handed in again keeps its
// room.
bool ShapeSqlStatement(const char* cursor, const char* end, QByteArray& shape, std::vector<TSqlLiteral>& literals,
                       const char*& next);

class SqliteStatementCache {
public:
    // A statement handed out: given back with Return.
    struct TEntry;
    using TLoan = std::shared_ptr<TEntry>;

    // Answered by Take when the statement is to be prepared as it stands.
    static constexpr int NotCached = -1;

    explicit SqliteStatementCache(int capacity = 64) : capacity_(capacity) {}
    ~SqliteStatementCache();
    SqliteStatementCache(const SqliteStatementCache&) = delete;
    SqliteStatementCache& operator=(const SqliteStatementCache&) = delete;

    // The first statement of [*cursor, end) of connection `db`, prepared or
    // kept, with its literals bound; the cursor moves past it. SQLITE_OK with
    // `stmt` and `loan` set, NotCached, or the error of binding a value.
    int Take(sqlite3* db, const char*& cursor, const char* end, sqlite3_stmt*& stmt, TLoan& loan);
    // A statement taken is done with: reset and kept for the next use (or
    // finalised when its cache is gone).
    static void Return(TLoan& loan);
    // Finalises every statement (those lent out when they come back).
    void Clear();

    // Statements run from a kept shape / shapes prepared (for tests).
    std::int64_t Hits() const { return hits_; }
    std::int64_t Prepared() const { return prepared_; }

private:
    int capacity_;
    QHash<QByteArray, TLoan> entries_;
    // The shape and literals of the statement Take reads, kept so that the
    // next one reuses their room.
    QByteArray shape_;
    std::vector<TSqlLiteral> literals_;
    std::uint64_t uses_ = 0;
    std::int64_t hits_ = 0;
    std::int64_t prepared_ = 0;
};
