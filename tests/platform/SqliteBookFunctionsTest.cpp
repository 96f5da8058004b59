// The table functions of an SQLite book: "Fn_<Name>(args)" served from the
// bodies in the book's table TableFunction, with the statement texts
// of SQL Server books (an alias after the call, no arguments at all), every
// argument required, a body changed by a later schema read from the next
// call on, and the functions there again when the book opens anew.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include "platform/SqliteDatabase.h"
#include "platform/SqliteBookFunctions.h"

namespace {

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
    if (rc != 101 /* SQLITE_DONE */)
        rows << QStringLiteral("<error: %1>").arg(rc);
    return rows;
}

TEST(SqliteBookFunctions, BookFunctionsAnswerLikeServerFunctions)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("f.db"));
    {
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
        ASSERT_TRUE(SqliteBookFunctions::Load(db.Handle(), &error)) << error.toStdString();
        EXPECT_EQ(Rows(db, QStringLiteral("select Place,Y,Total,Cnt From Fn_Sales(2024,'A') Fn_Sales;")),
                  QStringList{QStringLiteral("A|2024|6.0|2")});
        EXPECT_EQ(Rows(db, QStringLiteral("select  Y,N From Fn_Years() Fn_Years  order by Y  desc;")),
                  QStringList({QStringLiteral("2024|3"), QStringLiteral("2023|1")}));
        EXPECT_TRUE(Rows(db, QStringLiteral("select * from fn_sales(2022,'A')")).isEmpty()) << "no rows, any letter case";
        // Calls inside a statement: each outer row asks again.
        EXPECT_EQ(Rows(db, QStringLiteral("select p.Place, (select Total from Fn_Sales(2024,p.Place)) from (select 'A' AS Place "
                                          "union all select 'B') p order by 1")),
                  QStringList({QStringLiteral("A|6.0"), QStringLiteral("B|3.0")}));
        const QStringList missing = Rows(db, QStringLiteral("select * from Fn_Sales(2024)"));
        ASSERT_EQ(missing.size(), 1);
        EXPECT_TRUE(missing[0].startsWith(QStringLiteral("<error"))) << missing[0].toStdString();
        // A later schema changes a body: the next call reads the new one.
        ASSERT_EQ(db.Exec(QStringLiteral("UPDATE TableFunction SET Body='SELECT Y, 100+count(*) AS N FROM Sale GROUP BY Y' "
                                         "WHERE Name='Fn_Years';")),
                  0);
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

} // namespace
