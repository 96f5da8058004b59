#include "platform/SqliteStatementCache.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

struct SqliteStatementCache::TEntry {
    sqlite3_stmt* stmt = nullptr;  // null: the shape is run as written
    bool busy = false;
    SqliteStatementCache* cache = nullptr;  // null once the cache is gone
    std::uint64_t used = 0;
};

namespace {

constexpr int kMostLiterals = 100;

bool IsWordByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$'
           || static_cast<unsigned char>(c) >= 0x80;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool WordIs(const char* p, qsizetype n, const char* word)
{
    return qsizetype(std::strlen(word)) == n && qstrnicmp(p, word, n) == 0;
}

// Past the comment that starts at `p`, or `p` when none does.
const char* PastComment(const char* p, const char* end)
{
    if (p + 1 < end && p[0] == '-' && p[1] == '-') {
        while (p < end && *p != '\n')
            ++p;
        return p;
    }
    if (p + 1 < end && p[0] == '/' && p[1] == '*') {
        const char* close = p + 2;
        while (close + 1 < end && !(close[0] == '*' && close[1] == '/'))
            ++close;
        return close + 1 < end ? close + 2 : end;
    }
    return p;
}

// Past the quoted text or name that starts at `p` (with `quote`, doubled
// inside); null when it does not end.
const char* PastQuoted(const char* p, const char* end, char quote)
{
    for (++p; p < end; ++p)
        if (*p == quote) {
            if (p + 1 < end && p[1] == quote)
                ++p;
            else
                return p + 1;
        }
    return nullptr;
}

}  // namespace

bool ShapeSqlStatement(const char* cursor, const char* end, QByteArray& shape, std::vector<TSqlLiteral>& literals,
                       const char*& next)
{
    shape.clear();
    literals.clear();
    const char* p = cursor;
    // Blanks and comments before the statement.
    for (;;) {
        while (p < end && IsBlank(*p))
            ++p;
        const char* past = PastComment(p, end);
        if (past == p)
            break;
        p = past;
    }
    const char* first = p;
    while (p < end && IsWordByte(*p))
        ++p;
    const qsizetype n = p - first;
    // The statements of a transaction hold no values: kept as written.
    if (WordIs(first, n, "begin") || WordIs(first, n, "commit") || WordIs(first, n, "end")
        || WordIs(first, n, "rollback") || WordIs(first, n, "savepoint") || WordIs(first, n, "release")) {
        while (p < end && (IsWordByte(*p) || IsBlank(*p)))
            ++p;
        if (p < end && *p != ';')
            return false;
        shape.append(first, p - first);
        next = p < end ? p + 1 : end;
        return true;
    }
    if (!(WordIs(first, n, "select") || WordIs(first, n, "insert") || WordIs(first, n, "update")
          || WordIs(first, n, "delete") || WordIs(first, n, "replace") || WordIs(first, n, "with")))
        return false;
    shape.reserve(std::min<qsizetype>(end - first, 512));  // a statement, not the rest of its batch
    shape.append(first, n);
    // Numbers after ORDER BY or GROUP BY may name result columns.
    bool numbersStay = false;
    bool orderOrGroup = false;
    while (p < end) {
        const char c = *p;
        if (c == ';') {
            ++p;
            break;
        }
        if (c == '\0' || c == '?' || c == ':' || c == '@' || (c == '$' && !(p > first && IsWordByte(p[-1]))))
            return false;  // a NUL, or parameters of the text's own
        if (const char* past = PastComment(p, end); past != p) {
            shape.append(p, past - p);
            p = past;
            continue;
        }
        if (c == '"' || c == '`' || c == '[') {
            const char* past = c == '[' ? static_cast<const char*>(std::memchr(p, ']', size_t(end - p)))
                                        : PastQuoted(p, end, c);
            if (!past)
                return false;
            if (c == '[')
                ++past;
            shape.append(p, past - p);
            p = past;
            continue;
        }
        if (c == '\'') {
            const char* past = PastQuoted(p, end, '\'');
            if (!past)
                return false;
            // X'...' is a blob, written as it stands.
            const bool blob = p > first && (p[-1] == 'x' || p[-1] == 'X') && !(p - 1 > first && IsWordByte(p[-2]));
            if (blob || (p > first && IsWordByte(p[-1]))) {
                shape.append(p, past - p);
                p = past;
                continue;
            }
            TSqlLiteral literal{TSqlLiteral::Text, {}, 0};
            literal.text.reserve(past - p - 2);
            // Runs up to and with each quote; its double is left out.
            for (const char *q = p + 1, *stop = past - 1; q < stop;) {
                const char* quote = static_cast<const char*>(std::memchr(q, '\'', size_t(stop - q)));
                literal.text.append(q, (quote ? quote + 1 : stop) - q);
                q = quote ? quote + 2 : stop;
            }
            literals.push_back(std::move(literal));
            shape.append('?');
            p = past;
            continue;
        }
        if (IsWordByte(c) && !IsDigit(c)) {
            const char* word = p;
            while (p < end && IsWordByte(*p))
                ++p;
            const qsizetype length = p - word;
            if (WordIs(word, length, "by") && orderOrGroup)
                numbersStay = true;
            orderOrGroup = WordIs(word, length, "order") || WordIs(word, length, "group");
            shape.append(word, length);
            continue;
        }
        if (IsDigit(c) || (c == '.' && p + 1 < end && IsDigit(p[1]))) {
            const char* number = p;
            bool real = false;
            while (p < end && IsDigit(*p))
                ++p;
            const bool hex = p - number == 1 && *number == '0' && p < end && (*p == 'x' || *p == 'X');
            if (p < end && *p == '.') {
                real = true;
                ++p;
                while (p < end && IsDigit(*p))
                    ++p;
            }
            if (p < end && (*p == 'e' || *p == 'E')) {
                const char* exponent = p + 1;
                if (exponent < end && (*exponent == '+' || *exponent == '-'))
                    ++exponent;
                if (exponent < end && IsDigit(*exponent)) {
                    real = true;
                    p = exponent;
                    while (p < end && IsDigit(*p))
                        ++p;
                }
            }
            const bool glued = p < end && IsWordByte(*p);
            std::int64_t value = 0;
            bool fits = !real;
            for (const char* q = number; fits && q < p; ++q) {
                const int digit = *q - '0';
                if (value > (INT64_MAX - digit) / 10)
                    fits = false;
                else
                    value = value * 10 + digit;
            }
            if (hex || glued || numbersStay || (!real && !fits)) {
                // Written as it stands (the rest of a glued word follows as such).
                while (p < end && IsWordByte(*p))
                    ++p;
                shape.append(number, p - number);
                continue;
            }
            if (real) {
                literals.push_back({TSqlLiteral::Real, QByteArray(number, p - number), 0});
                shape.append("CAST(? AS REAL)");
            } else {
                literals.push_back({TSqlLiteral::Integer, {}, value});
                shape.append('?');
            }
            orderOrGroup = false;
            continue;
        }
        if (!IsBlank(c))
            orderOrGroup = false;
        shape.append(c);
        ++p;
    }
    if (int(literals.size()) > kMostLiterals)
        return false;
    next = p;
    return true;
}

// ---------------------------------------------------------------------------

SqliteStatementCache::~SqliteStatementCache()
{
    Clear();
}

void SqliteStatementCache::Clear()
{
    for (const TLoan& entry : std::as_const(entries_)) {
        entry->cache = nullptr;
        if (!entry->busy && entry->stmt) {
            sqlite3_finalize(entry->stmt);
            entry->stmt = nullptr;
        }
    }
    entries_.clear();
}

int SqliteStatementCache::Take(sqlite3* db, const char*& cursor, const char* end, sqlite3_stmt*& stmt, TLoan& loan)
{
    QByteArray shape;
    std::vector<TSqlLiteral> literals;
    const char* next = nullptr;
    if (!db || !ShapeSqlStatement(cursor, end, shape, literals, next))
        return NotCached;
    TLoan& slot = entries_[shape];
    if (!slot) {
        if (entries_.size() > capacity_) {
            // The shape used longest ago makes room (one that is lent out
            // leaves the cache and is finalised when it comes back).
            auto oldest = entries_.end();
            for (auto it = entries_.begin(); it != entries_.end(); ++it)
                if (it.value() && (oldest == entries_.end() || it.value()->used < oldest.value()->used))
                    oldest = it;
            if (oldest != entries_.end()) {
                TLoan gone = oldest.value();
                entries_.erase(oldest);
                gone->cache = nullptr;
                if (!gone->busy && gone->stmt) {
                    sqlite3_finalize(gone->stmt);
                    gone->stmt = nullptr;
                }
            }
        }
        TLoan entry = std::make_shared<TEntry>();
        entry->cache = this;
        sqlite3_stmt* prepared = nullptr;
        const char* tail = nullptr;
        ++prepared_;
        if (sqlite3_prepare_v3(db, shape.constData(), int(shape.size()) + 1, SQLITE_PREPARE_PERSISTENT, &prepared, &tail)
            == SQLITE_OK
            && prepared) {
            bool usable = sqlite3_bind_parameter_count(prepared) == int(literals.size());
            while (tail && *tail && IsBlank(*tail))
                ++tail;
            usable = usable && tail && *tail == '\0';
            for (int i = 0, n = sqlite3_column_count(prepared); usable && i < n; ++i) {
                const char* name = sqlite3_column_name(prepared, i);
                usable = name && !std::strchr(name, '?');
            }
            if (usable)
                entry->stmt = prepared;
            else
                sqlite3_finalize(prepared);
        } else if (prepared) {
            sqlite3_finalize(prepared);
        }
        entries_[shape] = entry;  // `slot` may have moved while the cache made room
    }
    TLoan entry = entries_.value(shape);
    entry->used = ++uses_;
    if (!entry->stmt || entry->busy)
        return NotCached;  // as written; or in use further up (a read inside a read)
    for (int i = 0; i < int(literals.size()); ++i) {
        const TSqlLiteral& literal = literals[size_t(i)];
        int rc = SQLITE_OK;
        switch (literal.kind) {
        case TSqlLiteral::Integer:
            rc = sqlite3_bind_int64(entry->stmt, i + 1, literal.integer);
            break;
        case TSqlLiteral::Text:
        case TSqlLiteral::Real:
            rc = sqlite3_bind_text(entry->stmt, i + 1, literal.text.constData(), int(literal.text.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        if (rc != SQLITE_OK) {
            sqlite3_clear_bindings(entry->stmt);
            return rc;
        }
    }
    ++hits_;
    entry->busy = true;
    stmt = entry->stmt;
    loan = entry;
    cursor = next;
    return SQLITE_OK;
}

void SqliteStatementCache::Return(TLoan& loan)
{
    if (!loan)
        return;
    loan->busy = false;
    if (loan->stmt) {
        if (loan->cache) {
            sqlite3_reset(loan->stmt);
            sqlite3_clear_bindings(loan->stmt);
        } else {
            sqlite3_finalize(loan->stmt);
            loan->stmt = nullptr;
        }
    }
    loan.reset();
}
