// The host rules an SQLite book keeps as the SQL Server schema does: the
// identity of a host by model and case-sensitive serial number, with any
// number of hosts without one, and the move log as one chain per host that
// does not depend on the rows' times.
#include <gtest/gtest.h>

#include "data/SQLVoucherOP.h"
#include "support/TestText.h"
#include "HostBookFixture.h"
#include "support/FixtureWrites.h"

namespace {

class HostRulesTest : public HostBookFixture {
protected:
    HResult AddHost(const QUuid& id, const QString& serial)
    {
        return Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
            QStringLiteral("CHostObject"), {QStringLiteral("IID"), QStringLiteral("Host_model_IID"), QStringLiteral("Host_serial_number")},
            {conn->GuidToSql(id), conn->GuidToSql(model), serial.isNull() ? QStringLiteral("NULL") : conn->QuotedStr(serial)}));
    }
    QString Row(const QUuid& id, const QUuid& host, const QString& vsn, const QString& prior = QString())
    {
        return QStringLiteral("(%1,%2,%3,%4)").arg(conn->GuidToSql(id), conn->GuidToSql(host), conn->QuotedStr(vsn),
                                                  prior.isEmpty() ? QStringLiteral("NULL") : prior);
    }
    HResult AddMoves(const QStringList& rows)
    {
        return Fixture(conn)->ExecuteBatch(QStringLiteral("insert into RHostMoveLog(IID,Host_IID,VSN,PriorIID) values ")
                                  + rows.join(QLatin1Char(',')) + QLatin1Char(';'));
    }
    QString PriorOf(const QString& vsn)
    {
        const QVariant prior =
            conn->QueryValue(QStringLiteral("select p.VSN from RHostMoveLog m left join RHostMoveLog p on p.IID=m.PriorIID "
                                            "where m.VSN=%1")
                                 .arg(conn->QuotedStr(vsn)));
        return prior.isNull() ? QStringLiteral("-") : prior.toString();
    }
};

} // namespace

TEST_F(HostRulesTest, SerialNumbersAreCaseSensitiveAndHostsWithoutOneAreNotCounted)
{
    struct Case {
        QString serial;
        HResult result;
    };
    const Case cases[] = {{QStringLiteral("ab-1"), S_OK}, {QStringLiteral("AB-1"), S_OK},   {QString(), S_OK},
                          {QString(), S_OK},            {QString(QLatin1String("")), S_OK}, {QString(QLatin1String("")), S_OK},
                          {QStringLiteral("ab-1"), E_FAIL}, {QStringLiteral("AB-1"), E_FAIL}};
    for (const Case& c : cases)
        EXPECT_EQ(AddHost(NewGUID(), c.serial), c.result) << U(c.serial);
    EXPECT_EQ(CountRows(QStringLiteral("CHostObject")), 6);
    // The receipt's own check agrees: another letter case is another host.
    auto receipt = NewReceipt(QStringLiteral("Ab-1"));
    EXPECT_FALSE(receipt->HostExists(model, QStringLiteral("Ab-1")));
    EXPECT_TRUE(receipt->HostExists(model, QStringLiteral("AB-1")));
    ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_EQ(CountRows(QStringLiteral("CHostObject")), 7);
}

TEST_F(HostRulesTest, MoveLogChainsByOrderNotByTimeAndRefusesWhatTheServerCannotOrder)
{
    const QUuid host = NewGUID();
    ASSERT_EQ(AddHost(host, QStringLiteral("M1")), S_OK);
    // The rows of one statement follow one another, as if written one by one.
    ASSERT_EQ(AddMoves({Row(NewGUID(), host, QStringLiteral("1")), Row(NewGUID(), host, QStringLiteral("2")),
                        Row(NewGUID(), host, QStringLiteral("3"))}),
              S_OK)
        << U(conn->GetLastError());
    EXPECT_EQ(PriorOf(QStringLiteral("1")), QStringLiteral("-"));
    EXPECT_EQ(PriorOf(QStringLiteral("2")), QStringLiteral("1"));
    EXPECT_EQ(PriorOf(QStringLiteral("3")), QStringLiteral("2"));
    // A back-dated row still follows the end of the chain.
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("insert into RHostMoveLog(Host_IID,VSN,EstablishTime) values (%1,'4',"
                                                "'2000-01-01 00:00:00.000');")
                                     .arg(conn->GuidToSql(host))),
              S_OK);
    EXPECT_EQ(PriorOf(QStringLiteral("4")), QStringLiteral("3"));

    // Two rows of a host removed by one statement: refused, as the server
    // refuses it; the end of the chain alone goes.
    EXPECT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("delete from RHostMoveLog where VSN in ('3','4');")), E_FAIL);
    EXPECT_EQ(CountRows(QStringLiteral("RHostMoveLog")), 4);
    EXPECT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("delete from RHostMoveLog where VSN='4';")), S_OK);

    // A chain with two ends takes no new row.
    const QString first = conn->QueryValue(QStringLiteral("select IID from RHostMoveLog where VSN='1'")).toString();
    ASSERT_EQ(AddMoves({Row(NewGUID(), host, QStringLiteral("fork"), conn->QuotedStr(first))}), S_OK);
    EXPECT_EQ(AddMoves({Row(NewGUID(), host, QStringLiteral("5"))}), E_FAIL);
    EXPECT_TRUE(conn->GetLastError().contains(QStringLiteral("两个末端"))) << U(conn->GetLastError());
    EXPECT_EQ(CountRows(QStringLiteral("RHostMoveLog")), 4);
}
