// Rights on data-base lists of a real product book (a user without the right
// gets the refusing object and its message, and nothing changes), and the
// data-view records filled by column position from real rows.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/MD5.h"
#include "core/NoPowerOp.h"
#include "product/TavAccountBookElement.h"
#include "product/TavAuthority.h"
#include "product/TavBookCreator.h"
#include "product/TavDataView.h"
#include "support/ProgramFixture.h"
#include "support/TestDbList.h"
#include "support/FixtureWrites.h"

namespace {

// Gives each test its own book file, created with the password "secret", and a book element on
// that connection. LogIn signs a user in to this element, and a test that attaches a list keeps it
// in `list`, so TearDown can detach it even when a failed assertion ends the test early.
class ListRightsAndRecordsTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        QString error;
        conn = TTavBookCreator::Create(dir.filePath(QStringLiteral("tav.tav")), QStringLiteral("secret"),
                                       QStringLiteral("本公司"), &error);
        // A fatal failure here skips the test body but not TearDown, which is why TearDown checks
        // `list` and `book` for null before using them.
        ASSERT_TRUE(conn) << error.toStdString();
        book = std::make_shared<TTavAccountBookElement>();
        book->SetDataConn(conn);
    }
    void TearDown() override
    {
        // The list is detached before the book is unloaded and released; the other way round it
        // would still be linked to a book that is being taken down.
        if (list)
            list->SetAccountBook(nullptr);
        list.reset();
        // Logging out leaves the login's elements linked to the book, and
        // they hold the book: unloading it, as the program does when the book
        // is closed, lets them all go.
        if (book)
            book->UnLoad();
        book.reset();
        ProgramFixture::TearDown();
    }
    // Signs in with LoginUser first and passes the account to Login only if one came back. It uses
    // EXPECT because ASSERT cannot be used in a function that returns a value, so callers must
    // check the returned account for null.
    Ref<IAccountElement> LogIn(const QString& user, const QString& password)
    {
        Ref<IAccountElement> account;
        EXPECT_EQ(book->LoginUser(user, password, account), S_OK);
        if (account)
            book->Login(account, nullptr);
        return account;
    }
    Ref<TSqliteDataConn> conn;
    Ref<TTavAccountBookElement> book;
    Ref<TTestItemCollection> list;
};

}  // namespace

TEST_F(ListRightsAndRecordsTest, UserWithoutTheRightGetsTheRefusalAndNothingChanges)
{
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(kTestItemsTable), S_OK);
    ASSERT_EQ(FillTestItems(*conn, 3), S_OK);
    // The password is stored as its MD5 text, while the login below is given the plain "pw".
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                  QStringLiteral("Audit"),
                  {QStringLiteral("IID"), QStringLiteral("UserName"), QStringLiteral("MD5PassWrd"), QStringLiteral("Status"),
                   QStringLiteral("AuthorityXML")},
                  {conn->GuidToSql(NewGUID()), conn->QuotedStr(QStringLiteral("Clerk")),
                   conn->QuotedStr(MD5OfText(QStringLiteral("pw"))), conn->IntToSql(0), conn->QuotedStr(QString())})),
              S_OK);

    struct Case {
        QString user, password;
        bool refused;
    };
    for (const Case& c : {Case{QStringLiteral("Clerk"), QStringLiteral("pw"), true},
                          Case{QStringLiteral("Administrator"), QStringLiteral("secret"), false}}) {
        book->Logout();
        // Emptied for each user, so the count of one message further down belongs to this pass
        // alone.
        messages.clear();
        ASSERT_TRUE(LogIn(c.user, c.password)) << c.user.toStdString();
        list = std::make_shared<TTestItemCollection>();
        // Both users get a list asking for the same right, so the account signed in is what
        // decides between refusal and permission.
        list->right = TavRights::HostToCust;
        list->SetAccountBook(book);
        ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
        auto newable = query<INewable>(list);
        ASSERT_TRUE(newable);
        // A missing right does not make the query return null: the caller gets a TNoPowerVoucherOP
        // in place of the list's own INewable. Comparing the cast with `refused` checks both
        // directions, so the administrator must not receive the refusing object.
        EXPECT_EQ(std::dynamic_pointer_cast<TNoPowerVoucherOP>(newable) != nullptr, c.refused) << c.user.toStdString();
        if (c.refused) {
            EXPECT_EQ(newable->GetNewCaption(), QStringLiteral("无权限"));
            EXPECT_FALSE(newable->CreateNew());
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages[0].text, QStringLiteral("用户 Clerk 没有权限进行 新建 操作,操作取消!\r\n\r\n"
                                                       "请联系管理员调整权限或以其他用户登陆。"));
            EXPECT_EQ(messages[0].caption, program->GetTitle());
            EXPECT_EQ(messages[0].flags, MsgBox::IconInformation);
            // The refusing object answers every operation with "not done".
            auto refusal = std::dynamic_pointer_cast<TNoPowerVoucherOP>(newable);
            EXPECT_EQ(refusal->Post(true), S_FALSE);
            EXPECT_EQ(messages.size(), 1);  // quiet: nothing shown
            EXPECT_EQ(refusal->Post(false), S_FALSE);
            // The message names the operation that was tried, so this one speaks of 草稿过账 where the
            // first spoke of 新建.
            EXPECT_TRUE(messages.last().text.contains(QStringLiteral("草稿过账")));
            QString why;
            EXPECT_FALSE(refusal->CanDelete(why));
            EXPECT_EQ(why, QStringLiteral("没有权限进行删除操作"));
            list->NewAndShow();  // the menu command refuses the same way
            // The last message was the one about 草稿过账, so finding the 新建 text here proves that
            // NewAndShow added a message of its own.
            EXPECT_EQ(messages.last().text, messages[0].text);
        } else {
            EXPECT_EQ(newable->GetNewCaption(), QStringLiteral("测试项"));
            EXPECT_TRUE(messages.isEmpty());
        }
        // Counted in the table and in the loaded list, since a row could be added to one without
        // the other.
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from TestItems")).toInt(), 3);
        EXPECT_EQ(query<ICollection>(list)->GetItems()->Count(), 3);
        list->SetAccountBook(nullptr);
        list.reset();
    }
}

// Reads two rows, one filled and one with Null price and provider, through a reader that hands
// each column to a record by its number. It then checks single columns directly, and last what a
// bad GUID does to a read.
TEST_F(ListRightsAndRecordsTest, RecordsFillByColumnPositionFromRealRows)
{
    const QString fields = QStringLiteral(
        "IID,PathIID,Status,Comments,EstablishTime,ModifiedTime,Internal,Frequency,ModelName,Factory_Name,ProductName,"
        "EngineModelList,DisposeList,StandPrice,Provider_IID");
    // Seq stands outside `fields`, so the reader never sees it; it serves to order the rows and to
    // pick the one to spoil later.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("CREATE TABLE TestModel (%1, Seq INTEGER);").arg(fields)), S_OK);
    const QUuid provider = NewGUID();
    // Price and provider are passed as SQL text, so the caller can give either a value or a bare
    // NULL.
    auto insert = [&](int seq, const QString& price, const QString& providerSql) {
        return Fixture(conn)->ExecuteNoRecords(
            QStringLiteral("insert into TestModel values(%1,%2,0,'c','2024-01-02 03:04:05.000','2024-01-02 03:04:05.000',1,7,"
                           "'MX5','工厂','产品','E1','D1',%3,%4,%5)")
                .arg(conn->GuidToSql(NewGUID()), conn->GuidToSql(NewGUID()), price, providerSql, QString::number(seq)));
    };
    ASSERT_EQ(insert(1, QStringLiteral("123456.78905"), conn->GuidToSql(provider)), S_OK);
    ASSERT_EQ(insert(2, QStringLiteral("NULL"), QStringLiteral("NULL")), S_OK);

    struct Row {
        TOrvikDataView::TPathBaseElementPrem prem;
        TTavDataView::Model model;
    };
    std::vector<Row> rows;
    auto readAll = [&](const QString& where) {
        rows.clear();
        TSqlAdoTaskRec task;
        task.Sql = QStringLiteral("select %1 from TestModel %2 order by Seq").arg(fields, where);
        // Runs once for each row. The finished record is copied into `rows`, so the reader has no
        // object to hand back and returns null.
        task.Reader = [&](const ISqlFields& f) -> Ref<IInterface> {
            Row r;
            // Columns 0 to 7 belong to the base part and 8 to 14 to the model, whose own numbering
            // starts again at 0. StandPrice is column 13 of the select and so model column 5;
            // Provider_IID is column 14 and so model column 6. Changing the order in `fields`
            // would fill the wrong members without an error.
            for (int i = 0; i < f.Count() && i < 15; ++i) {
                if (f.IsNull(i))
                    continue;  // a Null leaves the field at its zero value
                if (i < 8)
                    TOrvikDataView::TPathBaseElementPrem::Columns().Set(r.prem, i, f.Value(i));
                else
                    r.model.SetValue(i - 8, f.Value(i));
            }
            rows.push_back(r);
            return nullptr;
        };
        return conn->Read(task, nullptr);
    };
    ASSERT_EQ(readAll(QString()), S_OK);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].model.ModelName, QStringLiteral("MX5"));
    EXPECT_EQ(rows[0].model.EngineModelList, QStringLiteral("E1"));
    EXPECT_EQ(rows[0].model.DisposeList, QStringLiteral("D1"));
    // The raw value counts ten-thousandths: 123456.78905 times 10000 is 1234567890.5, which is
    // expected as 1234567891, so the fifth decimal is rounded and not cut off.
    EXPECT_EQ(rows[0].model.StandPrice, Currency::FromRaw(1234567891));
    EXPECT_EQ(rows[0].model.Provider_IID, provider);
    EXPECT_TRUE(rows[0].prem.Internal);
    EXPECT_EQ(rows[0].prem.Frequency, 7);
    EXPECT_EQ(rows[0].prem.EstablishTime, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(rows[1].model.StandPrice, Currency());
    EXPECT_TRUE(rows[1].model.Provider_IID.isNull());

    // One past the last column changes nothing; booleans and 64-bit values.
    TTavDataView::Model copy = rows[0].model;
    copy.SetValue(7, QStringLiteral("x"));
    EXPECT_EQ(copy.ModelName, rows[0].model.ModelName);
    TTavDataView::AccountHeading heading;
    heading.SetValue(2, 1);
    EXPECT_TRUE(heading.Direction);
    heading.SetValue(2, 0);
    EXPECT_FALSE(heading.Direction);
    TTavDataView::Account account;
    // This value shows up any narrowing on the way: cut to 32 bits it would become 8, and passed
    // through a double it would lose the 8.
    account.SetRowColumn(10, QVariant(qint64(0x7FFFFFFF00000008LL)));
    EXPECT_EQ(account.ARangeSet, qint64(0x7FFFFFFF00000008LL));
    TTavDataView::Model nullGuid;
    // Well-formed text of zeros is accepted and gives a null QUuid, unlike the malformed text
    // below, which throws.
    nullGuid.SetValue(6, QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    EXPECT_TRUE(nullGuid.Provider_IID.isNull());

    // A malformed GUID fails the read with a clear error.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update TestModel set Provider_IID='abc' where Seq=2")), S_OK);
    // The row with Seq 1 is still good, yet the whole read fails: the conversion error thrown
    // inside the reader comes out of Read as E_FAIL.
    EXPECT_EQ(readAll(QString()), E_FAIL);
    EXPECT_THROW(nullGuid.SetValue(6, QStringLiteral("abc")), TConversionError);
    // EXPECT_THROW does not hand over the exception, so the call is repeated to read its message.
    // Without the check above, this block would pass silently if nothing were thrown.
    try {
        nullGuid.SetValue(6, QStringLiteral("abc"));
    } catch (const TConversionError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'abc' is not a valid GUID"));
    }
}
