// A host book of two sale places, 北京总店 and 上海分店, with hosts received
// into each (one of each moved out to an outside unit) by the
// administrator, and users limited by sale place: "shanghai" (上海分店 only,
// receipts 查阅, move notes 查阅+新建+作废) and "nobody" (a limited user with
// no sale place at all). The document framework's lists are registered. The numbers of documents and hosts start with the
// place they belong to ("BJ", "SH").
#pragma once

#include "core/AuthorityElement.h"
#include "data/RvElementFactory.h"
#include "data/RvFlowElementFactory.h"
#include "hosts/HostMoveFixture.h"
#include "hosts/LimitedUser.h"
#include "product/TavVoucherKinds.h"
#include "support/FixtureWrites.h"

class SalePlaceBookFixture : public HostMoveFixture {
protected:
    QUuid& beijing = salePlace;
    QUuid& shanghai = salePlace2;
    QList<QUuid> receipts, moveNotes, hosts;

    void SetUp() override
    {
        HostMoveFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(Fixture(conn)->ExecuteBatch(conn->JoinSql(
                      {QStringLiteral("update ESalePlace set SalePlaceName='北京总店' where IID=") + conn->GuidToSql(beijing) + QLatin1Char(';'),
                       QStringLiteral("update ESalePlace set SalePlaceName='上海分店' where IID=") + conn->GuidToSql(shanghai)
                           + QLatin1Char(';')})),
                  S_OK);
        RegisterApprovalFlow();
        ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("shanghai"),
                                 {{TavKinds::HostInStorage, 1}, {TavKinds::HostMoveStorage, 11}}, {shanghai}),
                  S_OK);
        ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("nobody"), {{TavKinds::HostInStorage, 1}, {TavKinds::HostMoveStorage, 3}}, {}),
                  S_OK);
        for (const char* place : {"BJ", "SH"}) {
            const bool bj = QLatin1String(place) == QLatin1String("BJ");
            for (int i = 1; i <= 2; ++i) {
                const QString serial = QStringLiteral("%1-%2").arg(QLatin1String(place)).arg(i);
                auto receipt = NewReceipt(serial);
                receipt->SetSN(serial + QStringLiteral("-R"));
                receipt->Record().SalePlace_IID = bj ? beijing : shanghai;
                receipt->Record().Location = bj ? QStringLiteral("北京总店") : QStringLiteral("上海分店");
                ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
                receipts << receipt->GetIID();
                hosts << receipt->Record().Host_IID;
            }
            // The second host of each place leaves storage for an outside unit.
            auto move = NewMove(hosts.last(), THostMoveStorageElement::External, QUuid(), 105, QStringLiteral("外单位"));
            move->SetSN(QStringLiteral("%1-2-M").arg(QLatin1String(place)));
            ASSERT_EQ(move->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
            moveNotes << move->GetIID();
        }
    }

    void TearDown() override
    {
        HostMoveFixture::TearDown();
        RegisterRvElementFactory(nullptr);
    }
};
