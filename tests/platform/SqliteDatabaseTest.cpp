// The SQLite wrapper: journal mode, the application functions and the busy
// error after the timeout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "platform/SqliteDatabase.h"
#include "support/GrowthCheck.h"

namespace {

// Exercises the SQLite wrapper, its statement shaping and its statement cache on throwaway
// databases, often beside plain sqlite3 calls that show what SQLite itself would do. Single
// answers are read as text from the first column of the first row, with "<null>" for an SQL null
// and "<error: ...>" when the statement fails or yields no row, so those outcomes stay distinct in
// a comparison. Lock tests use two connections to one file on a single thread, with the waiting
// side's callback running inside its own Exec. Shaping is checked first as pure text work, then
// through stored values and preparation counts.
QString Scalar(SqliteDatabase& db, const QString& sql)
{
    SqliteStatement st;
    if (st.Prepare(db, sql) != 0 || st.Step() != 100 /* SQLITE_ROW */)
        return QStringLiteral("<error: %1>").arg(db.CaptureError(db.LastErrorCode()));
    return st.IsNullAt(0) ? QStringLiteral("<null>") : st.Text(0);
}

TEST(SqliteDatabase, FunctionsAndJournal)
{
    QTemporaryDir dir;
    SqliteDatabase db;
    ASSERT_TRUE(db.Open(dir.filePath(QStringLiteral("a.db")), true)) << db.LastErrorText().toStdString();
    EXPECT_EQ(Scalar(db, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));
    // The pattern is anchored at both ends, so the time stamp must have the full form of
    // 2011-03-05 10:11:12.000, with exactly three digits of milliseconds.
    const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"));
    EXPECT_TRUE(stamp.match(Scalar(db, QStringLiteral("select getdate()"))).hasMatch());
    EXPECT_TRUE(stamp.match(Scalar(db, QStringLiteral("select now()"))).hasMatch());
    // A new id comes in braces and upper case, grouped 8-4-4-4-12. SQLite compares text by case
    // unless told otherwise, so a change of case here would stop ids from matching stored ones.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"))
                    .match(Scalar(db, QStringLiteral("select newid()"))).hasMatch());
    struct Case { const char* sql; const char* expected; };
    // A null date and a text that is no date both answer null; neither makes the statement fail.
    const Case cases[] = {
        {"select YEAR('2011-03-05 10:11:12.000')", "2011"},
        {"select MONTH('2011-03-05 10:11:12.000')", "3"},
        {"select DAY('2011-03-05')", "5"},
        {"select YEAR(Null)", "<null>"},
        {"select MONTH('garbage')", "<null>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Scalar(db, QString::fromLatin1(c.sql)), QString::fromLatin1(c.expected)) << c.sql;
    EXPECT_NE(db.Exec(QStringLiteral("select * from missing")), 0);
    EXPECT_TRUE(db.LastErrorText().contains(QStringLiteral("missing")));
}

// Connection a holds the write lock while b tries to take it. Both live on this thread, so b's
// poll is the one place where anything can happen during the wait.
TEST(SqliteDatabase, AWaitForAnotherProgramsLockAsksItsPollAndIsGivenUpWhenItSaysSo)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("w.db"));
    SqliteDatabase a, b;
    ASSERT_TRUE(a.Open(file, true));
    // A time-out of a minute is far beyond the 200 ms at which the poll gives up, so a quick
    // return can be put down to the poll.
    ASSERT_TRUE(b.Open(file, false, 60000));
    // The transaction is left open on purpose: a keeps the write lock through the first wait,
    // until the second poll commits it.
    ASSERT_EQ(a.Exec(QStringLiteral("create table T(x); BEGIN IMMEDIATE; insert into T values (1);")), 0);
    QList<std::int64_t> asked;
    // The poll is handed the milliseconds waited so far and answers true to give up. It holds
    // references to locals, so those must live as long as b may call it.
    b.SetWaitPoll([&](std::int64_t waited) {
        asked << waited;
        return waited >= 200;
    });
    QElapsedTimer timer;
    timer.start();
    const int rc = b.Exec(QStringLiteral("BEGIN IMMEDIATE"));
    EXPECT_TRUE(SqliteDatabase::IsBusyCode(rc));
    EXPECT_LT(timer.elapsed(), 30000) << "given up long before the time-out";
    // Two calls at least: the wait has to go on after a false answer and not end at the first
    // poll.
    ASSERT_GE(asked.size(), 2);
    EXPECT_TRUE(std::is_sorted(asked.begin(), asked.end()));
    EXPECT_GE(asked.last(), 200);
    // A wait that was given up has a message of its own, different from the one for a time-out in
    // the next test.
    EXPECT_TRUE(b.LastErrorText().startsWith(QStringLiteral("帐套正被其它程序占用,已停止等待"))) << b.LastErrorText().toStdString();
    // The next wait is a wait of its own: once the lock goes, it is taken.
    asked.clear();
    // The third poll commits a's transaction from inside b's Exec, then answers false. The wait
    // therefore continues and finds the lock free on a later try.
    b.SetWaitPoll([&](std::int64_t waited) {
        asked << waited;
        if (asked.size() == 3)
            a.Exec(QStringLiteral("COMMIT"));
        return false;
    });
    EXPECT_EQ(b.Exec(QStringLiteral("BEGIN IMMEDIATE; insert into T values (2); COMMIT;")), 0) << b.LastErrorText().toStdString();
    EXPECT_GE(asked.size(), 3);
}

TEST(SqliteDatabase, BusyAfterTimeoutAndInterrupt)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("b.db"));
    SqliteDatabase a, b;
    ASSERT_TRUE(a.Open(file, true));
    // The 100 ms given here come back in the message below as 0.1 seconds.
    ASSERT_TRUE(b.Open(file, false, 100));
    ASSERT_EQ(a.Exec(QStringLiteral("create table T(x); BEGIN IMMEDIATE; insert into T values (1);")), 0);
    const int rc = b.Exec(QStringLiteral("BEGIN IMMEDIATE"));
    EXPECT_TRUE(SqliteDatabase::IsBusyCode(rc));
    EXPECT_TRUE(b.LastErrorText().startsWith(QStringLiteral("帐套正被其它程序占用,等待0.1秒后仍未释放"))) << b.LastErrorText().toStdString();
    // SQLite's own English text is kept in the message beside the wrapper's wording.
    EXPECT_TRUE(b.LastErrorText().contains(QStringLiteral("database is locked"))) << b.LastErrorText().toStdString();
    // Ends a's transaction, which frees the file and keeps the inserted row. The count of 1
    // further down depends on this commit.
    ASSERT_EQ(a.Exec(QStringLiteral("COMMIT")), 0);

    int polls = 0;
    // SQLite calls the handler about every 100 steps of its virtual machine, and true interrupts
    // the statement. The first three calls answer false and the fourth true, so the count must
    // stand at exactly 4 afterwards.
    a.SetProgressHandler(100, [&] { return ++polls > 3; });
    // Counting to a million takes far more than 400 virtual machine steps, so the interrupt comes
    // long before the statement could finish.
    EXPECT_NE(a.Exec(QStringLiteral("with recursive c(x) as (select 1 union all select x+1 from c where x<1000000) select count(*) from c")), 0);
    // The handler has to go before the next statement: its counter is already past 3, so it would
    // answer true at once and interrupt whatever runs next.
    a.SetProgressHandler(0, nullptr);
    EXPECT_EQ(polls, 4);
    // An interrupted statement leaves the connection usable and the committed row in place.
    EXPECT_EQ(Scalar(a, QStringLiteral("select count(*) from T")), QStringLiteral("1"));
    // Creating a database file does not create the directories above it, so this must fail even
    // with creation allowed.
    EXPECT_FALSE(SqliteDatabase().Open(dir.filePath(QStringLiteral("no/such/dir.db")), true));
}

// SQLite reads a statement text only up to a NUL character: the statement
// loop once stood still there for ever.
TEST(SqliteDatabase, TextWithANulCharacterIsRefusedWhole)
{
    QTemporaryDir dir;
    SqliteDatabase db;
    ASSERT_TRUE(db.Open(dir.filePath(QStringLiteral("n.db")), true));
    ASSERT_EQ(db.Exec(QStringLiteral("create table T(x);")), 0);
    // The NUL stands between two statements, at the very end, and inside a string literal.
    // Position makes no difference: all three texts are refused.
    const QString texts[] = {
        QStringLiteral("insert into T values (1);") + QChar(0) + QStringLiteral("insert into T values (2);"),
        QStringLiteral("insert into T values (1);") + QChar(0),
        QStringLiteral("insert into T values ('a") + QChar(0) + QStringLiteral("b');"),
    };
    for (const QString& text : texts) {
        // The first two texts begin with a complete insert, so the check must cover the whole text
        // before anything runs. Otherwise T would not be empty below.
        EXPECT_EQ(db.Exec(text), SqliteDatabase::NulInStatement);
        EXPECT_EQ(db.LastErrorCode(), SqliteDatabase::NulInStatement);
        EXPECT_TRUE(db.LastErrorText().contains(QStringLiteral("NUL"))) << db.LastErrorText().toStdString();
        SqliteStatement st;
        EXPECT_EQ(st.Prepare(db, text), SqliteDatabase::NulInStatement);
        EXPECT_TRUE(st.IsNull());
    }
    EXPECT_EQ(Scalar(db, QStringLiteral("select count(*) from T")), QStringLiteral("0"));  // none of it ran

    // Statement by statement, a NUL where the next one begins stops the walk.
    const QByteArray utf8("select 1;\0select 2;", 19);
    // The array was given its length of 19 explicitly, 9 bytes for either statement and 1 for the
    // NUL, because a plain C string would end after the first statement.
    const char* cursor = utf8.constData();
    SqliteStatement first;
    // This form of Prepare takes one statement and moves the cursor past it. Here the cursor ends
    // up on the NUL at offset 9, where the second call begins.
    ASSERT_EQ(first.Prepare(db, cursor, utf8.constData() + utf8.size()), 0);
    SqliteStatement second;
    EXPECT_EQ(second.Prepare(db, cursor, utf8.constData() + utf8.size()), SqliteDatabase::NulInStatement);
}

// A batch of statements once cost each statement a copy of the rest of the
// batch: 40,000 inserts took nine times as long per statement as 2,500.
TEST(SqliteDatabase, ABatchCostsTheSameTimePerStatementWhateverItsLength)
{
    QTemporaryDir dir;
    SqliteDatabase db;
    ASSERT_TRUE(db.Open(dir.filePath(QStringLiteral("batch.db")), true));
    ASSERT_EQ(db.Exec(QStringLiteral("create table T(n INTEGER, note TEXT);")), 0);
    // The large batch is 16 times the small one, so a cost in proportion to length shows up as a
    // growth of 16.
    constexpr int kSmall = 2500, kLarge = 40000;
    // The texts are built before the clock runs, so that joining strings is not counted as time
    // spent in Exec.
    QHash<int, QByteArray> batches;
    for (const int n : {kSmall, kLarge}) {
        QByteArray& text = batches[n];
        // One transaction surrounds the whole batch. Without it each insert would commit by
        // itself, and the cost of committing would hide the cost of walking the text.
        text = "BEGIN;";
        for (int i = 0; i < n; ++i)
            text += "insert into T(n, note) values (" + QByteArray::number(i) + ", '批量插入的一行备注');\n";
        text += "COMMIT;";
    }
    // Counts the rows of all measured runs, since the same table is filled again and again. The
    // final count compares against this and not against a fixed number.
    int rows = 0;
    const double growth = TimeGrowth(
        [&](int n) {
            // A failed assertion leaves just this lambda and not the test, so the rows of a failed
            // run are not added.
            ASSERT_EQ(db.Exec(batches[n]), 0) << db.LastErrorText().toStdString();
            rows += n;
        },
        kSmall, kLarge, 3, GrowthClock::ThreadCpu);
    EXPECT_EQ(Scalar(db, QStringLiteral("select count(*) from T")), QString::number(rows));
    // Time per statement at 40,000 against 2,500: flat, not nine times.
    const double perStatement = growth * kSmall / kLarge;
    // With equal cost per statement growth is 16, and 16 * 2500 / 40000 gives 1. The lower bound
    // of 0.25 corresponds to a growth of 4, too little for a batch 16 times as long to have been
    // measured properly.
    EXPECT_GT(perStatement, 0.25) << "time per statement fell to " << perStatement;
    // The upper bound of 2 allows a growth of 32, which leaves room for noisy timing; a ninefold
    // cost per statement would be a growth of 144.
    EXPECT_LT(perStatement, 2.0) << "time per statement grew " << perStatement << " times";
}

// Statement texts carry their values as literals: the connection prepares
// each shape once and binds the values.
TEST(SqliteDatabase, StatementsAreShapedWithTheirLiteralsAsParameters)
{
    struct Case {
        const char* sql;
        const char* shape;  // null: not shaped
        int literals;
    };
    // A minus sign stays in the shape and the digits after it become the literal, so -12.5 turns
    // into -CAST(? AS REAL) with 12.5 kept as text. Numbers after ORDER BY or GROUP BY stay as
    // written because they may name a column, and this holds on into HAVING, where "> 1" is left
    // alone too. A text with parameters of its own is not shaped, as its values come from
    // elsewhere.
    const Case cases[] = {
        {"select Name from T where IID='{A-B}' and n=5;", "select Name from T where IID=? and n=?", 2},
        {"  -- note\n update T set a=-12.5, b='it''s' where n=7", "update T set a=-CAST(? AS REAL), b=? where n=?", 3},
        {"select a from T order by 2, 'x'", "select a from T order by 2, ?", 1},
        {"select count(*) from T group by a having count(*) > 1", "select count(*) from T group by a having count(*) > 1", 0},
        {"insert into T values (X'00FF', 0x10, 1e3, 9223372036854775808, T1.x)",
         "insert into T values (X'00FF', 0x10, CAST(? AS REAL), 9223372036854775808, T1.x)", 1},
        {"select \"a'b\", [c d] from T where x = ?", nullptr, 0},
        {"select a from T where x = :name", nullptr, 0},
        {"create table T(a default 5)", nullptr, 0},
        {"PRAGMA foreign_keys=ON", nullptr, 0},
        {"BEGIN IMMEDIATE", "BEGIN IMMEDIATE", 0},
        {"select '张三' from 表1", "select ? from 表1", 1},
    };
    for (const Case& c : cases) {
        const QByteArray text(c.sql);
        QByteArray shape;
        std::vector<TSqlLiteral> literals;
        const char* next = nullptr;
        const bool shaped = ShapeSqlStatement(text.constData(), text.constData() + text.size(), shape, literals, next);
        EXPECT_EQ(shaped, c.shape != nullptr) << c.sql;
        // For a refused text neither the shape nor the literals are compared; the caller runs such
        // a text as written.
        if (shaped && c.shape) {
            EXPECT_EQ(shape, QByteArray(c.shape)) << c.sql;
            EXPECT_EQ(int(literals.size()), c.literals) << c.sql;
        }
    }
    QByteArray shape;
    std::vector<TSqlLiteral> literals;
    const char* next = nullptr;
    // The semicolon inside the string must not end the statement, while the one after n=1 must.
    const QByteArray two("update T set a='x;y' where n=1; select 2");
    ASSERT_TRUE(ShapeSqlStatement(two.constData(), two.constData() + two.size(), shape, literals, next));
    // The pointer lands just after the ending semicolon, so the blank before the next statement is
    // still there. Reading it as a C string works because QByteArray keeps a NUL after its data.
    EXPECT_EQ(QByteArray(next), QByteArray(" select 2"));
    EXPECT_EQ(literals[0].text, QByteArray("x;y"));
}

// Shaping reads a statement as SQLite does: comments, quoted names, blobs,
// numbers that are no literals (hexadecimal, glued to a word, too large,
// naming a column after ORDER BY or GROUP BY), parameters of the text's own,
// NULs and where the statement ends. The same shape and literals go through
// every text, as a caller may hand them in again.
TEST(SqliteDatabase, TrickyTextsAreShapedToTheByte)
{
    using namespace std::string_view_literals;
    // Marks rows whose text must be refused. An empty view would be a poorer mark, as it is also
    // the default of the last member.
    constexpr std::string_view kRefused = "<refused>";
    struct Case {
        // A view carries its length, so texts written with the sv suffix keep their embedded NULs.
        // Without the suffix the text would be cut at the first NUL and the row would test
        // something else.
        std::string_view sql;
        std::string_view shape;  // kRefused: run as written
        std::vector<std::string_view> literals = {};  // "t:" text, "i:" integer, "r:" real as written
        std::string_view rest = {};  // where the next statement begins
    };
    // clang-format off
    const Case cases[] = {
        {"begin", "begin", {}, ""},
        {"BEGIN IMMEDIATE TRANSACTION;select 1", "BEGIN IMMEDIATE TRANSACTION", {}, "select 1"},
        {"commit;", "commit", {}, ""},
        {"END", "END", {}, ""},
        {"Rollback To Savepoint a; select 1", "Rollback To Savepoint a", {}, " select 1"},
        {"savepoint a", "savepoint a", {}, ""},
        {"release a;", "release a", {}, ""},
        {"rollback", "rollback", {}, ""},
        {"begin 'x'", kRefused},
        {"  /* c */ -- d\n commit ; select 1", "commit ", {}, " select 1"},
        {"beginning", kRefused},
        {"committed;", kRefused},
        {"end\t\r\n;", "end\t\r\n", {}, ""},
        {"begin\000;"sv, kRefused},
        {"begin;\000"sv, "begin", {}, "\000"sv},
        {"release 名;", "release 名", {}, ""},
        {"", kRefused},
        {"   ", kRefused},
        {"/* unterminated", kRefused},
        {"-- only a comment", kRefused},
        {"SeLeCt 1", "SeLeCt ?", {"i:1"}, ""},
        {"explain select 1", kRefused},
        {"select1", kRefused},
        {"PRAGMA foreign_keys=ON", kRefused},
        {"create table T(a default 5)", kRefused},
        {"replace into T values(1)", "replace into T values(?)", {"i:1"}, ""},
        {"delete from T where a='b'", "delete from T where a=?", {"t:b"}, ""},
        {"insert into T values (1)", "insert into T values (?)", {"i:1"}, ""},
        {"\r\n\t\f\vselect 1", "select ?", {"i:1"}, ""},
        {"/* a */ /* b */ -- c\n select 1", "select ?", {"i:1"}, ""},
        {"with recursive c(i) as (select 1 union all select i+1 from c where i<10) select i from c", "with recursive c(i) as (select ? union all select i+? from c where i<?) select i from c", {"i:1", "i:1", "i:10"}, ""},
        {"select a -- c 'x' 5\n from T", "select a -- c 'x' 5\n from T", {}, ""},
        {"select /* 'a' 5 */ 1", "select /* 'a' 5 */ ?", {"i:1"}, ""},
        {"select 1 /* unterminated 'x'", "select ? /* unterminated 'x'", {"i:1"}, ""},
        {"select a-1", "select a-?", {"i:1"}, ""},
        {"select 5--3", "select ?--3", {"i:5"}, ""},
        {"select 5 - -3", "select ? - -?", {"i:5", "i:3"}, ""},
        {"select 1 -- no newline", "select ? -- no newline", {"i:1"}, ""},
        {"select 1 /* a */ 2 /**/ 3 /*/ 4 */ 5", "select ? /* a */ ? /**/ ? /*/ 4 */ ?", {"i:1", "i:2", "i:3", "i:5"}, ""},
        {"select 1 / 2 * 3 - 4", "select ? / ? * ? - ?", {"i:1", "i:2", "i:3", "i:4"}, ""},
        {"select \"a'b\" from T", "select \"a'b\" from T", {}, ""},
        {"select \"a\"\"b\" from T", "select \"a\"\"b\" from T", {}, ""},
        {"select [a b] from [T]", "select [a b] from [T]", {}, ""},
        {"select `a``b` from T", "select `a``b` from T", {}, ""},
        {"select \"unterminated", kRefused},
        {"select [unterminated", kRefused},
        {"select `unterminated", kRefused},
        {"select \"x\"'y'", "select \"x\"?", {"t:y"}, ""},
        {"select [a]'y', `b`'z'", "select [a]?, `b`?", {"t:y", "t:z"}, ""},
        {"select \"a;b\" from T; select 2", "select \"a;b\" from T", {}, " select 2"},
        {"select [a\"b] from T", "select [a\"b] from T", {}, ""},
        {"select\"a\",[b]", "select\"a\",[b]", {}, ""},
        {"select 'it''s', '', '''', 'a''''b', 'x'''", "select ?, ?, ?, ?, ?", {"t:it's", "t:", "t:'", "t:a''b", "t:x'"}, ""},
        {"select 'x;y'; select 2", "select ?", {"t:x;y"}, " select 2"},
        {"select 'a\nb'", "select ?", {"t:a\nb"}, ""},
        {"select 'unterminated", kRefused},
        {"select 'a''", kRefused},
        {"select a'b'", "select a'b'", {}, ""},
        {"select N'abc'", "select N'abc'", {}, ""},
        {"select x'00ff', X'AB', ax'00'", "select x'00ff', X'AB', ax'00'", {}, ""},
        {"select 5'a'", "select ?'a'", {"i:5"}, ""},
        {"select é'a'", "select é'a'", {}, ""},
        {"select 'a'b", "select ?b", {"t:a"}, ""},
        {"select 'a\000b'"sv, "select ?", {"t:a\000b"sv}, ""},
        {"select 'a'", "select ?", {"t:a"}, ""},
        {"select''", "select''", {}, ""},
        {"select _'a', $'a'", kRefused},
        {"select (x'00')", "select (x'00')", {}, ""},
        {"select 1x'00'", "select 1x'00'", {}, ""},
        {"select 'a' 'b'", "select ? ?", {"t:a", "t:b"}, ""},
        {"select 0, 42, -7, 3.14, .5, 5., 1e5, 1E+5, 2e-3", "select ?, ?, -?, CAST(? AS REAL), CAST(? AS REAL), CAST(? AS REAL), CAST(? AS REAL), CAST(? AS REAL), CAST(? AS REAL)", {"i:0", "i:42", "i:7", "r:3.14", "r:.5", "r:5.", "r:1e5", "r:1E+5", "r:2e-3"}, ""},
        {"select 1e, 1ex, 1e+, 1e-x, 1.5e, 1.e5, .e5", "select 1e, 1ex, 1e+, 1e-x, 1.5e, CAST(? AS REAL), .e5", {"r:1.e5"}, ""},
        {"select 0x1F, 0X1f, 00x1, 0x, 0xg, 0.5x, 0e, 12abc, 1_000", "select 0x1F, 0X1f, 00x1, 0x, 0xg, 0.5x, 0e, 12abc, 1_000", {}, ""},
        {"select 1..2, a.5, T1.5, a1, 1.2.3", "select CAST(? AS REAL)CAST(? AS REAL), aCAST(? AS REAL), T1CAST(? AS REAL), a1, CAST(? AS REAL)CAST(? AS REAL)", {"r:1.", "r:.2", "r:.5", "r:.5", "r:1.2", "r:.3"}, ""},
        {"select 9223372036854775807, 9223372036854775808, -9223372036854775808, 99999999999999999999", "select ?, 9223372036854775808, -9223372036854775808, 99999999999999999999", {"i:9223372036854775807"}, ""},
        {"select 000000000000000000000009223372036854775807, 0000000000000000000000000000000000000001", "select ?, ?", {"i:9223372036854775807", "i:1"}, ""},
        {"select 1e999, 12345678901234567890.5, 92233720368547758070", "select CAST(? AS REAL), CAST(? AS REAL), 92233720368547758070", {"r:1e999", "r:12345678901234567890.5"}, ""},
        {"select 1$, 1é", "select 1$, 1é", {}, ""},
        {"select 9223372036854775806, 9223372036854775809, 18446744073709551616", "select ?, 9223372036854775809, 18446744073709551616", {"i:9223372036854775806"}, ""},
        {"select a from T order by 1, 2 desc limit 5", "select a from T order by 1, 2 desc limit 5", {}, ""},
        {"select a from T group by 1 having count(*) > 1 order by 2", "select a from T group by 1 having count(*) > 1 order by 2", {}, ""},
        {"select a from T order /* c */ by 1", "select a from T order /* c */ by 1", {}, ""},
        {"select a from T order -- c\n by 1", "select a from T order -- c\n by 1", {}, ""},
        {"select a from T order, by 1", "select a from T order, by ?", {"i:1"}, ""},
        {"select a from T ORDER BY 'x', 3", "select a from T ORDER BY ?, 3", {"t:x"}, ""},
        {"select a from T OrDeR\n\tbY 3", "select a from T OrDeR\n\tbY 3", {}, ""},
        {"select a from T order x by 1", "select a from T order x by ?", {"i:1"}, ""},
        {"select a from T order 5 by 1", "select a from T order ? by ?", {"i:5", "i:1"}, ""},
        {"select a from T where by = 2", "select a from T where by = ?", {"i:2"}, ""},
        {"select a from T group by a limit 10", "select a from T group by a limit 10", {}, ""},
        {"select a from T order 'x' by 1", "select a from T order ? by 1", {"t:x"}, ""},
        {"select a from T order \"x\" by 1", "select a from T order \"x\" by 1", {}, ""},
        {"select a from T order [x] by 1", "select a from T order [x] by 1", {}, ""},
        {"select a from T orders by 1", "select a from T orders by ?", {"i:1"}, ""},
        {"select a from T order bye 1", "select a from T order bye ?", {"i:1"}, ""},
        {"select a from T group.by 1", "select a from T group.by ?", {"i:1"}, ""},
        {"select a from T order by.5", "select a from T order by.5", {}, ""},
        {"select a from T order(by 1)", "select a from T order(by ?)", {"i:1"}, ""},
        {"select a from T order by 1.5, 1e3, 0x10, 'a'", "select a from T order by 1.5, 1e3, 0x10, ?", {"t:a"}, ""},
        {"select a from T order by 99999999999999999999", "select a from T order by 99999999999999999999", {}, ""},
        {"select a from T group; select 1 from T order by 2", "select a from T group", {}, " select 1 from T order by 2"},
        {"select 1\000 2"sv, kRefused},
        {"select 1;\000"sv, "select ?", {"i:1"}, "\000"sv},
        {"select 1 -- a\000b\n"sv, "select ? -- a\000b\n"sv, {"i:1"}, ""},
        {"select 1 /* a\000b */"sv, "select ? /* a\000b */"sv, {"i:1"}, ""},
        {"select \"a\000b\""sv, "select \"a\000b\""sv, {}, ""},
        {"select [a\000b]"sv, "select [a\000b]"sv, {}, ""},
        {"\000select 1"sv, kRefused},
        {"select ?", kRefused},
        {"select ?1", kRefused},
        {"select :a", kRefused},
        {"select @x", kRefused},
        {"select $x", kRefused},
        {"select a$b from T", "select a$b from T", {}, ""},
        {"select '?', ':a', '@x', '$x'", "select ?, ?, ?, ?", {"t:?", "t::a", "t:@x", "t:$x"}, ""},
        {"select \"?\", [:a], `@x`", "select \"?\", [:a], `@x`", {}, ""},
        {"select a from T where x = $1", kRefused},
        {"select é$x", "select é$x", {}, ""},
        {"select 1$x", "select 1$x", {}, ""},
        {"select ($x)", kRefused},
        {"select a::b", kRefused},
        {"select 'a'$x", kRefused},
        {"select \"a\"$x", kRefused},
        {"select -- ?\n 1", "select -- ?\n ?", {"i:1"}, ""},
        {"select /* :a */ 1", "select /* :a */ ?", {"i:1"}, ""},
        {"select a$", "select a$", {}, ""},
        {"select _$", "select _$", {}, ""},
        {"insert into T values(1);insert into T values(2)", "insert into T values(?)", {"i:1"}, "insert into T values(2)"},
        {"select 1;", "select ?", {"i:1"}, ""},
        {"select 1 ; ; select 2", "select ? ", {"i:1"}, " ; select 2"},
        {"select 1", "select ?", {"i:1"}, ""},
        {"select 1;  \n", "select ?", {"i:1"}, "  \n"},
        {"select ';' ; x", "select ? ", {"t:;"}, " x"},
        {"select '张三', 名字 from 表1 where 备注='入库' and 数量 = 12.5", "select ?, 名字 from 表1 where 备注=? and 数量 = CAST(? AS REAL)", {"t:张三", "t:入库", "r:12.5"}, ""},
        {"select \377\376 from T where a='\377' and \200=1", "select \377\376 from T where a=? and \200=?", {"t:\377", "i:1"}, ""},
        {"select 名1, 1名, 名.5", "select 名1, 1名, 名CAST(? AS REAL)", {"r:.5"}, ""},
        {"select a\240 1", "select a\240 ?", {"i:1"}, ""},
        {"update V_BenchReceipt set Status=1,Comments='入库',Amount=12.5,ModifiedTime=getdate() where IID='{6B1D6C11-2E9F-4C55-9A0E-3F7E0B1C2D3E}';", "update V_BenchReceipt set Status=?,Comments=?,Amount=CAST(? AS REAL),ModifiedTime=getdate() where IID=?", {"i:1", "t:入库", "r:12.5", "t:{6B1D6C11-2E9F-4C55-9A0E-3F7E0B1C2D3E}"}, ""},
        {"select IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Amount,Host_IID from V_BenchReceipt where IID='{6B1D6C11-2E9F-4C55-9A0E-3F7E0B1C2D3E}'", "select IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,Amount,Host_IID from V_BenchReceipt where IID=?", {"t:{6B1D6C11-2E9F-4C55-9A0E-3F7E0B1C2D3E}"}, ""},
    };
    // clang-format on
    QByteArray shape;
    // Shape and literals are shared by all the rows below, so shaping has to replace what the
    // previous text left in them and not add to it.
    std::vector<TSqlLiteral> literals;
    const auto shaped = [&](const QByteArray& text, const char*& next) {
        return ShapeSqlStatement(text.constData(), text.constData() + text.size(), shape, literals, next);
    };
    // Some rows worth tracing: in "select 5--3" the two dashes open a comment, so 5 is the one
    // literal. 9223372036854775807 is the largest 64-bit integer and is bound, also with zeros in
    // front, while 9223372036854775808 stays as written. In "12abc" the digits are glued to a word
    // and stay, but "5'a'" has its 5 taken and its string left.
    for (const Case& c : cases) {
        // The size is passed along because several texts contain NUL bytes.
        const QByteArray text(c.sql.data(), qsizetype(c.sql.size()));
        const char* next = nullptr;
        // An assertion, because the checks below use the shape and the end position, which have a
        // meaning only for an accepted text.
        ASSERT_EQ(shaped(text, next), c.shape != kRefused) << c.sql;
        if (c.shape == kRefused)
            continue;
        EXPECT_EQ(std::string_view(shape.constData(), size_t(shape.size())), c.shape) << c.sql;
        std::vector<std::string> got;
        // Integers are held as numbers and the other kinds as text, so the two are printed from
        // different members. For "-7" the result is "i:7", the sign being part of the shape.
        for (const TSqlLiteral& literal : literals)
            got.push_back(literal.kind == TSqlLiteral::Integer ? "i:" + std::to_string(literal.integer)
                                                                : (literal.kind == TSqlLiteral::Text ? "t:" : "r:")
                              + literal.text.toStdString());
        EXPECT_EQ(got, std::vector<std::string>(c.literals.begin(), c.literals.end())) << c.sql;
        // What is left runs from the returned position to the end of the text: "select 1 ; ;
        // select 2" leaves " ; select 2", and a text without a semicolon leaves nothing.
        EXPECT_EQ(std::string_view(next, size_t(text.constData() + text.size() - next)), c.rest) << c.sql;
    }

    // A hundred literals are bound; a statement with more is run as written.
    QByteArray many("select 0"), manyShape("select ?");
    // The text starts with one literal, 0, and the loop adds 99 more, which reaches the limit
    // exactly. The last one is 99 * 1000 = 99000.
    for (int i = 1; i < 100; ++i) {
        many += ", " + QByteArray::number(i * 1000);
        manyShape += ", ?";
    }
    const char* next = nullptr;
    ASSERT_TRUE(shaped(many, next));
    EXPECT_EQ(shape, manyShape);
    ASSERT_EQ(literals.size(), 100u);
    EXPECT_EQ(literals[99].kind, TSqlLiteral::Integer);
    EXPECT_EQ(literals[99].integer, 99000);
    // The literal past the limit makes the whole text refused. Binding the first hundred and
    // leaving the last in the shape is not what is expected here.
    EXPECT_FALSE(shaped(many + ", 'one more'", next));

    // Long texts and names, past what a shape first makes room for.
    const QByteArray longText(3000, 'a'), longName(3000, 'n');
    // A literal's text may be read in place: the statement outlives it.
    const QByteArray longStatement = "insert into T(" + longName + ") values ('" + longText + "', 'b')";
    // Names and literals of 3000 bytes must come through whole, the name inside the shape and the
    // text among the literals.
    ASSERT_TRUE(shaped(longStatement, next));
    EXPECT_EQ(shape, "insert into T(" + longName + ") values (?, ?)");
    ASSERT_EQ(literals.size(), 2u);
    EXPECT_EQ(literals[0].text, longText);
    EXPECT_EQ(literals[1].text, QByteArray("b"));
}

// A value bound in place of its literal is stored and compared exactly as
// the literal was, to the last bit of a decimal number; a shape is prepared
// once however many times it runs.
TEST(SqliteDatabase, KeptStatementsStoreWhatTheirLiteralsWould)
{
    QTemporaryDir dir;
    SqliteDatabase db;
    ASSERT_TRUE(db.Open(dir.filePath(QStringLiteral("kept.db")), true));
    // T is filled through the wrapper and U by plain sqlite3_exec, so U holds what SQLite makes of
    // the literals themselves. Column a has no type and keeps a value as it comes; r and t convert
    // it to REAL and TEXT, which would show a value bound as the wrong kind.
    ASSERT_EQ(db.Exec(QStringLiteral("create table T(k INTEGER, a, r REAL, t TEXT); create table U(k INTEGER, a, r REAL, t TEXT);")), 0);
    // The values cover decimals that have no exact binary form, both ends of the 64-bit integers
    // and one past the end, strings with quotes, none or digits in them, and forms that stay in
    // the statement as written, such as NULL, hexadecimal numbers and blobs.
    const char* const values[] = {"0.1", "12.3456", "-12.3456", "1e300", "0.30000000000000004", "123456789.12345678",
                                  "7", "-9223372036854775808", "9223372036854775807", "9223372036854775808",
                                  "'it''s'", "''", "'张三'", "'12.50'", "NULL", "0x7FFFFFFF", "X'00FF'"};
    int k = 0;
    for (const char* value : values) {
        ++k;
        // The same value goes into all three columns, and k numbers the rows from 1, so a row can
        // be traced back to its place in the list.
        const QByteArray row = QByteArray::number(k) + ", " + value + ", " + value + ", " + value;
        ASSERT_EQ(db.Exec(QByteArray("insert into T values (") + row + ");"), 0) << value;
        ASSERT_EQ(sqlite3_exec(db.Handle(), (QByteArray("insert into U values (") + row + ");").constData(), nullptr,
                               nullptr, nullptr),
                  SQLITE_OK)
            << value;
    }
    // IS treats two nulls as equal, where = would drop the NULL row from the count. The types are
    // compared as well, because an integer 7 and a real 7.0 are equal by value.
    EXPECT_EQ(Scalar(db, QStringLiteral("select count(*) from T join U using (k) where T.a IS U.a and T.r IS U.r "
                                        "and T.t IS U.t and typeof(T.a)=typeof(U.a) and typeof(T.r)=typeof(U.r)")),
              QString::number(k));
    // Compared as the literal is.
    EXPECT_EQ(Scalar(db, QStringLiteral("select k from T where r = 0.30000000000000004")), QStringLiteral("5"));
    // Row 14 holds the string '12.50'. It is found as text, with its trailing zero, so the bound
    // value was not turned into a number on the way in or in the comparison.
    EXPECT_EQ(Scalar(db, QStringLiteral("select k from T where a = '12.50'")), QStringLiteral("14"));

    // One preparation for a hundred reads of one shape.
    const auto prepared = db.StatementCache().Prepared();
    // Both counters have moved during the inserts above, so the checks below compare differences.
    const auto hits = db.StatementCache().Hits();
    // The remainder plus 1 keeps the key within 1 to 17: i = 1 reads row 2 and i = 17 reads row 1.
    // Each round runs two shapes, one on T and one on U.
    for (int i = 1; i <= 100; ++i)
        EXPECT_EQ(Scalar(db, QStringLiteral("select t from T where k = %1 and t is not 'x'").arg(i % k + 1)),
                  Scalar(db, QStringLiteral("select t from U where k = %1").arg(i % k + 1)));
    EXPECT_EQ(db.StatementCache().Prepared() - prepared, 2);
    // The count includes the uses that had to prepare first: 100 rounds of two reads give 200, not
    // 198.
    EXPECT_EQ(db.StatementCache().Hits() - hits, 200);

    // Result columns keep the names their texts give; numbers after ORDER
    // BY still name columns.
    SqliteStatement named;
    // If the 3 after ORDER BY became a parameter it would be a constant and sort nothing. Kept as
    // a column number it sorts by k descending, so the single row returned has the largest k.
    ASSERT_EQ(named.Prepare(db, QStringLiteral("select 1, 'x' as kind, k from T order by 3 desc limit 1")), 0);
    ASSERT_EQ(named.Step(), SQLITE_ROW);
    // In the shape this column reads "?", and SQLite would name it so; the caller must still see
    // the name its own text gives.
    EXPECT_EQ(named.ColumnName(0), QStringLiteral("1"));
    EXPECT_EQ(named.ColumnName(1), QStringLiteral("kind"));
    EXPECT_EQ(named.Int64(2), k);

    // A read of one shape inside a read of the same shape.
    SqliteStatement outer, inner;
    ASSERT_EQ(outer.Prepare(db, QStringLiteral("select t from T where k = 1")), 0);
    ASSERT_EQ(outer.Step(), SQLITE_ROW);
    // The outer statement is standing on a row while the same shape is asked for again. The inner
    // one needs a statement of its own, since resetting and binding the shared one would lose the
    // outer row.
    ASSERT_EQ(inner.Prepare(db, QStringLiteral("select t from T where k = 13")), 0);
    ASSERT_EQ(inner.Step(), SQLITE_ROW);
    // Read after the inner step, to show that the outer row is still k = 1 while the inner one is
    // k = 13.
    EXPECT_EQ(outer.Text(0), QStringLiteral("0.1"));
    EXPECT_EQ(inner.Text(0), QStringLiteral("张三"));

    // A failing statement leaves its shape usable; a statement still held
    // when the connection closes is finalised when it is let go.
    EXPECT_NE(db.Exec(QStringLiteral("insert into Missing values (1)")), 0);
    EXPECT_EQ(Scalar(db, QStringLiteral("select count(*) from T where k > 0")), QString::number(k));
    // The connection closes while statements are still held. Letting one go afterwards must not
    // reach into a connection or cache that has gone.
    db.Close();
    outer.Finalize();
}

// A full cache makes room by the shape used longest ago; a statement lent
// out when its shape leaves still runs, and is finalised when it comes back.
TEST(SqliteDatabase, TheShapeUsedLongestAgoMakesRoom)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "create table T(k, t)", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        // Room for two shapes makes every third shape push one out. The cache lives in this inner
        // block because sqlite3_close refuses a connection that still has statements, so the cache
        // must be destroyed before the close is checked.
        SqliteStatementCache cache(2);
        // Takes a statement from the cache and runs it to its end, leaving it lent to the caller.
        // The reads ask for values the table does not hold, so a single step already answers
        // SQLITE_DONE.
        const auto take = [&](const char* sql, SqliteStatementCache::TLoan& loan) {
            const char* cursor = sql;
            sqlite3_stmt* stmt = nullptr;
            const int rc = cache.Take(db, cursor, sql + std::strlen(sql), stmt, loan);
            EXPECT_EQ(rc, SQLITE_OK) << sql;
            // The text is one statement without a semicolon, so the cursor has to arrive exactly
            // at its end.
            EXPECT_EQ(cursor, sql + std::strlen(sql)) << sql;
            if (rc == SQLITE_OK) {
                EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sql;
            }
            return rc == SQLITE_OK;
        };
        // Takes, runs and gives back at once, so the shape is free again for its next use. Calling
        // take alone keeps the loan open.
        const auto run = [&](const char* sql) {
            SqliteStatementCache::TLoan loan;
            if (take(sql, loan))
                SqliteStatementCache::Return(loan);
        };
        run("select t from T where k = 1");    // a
        run("select k from T where t = 'x'");  // b
        // Another value but the same shape, so nothing is prepared. It also makes a the more
        // recently used of the two, which decides that b goes first.
        run("select t from T where k = 2");    // a again
        EXPECT_EQ(cache.Prepared(), 2);
        run("insert into T values (1, 'c')");  // c: b makes room
        EXPECT_EQ(cache.Prepared(), 3);
        run("select t from T where k = 3");  // a is kept
        EXPECT_EQ(cache.Prepared(), 3);
        // b was pushed out by c, so it has to be prepared afresh, the fourth preparation. At this
        // point c is the one unused for longest, as a was used after it.
        run("select k from T where t = 'y'");  // b again: c makes room
        EXPECT_EQ(cache.Prepared(), 4);

        SqliteStatementCache::TLoan lent;
        ASSERT_TRUE(take("insert into T values (2, 'd')", lent));  // d: a makes room
        run("delete from T where k = 9");  // e: d, lent out, makes room
        run("select t from T where k = 4");  // a again
        // The four so far plus one each for d, e and the a that had been pushed out.
        EXPECT_EQ(cache.Prepared(), 7);
        // Two other shapes have come in since d, so in a cache of two its place is gone while its
        // statement was still out. Giving it back is the last chance to finalise it.
        SqliteStatementCache::Return(lent);
        EXPECT_EQ(cache.Hits(), 9);  // each bound and run
    }
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);  // every statement finalised
}

// sum() over REAL amounts drifts; moneysum() adds ten-thousandths exactly.
TEST(SqliteDatabase, MoneySumIsExactWhateverTheRows)
{
    QTemporaryDir dir;
    SqliteDatabase db;
    ASSERT_TRUE(db.Open(dir.filePath(QStringLiteral("m.db")), true));
    // Amounts come from a formula on the row number, so the exact total can be worked out
    // separately. Row 1 gives 7919 + 1 = 7920 ten-thousandths, stored as 0.792. The largest is
    // below 8,000,000,000, so the modulus never cuts one off.
    ASSERT_EQ(db.Exec(QStringLiteral(
                  "create table M(Amount REAL);"
                  "with recursive c(i) as (select 1 union all select i+1 from c where i<1000000)"
                  " insert into M select round(((i*7919 + i*i % 9973) % 100000000000) / 10000.0, 4) from c;")),
              0)
        << db.LastErrorText().toStdString();
    std::int64_t exact = 0;
    // The same formula in whole ten-thousandths, which add without rounding. The total is near
    // 3.96e15, well inside 64 bits and also below 2^53, so a double can carry it for the
    // comparison.
    for (std::int64_t i = 1; i <= 1000000; ++i)
        exact += (i * 7919 + i * i % 9973) % 100000000000;
    SqliteStatement st;
    ASSERT_EQ(st.Prepare(db, QStringLiteral("select moneysum(Amount), sum(Amount) from M")), 0);
    ASSERT_EQ(st.Step(), 100);
    // Multiplying by 10000 and rounding turns the double back into whole ten-thousandths, the unit
    // of the exact total.
    EXPECT_EQ(std::llround(st.Double(0) * 10000.0), exact);
    EXPECT_NE(std::llround(st.Double(1) * 10000.0), exact);  // what sum() gives: the fault itself

    struct Case {
        const char* sql;
        const char* result;
    };
    // Values are rounded to ten-thousandths one by one, halves away from zero: 1 + 2.5 + 0.00005
    // gives 3.5001. The limit is the largest 64-bit integer counted in ten-thousandths,
    // 922337203685477.5807. A running total may pass it and come back, as +1 then -1 shows, but a
    // final total beyond it is an error, and so is a single value beyond it even when its opposite
    // follows.
    const Case cases[] = {
        {"select moneysum(x) from (select 1 as x where 0)", "<null>"},
        {"select moneysum(x) from (select Null as x union all select Null)", "<null>"},
        {"select moneysum(x) from (select 0.1 as x union all select 0.2 union all select Null)", "0.3"},
        {"select moneysum(x) from (select 1 as x union all select '2.5' union all select 0.00005)", "3.5001"},
        {"select moneysum(x) from (select -0.00005 as x)", "-0.0001"},
        {"select typeof(moneysum(x)) from (select 1 as x)", "real"},
        // Beyond what a double holds to the ten-thousandth: the exact text.
        {"select moneysum(x) from (select 900000000000000 as x union all select 0.0001)", "900000000000000.0001"},
        {"select moneysum(x) from (select 922337203685477 as x union all select '0.5807')", "922337203685477.5807"},
        {"select moneysum(x) from (select 922337203685477 as x union all select 1 union all select -1)",
         "922337203685477.0000"},
        {"select moneysum(x) from (select 922337203685477 as x union all select 1)", "<error>"},
        {"select moneysum(x) from (select 1000000000000000 as x union all select -1000000000000000)", "<error>"},
        {"select moneysum(x) from (select 1e300 as x)", "<error>"},
        {"select moneysum(x) from (select (1e308*10) - (1e308*10) as x)", "<null>"},  // NaN is Null in SQLite
    };
    for (const Case& c : cases) {
        SqliteStatement q;
        QString got;
        // A failure to prepare gets a mark that no case expects, so a misspelt or unregistered
        // function cannot pass as the range error some cases wait for.
        if (q.Prepare(db, QString::fromLatin1(c.sql)) != 0)
            got = QStringLiteral("<prepare>");
        else if (q.Step() != 100)
            got = QStringLiteral("<error>");
        else
            got = q.IsNullAt(0) ? QStringLiteral("<null>") : q.Text(0);
        EXPECT_EQ(got, QString::fromLatin1(c.result)) << c.sql;
    }
    SqliteStatement refused;
    ASSERT_EQ(refused.Prepare(db, QStringLiteral("select moneysum(x) from (select 1e300 as x)")), 0);
    EXPECT_NE(refused.Step(), 100);
    // The message is read straight after the failing step, since sqlite3_errmsg tells of the
    // latest call on the connection.
    EXPECT_TRUE(QString::fromUtf8(sqlite3_errmsg(db.Handle())).contains(QStringLiteral("money range")));
}

// Opening an existing file only reads it until it is admitted: SQLite once
// wrote its header into an empty file before anything refused it.
TEST(SqliteDatabase, RefusedFilesAreLeftAsTheyWere)
{
    QTemporaryDir dir;
    auto bytesOf = [](const QString& path) {
        QFile f(path);
        // A file that cannot be read gives a marker and not empty bytes, so a file that vanished
        // cannot be mistaken for an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    auto onlyFile = [&](const QString& path) {
        // The listing includes hidden files, so a journal, -wal or -shm file left beside the
        // refused one makes this false.
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden) == QStringList{QFileInfo(path).fileName()};
    };

    const QString empty = dir.filePath(QStringLiteral("empty.tav"));
    { QFile f(empty); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
    SqliteDatabase db;
    EXPECT_FALSE(db.Open(empty, false));
    EXPECT_TRUE(db.LastErrorText().contains(QStringLiteral("empty"))) << db.LastErrorText().toStdString();
    EXPECT_EQ(QFileInfo(empty).size(), 0);
    EXPECT_TRUE(onlyFile(empty));
    // Each file is removed once checked, because the listing check expects a single file in the
    // directory.
    QFile::remove(empty);

    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    { QFile f(text); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write(QByteArray(8192, 'x')); }
    // The same object is used again after a refusal, so a failed Open has to leave it ready for
    // the next one.
    EXPECT_FALSE(db.Open(text, false));
    EXPECT_EQ(bytesOf(text), QByteArray(8192, 'x'));
    EXPECT_TRUE(onlyFile(text));
    QFile::remove(text);

    // A data base in another journal mode that the caller refuses stays in it.
    const QString other = dir.filePath(QStringLiteral("other.db"));
    {
        // Made by SQLite directly and not by the wrapper, so it stays in SQLite's default rollback
        // journal mode.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(other.toUtf8().constData(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, "create table Foreign1(x); insert into Foreign1 values (1);", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    // Taken after the raw connection is closed, so these are the finished bytes to compare with.
    const QByteArray before = bytesOf(other);
    int looked = 0;
    // The callback is given the opened database and can already query it. The text it returns is
    // the refusal and becomes the error message; an empty text admits the file, as the last Open
    // below does.
    EXPECT_FALSE(db.Open(other, false, 1000, [&](SqliteDatabase& d) {
        ++looked;
        EXPECT_EQ(Scalar(d, QStringLiteral("select count(*) from Foreign1")), QStringLiteral("1"));
        return QStringLiteral("not one of ours");
    }));
    EXPECT_EQ(looked, 1);
    EXPECT_EQ(db.LastErrorText(), QStringLiteral("not one of ours"));
    EXPECT_FALSE(db.IsOpen());
    // Switching to WAL is recorded in the file's header, so equal bytes show that the switch had
    // not yet been made when the callback was asked.
    EXPECT_EQ(bytesOf(other), before);
    EXPECT_TRUE(onlyFile(other));

    // Admitted, it is switched to WAL.
    ASSERT_TRUE(db.Open(other, false, 1000, [](SqliteDatabase&) { return QString(); }));
    EXPECT_EQ(Scalar(db, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));
}

} // namespace
