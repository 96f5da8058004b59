// A host's statements as a SQL Server book receives them: the purposes of
// the money (主机款, 保证金, 运费) go in as Unicode literals, so that a server
// whose collation is not Chinese still finds them; every other text of the
// host, its receipt and its move note too (RecordingConn fails the test for
// a literal without N; scripts/tsql-check.sh parses them).
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "hosts/AdvHostInStorageElement.h"
#include "hosts/AdvHostMoveStorageElement.h"
#include "hosts/HostElement.h"
#include "product/TavAccountBookElement.h"
#include "support/RecordingConn.h"

namespace {

class TStatementsBook : public TTavAccountBookElement {};

// A product book on a recording SQL Server connection, and a host of it.
class HostStatements : public ::testing::Test {
protected:
    void SetUp() override
    {
        book->SetDataConn(conn);
        host->SetAccountBook(book);
        host->SetIID(QUuid(QStringLiteral("{11111111-2222-3333-4444-555555555555}")));
    }
    void TearDown() override { book->UnLoad(); }

    std::shared_ptr<RecordingConn> conn = std::make_shared<RecordingConn>(TSqlDialect::SqlServer());
    std::shared_ptr<TStatementsBook> book = std::make_shared<TStatementsBook>();
    std::shared_ptr<THostElement> host = std::make_shared<THostElement>();
    const QDateTime from{QDate(2024, 1, 1), QTime(0, 0)}, to{QDate(2024, 12, 31), QTime(0, 0)};
};

} // namespace

TEST_F(HostStatements, MoneyPurposesAreUnicodeLiterals)
{
    struct Case {
        std::function<Currency()> sum;
        QString purpose;
    };
    const Case cases[] = {
        {[&] { return host->GetPaidHostPrice(); }, QStringLiteral("UseFor=N'主机款'")},
        {[&] { return host->GetPaidDeposit(); }, QStringLiteral("UseFor=N'保证金'")},
        {[&] { return host->GetPaidFreight(); }, QStringLiteral("UseFor=N'运费'")},
        {[&] { return host->GetReceivedHostPriceIn(from, to); }, QStringLiteral("UseFor=N'主机款'")},
        {[&] { return host->GetReceivedHostPriceBefore(to); }, QStringLiteral("UseFor=N'主机款'")},
        {[&] { return host->GetReceivedHostPriceAfter(from); }, QStringLiteral("UseFor=N'主机款'")},
    };
    for (const Case& c : cases) {
        conn->sent.clear();
        EXPECT_EQ(c.sum(), Currency());
        ASSERT_EQ(conn->sent.size(), 1);
        EXPECT_TRUE(conn->sent[0].contains(c.purpose)) << conn->sent[0].toStdString();
        EXPECT_TRUE(conn->sent[0].contains(QStringLiteral("Host_IID='{11111111-2222-3333-4444-555555555555}'")))
            << conn->sent[0].toStdString();
        EXPECT_FALSE(conn->sent[0].contains(QLatin1Char('%'))) << conn->sent[0].toStdString();
    }
}

TEST_F(HostStatements, EveryTextOfAHostItsReceiptAndItsMoveNoteIsTransactSql)
{
    KeepTsql(host->GetSelectSql());
    const std::function<Currency()> sums[] = {
        [&] { return host->GetAdvanceReceivable(); },      [&] { return host->GetAdvanceReceived(); },
        [&] { return host->GetExtPriceType0(); },          [&] { return host->GetExtPriceTotal(); },
        [&] { return host->GetExtPriceBefore(to); },       [&] { return host->GetExtPriceIn(from, to); },
        [&] { return host->GetPaidAmount(); },             [&] { return host->GetPaidAmountIn(from, to); },
        [&] { return host->GetPaidAmountBefore(to); },     [&] { return host->GetPaidAmountAfter(from); },
        [&] { return host->GetReceivedAmount(); },         [&] { return host->GetReceivedAmountIn(from, to); },
        [&] { return host->GetReceivedAmountBefore(to); }, [&] { return host->GetReceivedAmountAfter(from); },
        [&] { return host->GetReceivedFromLoan(); },       [&] { return host->GetReceivedHostPart(); },
        [&] { return host->GetReceivedHostPartFromCust(); }, [&] { return host->GetReceivedChargePart(); },
        [&] { return host->GetJournalNet(); },             [&] { return host->GetPriceAdjustAfter(from); },
    };
    for (const auto& sum : sums)
        sum();
    EXPECT_GE(conn->sent.size(), std::size(sums));

    auto receipt = std::make_shared<TAdvHostInStorageElement>();
    receipt->SetAccountBook(book);
    receipt->InitNew();
    receipt->SetSN(QStringLiteral("R-'1"));
    auto& r = receipt->Record();
    r.Host_IID = NewGUID();
    r.Host_model_IID = NewGUID();
    r.Host_serial_number = QStringLiteral("ab-1 𠀀");
    r.Location = QStringLiteral("一号库");
    for (const QString& text : {receipt->GetInsertSql(), receipt->GetUpdateSql(), receipt->GetSelectSql(),
                                receipt->GetInValidSql()})
        KeepTsql(text);
    EXPECT_TRUE(receipt->GetInsertSql().contains(QStringLiteral("N'ab-1 𠀀'")));

    auto move = std::make_shared<TAdvHostMoveStorageElement>();
    move->SetAccountBook(book);
    move->InitNew();
    move->SetSN(QStringLiteral("M-1"));
    move->Record().Host_IID = r.Host_IID;
    move->Record().ToLocation = QStringLiteral("二号库");
    for (const QString& text : {move->GetInsertSql(), move->GetInValidSql()})
        KeepTsql(text);
    // A later move of the host that the user may not see still holds the chain.
    move->SetIID(NewGUID());
    conn->sent.clear();
    QString reason;
    move->CanInValid(reason);
    EXPECT_TRUE(conn->sent.filter(QStringLiteral("Select VSourceTypeIID,VSN From RHostMoveLog Where PriorIID=")).size() == 1)
        << conn->sent.join('\n').toStdString();

    // The book's host look-ups: by serial number (exact, and a pattern that
    // ignores letter case although serial numbers keep it), by model and
    // serial, and the move after a move.
    conn->sent.clear();
    book->Query_HostElementList(QStringLiteral("ab-1"), nullptr);
    book->Query_HostElementListByLike(QStringLiteral("ab_1%"), nullptr);
    book->FindHostByModelAndSerial(NewGUID(), QStringLiteral("ab-1"));
    book->CountHostsBySerial(QStringLiteral("ab-1"));
    book->Query_NextHostMoveVElement(NewGUID());
    ASSERT_EQ(conn->sent.size(), 5);
    EXPECT_TRUE(conn->sent[1].contains(QStringLiteral("like N'%ab\\_1\\%%' COLLATE Chinese_PRC_CI_AS ESCAPE N'\\'")))
        << conn->sent[1].toStdString();
}
