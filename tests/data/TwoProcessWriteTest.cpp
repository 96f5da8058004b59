// Two programs writing one book file at the same time: this test binary is
// started twice more as writer processes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "data/SqlBookOp.h"
#include "data/SqliteBookCreator.h"
#include "data/SqliteDataConn.h"
#include "data/WriteGate.h"
#include "support/FixtureWrites.h"

namespace {

constexpr int kBatches = 120;
constexpr int kNumbersEach = 300;
const char* const kBookVar = "TAV_TEST_WRITER_BOOK";
const char* const kNumberBookVar = "TAV_TEST_NUMBER_BOOK";
const char* const kIdVar = "TAV_TEST_WRITER_ID";

bool InChildProcess()
{
    return !qEnvironmentVariableIsEmpty(kBookVar) || !qEnvironmentVariableIsEmpty(kNumberBookVar);
}

// A shared book made by the parent, and its two child processes.
class TwoProcesses : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (InChildProcess())
            GTEST_SKIP();
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("shared.db"));
        QString error;
        conn = TSqliteBookCreator::Create(
            file, {QUuid::createUuid(), QUuid(), QStringLiteral("共享账套"), QUuid::createUuid(), QStringLiteral("11.0")},
            &error);
        ASSERT_TRUE(conn) << error.toStdString();
    }

    // Starts this binary twice with the book in `bookVar`, running `filter`,
    // and waits until both ended well.
    void RunTwo(const char* bookVar, const QString& filter)
    {
        QProcess children[2];
        for (int i = 0; i < 2; ++i) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(bookVar), file);
            env.insert(QString::fromLatin1(kIdVar), QString::number(i + 1));
            children[i].setProcessEnvironment(env);
            children[i].start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
        }
        for (auto& c : children) {
            ASSERT_TRUE(c.waitForFinished(120000));
            EXPECT_EQ(c.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(c.exitCode(), 0) << c.readAllStandardOutput().toStdString();
        }
    }

    QTemporaryDir dir;
    QString file;
    Ref<TSqliteDataConn> conn;
};

// Runs only inside a writer process.
TEST(WriterProcess, WritesItsBatches)
{
    if (qEnvironmentVariableIsEmpty(kBookVar))
        GTEST_SKIP() << "started by TwoProcesses only";
    const QString file = qEnvironmentVariable(kBookVar);
    const int id = qEnvironmentVariableIntValue(kIdVar);
    auto conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file));
    ASSERT_TRUE(conn);
    for (int i = 0; i < kBatches; ++i) {
        const QString sql = QStringLiteral("insert into W values (%1,%2);\r\ninsert into W values (%1,%3);")
                                .arg(id).arg(2 * i).arg(2 * i + 1);
        ASSERT_EQ(Fixture(conn)->ExecuteBatch(sql), S_OK) << conn->GetLastError().toStdString();
    }
}

TEST_F(TwoProcesses, WriteOneBookAndLoseNothing)
{
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("create table W(Writer INTEGER, N INTEGER);")), S_OK);
    RunTwo(kBookVar, QStringLiteral("WriterProcess.*"));
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from (select distinct Writer, N from W)")).toInt(),
              2 * 2 * kBatches);
}

// Runs only inside a numbering process: draws and stores its documents.
TEST(NumberingProcess, StoresItsDocuments)
{
    if (qEnvironmentVariableIsEmpty(kNumberBookVar))
        GTEST_SKIP() << "started by TwoProcesses only";
    auto conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(qEnvironmentVariable(kNumberBookVar)));
    ASSERT_TRUE(conn);
    const QDate day(2024, 3, 5);
    for (int i = 0; i < kNumbersEach; ++i) {
        QString sn;
        // As a document's checked save draws its number.
        ASSERT_EQ(TWriteGate::Run(*conn, TFixtureWrites::Pass(),
                                  [&] {
                                      return TSqlBookOp::StoreWithNewSerialByDate(
                                          *conn, QStringLiteral("XS"), QStringLiteral("V_Sale"), day,
                                          [&](const QString& drawn) {
                                              return QStringLiteral("insert into V_Sale(IID,SN,Status) values (newid(),%1,0);")
                                                  .arg(conn->QuotedStr(drawn));
                                          },
                                          sn);
                                  }),
                  S_OK)
            << conn->GetLastError().toStdString();
    }
}

// Two programs numbering documents of one day at once never give a number
// twice (drawn and stored apart, 600 documents once got 394 numbers).
TEST_F(TwoProcesses, NumberDocumentsWithoutGivingANumberTwice)
{
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("create table V_Sale(IID TEXT, SN TEXT, Status INTEGER);")), S_OK);
    RunTwo(kNumberBookVar, QStringLiteral("NumberingProcess.*"));
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from V_Sale")).toInt(), 2 * kNumbersEach);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(distinct SN) from V_Sale")).toInt(), 2 * kNumbersEach);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select max(cast(substr(SN, 12) as integer)) from V_Sale")).toInt(),
              2 * kNumbersEach);  // XS2024-3-5-1 .. -600, no gaps
}

}  // namespace
