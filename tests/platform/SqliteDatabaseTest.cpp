// The SQLite wrapper: journal mode, the application functions and the busy
// error after the timeout.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/SqliteDatabase.h"

namespace {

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
    const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"));
    EXPECT_TRUE(stamp.match(Scalar(db, QStringLiteral("select getdate()"))).hasMatch());
    EXPECT_TRUE(stamp.match(Scalar(db, QStringLiteral("select now()"))).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"))
                    .match(Scalar(db, QStringLiteral("select newid()"))).hasMatch());
    struct Case { const char* sql; const char* expected; };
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

TEST(SqliteDatabase, BusyAfterTimeoutAndInterrupt)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("b.db"));
    SqliteDatabase a, b;
    ASSERT_TRUE(a.Open(file, true));
    ASSERT_TRUE(b.Open(file, false, 100));
    ASSERT_EQ(a.Exec(QStringLiteral("create table T(x); BEGIN IMMEDIATE; insert into T values (1);")), 0);
    const int rc = b.Exec(QStringLiteral("BEGIN IMMEDIATE"));
    EXPECT_TRUE(SqliteDatabase::IsBusyCode(rc));
    EXPECT_TRUE(b.LastErrorText().contains(QStringLiteral("busy")));
    ASSERT_EQ(a.Exec(QStringLiteral("COMMIT")), 0);

    int polls = 0;
    a.SetProgressHandler(100, [&] { return ++polls > 3; });
    EXPECT_NE(a.Exec(QStringLiteral("with recursive c(x) as (select 1 union all select x+1 from c where x<1000000) select count(*) from c")), 0);
    a.SetProgressHandler(0, nullptr);
    EXPECT_EQ(polls, 4);
    EXPECT_EQ(Scalar(a, QStringLiteral("select count(*) from T")), QStringLiteral("1"));
    EXPECT_FALSE(SqliteDatabase().Open(dir.filePath(QStringLiteral("no/such/dir.db")), true));
}

} // namespace
