// Receipts and move notes held by two programs on one book: a stale copy
// writes nothing over what the other program did (a changed engine number, a
// void, a deleted row), is never inserted again once its row is gone, and the
// user is told; the other program's change stays in the document and the host.
#include <gtest/gtest.h>

#include "hosts/HostMoveFixture.h"
#include "support/FixtureWrites.h"

namespace {

class HostChangeProbeTest : public HostMoveFixture {
protected:
    Ref<TTavAccountBookElement> other;

    void TearDown() override
    {
        if (other)
            other->UnLoad();
        other.reset();
        HostMoveFixture::TearDown();
    }
    // The second program, logged in on the same book file.
    void OpenOther()
    {
        auto otherConn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(dir.filePath(QStringLiteral("registers.tav"))));
        ASSERT_TRUE(otherConn);
        other = std::make_shared<TTavAccountBookElement>();
        other->SetDataConn(otherConn);
        Ref<IAccountElement> account;
        ASSERT_EQ(other->LoginUser(QStringLiteral("Administrator"), QStringLiteral("secret"), account), S_OK);
        other->Login(account, nullptr);
    }
    // A document of type T read afresh in a book.
    template <class T>
    std::shared_ptr<T> Read(const QUuid& id, const Ref<IInterface>& in)
    {
        auto document = std::make_shared<T>();
        document->SetAccountBook(in);
        document->SetIID(id);
        EXPECT_EQ(query<ISynchronizationAble>(document)->Synchronize(0, nullptr), S_OK);
        return document;
    }
    QVariant Stored(const QString& sql) { return conn->QueryValue(sql); }
    QString Literal(const QUuid& id) { return conn->GuidToSql(id); }
};

const QString kChanged = QStringLiteral("该单据已被其它操作员更改\r\n操作已被中止!");

} // namespace

TEST_F(HostChangeProbeTest, AStaleReceiptOverwritesNoChangeVoidOrDeletionOfAnotherProgram)
{
    struct Case {
        const char* name;
        std::function<void(const QUuid& receipt, const QUuid& host)> theirs;
    } cases[] = {
        {"engine number changed",
         [this](const QUuid& receipt, const QUuid&) {
             auto theirs = Read<TAdvHostInStorageElement>(receipt, other);
             theirs->Record().Engine_serial_number = QStringLiteral("THEIRS");
             ASSERT_EQ(theirs->GetSQLVoucherOP().Save(), S_OK);
         }},
        {"voided",
         [this](const QUuid& receipt, const QUuid&) {
             ASSERT_EQ(Read<TAdvHostInStorageElement>(receipt, other)->GetSQLVoucherOP().InValid(true), S_OK);
         }},
        {"rows deleted",
         [this](const QUuid& receipt, const QUuid& host) {
             ASSERT_EQ(Fixture(other->GetDataConn())->ExecuteBatch(QStringLiteral("delete from V_HostInStorage where IID=%1;\r\n"
                                                                         "delete from CHostObject where IID=%2;")
                                                              .arg(Literal(receipt), Literal(host))),
                       S_OK);
         }},
    };
    OpenOther();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto made = NewReceipt(QStringLiteral("P%1").arg(++n));
        ASSERT_EQ(made->GetSQLVoucherOP().Save(), S_OK);
        const QUuid id = made->GetIID(), host = made->Record().Host_IID;
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_HostInStorage set ModifiedTime='2024-01-01 00:00:00.000'")), S_OK);
        auto mine = Read<TAdvHostInStorageElement>(id, book);
        c.theirs(id, host);
        const QVariant engineTheirs = Stored(QStringLiteral("select Engine_serial_number from CHostObject where IID=") + Literal(host));
        const QVariant statusTheirs = Stored(QStringLiteral("select Status from V_HostInStorage where IID=") + Literal(id));

        mine->Record().Engine_serial_number = QStringLiteral("MINE");
        mine->Record().Disposition = QStringLiteral("MINE");
        messages.clear();
        EXPECT_EQ(mine->GetSQLVoucherOP().Save(false), S_FALSE);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].text, kChanged);
        // What the other program left stays as it left it.
        EXPECT_EQ(Stored(QStringLiteral("select Engine_serial_number from CHostObject where IID=") + Literal(host)), engineTheirs);
        EXPECT_EQ(Stored(QStringLiteral("select Status from V_HostInStorage where IID=") + Literal(id)), statusTheirs);
        EXPECT_EQ(CountRows(QStringLiteral("CHostObject where Disposition='MINE'")), 0);
        EXPECT_EQ(CountRows(QStringLiteral("V_HostInStorage where Disposition='MINE'")), 0);
        EXPECT_EQ(CountRows(QStringLiteral("LNewLog where VIID=") + Literal(id)), 1) << "no second making-log row";
    }
}

TEST_F(HostChangeProbeTest, AStaleMoveNoteIsNotWrittenAgainOverAVoidOrADeletion)
{
    OpenOther();
    const QUuid host = Receive(QStringLiteral("M1"));
    auto made = NewMove(host, THostMoveStorageElement::Internal, salePlace2, 101, QStringLiteral("二号库"));
    ASSERT_EQ(made->GetSQLVoucherOP().Save(), S_OK);
    auto mine = Read<TAdvHostMoveStorageElement>(made->GetIID(), book);

    // The other program voids it: the host goes back to 一号库.
    ASSERT_EQ(Read<TAdvHostMoveStorageElement>(made->GetIID(), other)->GetSQLVoucherOP().InValid(true), S_OK);
    ASSERT_EQ(PlaceOf(host).organ, salePlace);
    messages.clear();
    EXPECT_EQ(mine->GetSQLVoucherOP().Save(false), S_FALSE);
    EXPECT_EQ(query<IInValidAble>(mine) ? query<IInValidAble>(mine)->InValid(true) : S_FALSE, S_FALSE);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(PlaceOf(host).organ, salePlace);
    EXPECT_EQ(CountRows(QStringLiteral("RHostMoveLog")), 0);

    // A move whose rows another program removed is not inserted again (with a
    // second making-log row and a second move of the host).
    auto second = NewMove(host, THostMoveStorageElement::Internal, salePlace2, 101, QStringLiteral("二号库"));
    ASSERT_EQ(second->GetSQLVoucherOP().Save(), S_OK);
    ASSERT_EQ(Fixture(other->GetDataConn())->ExecuteBatch(
                  QStringLiteral("delete from RHostMoveLog where VSourceIID=%1;\r\ndelete from V_HostMoveStorage where IID=%1;")
                      .arg(Literal(second->GetIID()))),
              S_OK);
    EXPECT_EQ(second->GetSQLVoucherOP().Save(), S_FALSE);
    EXPECT_EQ(CountRows(QStringLiteral("V_HostMoveStorage where IID=") + Literal(second->GetIID())), 0);
    EXPECT_EQ(CountRows(QStringLiteral("RHostMoveLog")), 0);
    EXPECT_EQ(CountRows(QStringLiteral("LNewLog where VIID=") + Literal(second->GetIID())), 1);
    EXPECT_EQ(PlaceOf(host).organ, salePlace);
}
