// The host book with a second sale place, hosts received through real
// receipts, move notes made as the form makes them (the host found by model
// and serial number and taken from where it stands), and the host's place
// as the data base keeps it.
#pragma once

#include <QHash>

#include "data/SQLVoucherOP.h"
#include "data/SqliteDataConn.h"
#include "hosts/AdvHostMoveStorageElement.h"
#include "hosts/HostBookFixture.h"
#include "hosts/HostPlace.h"
#include "support/OtherProgram.h"
#include "support/FixtureWrites.h"

class HostMoveFixture : public HostBookFixture {
protected:
    QUuid salePlace2 = NewGUID();
    QHash<QUuid, QUuid> receiptOf;  // host -> its receipt
    int moves = 0;

    void SetUp() override
    {
        HostBookFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QStringLiteral("ESalePlace"),
                                                         {QStringLiteral("IID"), QStringLiteral("SalePlaceName")},
                                                         {conn->GuidToSql(salePlace2), conn->QuotedStr(QStringLiteral("二号库"))})),
                  S_OK);
    }

    // A host received into "一号库" by a saved receipt.
    QUuid Receive(const QString& serial)
    {
        auto receipt = NewReceipt(serial);
        EXPECT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
        receiptOf.insert(receipt->Record().Host_IID, receipt->GetIID());
        return receipt->Record().Host_IID;
    }
    // A new move note of the host from where it stands now, not saved.
    std::shared_ptr<TAdvHostMoveStorageElement> NewMove(const QUuid& host, int style, const QUuid& target, int type,
                                                        const QString& location)
    {
        auto move = std::make_shared<TAdvHostMoveStorageElement>();
        move->SetAccountBook(book);
        move->InitNew();
        move->SetSN(QStringLiteral("M-%1").arg(++moves));
        auto found = book->GetHost(host);
        EXPECT_TRUE(found);
        if (found)
            found->Reload();
        move->TakeHost(found);
        auto& r = move->Record();
        r.MoveStyle = style;
        r.ToLocIID = target;
        r.ToLocType = type;
        r.ToLocation = location;
        r.MoveReason = QStringLiteral("调货");
        return move;
    }
    THostPlace PlaceOf(const QUuid& host) { return HostPlaceOf(*conn, host); }

    // The same book as another program opens it, logged in as the administrator.
    std::unique_ptr<TOtherProgram> OtherProgram()
    {
        auto other = TOtherProgram::Open(dir.filePath(QStringLiteral("registers.tav")));
        EXPECT_TRUE(other->book);
        return other;
    }
};
