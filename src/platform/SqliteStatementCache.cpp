#include "platform/SqliteStatementCache.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

struct SqliteStatementCache::TEntry {
    sqlite3_stmt* stmt = nullptr;  // null: the shape is run as written
    bool busy = false;
    SqliteStatementCache* cache = nullptr;  // null once the cache is gone
    std::uint64_t used = 0;
};

namespace {

constexpr int kMostLiterals = 100;

// What a byte is to the shaping: one look-up in place of a chain of
// comparisons, as every byte of every statement is read.
enum class Byte : std::uint8_t {
    Other,  // means nothing here: , ( ) = + * < > and the like
    Blank,
    Letter,  // begins and continues a word: a-z, A-Z, _ and every byte past ASCII
    Digit,   // continues a word; begins a number
    Dollar,  // continues a word; begins a parameter
    Parameter,  // ? : @ begin a parameter
    Nul,
    Semicolon,
    Dash,   // -- begins a comment
    Slash,  // /* begins a comment
    Dot,    // .5 is a number
    Quote,  // 'text'
    NameQuote,  // "name" and `name`
    Bracket,    // [name]
};

constexpr std::array<Byte, 256> kBytes = [] {
    std::array<Byte, 256> bytes{};
    for (int c = 0; c < 256; ++c)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80)
            bytes[c] = Byte::Letter;
    for (int c = '0'; c <= '9'; ++c)
        bytes[c] = Byte::Digit;
    for (const char c : {' ', '\t', '\n', '\r', '\f', '\v'})
        bytes[static_cast<unsigned char>(c)] = Byte::Blank;
    bytes['$'] = Byte::Dollar;
    bytes['?'] = bytes[':'] = bytes['@'] = Byte::Parameter;
    bytes[0] = Byte::Nul;
    bytes[';'] = Byte::Semicolon;
    bytes['-'] = Byte::Dash;
    bytes['/'] = Byte::Slash;
    bytes['.'] = Byte::Dot;
    bytes['\''] = Byte::Quote;
    bytes['"'] = bytes['`'] = Byte::NameQuote;
    bytes['['] = Byte::Bracket;
    return bytes;
}();

inline Byte ByteOf(char c)
{
    return kBytes[static_cast<unsigned char>(c)];
}

inline bool IsWordByte(char c)
{
    const Byte byte = ByteOf(c);
    return byte == Byte::Letter || byte == Byte::Digit || byte == Byte::Dollar;
}

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline bool IsBlank(char c)
{
    return ByteOf(c) == Byte::Blank;
}

// The word [p, p + n) is `word` (lower case letters), in any case: setting
// 0x20 lowers an ASCII letter and makes no other byte a letter.
inline bool WordIs(const char* p, qsizetype n, std::string_view word)
{
    if (n != qsizetype(word.size()))
        return false;
    for (qsizetype i = 0; i < n; ++i)
        if ((p[i] | 0x20) != word[size_t(i)])
            return false;
    return true;
}

// Past the comment that starts at `p`, or `p` when none does.
const char* PastComment(const char* p, const char* end)
{
    if (p + 1 < end && p[0] == '-' && p[1] == '-') {
        const char* newline = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        return newline ? newline : end;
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
    for (++p;;) {
        p = static_cast<const char*>(std::memchr(p, quote, size_t(end - p)));
        if (!p)
            return nullptr;
        if (p + 1 < end && p[1] == quote)
            p += 2;
        else
            return p + 1;
    }
}

// The value of the text literal [quoted, past): the bytes themselves when
// no quote is doubled inside, a copy without the doubles otherwise.
QByteArray TextOf(const char* quoted, const char* past)
{
    const char* inside = quoted + 1;
    const char* stop = past - 1;
    if (!std::memchr(inside, '\'', size_t(stop - inside)))
        return QByteArray::fromRawData(inside, stop - inside);
    QByteArray text;
    text.reserve(stop - inside);
    // Runs up to and with each quote; its double is left out.
    for (const char* q = inside; q < stop;) {
        const char* quote = static_cast<const char*>(std::memchr(q, '\'', size_t(stop - q)));
        text.append(q, (quote ? quote + 1 : stop) - q);
        q = quote ? quote + 2 : stop;
    }
    return text;
}

// Past the number that starts at `p` (digits, a point, an exponent), with
// whether it is a decimal one.
const char* PastNumber(const char* p, const char* end, bool& real)
{
    real = false;
    while (p < end && IsDigit(*p))
        ++p;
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
    return p;
}

// The value of the digits [p, end) when it fits in 64 bits.
bool IntegerOf(const char* p, const char* end, std::int64_t& value)
{
    value = 0;
    for (; p < end; ++p) {
        const int digit = *p - '0';
        if (value > (INT64_MAX - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    return true;
}

}  // namespace

bool ShapeSqlStatement(const char* cursor, const char* end, QByteArray& shape, std::vector<TSqlLiteral>& literals,
                       const char*& next)
{
    shape.resize(0);  // keeps the room a shape handed in again had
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
    // The bytes from `written` on go into the shape as they stand, in one
    // run, when a literal (or the end) is reached.
    const char* written = first;
    const auto replace = [&](const char* literal, const char* past, const char* parameter) {
        shape.append(written, literal - written);
        shape.append(parameter);
        written = past;
    };
    // Numbers after ORDER BY or GROUP BY may name result columns.
    bool numbersStay = false;
    bool orderOrGroup = false;
    while (p < end) {
        const char c = *p;
        if (c == ';')
            break;
        switch (ByteOf(c)) {
        case Byte::Blank:
            ++p;
            continue;
        case Byte::Nul:
        case Byte::Parameter:
            return false;  // a NUL, or parameters of the text's own
        case Byte::Dollar:
            if (!IsWordByte(p[-1]))  // `first` begins with a word: p[-1] is in the text
                return false;
            [[fallthrough]];
        case Byte::Letter: {
            const char* word = p;
            while (p < end && IsWordByte(*p))
                ++p;
            const qsizetype length = p - word;
            if (orderOrGroup && WordIs(word, length, "by"))
                numbersStay = true;
            orderOrGroup = WordIs(word, length, "order") || WordIs(word, length, "group");
            continue;
        }
        case Byte::Dash:
        case Byte::Slash:
            if (const char* past = PastComment(p, end); past != p) {
                p = past;
                continue;
            }
            break;
        case Byte::NameQuote:
        case Byte::Bracket: {
            const char* past = c == '[' ? static_cast<const char*>(std::memchr(p, ']', size_t(end - p)))
                                        : PastQuoted(p, end, c);
            if (!past)
                return false;
            p = c == '[' ? past + 1 : past;
            continue;
        }
        case Byte::Quote: {
            const char* past = PastQuoted(p, end, '\'');
            if (!past)
                return false;
            // Glued to a word it stands as written: X'00FF' is a blob.
            if (!IsWordByte(p[-1])) {
                if (int(literals.size()) == kMostLiterals)
                    return false;
                literals.push_back({TSqlLiteral::Text, TextOf(p, past), 0});
                replace(p, past, "?");
            }
            p = past;
            continue;
        }
        case Byte::Dot:
            if (!(p + 1 < end && IsDigit(p[1])))
                break;
            [[fallthrough]];
        case Byte::Digit: {
            const char* number = p;
            bool real = false;
            p = PastNumber(p, end, real);
            const bool hex = p - number == 1 && *number == '0' && p < end && (*p == 'x' || *p == 'X');
            const bool glued = p < end && IsWordByte(*p);
            std::int64_t value = 0;
            if (hex || glued || numbersStay || (!real && !IntegerOf(number, p, value))) {
                // Written as it stands (the rest of a glued word follows as such).
                while (p < end && IsWordByte(*p))
                    ++p;
                continue;
            }
            if (int(literals.size()) == kMostLiterals)
                return false;
            if (real) {
                literals.push_back({TSqlLiteral::Real, QByteArray::fromRawData(number, p - number), 0});
                replace(number, p, "CAST(? AS REAL)");
            } else {
                literals.push_back({TSqlLiteral::Integer, {}, value});
                replace(number, p, "?");
            }
            orderOrGroup = false;
            continue;
        }
        case Byte::Other:
        case Byte::Semicolon:
            break;
        }
        // Any other byte: written as it stands.
        orderOrGroup = false;
        ++p;
    }
    shape.append(written, p - written);
    next = p < end ? p + 1 : end;  // past the semicolon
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
    const char* next = nullptr;
    if (!db || !ShapeSqlStatement(cursor, end, shape_, literals_, next))
        return NotCached;
    TLoan entry = entries_.value(shape_);
    if (!entry) {
        if (entries_.size() >= capacity_) {
            // The shape used longest ago makes room (one that is lent out
            // leaves the cache and is finalised when it comes back).
            auto oldest = entries_.end();
            for (auto it = entries_.begin(); it != entries_.end(); ++it)
                if (oldest == entries_.end() || it.value()->used < oldest.value()->used)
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
        entry = std::make_shared<TEntry>();
        entry->cache = this;
        sqlite3_stmt* prepared = nullptr;
        const char* tail = nullptr;
        ++prepared_;
        if (sqlite3_prepare_v3(db, shape_.constData(), int(shape_.size()) + 1, SQLITE_PREPARE_PERSISTENT, &prepared,
                               &tail)
                == SQLITE_OK
            && prepared) {
            bool usable = sqlite3_bind_parameter_count(prepared) == int(literals_.size());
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
        entries_.insert(shape_, entry);
    }
    entry->used = ++uses_;
    if (!entry->stmt || entry->busy)
        return NotCached;  // as written; or in use further up (a read inside a read)
    for (int i = 0; i < int(literals_.size()); ++i) {
        const TSqlLiteral& literal = literals_[size_t(i)];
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
