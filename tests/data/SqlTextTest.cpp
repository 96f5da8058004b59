// Statement texts: the SQL Server forms kept character for character, the
// SQLite literal forms, the templates and the list statement shapes.
#include <gtest/gtest.h>

#include <QLocale>

#include "core/Guid.h"
#include "data/DbValueAccountBookInfo.h"
#include "data/RvDatabaseModel.h"
#include "data/RvSqlFmtOp.h"
#include "data/SqlBookOp.h"
#include "data/SqlDataConn.h"
#include "data/VarFiled.h"
#include "support/RecordingConn.h"

namespace {

// Compares SQL text, character for character, with the forms SQL Server and SQLite are given, so a
// changed space, quote or line end fails a test. Plain builders are called on a connection made
// for one dialect and their result is compared directly. The settings and book info classes send
// their statements themselves, so there the connection's `sent` list is compared, in call order.
// The tests look at text only; what an engine makes of such text is tested against real SQLite
// books elsewhere.
const QUuid kDoc(QStringLiteral("{E70A1B2C-3D4E-4F50-8A6B-7C8D9E0F1A2B}"));
const QUuid kUser(QStringLiteral("{0FF82440-560B-44DA-A2D9-F492526008C5}"));
const QString kDocSrv = QStringLiteral("'{E70A1B2C-3D4E-4F50-8A6B-7C8D9E0F1A2B}'");
const QString kUserSrv = QStringLiteral("'{0FF82440-560B-44DA-A2D9-F492526008C5}'");

TEST(SqlText, LiteralsPerDialect)
{
    auto srv = std::make_shared<RecordingConn>(TSqlDialect::SqlServer());
    auto lite = std::make_shared<RecordingConn>(TSqlDialect::Sqlite());
    // One-digit month, day, hour, minute and second, and 10 milliseconds, show the zero padding:
    // the text must read 2024-03-05 07:08:09.010.
    const QDateTime when(QDate(2024, 3, 5), QTime(7, 8, 9, 10));
    struct Case { QString server, sqlite; };
    // Rows pair by index with `expected` below, and the loop takes its bound from this table, so a
    // row added here needs its partner at the same place there. A failure prints the index.
    const Case cases[] = {
        {srv->GuidToSql(kDoc), lite->GuidToSql(kDoc)},
        {srv->DateTimeToSql(when), lite->DateTimeToSql(when)},
        {srv->BinToSql(QByteArray("\x01\xAB", 2)), lite->BinToSql(QByteArray("\x01\xAB", 2))},
        {srv->BinToSql(QByteArray()), lite->BinToSql(QByteArray())},
        {srv->QuotedStr(QStringLiteral("O'Neil \\ 张")), lite->QuotedStr(QStringLiteral("O'Neil \\ 张"))},
        {srv->BoolToSql(true) + srv->BoolValueToSql(false), lite->BoolToSql(true) + lite->BoolValueToSql(false)},
        {srv->IntToSql(-42), lite->IntToSql(-42)},
    };
    // SQL Server needs CONVERT with style 120, the 0x form and the N prefix; SQLite takes the bare
    // text and X'..'. A quote is doubled in both, while a backslash stays single. Empty bytes give
    // an empty literal, not NULL. The "10" is two answers joined: 1 for true, then 0 for false.
    const Case expected[] = {
        {kDocSrv, QStringLiteral("'{E70A1B2C-3D4E-4F50-8A6B-7C8D9E0F1A2B}'")},
        {QStringLiteral("CONVERT(DATETIME,'2024-03-05 07:08:09.010',120)"), QStringLiteral("'2024-03-05 07:08:09.010'")},
        {QStringLiteral("0x01AB"), QStringLiteral("X'01AB'")},
        {QStringLiteral("0x"), QStringLiteral("X''")},
        {QStringLiteral("N'O''Neil \\ 张'"), QStringLiteral("'O''Neil \\ 张'")},
        {QStringLiteral("10"), QStringLiteral("10")},
        {QStringLiteral("-42"), QStringLiteral("-42")},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].server, expected[i].server) << i;
        EXPECT_EQ(cases[i].sqlite, expected[i].sqlite) << i;
    }
    EXPECT_EQ(srv->GetDbKind(), kDbKindSqlServer);
    EXPECT_EQ(lite->GetDbKind(), kDbKindSqlite);
}

TEST(SqlText, MoneyIgnoresTheLocale)
{
    RecordingConn conn(TSqlDialect::SqlServer());
    // A default-constructed QLocale is the present default. It is kept so that the last line can
    // put it back: the default belongs to the whole process, and later tests would otherwise run
    // in German.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Raw counts ten-thousandths, so 12345678 is 1234.5678. German formatting would give
    // 1.234,5678, whose comma SQL reads as a separator between two values. Four decimals are
    // written even for whole amounts.
    EXPECT_EQ(conn.CurrencyToSql(Currency::FromRaw(12345678)), QStringLiteral("1234.5678"));
    EXPECT_EQ(conn.CurrencyToSql(Currency::FromRaw(-5)), QStringLiteral("-0.0005"));
    EXPECT_EQ(conn.CurrencyToSql(Currency::FromInt(1000000)), QStringLiteral("1000000.0000"));
    QLocale::setDefault(saved);
}

TEST(SqlText, Templates)
{
    RecordingConn c(TSqlDialect::SqlServer());
    // An empty statement is dropped without leaving a blank line, and what remains ends in CR LF,
    // the last statement included.
    EXPECT_EQ(c.JoinSql({QStringLiteral("a"), QString(), QStringLiteral("c")}), QStringLiteral("a\r\nc\r\n"));
    const QDateTime early(QDate(2024, 1, 1), QTime(0, 0));
    const QDateTime late(QDate(2024, 1, 31), QTime(23, 59, 59, 999));
    // Bounds given the wrong way round are swapped, since BETWEEN with the larger value first
    // matches nothing.
    EXPECT_EQ(c.DateRangeToSql(QStringLiteral("VrDate"), late, early), c.DateRangeToSql(QStringLiteral("VrDate"), early, late));
    EXPECT_EQ(c.DateRangeToSql(QStringLiteral("VrDate"), early, late),
              QStringLiteral(" VrDate between CONVERT(DATETIME,'2024-01-01 00:00:00.000',120) and "
                             "CONVERT(DATETIME,'2024-01-31 23:59:59.999',120)"));
    EXPECT_EQ(c.CaseSql(QStringLiteral("Status"), QStringLiteral("0"), QStringLiteral("'a'"), QStringLiteral("'b'")),
              QStringLiteral("CASE Status  WHEN 0 THEN 'a' ELSE 'b'  END"));
    // Starts at a value the call cannot answer, so the 2 below must have been written by
    // ListToSql.
    int count = -1;
    // The list is split at CR LF and at a bare LF alike. The blank line and "word" are no GUIDs
    // and are skipped without an error, so four lines give two literals and a count of 2.
    EXPECT_EQ(c.ListToSql(GUIDToString(kDoc) + QStringLiteral("\r\n\r\nword\n") + GUIDToString(kUser), count),
              kDocSrv + QLatin1Char(',') + kUserSrv);
    EXPECT_EQ(count, 2);
    // With no GUID in the list the text is empty and the count goes back from 2 to 0. A caller has
    // to look at this before putting the text inside an IN list.
    EXPECT_EQ(c.ListToSql(QStringLiteral("a\nb"), count), QString());
    EXPECT_EQ(count, 0);
    EXPECT_EQ(c.InsertSql(QStringLiteral("T"), {QStringLiteral("A"), QStringLiteral("B")}, {QStringLiteral("1"), QStringLiteral("'x'")}),
              QStringLiteral("insert into T(A,B) values (1,'x');"));
    EXPECT_EQ(c.UpdateSql(QStringLiteral("T"), {QStringLiteral("A"), QStringLiteral("B")}, {QStringLiteral("1"), QStringLiteral("'x'")},
                          QStringLiteral("IID=2")),
              QStringLiteral("update T set  A=1,B='x' where IID=2;"));
    // With XACT_ABORT on, SQL Server rolls the whole transaction back at a run-time error. Without
    // it some errors end only their own statement, and the batch would go on to COMMIT with part
    // of its work. It is switched off again because the setting outlasts the batch on its
    // connection.
    EXPECT_EQ(TSqlDialect::SqlServer().WrapBatch(QStringLiteral("S1;")),
              QStringLiteral("SET XACT_ABORT ON\r\nBEGIN TRAN\r\nS1;\r\nCOMMIT TRAN\r\nSET XACT_ABORT OFF"));
    // Besides % and _ the bracket is escaped, because [ opens a character set in a SQL Server
    // pattern. The backslash is the escape character itself and so must be doubled.
    EXPECT_EQ(LikeEscape(QStringLiteral("5%_a\\b[")), QStringLiteral("5\\%\\_a\\\\b\\["));
    // The pattern is an escaped percent followed by a live one, so it matches texts that begin
    // with "x%". LikeToSql leaves wildcards as they are; user text has to pass through LikeEscape
    // first.
    EXPECT_EQ(c.LikeToSql(QStringLiteral("x\\%%")), QStringLiteral("N'x\\%%' COLLATE Chinese_PRC_CI_AS ESCAPE N'\\'"));
    RecordingConn lite(TSqlDialect::Sqlite());
    // SQLite has no escape character unless the ESCAPE clause names one, so the clause is needed
    // here too, without the collation and the N prefix.
    EXPECT_EQ(lite.LikeToSql(QStringLiteral("x\\%%")), QStringLiteral("'x\\%%' ESCAPE '\\'"));
}

TEST(SqlText, DialectChoice)
{
    struct Case { int kind; QString sqlite; QString expected; };
    // The fourth row is the fallback: when no SQLite text is given, the SQL Server text serves. A
    // kind that is none of the three gives an empty text instead of a guess.
    const Case cases[] = {
        {kDbKindAccess, QStringLiteral("L"), QStringLiteral("A")},
        {kDbKindSqlServer, QStringLiteral("L"), QStringLiteral("S")},
        {kDbKindSqlite, QStringLiteral("L"), QStringLiteral("L")},
        {kDbKindSqlite, QString(), QStringLiteral("S")},
        {0, QStringLiteral("L"), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectBySqlKind(c.kind, QStringLiteral("A"), QStringLiteral("S"), c.sqlite), c.expected) << c.kind;
    RecordingConn srv(TSqlDialect::SqlServer());
    EXPECT_EQ(PickSqlDialect(&srv, QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("L")), QStringLiteral("S"));
    EXPECT_EQ(PickSqlDialect(nullptr, QStringLiteral("A"), QStringLiteral("S")), QString());
}

TEST(SqlText, ListStatementShapes)
{
    using F = TRvSqlFmtOp;
    // Filters are trimmed, put in parentheses and joined with "and"; blank ones drop out. The
    // parentheses keep an "or" inside one filter from binding to its neighbours.
    EXPECT_EQ(F::JoinWhere({F::DraftFilter(QStringLiteral("Status")), QString(), QStringLiteral("  A=1  ")}),
              QStringLiteral("(Status in (-1)) and (A=1)"));
    // A filter of a single character after trimming is dropped as well: "x" and " x \t" both go,
    // while "ab" with two characters stays.
    EXPECT_EQ(F::JoinWhere({QStringLiteral("x"), QStringLiteral(" x \t"), QStringLiteral("ab")}), QStringLiteral("(ab)"));
    EXPECT_EQ(F::JoinWhere({QString(), QStringLiteral("  ")}), QString());
    EXPECT_EQ(F::ValidFilter(QStringLiteral("Status")), QStringLiteral("Status in (0,-3,-4,1)"));
    EXPECT_EQ(F::DraftFilter(QStringLiteral("Status")), QStringLiteral("Status in (-1)"));
    // The newest date comes first, and EstablishTime settles the order of documents with the same
    // VrDate.
    EXPECT_EQ(F::SelectByDateSql(QStringLiteral("*"), QStringLiteral("V_PreReceived"), QStringList{F::DraftFilter(QStringLiteral("Status"))}),
              QStringLiteral("select *  From V_PreReceived Where (Status in (-1)) order by VrDate desc ,EstablishTime desc;"));
    EXPECT_EQ(F::CountSql(QStringLiteral("V_PreReceived")), QStringLiteral("select Count(1)  From V_PreReceived;"));
    EXPECT_EQ(F::CountWhereSql(QStringLiteral("V"), QStringList{QStringLiteral("A=1"), QStringLiteral("B=2")}),
              QStringLiteral("select Count(1)  From V Where (A=1) and (B=2);"));
    EXPECT_EQ(F::SelectOrderSql(QStringLiteral("IID,SN"), QStringLiteral("V"), QStringLiteral("SN")),
              QStringLiteral("select IID,SN  From V  order by SN;"));
    EXPECT_EQ(F::SelectWhereOrderSql(QStringLiteral("IID"), QStringLiteral("V"), QStringList{QStringLiteral("A=1")}, QStringLiteral("SN desc")),
              QStringLiteral("select IID  From V Where (A=1) order by SN desc;"));
    // Here the condition arrives as finished text, parentheses included, and is used as given,
    // unlike the calls above that take a list of filters.
    EXPECT_EQ(F::SelectWhereGroupSql(QStringLiteral("YEAR(VrDate),Count(1)"), QStringLiteral("V"), QStringLiteral("(A=1)"),
                                     QStringLiteral("YEAR(VrDate)"), QStringLiteral("YEAR(VrDate)")),
              QStringLiteral("select YEAR(VrDate),Count(1)  From V Where (A=1) group by YEAR(VrDate) order by YEAR(VrDate);"));
}

// A list's totals: one statement over the list's own select, its order
// left out (only the last one outside parentheses and quotes, and not an
// order that picks the rows), the money sum of each engine.
TEST(SqlText, AListsTotalsAreOneStatementOverItsOwnSelect)
{
    using F = TRvSqlFmtOp;
    // The result goes inside "From (...) T", where a semicolon is a syntax error and SQL Server
    // allows no ORDER BY without TOP, so both are cut. The search takes any letter case and any
    // white space between ORDER and BY. With limit 10 or top 10 the order stays, because it
    // decides which ten rows are counted.
    const struct Case {
        const char* select;
        const char* unordered;
    } cases[] = {
        {"select a,b  From V Where (x in (1,2)) order by VrDate desc ,EstablishTime desc;", "select a,b  From V Where (x in (1,2))"},
        {"select a From V Where IID in (select IID from W order by X limit 3)\r\n ORDER  BY Y ;",
         "select a From V Where IID in (select IID from W order by X limit 3)"},
        {"select a From V Where c='x order by y' order by a", "select a From V Where c='x order by y'"},
        {"select a From V Where c='x order by y'", "select a From V Where c='x order by y'"},
        {"select a From V order by Y limit 10;", "select a From V order by Y limit 10"},
        {"select top 10 a From V order by Y;", "select top 10 a From V order by Y"},
        {"select a From V;", "select a From V"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(F::Unordered(QString::fromUtf8(c.select)), QString::fromUtf8(c.unordered)) << c.select;
    // The select holds '%1%' as a user's own search text. It must come through unchanged, which it
    // would not if the select were used as a QString::arg template.
    EXPECT_EQ(F::TotalsSql(QStringLiteral("select a From V Where b like '%1%' order by a;"), MoneySumSql(kDbKindSqlite, QStringLiteral("a"))),
              QStringLiteral("select Count(1), moneysum(a) From (select a From V Where b like '%1%') T;"));
    EXPECT_EQ(MoneySumSql(kDbKindSqlServer, QStringLiteral("a+b")), QStringLiteral("Sum(a+b)"));
    // The figure is summed per key in a subselect of its own before it is joined, so several W
    // rows for one document cannot multiply the list's rows. The left join keeps documents without
    // such rows; their sum is NULL, which coalesce turns into 0.
    const TListFigure figure{QStringLiteral("Adjusted"), QStringLiteral("W"), QStringLiteral("Key_IID"), QStringLiteral("Amount"),
                             QStringLiteral("Status in (0,1)")};
    EXPECT_EQ(figure.SelectSql(), QStringLiteral("coalesce(F_Adjusted.Adjusted,0) as Adjusted"));
    EXPECT_EQ(figure.JoinSql(kDbKindSqlServer, QStringLiteral("V")),
              QStringLiteral(" left join (select Key_IID as F_Adjusted_Key, Sum(Amount) as Adjusted From W where (Status in (0,1)) "
                             "group by Key_IID) F_Adjusted on F_Adjusted.F_Adjusted_Key=V.Key_IID"));
}

TEST(SqlText, SettingsAndLogStatementsForSqlServer)
{
    auto conn = std::make_shared<RecordingConn>(TSqlDialect::SqlServer());
    // The calls below send one statement apiece. The setters and ReadALL address the row given
    // here, while FindByName and Exists search by their own argument.
    TVarFiled field(conn, kDoc);
    field.SetStrValue(QStringLiteral("it's"));
    field.SetIIDValue(kUser);
    field.SetXmlValue(QStringLiteral("<a/>"));
    field.SetBinValue(QByteArray("\x01\xAB", 2));
    field.SetBinValue(QByteArray());
    field.ReadBinValue();
    field.ReadALL();
    field.FindByName(QStringLiteral("FtpP"));
    field.Exists(kUser);
    // ReadALL leaves BinValue out of its columns; the bytes come only with ReadBinValue. Empty
    // bytes are written as 0x, so the column is emptied and not set to NULL.
    const QStringList expected = {
        QStringLiteral("update DbValue set StrValue=N'it''s' where IID=") + kDocSrv + QLatin1Char(';'),
        QStringLiteral("update DbValue set IIDValue=") + kUserSrv + QStringLiteral(" where IID=") + kDocSrv + QLatin1Char(';'),
        QStringLiteral("update DbValue set XmlValue=N'<a/>' where IID=") + kDocSrv + QLatin1Char(';'),
        QStringLiteral("update DbValue set BinValue=0x01AB where IID=") + kDocSrv + QLatin1Char(';'),
        QStringLiteral("update DbValue set BinValue=0x where IID=") + kDocSrv + QLatin1Char(';'),
        QStringLiteral("select BinValue From DbValue where IID=") + kDocSrv + QLatin1Char(';'),
        QStringLiteral("select IID,IIDValue,StrValue,XmlValue From DbValue where IID=") + kDocSrv + QLatin1Char(';'),
        QStringLiteral("select top 1 IID From DbValue where FdName=N'FtpP';"),
        QStringLiteral("select top 1 IID From DbValue where IID=") + kUserSrv + QLatin1Char(';'),
    };
    EXPECT_EQ(conn->sent, expected);

    TDbValueAccountBookInfo info(conn);
    // Drops the nine statements sent so far, so that the next comparison holds only what `info`
    // sends.
    conn->sent.clear();
    info.GetTypeIID();
    info.GetBookIID();
    info.GetName();
    EXPECT_EQ(info.GetVersion(), QStringLiteral("未知"));
    QStringList names;
    info.FillUserNames(names);
    // The book's id and its name sit in one row, in IIDValue and StrValue. The double space after
    // From in two of the statements belongs to the expected text.
    EXPECT_EQ(conn->sent, (QStringList{
        QStringLiteral("select IIDValue From DbValue where IID='{A588053F-4C4D-4494-BDCD-F2959C497D78}'"),
        QStringLiteral("select IIDValue From  DbValue where IID='{44C7E98F-D097-4E9C-9867-E3E38FD59CE0}'"),
        QStringLiteral("select StrValue From  DbValue where IID='{44C7E98F-D097-4E9C-9867-E3E38FD59CE0}'"),
        QStringLiteral("select StrValue From DbValue where IID='{B79A5687-4689-4283-A571-A08B73391C2A}'"),
        QStringLiteral("Select UserName From Audit Where (status=0) or (Status is Null) Order by UserName asc"),
    }));

    // The three logs share columns and values and differ only in the table name. The order is
    // document, user name, user id, the same as the arguments.
    const QString tail = QStringLiteral("(VIID,UserName,UserIID) values (") + kDocSrv + QStringLiteral(",N'张三',") + kUserSrv + QStringLiteral(");");
    EXPECT_EQ(TSqlBookOp::NewLogSql(*conn, kDoc, QStringLiteral("张三"), kUser), QStringLiteral("insert into LNewlog") + tail);
    EXPECT_EQ(TSqlBookOp::RecheckLogSql(*conn, kDoc, QStringLiteral("张三"), kUser), QStringLiteral("insert into LRecheckLog") + tail);
    EXPECT_EQ(TSqlBookOp::InValidLogSql(*conn, kDoc, QStringLiteral("张三"), kUser), QStringLiteral("insert into LInValidLog") + tail);
    // Month and day carry no leading zero. The dash before the % is what keeps day 1 apart from
    // day 15: XS2011-3-15-9 does not match XS2011-3-1-%.
    EXPECT_EQ(TSqlBookOp::SerialsOfDaySql(*conn, TSqlBookOp::SerialDateBase(QStringLiteral("XS"), QDate(2011, 3, 1)), QStringLiteral("V_Sale")),
              QStringLiteral("select SN From V_Sale Where SN like N'XS2011-3-1-%' COLLATE Chinese_PRC_CI_AS ESCAPE N'\\';"));
}

} // namespace
