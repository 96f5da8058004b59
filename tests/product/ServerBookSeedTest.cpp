// Making a book in a data base whose tables an administrator created with the
// schema script: the rows of a new book are written through the ODBC engine
// (here on an SQLite file through the SQLite ODBC driver), the book then opens
// and its administrator logs in; a data base that is a book already, or has
// no book tables, is refused; "--new-book SRV:..." reports an unreachable
// server.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/OrvikAccountBookElement.h"
#include "data/DbValueAccountBookInfo.h"
#include "data/SqlAdoConn.h"
#include "data/OdbcDataConn.h"
#include "data/SqliteBookCreator.h"
#include "product/Tav11Program.h"
#include "product/TavAccountElement.h"
#include "product/TavAuthority.h"
#include "product/TavBookCreator.h"
#include "product/TavStartUp.h"
#include "support/OdbcTestSupport.h"
#include "support/RecordingConn.h"
#include "support/SilentTcpServer.h"
#include "support/TestHome.h"

namespace {

class ServerBookSeedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_FALSE(SqliteOdbcDriver().isEmpty()) << "the SQLite ODBC driver (libsqliteodbc) is not installed";
        saved = UseTestHome(dir);
    }
    void TearDown() override { RestoreDataHome(saved); }
    Ref<TOdbcDataConn> OdbcOn(const QString& file)
    {
        auto conn = std::make_shared<TOdbcDataConn>(TSqlDialect::Sqlite(), QStringLiteral("SRV:test|book"),
                                                    SqliteOdbcConnectionString(file));
        EXPECT_TRUE(conn->Connect(nullptr)) << conn->GetLastError().toStdString();
        return conn;
    }

    QTemporaryDir dir;
    QByteArray saved;
};

TEST_F(ServerBookSeedTest, SeededDataBaseOpensAndItsAdministratorLogsIn)
{
    const QString file = dir.filePath(QStringLiteral("tables.tav"));
    {
        auto lite = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file), nullptr, true);
        ASSERT_TRUE(lite);
        ASSERT_EQ(TSqliteBookCreator::Upgrade(*lite), S_OK);  // the tables only, as the script makes them
        lite->Disconnect();
    }
    auto odbc = OdbcOn(file);
    QString error;
    ASSERT_EQ(TTavBookCreator::Seed(*odbc, QStringLiteral("s3cret"), QStringLiteral("分公司"), &error), S_OK)
        << error.toStdString();
    EXPECT_EQ(TTavBookCreator::Seed(*odbc, QStringLiteral("x"), QStringLiteral("again"), &error), E_FAIL);
    EXPECT_EQ(error, QStringLiteral("the data base holds a book already"));
    EXPECT_EQ(odbc->QueryValue(QStringLiteral("select count(*) from Audit")).toInt(), 1);
    odbc->Disconnect();

    auto program = std::make_shared<TTav11Program>();
    program->Initialize();
    program->SetMessageBoxAnswerer([](const QString&, const QString&, int) { return MsgBox::IdOK; });
    SetProgram(program);
    auto info = program->OpenAccountBook(QStringLiteral("LITE:") + file, nullptr);
    ASSERT_TRUE(info);
    EXPECT_TRUE(program->IsAccountBookSupported(info));
    EXPECT_EQ(info->GetName(), QStringLiteral("分公司"));
    EXPECT_EQ(info->GetVersion(), TTav11Program::VersionText());
    auto book = query<IOrvikAccountBookElement>(program->CreateAccountBook(info));
    ASSERT_TRUE(book);
    Ref<IAccountElement> account;
    EXPECT_EQ(book->LoginUser(QStringLiteral("Administrator"), QStringLiteral("s3cret"), account), S_OK);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->GetIID(), TTavAccountElement::AdministratorIID);
    auto conn = query<ISqlAdoConn>(info->GetAdoConnection());
    ASSERT_TRUE(conn);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select AuthorityXML from Audit")).toString(), FullTavAuthorityXml());
    if (auto orvik = std::dynamic_pointer_cast<TOrvikAccountBookElement>(book))
        orvik->UnLoad();
    SetProgram(nullptr);
}

TEST_F(ServerBookSeedTest, DataBaseWithoutTheTablesIsRefused)
{
    const QString file = dir.filePath(QStringLiteral("empty.db"));
    {
        auto lite = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file), nullptr, true);
        ASSERT_TRUE(lite);
        lite->Disconnect();
    }
    auto odbc = OdbcOn(file);
    QString error;
    EXPECT_EQ(TTavBookCreator::Seed(*odbc, QString(), QStringLiteral("x"), &error), E_FAIL);
    EXPECT_TRUE(error.startsWith(QStringLiteral("the data base has no book tables (apply the schema script first)")))
        << error.toStdString();
}

TEST_F(ServerBookSeedTest, NewBookOnAnUnreachableServerIsReported)
{
    const QString locator = QStringLiteral("SRV:127.0.0.1,%1|tav11Data").arg(SilentTcpServer::ClosedPort());
    TStartUpArgs args = TTavStartUp::ParseArguments({QStringLiteral("--new-book"), locator});
    QString message;
    EXPECT_EQ(TTavStartUp::CreateBook(args, message), 1);
    EXPECT_TRUE(message.startsWith(QStringLiteral("不能建立帐套 %1: ").arg(locator))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Unable to connect"))) << message.toStdString();
}

// A SQL Server data base with the tables and no book: it answers the count
// of settings rows and no type row.
class TEmptyServerBook : public RecordingConn {
public:
    TEmptyServerBook() : RecordingConn(TSqlDialect::SqlServer()) {}
    HResult QueryScalar(const QString& sql, QVariant& value) override
    {
        RecordingConn::QueryScalar(sql, value);
        if (!sql.contains(QLatin1String("count(*)")))
            return S_FALSE;
        value = 0;
        return S_OK;
    }
};

TEST(ServerBookSeedText, RowsOfANewServerBookAreWrittenAsUnicodeTexts)
{
    TEmptyServerBook conn;
    QString error;
    ASSERT_EQ(TTavBookCreator::Seed(conn, QStringLiteral("s3cret"), QStringLiteral("分公司𠀀"), &error), S_OK)
        << error.toStdString();
    ASSERT_FALSE(conn.sent.isEmpty());
    // RecordingConn fails the test for any text literal without N.
    EXPECT_TRUE(conn.sent.last().contains(QStringLiteral("N'分公司𠀀'"))) << conn.sent.last().toStdString();
    EXPECT_TRUE(conn.sent.last().startsWith(QStringLiteral("SET XACT_ABORT ON")));
}

} // namespace
