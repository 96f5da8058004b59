// The table functions of an SQLite book: "Fn_<Name>(args)" served from the
// bodies in the book's table TableFunction, with the statement texts
// of SQL Server books (an alias after the call, no arguments at all), every
// argument required, a body changed by a later schema read from the next
// call on, and the functions there again when the book opens anew; the
// program's own functions (the host's mortgage plan) served the same way on
// every connection.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include "platform/SqliteDatabase.h"
#include "platform/SqliteBookFunctions.h"

namespace {

// Runs SQL against fresh books in a temporary directory and compares whole result sets as text. A
// row becomes one string with its cells joined by '|', an SQL null becomes the word null, and a
// failure becomes an entry starting with "<error", so a broken call cannot pass for an empty
// result. The first test fills TableFunction after the book is open, loads it by explicit calls,
// then opens the same file again and calls a function with no Load of its own. The second works on
// a book that has no TableFunction at all.
QStringList Rows(SqliteDatabase& db, const QString& sql)
{
    SqliteStatement st;
    if (st.Prepare(db, sql) != 0)
        return {QStringLiteral("<error: %1>").arg(db.LastErrorText())};
    QStringList rows;
    int rc;
    while ((rc = st.Step()) == 100 /* SQLITE_ROW */) {
        QStringList cells;
        for (int i = 0; i < st.ColumnCount(); ++i)
            cells << (st.IsNullAt(i) ? QStringLiteral("null") : st.Text(i));
        rows << cells.join(QLatin1Char('|'));
    }
    // The loop ends on whatever code is not a row, so the last code has to be looked at: rows read
    // before a failure stay in the list with the error after them.
    if (rc != 101 /* SQLITE_DONE */)
        rows << QStringLiteral("<error: %1>").arg(rc);
    return rows;
}

TEST(SqliteBookFunctions, BookFunctionsAnswerLikeServerFunctions)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("f.db"));
    {
        // This block ends the first connection's life before the same file is opened again below,
        // so the later answer has to come from what the file holds.
        SqliteDatabase db;
        ASSERT_TRUE(db.Open(file, true)) << db.LastErrorText().toStdString();
        ASSERT_EQ(db.Exec(QStringLiteral(
                      "CREATE TABLE TableFunction (Name TEXT COLLATE NOCASE PRIMARY KEY, Arguments TEXT, Body TEXT);"
                      "CREATE TABLE Sale (Y INTEGER, Place TEXT, Amount REAL);"
                      "INSERT INTO Sale VALUES (2023,'A',1.5),(2024,'A',2),(2024,'B',3),(2024,'A',4);"
                      "INSERT INTO TableFunction VALUES ('Fn_Sales', 'Y,Place', "
                      "'SELECT Place, ?1 AS Y, sum(Amount) AS Total, count(*) AS Cnt FROM Sale WHERE Y=?1 AND Place=?2 GROUP BY Place');"
                      "INSERT INTO TableFunction VALUES ('Fn_Years', '', 'SELECT Y, count(*) AS N FROM Sale GROUP BY Y');")),
                  0);
        QString error;
        // The table was created after Open, so its functions are loaded here by hand.
        ASSERT_TRUE(SqliteBookFunctions::Load(db.Handle(), &error)) << error.toStdString();
        // Two of the sales of 2024 are at place A, 2 and 4, hence the total 6.0 and the count 2.
        // The total prints with a decimal because Amount is REAL.
        EXPECT_EQ(Rows(db, QStringLiteral("select Place,Y,Total,Cnt From Fn_Sales(2024,'A') Fn_Sales;")),
                  QStringList{QStringLiteral("A|2024|6.0|2")});
        EXPECT_EQ(Rows(db, QStringLiteral("select  Y,N From Fn_Years() Fn_Years  order by Y  desc;")),
                  QStringList({QStringLiteral("2024|3"), QStringLiteral("2023|1")}));
        // The body groups its rows, so a year without sales gives no group and no row, not a row
        // with a zero total.
        EXPECT_TRUE(Rows(db, QStringLiteral("select * from fn_sales(2022,'A')")).isEmpty()) << "no rows, any letter case";
        // Calls inside a statement: each outer row asks again.
        EXPECT_EQ(Rows(db, QStringLiteral("select p.Place, (select Total from Fn_Sales(2024,p.Place)) from (select 'A' AS Place "
                                          "union all select 'B') p order by 1")),
                  QStringList({QStringLiteral("A|6.0"), QStringLiteral("B|3.0")}));
        const QStringList missing = Rows(db, QStringLiteral("select * from Fn_Sales(2024)"));
        // An assertion, since the next line reads the first entry and an empty list has none.
        ASSERT_EQ(missing.size(), 1);
        EXPECT_TRUE(missing[0].startsWith(QStringLiteral("<error"))) << missing[0].toStdString();
        // A later schema changes a body: the next call reads the new one.
        ASSERT_EQ(db.Exec(QStringLiteral("UPDATE TableFunction SET Body='SELECT Y, 100+count(*) AS N FROM Sale GROUP BY Y' "
                                         "WHERE Name='Fn_Years';")),
                  0);
        // Loading again on the same connection must replace the body already served: the counts 1
        // and 3 become 101 and 103.
        ASSERT_TRUE(SqliteBookFunctions::Load(db.Handle()));
        EXPECT_EQ(Rows(db, QStringLiteral("select Y,N From Fn_Years() order by Y")),
                  QStringList({QStringLiteral("2023|101"), QStringLiteral("2024|103")}));
    }
    SqliteDatabase again;
    ASSERT_TRUE(again.Open(file, false)) << again.LastErrorText().toStdString();
    EXPECT_EQ(Rows(again, QStringLiteral("select Total From Fn_Sales(2024,'B')")), QStringList{QStringLiteral("3.0")});
    SqliteDatabase plain;
    ASSERT_TRUE(plain.Open(dir.filePath(QStringLiteral("plain.db")), true)) << "a data base without functions opens";
}

TEST(SqliteBookFunctions, TheMortgagePlanIsOnEveryConnection)
{
    QTemporaryDir dir;
    SqliteDatabase db;
    ASSERT_TRUE(db.Open(dir.filePath(QStringLiteral("plan.db")), true)) << db.LastErrorText().toStdString();
    // Three rows, of which one may show: {VOID} has Status -1 and {OTHER} belongs to another host,
    // so both must stay out of the plan for {H}.
    ASSERT_EQ(db.Exec(QStringLiteral(
                  "CREATE TABLE V_HostMortgageReceiveMoney (IID TEXT, Status INTEGER, Host_IID TEXT, PeriodIndex INTEGER, "
                  "Principay REAL, Forfeit REAL, Interest REAL, Leasing REAL, MoneySource INTEGER, MaturityDate TEXT);"
                  "INSERT INTO V_HostMortgageReceiveMoney VALUES ('{D2}', 0, '{H}', 2, 100.5, 0, 3, 0, 1, '2026-02-15'),"
                  "('{VOID}', -1, '{H}', 1, 9, 9, 9, 9, 9, '2026-01-15'), ('{OTHER}', 0, '{X}', 1, 7, 7, 7, 7, 7, '2026-01-15');")),
              0);
    const QString nullGuid = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    // Asking for 3 periods gives 3 rows whether or not money is recorded. Period 2 takes its
    // values from {D2}; periods 1 and 3 have null amounts but still a GUID text in VIID.
    EXPECT_EQ(Rows(db, QStringLiteral("select PeriodIndex,Principay,MoneySource,VIID From Fn_Host_MortgagePlan(3,'{H}') "
                                      "Fn_Host_MortgagePlan")),
              QStringList({QStringLiteral("1|null|null|") + nullGuid, QStringLiteral("2|100.5|1|{D2}"),
                           QStringLiteral("3|null|null|") + nullGuid}));
    EXPECT_TRUE(Rows(db, QStringLiteral("select * From Fn_Host_MortgagePlan(0,'{H}')")).isEmpty());
    // The number of periods is capped: 5000 asked for, 1000 rows answered.
    EXPECT_EQ(Rows(db, QStringLiteral("select count(*) From Fn_Host_MortgagePlan(5000,'{H}')")), QStringList{QStringLiteral("1000")});
}

} // namespace
