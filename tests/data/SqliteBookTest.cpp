// The SQLite connection against real book files: the schema a new book gets,
// literals that come back unchanged, batches that are all or nothing, reads
// with progress and stop, numbering, two writers on one file, and the
// stamp that tells whether either wrote.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <sqlite3.h>

#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/TickCount.h"
#include "data/DbValueAccountBookInfo.h"
#include "data/SqlBookOp.h"
#include "data/SqlCollectionOp.h"
#include "data/SqliteBookCreator.h"
#include "data/VarFiled.h"
#include "support/RecordingProgress.h"
#include "support/TestText.h"
#include "support/ThrowingCalls.h"
#include "data/AccountBookInfo.h"
#include "core/FormatRoutines.h"
#include "data/SqlDialect.h"
#include "platform/MoneyDouble.h"
#include "platform/SqliteDatabase.h"
#include "data/WriteGate.h"
#include "support/FixtureWrites.h"
#include "support/OtherProgramsLock.h"
#include "support/ProgramFixture.h"

namespace {

// Runs the SQLite connection, and the numbering, settings and book creation built on it, against
// real files in a temporary folder. The fixture makes a new book for each test, and a test adds
// the tables it needs itself. Writes mostly go through Fixture(conn), and results are read back
// through `conn` or through a second connection on the same file. Second connections, threads and
// another program's lock provide the contention. Failure tests look at three things together: the
// result code, the error text, and that the book holds what it held before.
const QUuid kType(QStringLiteral("{923CD1EA-A116-4394-8124-C5AE2578FB53}"));
const QUuid kVersion(QStringLiteral("{0E95FABB-0C25-4490-BF31-AD12521FBB40}"));

// Gives every test its own folder and a finished book in it, so no test sees another's rows and
// row counts can be stated as plain numbers.
class SqliteBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These are ASSERTs because a fatal failure in SetUp makes GoogleTest skip the test body,
        // which would otherwise use a null connection.
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("book.db"));
        QString error;
        // The second member of the identity, the book's own id, is passed as null. The first test
        // finds a non-null id in the book all the same, so creation supplies one.
        conn = TSqliteBookCreator::Create(file, {kType, QUuid(), QStringLiteral("测试账套"), kVersion, QStringLiteral("11.0")}, &error);
        ASSERT_TRUE(conn) << error.toStdString();
    }
    // The text is put straight after "from", so callers also pass a where clause or a subselect in
    // parentheses. The number by itself does not prove that a table is there, which is why the
    // schema test looks at GetLastError as well.
    qint64 Count(const QString& table)
    {
        return conn->QueryValue(QStringLiteral("select count(*) from ") + table).toLongLong();
    }

    // Members are destroyed in reverse order: the connection goes first, then the folder is
    // removed. With the order turned round the folder would be deleted while the book is still
    // open, which Windows refuses.
    QTemporaryDir dir;
    QString file;
    Ref<TSqliteDataConn> conn;
};

// A list element that carries one number, so a test can tell which row the reader made it from.
class Row : public TInterfacedObject {
public:
    explicit Row(int n) : n(n) {}
    int n;
};

TEST_F(SqliteBook, NewBookHasTheSchemaAndIdentity)
{
    for (const char* table : {"DbValue", "Audit", "LLoginLog", "LNewLog", "LRecheckLog", "LInValidLog", "LAddCommentLog",
                              "CFlow", "LFlowLog", "LReqReplyLog", "LReqLog", "LVReplyLog", "RWorkFlowLog",
                              "LAttachmentLog", "E_Folder", "ERefOrgan_Folder"})
        EXPECT_EQ(Count(QString::fromLatin1(table)) >= 0 && conn->GetLastError().isEmpty(), true) << table;
    // The creator already writes the current version into a new book, so Upgrade finds no step to
    // run and still answers S_OK.
    EXPECT_EQ(TSqliteBookCreator::SchemaVersion(*conn), TSqliteBookCreator::CurrentSchemaVersion());
    EXPECT_GE(TSqliteBookCreator::CurrentSchemaVersion(), 1);
    EXPECT_EQ(TSqliteBookCreator::Upgrade(*conn), S_OK);  // nothing left to apply

    TDbValueAccountBookInfo info(conn);
    EXPECT_EQ(info.GetTypeIID(), kType);
    EXPECT_FALSE(info.GetBookIID().isNull());
    EXPECT_EQ(info.GetName(), QStringLiteral("测试账套"));
    EXPECT_EQ(info.GetCaption(), QStringLiteral("测试账套"));
    EXPECT_EQ(info.GetVersion(), QStringLiteral("11.0"));
    EXPECT_EQ(info.GetLocator(), QStringLiteral("LITE:") + file);

    // Defaults SQL Server would give: a new IID, times now, counters 0.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("insert into LNewlog(VIID,UserName) values ('{E70A1B2C-3D4E-4F50-8A6B-7C8D9E0F1A2B}','a');")), S_OK);
    // The insert named only VIID and UserName. The id and the time read below were therefore
    // filled in by the table's own defaults.
    QUuid iid;
    QDateTime made;
    conn->ReadOneRow(QStringLiteral("select IID,EstablishTime from LNewLog"), [&](const ISqlFields& f) {
        iid = f.AsGuid(0);
        made = f.AsDateTime(1);
        return true;
    });
    EXPECT_FALSE(iid.isNull());
    // The time is made by the engine and cannot be known exactly, so it is only bounded: within
    // two minutes of now, in either direction.
    EXPECT_LT(std::abs(made.secsTo(QDateTime::currentDateTime())), 120);
    // GUIDs compare without regard to letter case.
    EXPECT_EQ(Count(QStringLiteral("LNewLog where VIID='{e70a1b2c-3d4e-4f50-8a6b-7c8d9e0f1a2b}'")), 1);

    // A second book on the same file is refused and the first stays intact.
    QString error;
    // Creating over an existing file must fail before anything is written; the type read from the
    // first book afterwards shows that its rows are still there.
    EXPECT_FALSE(TSqliteBookCreator::Create(file, {}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(info.GetTypeIID(), kType);
}

TEST_F(SqliteBook, BookWithoutTypeOrVersionRows)
{
    // Takes away the rows that GetTypeIID and GetVersion read. A missing row is no error for
    // either: the type becomes a null id and the version the text 未知.
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("delete from DbValue where IID in ('{A588053F-4C4D-4494-BDCD-F2959C497D78}','{B79A5687-4689-4283-A571-A08B73391C2A}');")), S_OK);
    TDbValueAccountBookInfo info(conn);
    EXPECT_TRUE(info.GetTypeIID().isNull());
    EXPECT_EQ(info.GetVersion(), QStringLiteral("未知"));
}

TEST_F(SqliteBook, UserNamesOfActiveUsersInOrder)
{
    // Status 0 and NULL count as active, while -1 and 1 are left out, so three of the five names
    // remain. They are inserted out of order, so the sorted result must come from the query.
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral(
        "insert into Audit(UserName,Status) values ('zhang',0),('Administrator',0),('li',Null),('gone',-1),('off',1);")), S_OK);
    TDbValueAccountBookInfo info(conn);
    // The list starts with an old entry to show that FillUserNames replaces the contents and does
    // not append to them.
    QStringList names{QStringLiteral("stale")};
    EXPECT_EQ(info.FillUserNames(names), S_OK);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Administrator"), QStringLiteral("li"), QStringLiteral("zhang")}));
}

TEST_F(SqliteBook, SettingsRowsReadAndWritten)
{
    TVarFiled row(conn);
    // CreateRow makes the row and ties this object to it, so the setters below have an id to write
    // to. A new row starts with a null id value and an empty text.
    ASSERT_TRUE(row.CreateRow(QStringLiteral("FtpP")));
    EXPECT_TRUE(row.GetIIDValue().isNull());
    EXPECT_TRUE(row.GetStrValue().isEmpty());
    const QUuid value = NewGUID();
    // The length is given because the third byte is zero; without it QByteArray would stop there
    // and hold two bytes instead of four.
    const QByteArray bytes("\x01\xAB\x00\xFF", 4);
    EXPECT_EQ(row.SetStrValue(QStringLiteral("it's 50%_\\ 中文")), S_OK);
    EXPECT_EQ(row.SetIIDValue(value), S_OK);
    EXPECT_EQ(row.SetXmlValue(QStringLiteral("<a b=\"1\">&amp;</a>")), S_OK);
    EXPECT_EQ(row.SetBinValue(bytes), S_OK);
    EXPECT_TRUE(row.GetStrValue().isEmpty());  // setters leave the loaded values

    // A second object does the reading, because the first keeps its loaded values when its setters
    // write. What `found` shows can only have come from the file.
    TVarFiled found(conn);
    ASSERT_TRUE(found.FindByName(QStringLiteral("FtpP")));
    EXPECT_EQ(found.IID(), row.IID());
    EXPECT_EQ(found.GetFdName(), QStringLiteral("FtpP"));
    EXPECT_EQ(found.ReadALL(), S_OK);
    EXPECT_EQ(found.GetStrValue(), QStringLiteral("it's 50%_\\ 中文"));
    EXPECT_EQ(found.GetIIDValue(), value);
    EXPECT_EQ(found.GetXmlValue(), QStringLiteral("<a b=\"1\">&amp;</a>"));
    // A read of its own is needed for the bytes, since ReadALL does not select BinValue.
    EXPECT_TRUE(found.ReadBinValue());
    EXPECT_EQ(found.GetBinValue(), bytes);

    TVarFiled other(conn);
    EXPECT_FALSE(other.FindByName(QStringLiteral("nothing")));
    EXPECT_TRUE(other.Exists(DbValueRows::BookIdentity()));
    EXPECT_FALSE(other.Exists(NewGUID()));
}

TEST_F(SqliteBook, LiteralsComeBackUnchanged)
{
    // Each kind of literal gets a column as the books have it: NOCASE for ids, TEXT for times,
    // REAL for money, INTEGER for a yes or no.
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("create table T(K INTEGER PRIMARY KEY, S TEXT, G TEXT COLLATE NOCASE, D TEXT, M REAL, B INTEGER);")), S_OK);
    const QLocale saved;
    // The German default has a decimal comma. An amount formatted or parsed by the locale would
    // break the insert or come back changed.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Quotes, a trailing backslash, wildcards, line breaks and a comment mark could each end or
    // bend a literal that is built carelessly. The last text is 300,000 characters of three UTF-8
    // bytes, so a statement of about 900,000 bytes has to go through.
    const QStringList texts = {QStringLiteral("O'Neil ''x'' '"), QStringLiteral("back\\slash\\"), QStringLiteral("50% of a_b"),
                               QStringLiteral("中文账套 “引号”"), QStringLiteral("line\r\nbreak\t;--"), QString(300000, QChar(0x6C49))};
    const Currency money[] = {Currency::FromRaw(12345678), Currency::FromRaw(-1), Currency::FromRaw(kMoneyDoubleMaxRaw)};
    const QDateTime when(QDate(2024, 2, 29), QTime(23, 59, 58, 7));
    for (int i = 0; i < texts.size(); ++i) {
        const QUuid id = NewGUID();
        // Six texts share three amounts, so each amount is stored twice: 1234.5678, minus one
        // ten-thousandth, and the largest amount a REAL column is allowed.
        const Currency m = money[i % 3];
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QStringLiteral("T"),
            {QStringLiteral("K"), QStringLiteral("S"), QStringLiteral("G"), QStringLiteral("D"), QStringLiteral("M"), QStringLiteral("B")},
            {conn->IntToSql(i), conn->TextValueToSql(texts[i]), conn->GuidToSql(id), conn->DateTimeToSql(when),
             conn->CurrencyToSql(m), conn->BoolToSql(i % 2)})), S_OK) << conn->GetLastError().toStdString();
        // The checks sit inside the reader and run only if a row arrives. Without this flag a
        // lookup that finds nothing would pass.
        bool seen = false;
        conn->ReadOneRow(QStringLiteral("select S,G,D,M,B from T where K=") + conn->IntToSql(i), [&](const ISqlFields& f) {
            seen = true;
            EXPECT_EQ(f.AsString(0), texts[i]);
            EXPECT_EQ(f.AsGuid(1), id);
            EXPECT_EQ(f.AsDateTime(2), when);
            EXPECT_EQ(f.AsCurrency(3), m);
            EXPECT_EQ(f.AsBool(4), i % 2 == 1);
            return true;
        });
        EXPECT_TRUE(seen);
        // The stored text also matches itself through an escaped LIKE
        // (SQLite refuses patterns over 50,000 bytes, so not the long one).
        if (texts[i].size() < 1000) {
            EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from T where S like ") + conn->LikeToSql(LikeEscape(texts[i]))).toInt(), 1) << i;
        }
    }
    QLocale::setDefault(saved);
    // % and _ escaped match only themselves.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from T where S like ") + conn->LikeToSql(QLatin1Char('%') + LikeEscape(QStringLiteral("a_b")))).toInt(), 1);
    // The pattern has no live wildcard, so it would match only a text that is exactly "50%". The
    // stored "50% of a_b" goes on after that and the count is 0; with the % unescaped it would be
    // 1.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from T where S like ") + conn->LikeToSql(LikeEscape(QStringLiteral("50%")))).toInt(), 0);
}

// A row reader keeps one row of values and reads every row into it: each
// value comes back as the engine holds it (texts of every length, ASCII or
// not, empty or Null, numbers), and a value a reader kept is never changed
// by the rows read after it.
TEST_F(SqliteBook, RowValuesReadIntoOneRowComeBackAsStoredAndLeaveKeptValuesAlone)
{
    // V has no declared type, so SQLite keeps each value in the class it was written in: 42 stays
    // an integer, -12.5 a real and '-12.3456' a text.
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("create table T(K INTEGER PRIMARY KEY, V);")), S_OK);
    struct Case {
        const char* literal;  // as SQL
        QVariant expected;
    };
    const QString ascii40 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.,");
    // The order matters, because each value is read over the one before it: 38 characters, then
    // 23, then an empty text, then Null. Anything left over from a longer value would show. The
    // lengths 15, 16 and 17 and the text with one Chinese character after sixteen ASCII ones try
    // the places where block-wise copying would change its path.
    const Case cases[] = {
        {"'{8B1E0A2C-3D4F-4A5B-9C6D-7E8F90A1B2C3}'", QStringLiteral("{8B1E0A2C-3D4F-4A5B-9C6D-7E8F90A1B2C3}")},
        {"'2024-02-29 23:59:58.007'", QStringLiteral("2024-02-29 23:59:58.007")},
        {"''", QStringLiteral("")},
        {"NULL", QVariant()},
        {"'x'", QStringLiteral("x")},
        {"'0123456789abcde'", QStringLiteral("0123456789abcde")},
        {"'0123456789abcdef'", QStringLiteral("0123456789abcdef")},
        {"'0123456789abcdefg'", QStringLiteral("0123456789abcdefg")},
        {"'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.,'", ascii40},
        {"'销售单备注 12'", QStringLiteral("销售单备注 12")},
        {"'0123456789abcdef中'", QStringLiteral("0123456789abcdef中")},
        {"'ab'", QStringLiteral("ab")},
        {"42", QVariant::fromValue<qint64>(42)},
        {"'-12.3456'", QStringLiteral("-12.3456")},
        {"-12.5", -12.5},
        {"'客户'", QStringLiteral("客户")},
        {"'tab\tand\nline'", QStringLiteral("tab\tand\nline")},
        {"'z'", QStringLiteral("z")},
    };
    QString insert;
    for (int i = 0; i < int(std::size(cases)); ++i)
        insert += QStringLiteral("insert into T values(%1, %2);").arg(i).arg(QString::fromUtf8(cases[i].literal));
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(insert), S_OK) << conn->GetLastError().toStdString();

    TRowValues row;
    QVariantList kept;
    TSqlAdoTaskRec task;
    task.Sql = QStringLiteral("select V from T order by K");
    task.Reader = [&](const ISqlFields& f) -> Ref<IInterface> {
        // The same `row` is handed in each time, so its earlier contents are overwritten in place.
        ReadRowValues(f, row);
        EXPECT_EQ(row.size(), 1);
        // The size of `kept` serves as the row number. That is why the reader appends something
        // for each row, an empty QVariant where the value is not kept.
        const Case& c = cases[kept.size()];
        EXPECT_EQ(row[0], c.expected) << c.literal;
        // Equality alone is too weak here. An empty and a null QString compare equal, and QVariant
        // compares numbers across types, so nullness and the stored type are checked separately.
        EXPECT_EQ(row[0].isNull(), c.expected.isNull()) << c.literal;
        EXPECT_EQ(row[0].metaType(), c.expected.metaType()) << c.literal;
        EXPECT_EQ(row[0].toString().isNull(), c.expected.toString().isNull()) << c.literal;
        // Every other value is kept, as an element keeps its texts.
        kept << (kept.size() % 2 == 0 ? row[0] : QVariant());
        return nullptr;
    };
    ASSERT_EQ(conn->Read(task, nullptr), S_OK) << conn->GetLastError().toStdString();
    ASSERT_EQ(kept.size(), int(std::size(cases)));
    // Looks again after all rows are read. QString copies share one buffer until one side changes,
    // so a reader that wrote into the buffer without detaching would have altered these kept
    // texts.
    for (int i = 0; i < kept.size(); i += 2)
        EXPECT_EQ(kept[i], cases[i].expected) << cases[i].literal;
}

// Texts come back as QString::fromUtf8 reads the stored bytes, whatever
// they hold: Chinese, other scripts, characters at the edges of the byte
// lengths, a byte order mark, and malformed bytes.
TEST_F(SqliteBook, StoredTextBytesComeBackAsQtDecodesThem)
{
    // The bytes are given in hex so that malformed ones can be stored at all: a lone continuation
    // byte, sequences cut short, overlong forms, a surrogate and a byte that UTF-8 does not use.
    // The valid ones sit at the first and last code point of the two-byte and three-byte lengths.
    const char* const hexTexts[] = {
        "E99480E594AEE58D95E5A487E6B3A8203132",  // 销售单备注 12
        "41C3A9C3BC",                            // Aéü
        "C280DFBF",                              // U+0080, U+07FF
        "E0A080EFBFBF",                          // U+0800, U+FFFF
        "EFBBBF41",                              // a byte order mark first
        "41EFBBBF42",                            // and inside
        "F09F9880E4B8AD",                        // beyond the plane (four bytes), then 中
        "80", "41C3", "E4B8", "C080", "EDA080", "E08080", "FF41",  // malformed
        "30313233343536373839616263646566E4B8AD",  // sixteen ASCII bytes, then 中
    };
    QString insert = QStringLiteral("create table T(K INTEGER PRIMARY KEY, V TEXT);");
    // The cast turns the blob into a text without looking at its bytes, so the engine stores
    // exactly what the table above lists.
    for (int i = 0; i < int(std::size(hexTexts)); ++i)
        insert += QStringLiteral("insert into T values(%1, cast(x'%2' as text));").arg(i).arg(QLatin1String(hexTexts[i]));
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(insert), S_OK) << conn->GetLastError().toStdString();
    TRowValues row;
    int k = 0;
    TSqlAdoTaskRec task;
    // The column is selected twice so that the text can be taken by AsString and by Value;
    // ReadRowValues then reads it a third way. All three have to agree.
    task.Sql = QStringLiteral("select V, V from T order by K");
    task.Reader = [&](const ISqlFields& f) -> Ref<IInterface> {
        // The expected text is not written out but decoded by Qt itself, since the rule is
        // agreement with QString::fromUtf8, replacement characters included.
        const QString expected = QString::fromUtf8(QByteArray::fromHex(hexTexts[k]));
        EXPECT_EQ(f.AsString(0), expected) << hexTexts[k];
        EXPECT_EQ(f.Value(1), QVariant(expected)) << hexTexts[k];
        ReadRowValues(f, row);
        EXPECT_EQ(row.value(0), QVariant(expected)) << hexTexts[k];
        ++k;
        return nullptr;
    };
    ASSERT_EQ(conn->Read(task, nullptr), S_OK) << conn->GetLastError().toStdString();
    // The comparisons run inside the reader, so the row count must be checked to know that all of
    // them took place.
    EXPECT_EQ(k, int(std::size(hexTexts)));
}

TEST_F(SqliteBook, BatchIsAllOrNothing)
{
    const qint64 before = Count(QStringLiteral("LNewLog"));
    // The statement can run twice in one batch because it names no IID; the two rows get different
    // ids from the table's default.
    const QString insert = TSqlBookOp::NewLogSql(*conn, NewGUID(), QStringLiteral("张三"), NewGUID());
    // The first two statements are valid and run before the third fails. The unchanged count then
    // shows that they were rolled back, not that they were never reached.
    EXPECT_EQ(Fixture(conn)->ExecuteBatch(conn->JoinSql({insert, insert, QStringLiteral("insert into NoSuchTable values (1);")})), E_FAIL);
    EXPECT_TRUE(conn->GetLastError().contains(QStringLiteral("NoSuchTable"))) << conn->GetLastError().toStdString();
    EXPECT_EQ(Count(QStringLiteral("LNewLog")), before);
    EXPECT_EQ(Fixture(conn)->ExecuteBatch(conn->JoinSql({insert, TSqlBookOp::RecheckLogSql(*conn, NewGUID(), QStringLiteral("a"), NewGUID()),
                                                TSqlBookOp::InValidLogSql(*conn, NewGUID(), QStringLiteral("a"), NewGUID())})), S_OK);
    // A command that succeeds clears the error text the failed batch left behind.
    EXPECT_TRUE(conn->GetLastError().isEmpty());
    // `before` counts LNewLog only. The sum comes out as before + 3 because the other two logs are
    // empty in a new book.
    EXPECT_EQ(Count(QStringLiteral("LNewLog")) + Count(QStringLiteral("LRecheckLog")) + Count(QStringLiteral("LInValidLog")), before + 3);
}

TEST_F(SqliteBook, ScalarsAndErrors)
{
    // No row is S_FALSE, not a failure, and the caller's value stays at 7. QueryValue cannot tell
    // this apart from a stored Null; it answers null for both.
    QVariant value = 7;
    EXPECT_EQ(conn->QueryScalar(QStringLiteral("select IID from Audit where 1=0"), value), S_FALSE);
    EXPECT_EQ(value.toInt(), 7);
    EXPECT_TRUE(conn->QueryValue(QStringLiteral("select IID from Audit where 1=0")).isNull());
    EXPECT_EQ(conn->QueryScalar(QStringLiteral("select from where"), value), E_FAIL);
    EXPECT_FALSE(conn->GetLastError().isEmpty());
    QStringList list{QStringLiteral("x")};
    // The list is emptied even though the statement fails, so a caller is not left with entries
    // from an earlier read.
    EXPECT_EQ(conn->ReadIntoList(QStringLiteral("select nope from nowhere"), list), E_FAIL);
    EXPECT_TRUE(list.isEmpty());
    // The reader throws an int, which is no std::exception. The read must catch that too, answer
    // null and leave an error text.
    EXPECT_FALSE(conn->ReadFirstRow(QStringLiteral("select 1"), [](const ISqlFields&) -> Ref<IInterface> { throw 1; }));
    EXPECT_EQ(conn->GetLastError().isEmpty(), false);
    const QDateTime server = conn->GetServerTime();
    ASSERT_TRUE(server.isValid());
    EXPECT_LT(std::abs(server.secsTo(QDateTime::currentDateTime())), 5);
    // SQLite has no YEAR or MONTH function, so the connection has to provide them for the
    // statements shared with SQL Server. Both take a date with or without a time: 2011 * 100 + 3 =
    // 201103.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select YEAR('2011-03-05 00:00:00.000')*100+MONTH('2011-03-05')")).toInt(), 201103);
}

TEST_F(SqliteBook, ReadReportsAndStops)
{
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral(
        "create table R(N INTEGER); with recursive c(x) as (select 1 union all select x+1 from c where x<10) insert into R select x from c;")), S_OK);
    // Time moves only by Advance, so when a report is due is decided by the test and not by the
    // speed of the machine.
    ManualTickClock clock;
    struct Case { int expected; int stopAfter; HResult result; int rowsKept; QString firstReport; };
    // An expected count of 0 means the total is not known, and the report counts steps; with 500
    // it gives a position out of 500. A stop after three reports answers S_FALSE and keeps the
    // three rows read until then, so a stopped read is not an error.
    const Case cases[] = {
        {0, -1, S_OK, 10, QStringLiteral("step 1")},
        {500, -1, S_OK, 10, QStringLiteral("pos 1/500")},
        {0, 3, S_FALSE, 3, QStringLiteral("step 1")},
    };
    for (const auto& c : cases) {
        auto sink = std::make_shared<RecordingProgress>();
        sink->stopAfterReports = c.stopAfter;
        auto target = std::make_shared<TInterfaceList>();
        TSqlAdoTaskRec task{QStringLiteral("读取"), QStringLiteral("select N from R order by N"), c.expected,
                            [&](const ISqlFields& f) -> Ref<IInterface> {
                                clock.Advance(101);  // each row takes longer than a report interval
                                return std::make_shared<Row>(f.AsInt(0));
                            },
                            target};
        EXPECT_EQ(conn->Read(task, sink.get()), c.result);
        EXPECT_EQ(target->Count(), c.rowsKept);
        // A fatal check, because the lines below index into the calls.
        ASSERT_GE(sink->calls.size(), 3);
        EXPECT_EQ(sink->calls.first(), QStringLiteral("begin 读取"));
        EXPECT_EQ(sink->calls[1], c.firstReport);
        EXPECT_EQ(sink->calls.last(), QStringLiteral("end"));
        // N runs from 1 to 10 in order, so the last row's number equals the number of rows kept. A
        // skipped or repeated row would break this even if the count were right.
        EXPECT_EQ(std::dynamic_pointer_cast<Row>(target->Last())->n, c.rowsKept);
    }
    // Without time passing nothing is reported between the begin and the end.
    auto quiet = std::make_shared<RecordingProgress>();
    auto target = std::make_shared<TInterfaceList>();
    // The reader makes an element for odd numbers only, so 1, 3, 5, 7 and 9 remain from the ten
    // rows.
    EXPECT_EQ(conn->Read({QStringLiteral("q"), QStringLiteral("select N from R"), 0,
                          [](const ISqlFields& f) -> Ref<IInterface> { return f.AsInt(0) % 2 ? std::make_shared<Row>(1) : nullptr; },
                          target}, quiet.get()), S_OK);
    EXPECT_EQ(quiet->calls, (QStringList{QStringLiteral("begin q"), QStringLiteral("end")}));
    EXPECT_EQ(target->Count(), 5);  // rows the reader skipped are not added
    // The statement fails before there is a row to read, so the missing reader and target are not
    // needed.
    EXPECT_EQ(conn->Read({QStringLiteral("q"), QStringLiteral("select bad"), 0, nullptr, nullptr}, quiet.get()), E_FAIL);
}

TEST_F(SqliteBook, LongBatchPollsTheSinkAndStops)
{
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("create table Big(N INTEGER);")), S_OK);
    // Twenty million rows keep the engine busy long enough for a progress report to come while the
    // statement runs. The single row of -1 before them is complete by then, so the count of 0
    // below shows that finished statements of the batch go as well.
    const QString longBatch = QStringLiteral(
        "insert into Big values (-1);"
        "with recursive c(x) as (select 1 union all select x+1 from c where x<20000000) insert into Big select x from c;");
    auto stopper = std::make_shared<RecordingProgress>();
    stopper->stopAfterReports = 1;
    // A stopped batch answers E_FAIL, unlike a stopped read with its S_FALSE: rows already read
    // are of use, but a batch counts only as a whole.
    EXPECT_EQ(Fixture(conn)->ExecuteBatchAsync(longBatch, stopper.get()), E_FAIL);
    EXPECT_EQ(Count(QStringLiteral("Big")), 0);  // nothing of the stopped batch stays
    EXPECT_EQ(stopper->calls.first(), QStringLiteral("begin 开始执行命令"));
    EXPECT_EQ(stopper->calls[1], QStringLiteral("执行中.."));
    EXPECT_EQ(stopper->calls.last(), QStringLiteral("end"));

    auto patient = std::make_shared<RecordingProgress>();
    // The same connection runs a second batch to its end, which shows that the stop left no open
    // transaction or pending interrupt behind.
    EXPECT_EQ(Fixture(conn)->ExecuteBatchAsync(QStringLiteral(
        "with recursive c(x) as (select 1 union all select x+1 from c where x<300000) insert into Big select x from c;"), patient.get()), S_OK);
    EXPECT_EQ(Count(QStringLiteral("Big")), 300000);
    EXPECT_EQ(patient->calls.last(), QStringLiteral("end"));
}

TEST_F(SqliteBook, CallsThatThrowAnswerAFailureTheLogNamesAndKeepNothing)
{
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("create table W(N INTEGER);")), S_OK);
    TGoneSink gone;
    // Fails after a row has been found, so the exception starts in the caller's code and has to
    // pass through the engine's read.
    const auto boom = [](const ISqlFields&) -> bool { throw std::runtime_error("boom"); };
    // An entry holds a throwing call, a general sentence without the exception's own words, and
    // the log line, which names the method and the cause. The last argument looks at the
    // connection afterwards.
    ExpectThrowingCallsFail(
        *conn,
        {{[&] {
              return conn->RunWriteTransaction([&]() -> HResult {
                  // This insert succeeds before the throw, so the empty table at the end is the
                  // work of the rollback.
                  EXPECT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("insert into W values (1);")), S_OK);
                  throw std::runtime_error("boom");
              }) == E_FAIL;
          },
          QStringLiteral("the transaction failed; nothing of it was kept"),
          QStringLiteral("tav.data: TSqliteDataConn::RunWriteTransaction failed: boom")},
         {[&] { return conn->ReadOneRow(QStringLiteral("select 1"), boom) == E_FAIL; },
          QStringLiteral("reading the row failed"), QStringLiteral("tav.data: TSqliteDataConn::ReadOneRow failed: boom")},
         {[&] {
              return !conn->ReadFirstRow(QStringLiteral("select 1"),
                                         [](const ISqlFields&) -> Ref<IInterface> { throw std::runtime_error("boom"); });
          },
          QStringLiteral("reading the row failed"), QStringLiteral("tav.data: TSqliteDataConn::ReadFirstRow failed: boom")},
         {[&] { return Fixture(conn)->ExecuteBatchAsync(QStringLiteral("insert into W values (2);"), &gone) == E_FAIL; },
          QStringLiteral("the batch failed"),
          QStringLiteral("tav.data: TSqliteDataConn::ExecuteBatchAsync failed: the sink is gone")}},
        [&] {
            // Neither the 1 from the transaction nor the 2 from the batch may be there.
            EXPECT_EQ(Count(QStringLiteral("W")), 0);
            // The connection is free for the next command.
            EXPECT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("select 1;")), S_OK);
        });
    // A sink that fails while connecting leaves the book as it was.
    LogCapture log;
    EXPECT_FALSE(conn->Connect(&gone));
    EXPECT_EQ(log.Warnings(), QStringList{QStringLiteral("tav.data: TSqliteDataConn::Connect failed: the sink is gone")});
    EXPECT_EQ(Count(QStringLiteral("W")), 0);
}

TEST_F(SqliteBook, DayNumbersAreUniqueAndStable)
{
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("create table V_Sale(IID TEXT, SN TEXT, Status INTEGER);")), S_OK);
    const QDate day(2011, 3, 5);
    QString sn;
    // The number comes from the rows present and is not reserved. It is not stored here, so the
    // first pass of the loop below draws 1 again.
    ASSERT_EQ(TSqlBookOp::NewSerialByDate(*conn, QStringLiteral("XS"), QStringLiteral("V_Sale"), day, sn), S_OK);
    EXPECT_EQ(sn, QStringLiteral("XS2011-3-5-1"));
    // Stores numbers 1, 2 and 3, the second with status -4. That row must count too, or the third
    // draw would hand out 2 again.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(TSqlBookOp::NewSerialByDate(*conn, QStringLiteral("XS"), QStringLiteral("V_Sale"), day, sn), S_OK);
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("insert into V_Sale values (newid(),%1,%2);").arg(conn->QuotedStr(sn)).arg(i == 1 ? -4 : 0)), S_OK);
    }
    // Deleting a middle document does not hand its neighbour's number out again.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("delete from V_Sale where SN='XS2011-3-5-2';")), S_OK);
    // Rows 1 and 3 are left. The next number is the highest plus one, which is 4; counting the
    // rows would give 3, a number already in use.
    ASSERT_EQ(TSqlBookOp::NewSerialByDate(*conn, QStringLiteral("XS"), QStringLiteral("V_Sale"), day, sn), S_OK);
    EXPECT_EQ(sn, QStringLiteral("XS2011-3-5-4"));
    // Day 15's numbers do not count for day 1; another prefix neither.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("insert into V_Sale values (newid(),'XS2011-3-15-9',0),(newid(),'XS2011-3-1-2',0),(newid(),'XSX2011-3-1-8',0);")), S_OK);
    // Of the three rows just added only XS2011-3-1-2 belongs to this prefix and day, so the next
    // number is 3 and not 10 or 9.
    ASSERT_EQ(TSqlBookOp::NewSerialByDate(*conn, QStringLiteral("XS"), QStringLiteral("V_Sale"), QDate(2011, 3, 1), sn), S_OK);
    EXPECT_EQ(sn, QStringLiteral("XS2011-3-1-3"));
    // A prefix with LIKE wildcards matches only itself.
    ASSERT_EQ(TSqlBookOp::NewSerialByDate(*conn, QStringLiteral("X_"), QStringLiteral("V_Sale"), QDate(2011, 3, 1), sn), S_OK);
    EXPECT_EQ(sn, QStringLiteral("X_2011-3-1-1"));
    // A failed read is an error, not a number.
    sn = QStringLiteral("unchanged");
    EXPECT_EQ(TSqlBookOp::NewSerialByDate(*conn, QStringLiteral("XS"), QStringLiteral("NoSuchTable"), day, sn), E_FAIL);
    EXPECT_EQ(sn, QStringLiteral("unchanged"));
    EXPECT_EQ(TSqlBookOp::NewSerialByCount(*conn, QStringLiteral("P"), QStringLiteral("NoSuchTable"), sn), E_FAIL);

    // Fills in P00001 to P00041, padded to five digits, the width of the numbers drawn below.
    QStringList rows;
    for (int i = 1; i <= 41; ++i)
        rows << QStringLiteral("(newid(),'P%1',0)").arg(i, 5, 10, QLatin1Char('0'));
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("insert into V_Sale values ") + rows.join(QLatin1Char(',')) + QLatin1Char(';')), S_OK);
    ASSERT_EQ(TSqlBookOp::NewSerialByCount(*conn, QStringLiteral("P"), QStringLiteral("V_Sale"), sn), S_OK);
    EXPECT_EQ(sn, QStringLiteral("P00042"));
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("delete from V_Sale where SN='P00007';")), S_OK);
    // Forty rows are left after the deletion, yet the answer is again P00042: this too goes by the
    // highest number and not by how many rows there are, whatever the method's name says.
    ASSERT_EQ(TSqlBookOp::NewSerialByCount(*conn, QStringLiteral("P"), QStringLiteral("V_Sale"), sn), S_OK);
    EXPECT_EQ(sn, QStringLiteral("P00042"));
}

TEST_F(SqliteBook, KeepAliveAndReconnect)
{
    ManualTickClock clock;
    auto fresh = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file));
    ASSERT_TRUE(fresh);
    // The first call comes 60,001 ms after opening and is due; the second comes 30,000 ms after
    // that, within the interval, and does nothing. Hence a count of 1.
    clock.Advance(60001);
    fresh->KeepAlive(60000);
    clock.Advance(30000);
    fresh->KeepAlive(60000);
    EXPECT_EQ(fresh->KeepAliveCount(), 1);
    // A closed connection answers E_FAIL to a query. The same object can connect again and
    // remembers its file, so no locator is passed.
    fresh->Disconnect();
    EXPECT_FALSE(fresh->IsAvailable());
    QVariant v;
    EXPECT_EQ(fresh->QueryScalar(QStringLiteral("select 1"), v), E_FAIL);
    auto sink = std::make_shared<RecordingProgress>();
    EXPECT_TRUE(fresh->Connect(sink.get()));
    EXPECT_EQ(sink->calls, (QStringList{QStringLiteral("begin LITE:") + file, QStringLiteral("连接.."), QStringLiteral("end")}));
    EXPECT_EQ(fresh->QueryValue(QStringLiteral("select 1")).toInt(), 1);
    // The locator found inside a command-line form; a missing file does not open.
    EXPECT_EQ(TSqliteDataConn::FileOfLocator(QStringLiteral("JET4:LITE:/a/b.db")), QStringLiteral("/a/b.db"));
    QString error;
    // SQLite creates a missing file when it is opened in its default mode. Here the open has to
    // fail instead, or a mistyped path would turn into an empty book.
    EXPECT_FALSE(TSqliteDataConn::Open(QStringLiteral("LITE:") + dir.filePath(QStringLiteral("none.db")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(SqliteBook, TwoWritersOnOneFileLoseNothing)
{
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("create table W(Writer INTEGER, N INTEGER);")), S_OK);
    constexpr int kBatches = 150;
    std::atomic<int> failures{0};
    std::atomic<int> busy{0};
    // Runs on its own thread with its own connection. Problems are only counted in atomics, and
    // the checks are made by the main thread after both have ended.
    auto writer = [&](int id) {
        auto c = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file));
        if (!c) {
            ++failures;
            return;
        }
        for (int i = 0; i < kBatches; ++i) {
            // A batch is two rows with neighbouring numbers: 0 and 1 for the first, 298 and 299
            // for the last. An odd row count seen by a reader would therefore mean half a batch.
            const QString sql = QStringLiteral("insert into W values (%1,%2);\r\ninsert into W values (%1,%3);").arg(id).arg(2 * i).arg(2 * i + 1);
            if (Fixture(c)->ExecuteBatch(sql) != S_OK) {
                ++failures;
                if (c->LastErrorWasBusy())
                    ++busy;
            }
            // Readers see whole batches only.
            if (c->QueryValue(QStringLiteral("select count(*) % 2 from W")).toInt() != 0)
                ++failures;
        }
    };
    std::thread a(writer, 1), b(writer, 2);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    // With the default timeout the two writers wait for each other's short transactions, so
    // neither may come back with a busy error.
    EXPECT_EQ(busy.load(), 0);
    EXPECT_EQ(Count(QStringLiteral("W")), 2 * 2 * kBatches);
    // 2 writers * 2 rows * 150 batches = 600. The plain count shows that nothing is lost; the
    // distinct count shows that no batch was written twice after a wait.
    EXPECT_EQ(Count(QStringLiteral("(select distinct Writer, N from W)")), 2 * 2 * kBatches);
}

// The book's stamp stays while nobody writes, reads included, and moves with
// a write of this connection and with a commit of another program; a
// closed book's stamp is not known and is the same as none.
TEST_F(SqliteBook, TheBookStampMovesWithAWriteOfEitherProgramOnly)
{
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("create table S(N INTEGER);")), S_OK);
    auto other = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file));
    ASSERT_TRUE(other);
    const TBookStamp first = conn->GetBookStamp();
    ASSERT_TRUE(first.IsKnown());
    // One read on each connection; the stamp must be the same after both.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from S")).toInt(), 0);
    EXPECT_EQ(other->QueryValue(QStringLiteral("select count(*) from S")).toInt(), 0);
    EXPECT_TRUE(conn->GetBookStamp().SameAs(first));
    ASSERT_EQ(Fixture(other)->ExecuteBatch(QStringLiteral("insert into S values (1);")), S_OK);
    const TBookStamp theirs = conn->GetBookStamp();
    EXPECT_FALSE(theirs.SameAs(first));
    // Asking for the stamp does not move it, so a changed answer means a write and not the
    // question itself.
    EXPECT_TRUE(conn->GetBookStamp().SameAs(theirs));
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("insert into S values (2);")), S_OK);
    const TBookStamp mine = conn->GetBookStamp();
    EXPECT_FALSE(mine.SameAs(theirs));
    other->Disconnect();
    conn->Disconnect();
    // An unknown stamp is not even the same as itself. Code that compares stamps to decide whether
    // to read again will thus not take a closed book for an unchanged one.
    const TBookStamp closed = conn->GetBookStamp();
    EXPECT_FALSE(closed.IsKnown());
    EXPECT_FALSE(closed.SameAs(closed));
}

TEST_F(SqliteBook, WriterHeldPastTheTimeoutGetsABusyError)
{
    auto holder = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file));
    auto waiter = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file));
    ASSERT_TRUE(holder && waiter);
    // In milliseconds; the error text below gives it as 0.2 seconds.
    waiter->SetBusyTimeout(200);
    // BEGIN IMMEDIATE takes the write lock at once and keeps it until the COMMIT below, so the
    // waiter is certain to run into its timeout.
    ASSERT_EQ(holder->Database().Exec(QStringLiteral("BEGIN IMMEDIATE; insert into LNewLog(VIID) values ('{00000000-0000-0000-0000-000000000001}');")), 0);
    EXPECT_EQ(Fixture(waiter)->ExecuteBatch(QStringLiteral("insert into LNewLog(VIID) values ('{00000000-0000-0000-0000-000000000002}');")), E_FAIL);
    EXPECT_TRUE(waiter->LastErrorWasBusy());
    // The message opens with the program's own words and the time waited; the engine's text must
    // still be in it for whoever looks into the cause.
    EXPECT_TRUE(waiter->GetLastError().startsWith(QStringLiteral("帐套正被其它程序占用,等待0.2秒后仍未释放")))
        << waiter->GetLastError().toStdString();
    EXPECT_TRUE(waiter->GetLastError().contains(QStringLiteral("database is locked"))) << waiter->GetLastError().toStdString();
    ASSERT_EQ(holder->Database().Exec(QStringLiteral("COMMIT;")), 0);
    // The same statement goes through on the same connection once the lock is gone. The total is
    // then 2: the holder's row and one from the waiter, with nothing from the failed try.
    EXPECT_EQ(Fixture(waiter)->ExecuteBatch(QStringLiteral("insert into LNewLog(VIID) values ('{00000000-0000-0000-0000-000000000002}');")), S_OK);
    EXPECT_EQ(Count(QStringLiteral("LNewLog")), 2);
}

// A statement that waited for another program's lock, and went through once
// the other program let go, closes the window its wait showed in: a single
// statement as much as a batch or a checked write.
TEST_F(SqliteBook, AWaitThatEndsInAWriteClosesItsWindow)
{
    // The wait shows its window through the progress factory, so a program object is set up for
    // the length of this test and taken away at the end, where later tests must not find it.
    auto program = std::make_shared<TTestProgram>();
    program->Initialize();
    SetProgram(program);
    // A new id is made for each insert. The number is passed in but not used in the statement.
    const auto insert = [&](int) { return QStringLiteral("insert into LNewLog(VIID) values (%1);").arg(conn->GuidToSql(NewGUID())); };
    struct Case {
        const char* name;
        std::function<HResult(int)> write;
    };
    const Case cases[] = {
        {"a single statement", [&](int n) { return Fixture(conn)->ExecuteNoRecords(insert(n)); }},
        {"a batch", [&](int n) { return Fixture(conn)->ExecuteBatch(insert(n)); }},
        {"a checked write",
         [&](int n) { return TWriteGate::Run(*conn, TFixtureWrites::Pass(), [&] { return conn->ExecuteNoRecords(insert(n)); }); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sink for each way of writing, so windows opened and closed in one case cannot hide
        // an unbalanced one in the next.
        auto sink = std::make_shared<RecordingProgress>();
        TTindarelProgam::SetProgressFactories([sink] { return Ref<IProgressTaskCallback>(sink); }, {});
        {
            TOtherProgramsLock lock(file);
            // The other program lets go once the wait shows.
            sink->stopWhen = [&lock] {
                lock.LetGo();
                return false;
            };
            EXPECT_EQ(c.write(++n), S_OK) << conn->GetLastError().toStdString();
        }
        EXPECT_EQ(sink->begun, QStringList{QStringLiteral("帐套正被其它程序占用")});
        // Opening and closing must balance. A window left open would stay on the screen although
        // the write went through.
        EXPECT_EQ(sink->depth, 0) << "the wait's window is closed: " << sink->calls.join(QLatin1Char('|')).toStdString();
        // One row per case so far: the write that waited was stored once, not repeated.
        EXPECT_EQ(Count(QStringLiteral("LNewLog")), n);
    }
    SetProgram(nullptr);
}

// A trigger's own message is the book's word to the user: it is told as the
// trigger gave it, in Chinese or not; a constraint of the engine says in
// Chinese what happened first.
TEST_F(SqliteBook, ATriggersOwnMessageIsToldAsItGaveIt)
{
    // A trigger that refuses with text of its own, in plain English letters, so that a rule such
    // as "Chinese means it is ours" would be caught. The row with key 1 is there for the
    // constraint case.
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral(
                  "create table Kept(K INTEGER PRIMARY KEY, S TEXT);"
                  "create trigger KeptAsItIs before insert on Kept when NEW.S='x' begin select raise(abort, 'no x here'); end;"
                  "insert into Kept values (1, 'a');")),
              S_OK);
    const auto user = [&](const QString& name) {
        return conn->InsertSql(QStringLiteral("Audit"), {QStringLiteral("IID"), QStringLiteral("UserName"), QStringLiteral("Status")},
                               {conn->GuidToSql(NewGUID()), conn->QuotedStr(name), conn->IntToSql(0)});
    };
    // Stores the name once, so that the first case below is a duplicate and sets off the book's
    // own trigger.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(user(QStringLiteral("zhang"))), S_OK);
    struct Case {
        const char* name;
        QString sql;
        QString told;  // exactly; or the head of the engine's words when `head`
        bool head;
    };
    const Case cases[] = {
        {"the book's own trigger", user(QStringLiteral("zhang")), QStringLiteral("[用户名]不能为重复。"), false},
        {"a trigger's words without Chinese", QStringLiteral("insert into Kept values (2, 'x');"), QStringLiteral("no x here"), false},
        {"the engine's constraint", QStringLiteral("insert into Kept values (1, 'b');"),
         QStringLiteral("数据不符合帐套的约束,没有写入（UNIQUE constraint failed: Kept.K"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Single statements and batches report errors by different methods; both must give the
        // user the same words.
        for (const bool batch : {false, true}) {
            EXPECT_EQ(batch ? Fixture(conn)->ExecuteBatch(c.sql) : Fixture(conn)->ExecuteNoRecords(c.sql), E_FAIL);
            // After the constraint's name the text may go on, so only its beginning is compared. A
            // trigger's message has to match in full, with nothing put before or after it.
            if (c.head)
                EXPECT_TRUE(conn->GetLastError().startsWith(c.told)) << U(conn->GetLastError());
            else
                EXPECT_EQ(U(conn->GetLastError()), U(c.told));
        }
    }
    // Six refused writes left nothing: one zhang and the one row put into Kept at the start.
    EXPECT_EQ(Count(QStringLiteral("Audit where UserName='zhang'")), 1);
    EXPECT_EQ(Count(QStringLiteral("Kept")), 1);
}

// A NUL character: inside a text value it is stored and read back; in the
// statement text itself the statement is refused plainly, with nothing run
// (the connection once went round for ever at the NUL).
TEST_F(SqliteBook, NulCharactersAreStoredOrRefusedPlainly)
{
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("create table T(K INTEGER PRIMARY KEY, S TEXT);")), S_OK);
    const QChar nul(0);
    // NUL in the middle, alone, at both ends together with a quote, and twice in a row. A raw NUL
    // in a statement is refused, as shown further down, so QuotedStr must write it in some other
    // form.
    const QString texts[] = {QStringLiteral("a") + nul + QStringLiteral("b"), QString(nul), nul + QStringLiteral("x'y") + nul,
                             QStringLiteral("中") + nul + nul + QStringLiteral("文")};
    for (int i = 0; i < int(std::size(texts)); ++i) {
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QStringLiteral("T"), {QStringLiteral("K"), QStringLiteral("S")},
                                                         {conn->IntToSql(i), conn->QuotedStr(texts[i])})),
                  S_OK)
            << conn->GetLastError().toStdString();
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select S from T where K=") + conn->IntToSql(i)).toString(), texts[i]) << i;
        // Comparing in SQL shows that the stored value and the literal are equal to the engine
        // too, and not cut off at the NUL.
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select K from T where S=") + conn->QuotedStr(texts[i])).toInt(), i) << i;
    }

    // SQLite takes a NUL as the end of the statement text. Without the refusal the first insert
    // would run and the second would be dropped with no error.
    const QString twoStatements =
        QStringLiteral("insert into T(S) values ('one');") + nul + QStringLiteral("insert into T(S) values ('two');");
    const qint64 before = Count(QStringLiteral("T"));
    EXPECT_EQ(Fixture(conn)->ExecuteNoRecords(twoStatements), E_FAIL);
    EXPECT_TRUE(conn->GetLastError().contains(QStringLiteral("NUL"))) << conn->GetLastError().toStdString();
    EXPECT_EQ(Fixture(conn)->ExecuteBatch(twoStatements), E_FAIL);
    EXPECT_TRUE(conn->GetLastError().contains(QStringLiteral("NUL"))) << conn->GetLastError().toStdString();
    QVariant value = QStringLiteral("untouched");
    // The part before the NUL is a complete statement, yet it must not run: the caller's value
    // stays as it was.
    EXPECT_EQ(conn->QueryScalar(QStringLiteral("select 1;") + nul, value), E_FAIL);
    EXPECT_EQ(value.toString(), QStringLiteral("untouched"));
    TSqlAdoTaskRec task;
    task.Sql = QStringLiteral("select S from T") + nul + QStringLiteral(";");
    EXPECT_EQ(conn->Read(task, nullptr), E_FAIL);
    EXPECT_TRUE(conn->GetLastError().contains(QStringLiteral("NUL"))) << conn->GetLastError().toStdString();
    // Not even the insert in front of the NUL took effect, by the single or by the batch call.
    EXPECT_EQ(Count(QStringLiteral("T")), before);
    EXPECT_FALSE(conn->GetErrorFlag());  // the book itself is fine
}

// A stored amount outside the money range makes the read fail; it never
// arrives as a wrapped amount.
TEST_F(SqliteBook, StoredAmountsOutsideTheMoneyRangeFailTheRead)
{
    // V has no type, so integers, reals and texts are stored as written. Money is a 64-bit count
    // of ten-thousandths: 922337203685477 * 10000 still fits, while 922337203685477.9999 would
    // need 9223372036854779999, above the largest value 9223372036854775807.
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("create table X(K INTEGER PRIMARY KEY, V);"
                                                "insert into X values (1, 922337203685477), (2, -9e14),"
                                                " (3, 1000000000000000), (4, 1e300), (5, '922337203685477.9999'),"
                                                " (6, -1e15), (7, '12.5'), (8, 'abc');")),
              S_OK);
    struct Case {
        int key;
        bool read;
        std::int64_t raw;
    };
    const Case cases[] = {
        {1, true, 922337203685477LL * 10000},
        {2, true, -9000000000000000000LL},
        {3, false, 0},
        {4, false, 0},
        {5, false, 0},
        {6, false, 0},
        {7, true, 125000},
        {8, true, 0},  // a text that is no number reads as no amount, as before
    };
    for (const Case& c : cases) {
        // A marker to show that a failed read leaves the caller's amount alone: AsCurrency gives
        // up before the assignment.
        Currency amount = Currency::FromRaw(42);
        const HResult result = conn->ReadOneRow(QStringLiteral("select V from X where K=") + conn->IntToSql(c.key),
                                                [&](const ISqlFields& f) {
                                                    amount = f.AsCurrency(0);
                                                    return true;
                                                });
        EXPECT_EQ(result, c.read ? S_OK : E_FAIL) << c.key;
        EXPECT_EQ(amount.Raw(), c.read ? c.raw : 42) << c.key;

        // The same value once more through Read, since the conversion there happens inside the
        // reader of a list. The element only has to use the amount; its number is not looked at.
        auto rows = std::make_shared<TInterfaceList>();
        TSqlAdoTaskRec task;
        task.Sql = QStringLiteral("select V from X where K=") + conn->IntToSql(c.key);
        task.Target = rows;
        task.Reader = [](const ISqlFields& f) -> Ref<IInterface> {
            return std::make_shared<Row>(static_cast<int>(f.AsCurrency(0).Raw() % 1000));
        };
        EXPECT_EQ(conn->Read(task, nullptr), c.read ? S_OK : E_FAIL) << c.key;
        if (!c.read) {
            EXPECT_TRUE(conn->GetLastError().contains(QStringLiteral("money range"))) << conn->GetLastError().toStdString();
        }
    }
    // The book's own sums go through moneysum(), which refuses the same way.
    QVariant refused;
    // Key 3 alone is already outside the range, so the sum is refused and not wrapped or rounded
    // to the limit.
    EXPECT_EQ(conn->QueryScalar(QStringLiteral("select moneysum(V) from X where K in (1,3)"), refused), E_FAIL);
    Currency total;
    conn->ReadOneRow(QStringLiteral("select moneysum(V) from X where K in (1,2,7)"), [&](const ISqlFields& f) {
        total = f.AsCurrency(0);
        return true;
    });
    // Two large amounts of opposite sign leave 223372036854895000 ten-thousandths. The half of
    // 12.5 survives next to them, so the sum is made in whole ten-thousandths.
    EXPECT_EQ(total.Raw(), 922337203685477LL * 10000 - 9000000000000000000LL + 125000);
}

// Money is REAL in SQLite books. Every amount up to ±549,755,813,887.9999
// comes back as it was stored (also those from 2^51 ten-thousandths on, which
// the rounded double product once read a ten-thousandth off) and sums
// exactly; past it two amounts can share one REAL (900719925474.0993 read
// back as .0992), so their literal is refused. SQL Server's money keeps its
// whole range.
TEST_F(SqliteBook, AmountsUpToWhatARealHoldsComeBackAndLargerAreRefused)
{
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("create table M(K INTEGER PRIMARY KEY, V REAL);")), S_OK);
    // Both ends of the range, the first odd values above 2^51 and 2^52, and small amounts of
    // either sign. Odd last digits are the ones a rounded product gets wrong.
    const std::int64_t kept[] = {kMoneyDoubleMaxRaw, -kMoneyDoubleMaxRaw, 2749783121360911, 2251799813685249,
                                 kMoneyDoubleMaxRaw - 9998, 4503599627370497, 1, -12345678};
    CurrencySum expected;
    for (int i = 0; i < int(std::size(kept)); ++i) {
        const Currency amount = Currency::FromRaw(kept[i]);
        expected.Add(amount);
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("insert into M values (%1, %2);")
                                             .arg(conn->IntToSql(i), conn->CurrencyToSql(amount))),
                  S_OK);
        Currency back;
        ASSERT_EQ(conn->ReadOneRow(QStringLiteral("select V from M where K=") + conn->IntToSql(i), [&](const ISqlFields& f) {
            back = f.AsCurrency(0);
            return true;
        }), S_OK);
        EXPECT_EQ(back.Raw(), kept[i]) << i;
    }
    // Totals past the limit come back as their exact text.
    Currency total;
    // These five add up to 2,050,029,884,016.6657, well past the limit for a single REAL, so the
    // sum cannot travel as one without risking its last digit.
    ASSERT_EQ(conn->ReadOneRow(QStringLiteral("select moneysum(V) from M where K in (0, 2, 3, 4, 5)"), [&](const ISqlFields& f) {
        total = f.AsCurrency(0);
        return true;
    }), S_OK);
    EXPECT_EQ(total.Raw(), kMoneyDoubleMaxRaw + 2749783121360911 + 2251799813685249 + kMoneyDoubleMaxRaw - 9998 + 4503599627370497);
    // Now with the negative amounts as well, compared with a total added up in the program and not
    // in SQL.
    ASSERT_EQ(conn->ReadOneRow(QStringLiteral("select moneysum(V) from M"), [&](const ISqlFields& f) {
        total = f.AsCurrency(0);
        return true;
    }), S_OK);
    EXPECT_EQ(total, expected.Total());

    // Why the limit: past it a REAL cannot tell neighbouring amounts apart.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("insert into M values (90, 600000000000.0002), (91, 600000000000.0003);")), S_OK);
    // From 2^39 = 549,755,813,888 on, neighbouring doubles lie 2^-13 = 0.00012 apart, more than a
    // ten-thousandth. So .0002 and .0003 fall on the same double and count as one value; just
    // below 2^39 the step is 0.00006 and they stay apart.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(distinct V) from M where K in (90, 91)")).toInt(), 1);

    struct Case {
        std::int64_t raw;
        bool sqlite;  // the SQLite literal is made
    };
    // The limit itself is accepted on both sides and one ten-thousandth beyond it is refused. SQL
    // Server's text is made for all six, up to the largest 64-bit count.
    const Case cases[] = {{kMoneyDoubleMaxRaw, true},       {-kMoneyDoubleMaxRaw, true},
                          {kMoneyDoubleMaxRaw + 1, false},  {-kMoneyDoubleMaxRaw - 1, false},
                          {9007199254740993, false},        {std::numeric_limits<std::int64_t>::max(), false}};
    for (const Case& c : cases) {
        const Currency amount = Currency::FromRaw(c.raw);
        EXPECT_EQ(TSqlDialect::SqlServer().CurrencyToSql(amount), amount.ToString()) << c.raw;
        if (c.sqlite) {
            EXPECT_EQ(TSqlDialect::Sqlite().CurrencyToSql(amount), amount.ToString()) << c.raw;
            continue;
        }
        try {
            TSqlDialect::Sqlite().CurrencyToSql(amount);
            ADD_FAILURE() << "no refusal of " << c.raw;
        } catch (const TMoneyRangeError& e) {
            // The refusal names the amount and the limit, so a user can see which figure is too
            // large.
            EXPECT_TRUE(e.Message().contains(FormatMoney(amount, 2, 4))) << e.what();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("549,755,813,887.9999"))) << e.what();
        }
    }
}

// A file that is no book of this program is refused without a byte of it
// changed: an empty file, a book made by a newer program.
TEST_F(SqliteBook, RefusedBooksAreLeftAsTheyWere)
{
    // A file that cannot be opened gives a text of its own, so a deleted file is not taken for an
    // unchanged one.
    auto bytesOf = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    const int program = TSqliteBookCreator::CurrentSchemaVersion();
    // Marks the book as one schema version newer than the program knows.
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("update DbValue set StrValue=%1 where IID=%2;")
                                     .arg(conn->QuotedStr(QString::number(program + 1)),
                                          conn->GuidToSql(DbValueRows::SchemaVersion()))),
              S_OK);
    QString error;
    // Upgrade only goes forwards. A newer book is turned down on an open connection too, and the
    // error names the version found.
    EXPECT_EQ(TSqliteBookCreator::Upgrade(*conn, &error), E_FAIL);
    EXPECT_TRUE(error.contains(QString::number(program + 1))) << error.toStdString();
    // The connection has to be gone before the bytes are taken: closing the last one lets SQLite
    // move the write-ahead log into the file, which would otherwise look like a change made by
    // OpenBook.
    conn->Disconnect();
    conn.reset();
    const QByteArray before = bytesOf(file);
    ASSERT_FALSE(before.isEmpty());

    error.clear();
    EXPECT_FALSE(TSqliteBookCreator::OpenBook(file, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("更新版本"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::number(program + 1))) << error.toStdString();
    EXPECT_EQ(bytesOf(file), before);
    // No log, shared-memory or other file may be left next to the book by the refused open.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("book.db")});

    // To SQLite an empty file is a valid database without tables, so opening raises no error of
    // its own. The size must still be 0 afterwards, with no schema written into it.
    const QString empty = dir.filePath(QStringLiteral("empty.tav"));
    { QFile f(empty); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
    EXPECT_FALSE(TSqliteBookCreator::OpenBook(empty, &error));
    EXPECT_EQ(QFileInfo(empty).size(), 0);

    const QString foreign = dir.filePath(QStringLiteral("foreign.db"));
    {
        // The inner block closes this database before its bytes are read for the comparison.
        SqliteDatabase db;
        ASSERT_TRUE(db.Open(foreign, true));
        ASSERT_EQ(db.Exec(QStringLiteral("create table Other(x);")), 0);
    }
    const QByteArray foreignBefore = bytesOf(foreign);
    EXPECT_FALSE(TSqliteBookCreator::OpenBook(foreign, &error));
    EXPECT_EQ(error, QStringLiteral("该文件不是有效的帐套"));
    EXPECT_EQ(bytesOf(foreign), foreignBefore);

    // A book of this program opens.
    const QString good = dir.filePath(QStringLiteral("good.db"));
    // The counterpart: a book made in the ordinary way opens, so the refusals above are not simply
    // an OpenBook that refuses everything.
    ASSERT_TRUE(TSqliteBookCreator::Create(good, {kType, QUuid(), QStringLiteral("好"), kVersion, QStringLiteral("11.0")}));
    EXPECT_TRUE(TSqliteBookCreator::OpenBook(good, &error)) << error.toStdString();
}

// The book is made under another name and takes its own only when complete.
TEST_F(SqliteBook, NewBookTakesItsNameOnlyWhenComplete)
{
    const QString next = dir.filePath(QStringLiteral("next.tav"));
    // Hidden files are listed too, so a working file cannot escape the comparison by its name.
    auto listing = [&] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); };
    const QStringList before = listing();
    QString error;
    bool sawMaking = false;
    // Create calls this step with the open connection before the book has its final name. Its
    // failure must undo the whole creation, and its text becomes the caller's error.
    auto failing = [&](TSqliteDataConn& c, QString* why) -> HResult {
        EXPECT_FALSE(QFileInfo::exists(next));  // not under its name while being made
        EXPECT_NE(c.GetConnectionString(), TSqliteDataConn::LocatorOfFile(next));
        // A file more than before shows that the book really exists on disk at this moment, under
        // some other name.
        sawMaking = listing().size() > before.size();
        *why = QStringLiteral("stopped on purpose");
        return E_FAIL;
    };
    EXPECT_FALSE(TSqliteBookCreator::Create(next, {kType, QUuid(), QStringLiteral("下"), kVersion, QStringLiteral("11.0")},
                                            &error, failing));
    EXPECT_EQ(error, QStringLiteral("stopped on purpose"));
    EXPECT_TRUE(sawMaking);
    EXPECT_EQ(listing(), before);  // nothing left behind

    int completions = 0;
    auto conn2 = TSqliteBookCreator::Create(next, {kType, QUuid(), QStringLiteral("下"), kVersion, QStringLiteral("11.0")},
                                            &error, [&](TSqliteDataConn& c, QString*) {
                                                // Counts the calls, as the step must run once. The
                                                // table it adds has to be found later in the book
                                                // under its final name.
                                                ++completions;
                                                return Fixture(c)->ExecuteBatch(QStringLiteral("create table Added(x);"
                                                                                     "insert into Added values (7);"));
                                            });
    ASSERT_TRUE(conn2) << error.toStdString();
    EXPECT_EQ(completions, 1);
    // The connection handed back belongs to the final file, not to the working name it was made
    // under.
    EXPECT_EQ(conn2->GetConnectionString(), TSqliteDataConn::LocatorOfFile(next));
    EXPECT_EQ(conn2->QueryValue(QStringLiteral("select x from Added")).toInt(), 7);
    QStringList expected = before;
    expected << QStringLiteral("next.tav");
    QStringList now = listing();
    // While conn2 is open SQLite may keep these two files beside the book. They are no remains of
    // the creation and are left out of the comparison.
    now.removeAll(QStringLiteral("next.tav-wal"));
    now.removeAll(QStringLiteral("next.tav-shm"));
    expected.sort();
    now.sort();
    EXPECT_EQ(now, expected);
}

// Numbers drawn and stored in one write transaction: a failing store gives
// its number back, and the number stored is the one handed to the caller.
TEST_F(SqliteBook, NumberIsDrawnAndStoredTogether)
{
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("create table V_Sale(IID TEXT, SN TEXT, Status INTEGER);")), S_OK);
    const QDate day(2011, 3, 5);
    // Builds the insert for a number that is not known yet: the store call draws the number first
    // and then asks for the statement that uses it.
    auto insertOf = [&](const QString& sn) {
        return QStringLiteral("insert into V_Sale values (newid(),%1,0);").arg(conn->QuotedStr(sn));
    };
    // The number is drawn inside the checked write of its document's save.
    const auto store = [&](const std::function<HResult()>& draw) { return TWriteGate::Run(*conn, TFixtureWrites::Pass(), draw); };
    QString sn;
    ASSERT_EQ(store([&] { return TSqlBookOp::StoreWithNewSerialByDate(*conn, QStringLiteral("XS"), QStringLiteral("V_Sale"), day, insertOf, sn); }),
              S_OK);
    EXPECT_EQ(sn, QStringLiteral("XS2011-3-5-1"));
    sn = QStringLiteral("unchanged");
    EXPECT_EQ(store([&] {
                  // Draws number 2 and inserts it, then fails at the second statement. The
                  // rollback frees the number, and the caller's text stays "unchanged", so it
                  // cannot show a number that was not stored.
                  return TSqlBookOp::StoreWithNewSerialByDate(
                      *conn, QStringLiteral("XS"), QStringLiteral("V_Sale"), day,
                      [&](const QString& s) { return insertOf(s) + QStringLiteral("insert into NoSuchTable values (1);"); }, sn);
              }),
              E_FAIL);
    EXPECT_EQ(sn, QStringLiteral("unchanged"));
    EXPECT_TRUE(conn->GetLastError().contains(QStringLiteral("NoSuchTable"))) << conn->GetLastError().toStdString();
    // A transaction left open here would hold the write lock and make the next store fail.
    EXPECT_FALSE(conn->Database().InTransaction());
    ASSERT_EQ(store([&] { return TSqlBookOp::StoreWithNewSerialByDate(*conn, QStringLiteral("XS"), QStringLiteral("V_Sale"), day, insertOf, sn); }),
              S_OK);
    // Number 2 and not 3: the failed try left no gap.
    EXPECT_EQ(sn, QStringLiteral("XS2011-3-5-2"));
    ASSERT_EQ(store([&] { return TSqlBookOp::StoreWithNewSerialByCount(*conn, QStringLiteral("P"), QStringLiteral("V_Sale"), insertOf, sn); }),
              S_OK);
    // Numbers with another prefix do not count, so this one starts at 1 although two rows are in
    // the table.
    EXPECT_EQ(sn, QStringLiteral("P00001"));
    EXPECT_EQ(Count(QStringLiteral("V_Sale")), 3);
}

// A save that brings its own number looks for a live document of the kind
// with it inside its write transaction: on a book of 100,000 documents that
// look-up must not read the kind's whole table.
TEST_F(SqliteBook, EveryDocumentTableFindsANumberThroughAnIndex)
{
    QStringList tables;
    // The tables are taken from the schema and not from a list written here, so a new document
    // table is tested without a change to this code. The underscore is escaped because in LIKE it
    // stands for any one character.
    ASSERT_EQ(conn->ReadIntoList(QStringLiteral("select m.name from sqlite_master m where m.type='table' and "
                                                "(m.name like 'V\\_%' escape '\\' or m.name like 'Req\\_%' escape '\\') "
                                                "and exists (select 1 from pragma_table_info(m.name) p where p.name='SN') "
                                                "order by m.name;"),
                                 tables),
              S_OK)
        << conn->GetLastError().toStdString();
    // A query that matched nothing would leave the loop empty and the test would pass, so a least
    // number of tables is required.
    EXPECT_GE(tables.size(), 25);
    sqlite3* db = conn->Database().Handle();
    for (const QString& table : tables) {
        // EXPLAIN QUERY PLAN asks for the chosen plan without running the query, so the empty
        // tables of a new book will do. The query has the shape of the look-up on saving: the
        // number, not the document itself, and the live states.
        const QByteArray plan = QStringLiteral("EXPLAIN QUERY PLAN select Count(1) from %1 where SN='2024-03-05-1' and "
                                               "IID<>'{E70A1B2C-3D4E-4F50-8A6B-7C8D9E0F1A2B}' and Status in (0,1,2);")
                                    .arg(table)
                                    .toUtf8();
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, plan.constData(), -1, &st, nullptr), SQLITE_OK) << table.toStdString();
        QStringList steps;
        while (sqlite3_step(st) == SQLITE_ROW)
            steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        sqlite3_finalize(st);
        const QString text = steps.join(QStringLiteral("; "));
        // A plan that searches by the number names an index ending in _SN with SN=? as its key.
        // SCAN would mean that a table or an index is read from end to end.
        EXPECT_TRUE(text.contains(QStringLiteral("_SN (SN=?)")) && !text.contains(QStringLiteral("SCAN")))
            << table.toStdString() << ": " << text.toStdString();
    }
}

} // namespace
