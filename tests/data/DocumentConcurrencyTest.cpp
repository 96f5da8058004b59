// Two programs on one book file: the second one posting a document the first
// one posted meanwhile is refused, and a program killed in the middle of a
// document's batch leaves neither half a document nor a locked book.
#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>

#include "data/SQLVoucherOP.h"
#include "support/DocumentBookFixture.h"
#include "support/FixtureWrites.h"

namespace {

const char* const kKilledBookVar = "TAV_TEST_KILLED_WRITER_BOOK";

// The test kind whose insert also runs a statement that takes minutes, and
// that says on its output when its batch starts.
class TSlowInsertDoc : public TTestDoc {
public:
    QString GetInsertSql() override
    {
        std::printf("saving\n");
        std::fflush(stdout);
        return TTestDoc::GetInsertSql()
            + QStringLiteral("\r\nWITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<2000000000) "
                             "INSERT INTO Filler SELECT x FROM c;");
    }
};

class DocumentConcurrencyTest : public DocumentBookFixture {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsEmpty(kKilledBookVar))
            GTEST_SKIP() << "the parent runs this case";
        DocumentBookFixture::SetUp();
    }
};

} // namespace

TEST_F(DocumentConcurrencyTest, TheSecondProgramPostingADocumentPostedMeanwhileIsRefused)
{
    auto doc = SavedDraft();
    // Saved a while ago, read by both programs.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_TestDoc set ModifiedTime='2024-01-01 00:00:00.000'")), S_OK);
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    auto mine = ReadDoc(doc->GetIID(), book);
    auto theirs = ReadDoc(doc->GetIID(), other);
    mine->amount = Currency::FromRaw(10000);
    theirs->amount = Currency::FromRaw(20000);

    // While the second program asks its user, the first one posts.
    int asked = 0;
    program->SetMessageBoxAnswerer([&](const QString& text, const QString& caption, int flags) {
        messages.append({text, caption, flags});
        if (caption == QStringLiteral("确认测试单过账") && asked++ == 0) {
            EXPECT_EQ(mine->GetSQLVoucherOP().Post(true), S_OK);
        }
        return MsgBox::IdYes;
    });
    EXPECT_EQ(query<IPostAble>(theirs)->Post(false), S_FALSE);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Texts().last(), QStringLiteral("该单据已被其它操作员更改\r\n操作已被中止!"));
    EXPECT_EQ(theirs->GetStatus(), VoucherStatus::Draft);
    EXPECT_EQ(mine->GetStatus(), VoucherStatus::Posted);
    EXPECT_EQ(StoredStatus(doc->GetIID()), VoucherStatus::Posted);
    // The first program's values stay; nothing of the second one was written.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Amount from V_TestDoc where IID=") + conn->GuidToSql(doc->GetIID()))
                  .toDouble(),
              1.0);
    EXPECT_EQ(Rows(QStringLiteral("LNewLog"), doc->GetIID()), 1);
    // Read again, the second program sees the posted document and offers no post.
    ASSERT_EQ(query<ISynchronizationAble>(theirs)->Synchronize(0, nullptr), S_OK);
    EXPECT_FALSE(query<IPostAble>(theirs));
}

TEST_F(DocumentConcurrencyTest, AProgramKilledInTheMiddleOfABatchLeavesTheBookWhole)
{
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("CREATE TABLE Filler (x INTEGER);")), S_OK);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kKilledBookVar), file);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=KilledWriterProcess.SavesADocumentUntilItIsKilled")});
    ASSERT_TRUE(child.waitForStarted(30000));
    QByteArray out;
    while (!out.contains("saving") && child.state() == QProcess::Running) {
        child.waitForReadyRead(1000);
        out += child.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("saving")) << out.toStdString();
    QThread::msleep(300);  // well inside the long statement
    ASSERT_EQ(child.state(), QProcess::Running) << "the batch ended before it could be killed";
    child.kill();
    ASSERT_TRUE(child.waitForFinished(30000));

    EXPECT_EQ(Count(QStringLiteral("select count(*) from V_TestDoc")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from LNewLog")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from Filler")), 0);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // The book is not left locked: a document is saved and posted at once.
    auto doc = SavedDraft();
    EXPECT_EQ(doc->GetSQLVoucherOP().Post(true), S_OK);
    EXPECT_EQ(StoredStatus(doc->GetIID()), VoucherStatus::Posted);
}

// Runs only inside the process the case above starts and kills.
TEST(KilledWriterProcess, SavesADocumentUntilItIsKilled)
{
    if (qEnvironmentVariableIsEmpty(kKilledBookVar))
        GTEST_SKIP() << "started by DocumentConcurrencyTest only";
    auto conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(qEnvironmentVariable(kKilledBookVar)));
    ASSERT_TRUE(conn);
    auto book = LogInTestDocBook(conn);
    ASSERT_TRUE(book);
    auto doc = std::make_shared<TSlowInsertDoc>();
    doc->SetAccountBook(book);
    doc->InitNew();
    doc->SetStatus(VoucherStatus::Draft);
    doc->GetSQLVoucherOP().Save();
    ADD_FAILURE() << "the batch was not killed";
    book->UnLoad();
}
