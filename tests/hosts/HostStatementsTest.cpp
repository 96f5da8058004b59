// A host's money sums as a SQL Server book receives them: the purposes of
// the money (主机款, 保证金, 运费) go in as Unicode literals, so that a server
// whose collation is not Chinese still finds them.
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "hosts/HostElement.h"
#include "product/TavAccountBookElement.h"
#include "support/RecordingConn.h"

namespace {

class TStatementsBook : public TTavAccountBookElement {};

} // namespace

TEST(HostStatements, MoneyPurposesAreUnicodeLiterals)
{
    auto conn = std::make_shared<RecordingConn>(TSqlDialect::SqlServer());
    auto book = std::make_shared<TStatementsBook>();
    book->SetDataConn(conn);
    auto host = std::make_shared<THostElement>();
    host->SetAccountBook(book);
    host->SetIID(QUuid(QStringLiteral("{11111111-2222-3333-4444-555555555555}")));
    const QDateTime from(QDate(2024, 1, 1), QTime(0, 0)), to(QDate(2024, 12, 31), QTime(0, 0));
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
    book->UnLoad();
}
