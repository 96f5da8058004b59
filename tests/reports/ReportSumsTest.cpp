// The open money of the customer agreements and the hosts in stock that the
// book keeps in tables for the receivables charts, the ageing lists and the
// stock chart: after every kind of write the kept rows are exactly the rows
// their definitions give afresh, and an older book brought up to date gets
// them filled, its charts and lists reading as they did before.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "data/SqliteBookCreator.h"
#include "support/TestText.h"

#include "ReportBookFixture.h"
#include "support/FixtureWrites.h"

namespace {

// The names stand in the same order as in the select of kOpenAfresh, because EXCEPT compares
// columns by position. That select takes an agreement as open when any of its differences is not
// zero, so overpaid counts like unpaid: a price of 100000 with 105000 received is open by -5000.
// Host price and charge are tested apart and together, each rounded to four places so that a tiny
// remainder of floating point does not count as money.
const char kOpenColumns[] = "VAgreementIID, SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, CustPrice, "
                            "CustReceivedAmount, HostReceivedAmount, ChargeReceivedAmount, LeasingTotal, "
                            "LeasingReceivedAmount, PayStyleEx, VrDate";
// The live agreements with money open in any way a receivables view tests.
const char kOpenAfresh[] =
    "select VAgreementIID, SalePlace_IID, Host_IID, Cust_IID, HostPrice, ChargePrice, CustPrice, CustReceivedAmount, "
    "HostReceivedAmount, ChargeReceivedAmount, LeasingTotal, LeasingReceivedAmount, PayStyleEx, VrDate "
    "from R_CustAgreementReceived where round(HostPrice-HostReceivedAmount,4)<>0 "
    "or round(ChargePrice-ChargeReceivedAmount,4)<>0 "
    "or round(HostPrice+ChargePrice-HostReceivedAmount-ChargeReceivedAmount,4)<>0 "
    "or round(round(HostPrice+ChargePrice,4)-round(HostReceivedAmount+ChargeReceivedAmount,4),4)<>0 "
    "or round(LeasingTotal-LeasingReceivedAmount,4)<>0";
// A host without a live repayment has no row at all, since the grouping gives none; a kept row
// left at zero would therefore be one too many.
const char kAdvanceColumns[] = "Host_IID, ReceivedAmount";
// The live advance repayments summed per host.
const char kAdvanceAfresh[] = "select Host_IID, moneysum(Amount) from V_HostLeasingReceived "
                              "where Host_IID is not null and Status in (0,1) group by Host_IID";
// The host's own Status goes into the comparison, so a host that moves out while staying in the
// table must have its kept row changed too.
const char kStockColumns[] = "Host_IID, Status, Organ_IID, OrganType";
// The hosts in storage or moved out that no live delivery note names.
const char kStockAfresh[] = "select IID, Status, Organ_IID, OrganType from CHostObject h where Status in (0,1) "
                            "and not exists (select 1 from V_HostToCust t where t.Host_IID=h.IID and t.Status in (0,1))";

// What the charts and the credit lists read, one text per row, sorted.
const char* const kReportReads[] = {
    "select SalePlace_IID||'|'||ReceiveAble||'|'||HostCnt||'|'||ReceiveAbleDesc from R_Chart_HostReceiveAble_BySalePlace",
    "select CatalogName||'|'||ReceiveAbleAmount||'|'||ReceiveAbleDesc from R_CatalogReceiveAbleAmount",
    "select CatalogIID||'|'||CatalogName||'|'||ReceiveAbleAmount||'|'||ReceiveAbleDesc from R_MoneySourceReceiveAbleAmount",
    "select Organ_IID||'|'||OrganType||'|'||StorageCnt||'|'||StorageDesc from R_Chart_HostStorage_ByOrgan",
    "select Host_IID||'|'||ifnull(NextMaturitydate,'')||'|'||ifnull(Age,'')||printf('|%.4f|%.4f|%.4f|%.4f|%.4f|%.4f|%.4f|"
    "%.4f|%.4f|%.4f|%.4f|%.4f|%.4f', HostPrice, ChargePrice, HostReceivedAmount, ChargeReceivedAmount, CustPrice, "
    "CustReceivedAmount, PriorMonthMaturityPrice, EndofMonthMaturityPrice, LeasingTotal, LeasingReceivedAmount, "
    "ThisMonthCustReceivedAmount, ThisMonthBankReceivedAmount, ifnull(CustOpen,-1)) "
    "from R_CreditReceiveAbleAged",
    "select Host_IID||'|'||LeasingCnt||printf('|%.4f|%.4f|%.4f', LeasingTotal, ReceivedAmount, LeasingReceiveAbleAmount) "
    "from R_Host_MortgageReceiveAble",
};

// Checks kept tables against their definitions inside the same book. The tests write through saved
// documents or plain SQL and never ask for a refresh, so the tables have to follow each write by
// themselves. ExpectBothKept compares them with fresh rows, while OpenRows, StockAt and ReportRows
// give figures to hold against numbers worked out by hand or read earlier.
class ReportSumsTest : public ReportBookFixture {
protected:
    int Count(const QString& sql)
    {
        // Takes the first value of any statement, so it also serves to read a single Status. An
        // invalid QVariant turns into 0, which could pass for an empty count; the expectation
        // reports it before the number is used.
        const QVariant v = conn->QueryValue(sql);
        EXPECT_TRUE(v.isValid()) << U(sql) << " " << U(conn->GetLastError());
        return v.toInt();
    }
    // The kept table holds what its definition gives afresh, row for row.
    void ExpectKept(const char* table, const char* columns, const char* afresh, const std::string& step)
    {
        const QString kept = QStringLiteral("select %1 from %2").arg(QLatin1String(columns), QLatin1String(table));
        const QString fresh = QLatin1String(afresh);
        // EXCEPT works on distinct rows and cannot see a duplicate: with a row kept twice and
        // defined once, both differences below are empty, and only the counts, 2 against 1, tell
        // them apart.
        EXPECT_EQ(Count(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))),
                  Count(QStringLiteral("select count(*) from (%1)").arg(fresh)))
            << table << " after " << step;
        // The difference is taken in both directions, here for stale or wrong rows and below for
        // missing ones; a row with one wrong amount shows up in both. EXCEPT treats two nulls as
        // equal, so empty columns do not count as differences.
        EXPECT_EQ(Count(QStringLiteral("select count(*) from (%1 except %2)").arg(kept, fresh)), 0)
            << table << " keeps rows its definition does not give, after " << step;
        EXPECT_EQ(Count(QStringLiteral("select count(*) from (%1 except %2)").arg(fresh, kept)), 0)
            << table << " lacks rows its definition gives, after " << step;
    }
    // Checks three tables, whatever the step wrote, because one write can concern more than one of
    // them: a repayment changes the advance sums and may open or settle an agreement too.
    void ExpectBothKept(const std::string& step)
    {
        ExpectKept("R_CustAgreementOpen", kOpenColumns, kOpenAfresh, step);
        ExpectKept("R_HostInStock", kStockColumns, kStockAfresh, step);
        ExpectKept("R_HostAdvanceReceived", kAdvanceColumns, kAdvanceAfresh, step);
    }
    QStringList Rows(const char* sql)
    {
        QStringList rows;
        EXPECT_EQ(conn->ReadIntoList(QLatin1String(sql), rows), S_OK) << sql << " " << U(conn->GetLastError());
        // The selects name no order, so the rows are sorted here; otherwise a mere change in how
        // SQLite walks the tables would look like a changed report.
        rows.sort();
        return rows;
    }
    // Joins the rows of the report selects into one list to compare before and after a change. The
    // mark after each select keeps its rows apart, so a row lost by one and gained by the next
    // cannot cancel out. In SQL one null makes a whole joined text null, hence the ifnull around
    // some columns in the selects.
    QStringList ReportRows()
    {
        QStringList all;
        for (const char* sql : kReportReads)
            all << Rows(sql) << QStringLiteral("--");
        return all;
    }
    // Counts the whole table, so the numbers in the steps hold only while the fixture's book
    // starts without open agreements.
    int OpenRows() { return Count(QStringLiteral("select count(*) from R_CustAgreementOpen")); }
    int StockAt(const QUuid& place)
    {
        // A sum over no rows is null in SQL; ifnull makes it 0 for a place the chart has no slice
        // for.
        return Count(QStringLiteral("select ifnull(sum(StorageCnt),0) from R_Chart_HostStorage_ByOrgan where Organ_IID=%1").arg(G(place)));
    }
    QString Of(const QUuid& host) { return G(host); }
};

// One write with its expected outcome. The steps run in order on the same book, and the number is
// the total after the step, not the change it makes.
struct TWriteStep {
    const char* name;
    std::function<void()> write;
    int open;  // the agreements with money open after the step
};

} // namespace

// Walks two agreements through saving, receipts, voiding, moving and deleting, and checks the
// tables after each step. The steps build on one another: leaving one out or changing an amount
// shifts the expected numbers of those after it.
TEST_F(ReportSumsTest, TheOpenAgreementsFollowEveryWriteOfTheirMoney)
{
    const QUuid hostA = ReceiveAt(QStringLiteral("SUM-A"), beijing), hostB = ReceiveAt(QStringLiteral("SUM-B"), beijing),
                hostC = ReceiveAt(QStringLiteral("SUM-C"), shanghai);
    ExpectBothKept("the hosts received");
    // Filled by the steps that sell and captured by reference. The later steps build their SQL
    // when they run, not when the table is set up, so they see the saved ids.
    QUuid agreementA, agreementB;
    const auto update = [this](const QString& sql) { Exec(sql); };
    // Agreement A asks 100000 for the host and 2000 in charges. Receipts of 30000 and 70000 leave
    // the charges open, and the 2000 marked 上牌费 settles them, so the count falls to 0. Voiding
    // that receipt brings the agreement back, posting it again removes it. The draft of 5000
    // changes nothing until it is posted: then 105000 stand against 100000 and the agreement is
    // open by -5000, until the receipt is a draft again.
    const TWriteStep steps[] = {
        {"credit agreement saved", [&] { agreementA = Sell(hostA, beijing, custA, 3, Money(100000), Money(2000), Money(40000)); }, 1},
        {"partial receipt", [&] { Collect(hostA, beijing, custA, Money(30000), Day(2024, 2, 1)); }, 1},
        {"bank receipt", [&] { Collect(hostA, beijing, custA, Money(70000), Day(2024, 3, 2), 1); }, 1},
        {"charge receipt settles it", [&] { Collect(hostA, beijing, custA, Money(2000), Day(2024, 3, 3), 0, QStringLiteral("上牌费")); }, 0},
        {"charge receipt voided",
         [&] { update(QStringLiteral("update V_HostReceiveMoney set Status=2 where UseFor='上牌费' and Host_IID=%1").arg(Of(hostA))); }, 1},
        {"charge receipt posted again",
         [&] { update(QStringLiteral("update V_HostReceiveMoney set Status=1 where UseFor='上牌费' and Host_IID=%1").arg(Of(hostA))); }, 0},
        {"draft receipt counts for nothing",
         [&] { Collect(hostA, beijing, custA, Money(5000), Day(2024, 3, 4), 0, QStringLiteral("主机款"), -1); }, 0},
        {"draft receipt posted overpays it", [&] { update(QStringLiteral("update V_HostReceiveMoney set Status=1 where Status=-1")); }, 1},
        {"posted receipt back to draft", [&] { update(QStringLiteral("update V_HostReceiveMoney set Status=-1 where Status=1 and Amount=5000")); }, 0},
        {"draft receipt deleted", [&] { update(QStringLiteral("delete from V_HostReceiveMoney where Status=-1")); }, 0},
        {"cash agreement of another host", [&] { agreementB = Sell(hostB, beijing, custB, 0, Money(30000), Currency(), Money(30000)); }, 1},
        {"receipt moved to the other host",
         [&] {
             // The 30000 now settle agreement B and are lacking on A, so the count stays 1 though
             // the open agreement is another. Deleting the receipt leaves both open, 2. Editing
             // A's price to the 70000 still received settles it, 1. An advance of 5000 opens A
             // again; 2000 repaid leave 3000, and lowering the advance to 2000 settles it once
             // more.
             update(QStringLiteral("update V_HostReceiveMoney set Host_IID=%1 where Host_IID=%2 and Amount=30000")
                        .arg(Of(hostB), Of(hostA)));
         },
         1},
        {"receipt deleted", [&] { update(QStringLiteral("delete from V_HostReceiveMoney where Host_IID=%1").arg(Of(hostB))); }, 2},
        {"agreement price edited to what came in",
         [&] { update(QStringLiteral("update V_HostCustAgreement set HostPrice=70000, X_CustPrice=10000 where IID=%1").arg(G(agreementA))); }, 1},
        {"mortgage-back row added", [&] { MortgageBack(hostA, beijing, custA, Money(5000), 1); }, 2},
        {"advance repaid in part", [&] { Repay(hostA, beijing, custA, Money(2000), Day(2024, 3, 5)); }, 2},
        {"mortgage-back row changed to what came back",
         [&] { update(QStringLiteral("update CHostObject_MortgageBack set LeasingTotal=2000 where Host_IID=%1").arg(Of(hostA))); }, 1},
        {"second repayment", [&] { Repay(hostA, beijing, custA, Money(500), Day(2024, 3, 6)); }, 2},
        {"repayment moved to another host",
         [&] {
             // The second repayment had brought A to 2500 against an advance of 2000, open by
             // -500. Moving it away settles A, while B is open for its price anyway, so 1 remains.
             // Moving it back gives 2, deleting it 1. Voiding the first repayment leaves the 2000
             // open, and deleting the mortgage-back row takes both sides to zero.
             update(QStringLiteral("update V_HostLeasingReceived set Host_IID=%1 where Host_IID=%2 and Amount=500").arg(Of(hostB), Of(hostA)));
         },
         1},
        {"repayment moved back", [&] { update(QStringLiteral("update V_HostLeasingReceived set Host_IID=%1 where Amount=500").arg(Of(hostA))); }, 2},
        {"repayment deleted", [&] { update(QStringLiteral("delete from V_HostLeasingReceived where Amount=500")); }, 1},
        {"repayment voided", [&] { update(QStringLiteral("update V_HostLeasingReceived set Status=2 where Host_IID=%1").arg(Of(hostA))); }, 2},
        {"mortgage-back row deleted", [&] { update(QStringLiteral("delete from CHostObject_MortgageBack where Host_IID=%1").arg(Of(hostA))); }, 1},
        {"agreement moved to another host",
         [&] { update(QStringLiteral("update V_HostCustAgreement set Host_IID=%1, SalePlace_IID=%2 where IID=%3").arg(Of(hostC), G(shanghai), G(agreementB))); }, 1},
        {"receipt of the new host settles it", [&] { Collect(hostC, shanghai, custB, Money(30000), Day(2024, 3, 6)); }, 0},
        {"agreement voided", [&] { update(QStringLiteral("update V_HostCustAgreement set Status=2 where IID=%1").arg(G(agreementA))); }, 0},
        {"voided agreement posted again", [&] { update(QStringLiteral("update V_HostCustAgreement set Status=1 where IID=%1").arg(G(agreementA))); }, 0},
        {"receipt deleted reopens it", [&] { update(QStringLiteral("delete from V_HostReceiveMoney where MoneySource=1 and Host_IID=%1").arg(Of(hostA))); }, 1},
        {"agreement deleted", [&] { update(QStringLiteral("delete from V_HostCustAgreement where IID=%1").arg(G(agreementA))); }, 0},
    };
    for (const TWriteStep& step : steps) {
        step.write();
        // An ASSERT inside a fixture helper returns only from that helper; the loop must stop
        // here, as the following steps rely on what this one should have written.
        ASSERT_FALSE(HasFatalFailure()) << step.name;
        ExpectBothKept(step.name);
        // The comparison with the definitions would still pass if a definition and its table were
        // wrong in the same way; the number worked out by hand does not depend on either.
        EXPECT_EQ(OpenRows(), step.open) << step.name;
    }
    // The kept money is the agreement's own: a moved receipt left nothing behind.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from R_CustAgreementOpen where Host_IID in (%1,%2)").arg(Of(hostA), Of(hostB))), 0);
}

// Follows two hosts through the stock. Their figures are relative to counts taken at the start, so
// hosts the fixture may already hold do not matter.
TEST_F(ReportSumsTest, TheStockFollowsDeliveriesMovesHoldersAndRemovals)
{
    const int before = Count(QStringLiteral("select count(*) from R_HostInStock"));
    const QUuid first = ReceiveAt(QStringLiteral("STK-1"), beijing), second = ReceiveAt(QStringLiteral("STK-2"), beijing);
    ExpectBothKept("two hosts received");
    EXPECT_EQ(Count(QStringLiteral("select count(*) from R_HostInStock")), before + 2);
    // Taken after both hosts have arrived: each expectation for Beijing below is this number less
    // the hosts gone from it by then.
    const int atBeijing = StockAt(beijing);

    // Delivered by a saved note: out of stock.
    const QUuid note = Deliver(first, Day(2024, 3, 1));
    ExpectBothKept("delivered");
    EXPECT_EQ(StockAt(beijing), atBeijing - 1);
    // The note voided: in stock again; deleted: the same.
    Exec(QStringLiteral("update V_HostToCust set Status=-5 where IID=%1").arg(G(note)));
    ExpectBothKept("delivery voided");
    EXPECT_EQ(StockAt(beijing), atBeijing);
    // Only Status 0 and 1 count as live. The way back from -5 has to be followed as well as the
    // way out, or a note posted again would leave its host in stock.
    Exec(QStringLiteral("update V_HostToCust set Status=1 where IID=%1").arg(G(note)));
    ExpectBothKept("delivery posted again");
    EXPECT_EQ(StockAt(beijing), atBeijing - 1);
    Exec(QStringLiteral("delete from V_HostToCust where IID=%1").arg(G(note)));
    ExpectBothKept("delivery deleted");
    EXPECT_EQ(StockAt(beijing), atBeijing);

    // A draft note leaves the host in stock until it is posted.
    const QUuid draft = NewGUID();
    // Written straight into the table with Status -1, so the host is named by a note from the
    // start and yet must stay in stock.
    Insert("V_HostToCust", {{"IID", G(draft)}, {"Status", "-1"}, {"SN", T(QStringLiteral("J-DRAFT"))}, {"Host_IID", G(first)},
                            {"SalePlace_IID", G(beijing)}, {"Cust_IID", G(custA)}});
    ExpectBothKept("draft delivery");
    EXPECT_EQ(StockAt(beijing), atBeijing);
    // Posted with 0 this time, the other live status; the saved note above was set back to 1.
    Exec(QStringLiteral("update V_HostToCust set Status=0 where IID=%1").arg(G(draft)));
    ExpectBothKept("draft delivery posted");
    EXPECT_EQ(StockAt(beijing), atBeijing - 1);
    // The note has to go before the next steps, which count the first host as in stock at Beijing.
    Exec(QStringLiteral("delete from V_HostToCust where IID=%1").arg(G(draft)));
    ExpectBothKept("posted delivery deleted");
    EXPECT_EQ(StockAt(beijing), atBeijing);

    // Moved out by a saved move note: kept as moved out, off the chart.
    ASSERT_TRUE(MoveOut(second, QStringLiteral("M-SUM")));
    ExpectBothKept("moved out");
    // Count is used here to read the Status itself: 1 marks the host as moved out. Its row stays
    // in the table while the chart at Beijing counts one host fewer.
    EXPECT_EQ(Count(QStringLiteral("select Status from R_HostInStock where Host_IID=%1").arg(G(second))), 1);
    EXPECT_EQ(StockAt(beijing), atBeijing - 1);

    // Another holder: the slice moves with it.
    const int atShanghai = StockAt(shanghai);
    // Only the holder changes, not the status, so the kept row must take over the new Organ_IID
    // although the host never leaves the stock.
    Exec(QStringLiteral("update CHostObject set Organ_IID=%1 where IID=%2").arg(G(shanghai), G(first)));
    ExpectBothKept("holder changed");
    // Two fewer than at the start: one host moved out, the other now held by Shanghai.
    EXPECT_EQ(StockAt(beijing), atBeijing - 2);
    EXPECT_EQ(StockAt(shanghai), atShanghai + 1);

    // A host of another status, and a host removed, leave it.
    Exec(QStringLiteral("update CHostObject set Status=3 where IID=%1").arg(G(second)));
    ExpectBothKept("host of another status");
    Exec(QStringLiteral("delete from CHostObject where IID=%1").arg(G(first)));
    ExpectBothKept("host deleted");
    // Two hosts came and two rows went, so the table must be back at its first size, with nothing
    // left for the deleted host.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from R_HostInStock")), before);
}

// Turns the new book into one of schema 28: drops the tables and triggers of the kept sums, puts
// the earlier views back and sets the version. It then writes documents, notes what the reports
// read, upgrades, and expects the same rows from the views now in force.
TEST_F(ReportSumsTest, AnOlderBookGetsTheTablesFilledAndReadsAsBefore)
{
    // The objects the files of the kept sums make, and the views they
    // redefine as the files before them left them.
    QString drops;
    // Captures the kind and the name of each table and trigger made in the script. Views are left
    // to the second loop, since they have to be replaced by their earlier text and not merely
    // dropped.
    static const QRegularExpression created(QStringLiteral(R"(CREATE\s+(TABLE|TRIGGER)\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+))"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (const char* name : {"29_report_sums.sql", "42_advance_received.sql"}) {
        QFile file(QStringLiteral(":/schema/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // Prepending reverses the order of creation, across the two files as well, so what was
        // made last goes first and a trigger is dropped before the table made ahead of it. With IF
        // EXISTS a name met twice does no harm.
        for (const auto& m : created.globalMatch(text))
            drops.prepend(QStringLiteral("DROP %1 IF EXISTS %2;").arg(m.captured(1).toUpper(), m.captured(2)));
    }
    QString oldViews;
    // The order of the files matters: the stock chart stands in both, and the later definition
    // drops the earlier one and remains.
    for (const char* name : {"04_documents.sql", "21_reports.sql"}) {
        QFile older(QStringLiteral(":/schema/") + QLatin1String(name));
        ASSERT_TRUE(older.open(QIODevice::ReadOnly));
        const QString olderText = QString::fromUtf8(older.readAll());
        for (const char* view : {"R_Chart_HostReceiveAble_BySalePlace", "R_CatalogReceiveAbleAmount", "R_CreditReceiveAbleAged",
                                 "R_Chart_HostStorage_ByOrgan", "R_Host_MortgageReceiveAble"}) {
            // Takes the text from CREATE VIEW to the first semicolon at a line end. The dot must
            // match line breaks, because a definition runs over several lines, and the lazy match
            // keeps it from swallowing the views that follow.
            const QRegularExpression definition(QStringLiteral(R"(CREATE VIEW %1 \(.*?;\n)").arg(QLatin1String(view)),
                                                QRegularExpression::DotMatchesEverythingOption);
            const auto m = definition.match(olderText);
            if (m.hasMatch())
                oldViews += QStringLiteral("DROP VIEW IF EXISTS %1;\n").arg(QLatin1String(view)) + m.captured(0);
        }
    }
    // Five names give six definitions. A smaller count means a pattern found nothing after a
    // change in the scripts, and the test would then compare a new view with itself.
    ASSERT_EQ(oldViews.count(QStringLiteral("CREATE VIEW")), 6) << "the stock chart is made twice, in both files";
    // Drops first, then the earlier views, then the version. At 28 the book still has
    // 29_report_sums.sql and what follows it ahead of it, which is what Upgrade goes by.
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(drops + oldViews + QStringLiteral("update DbValue set StrValue='28' where FdName='SchemaVersion';")),
              S_OK)
        << U(conn->GetLastError());
    ASSERT_EQ(TSqliteBookCreator::SchemaVersion(*conn), 28);
    // Shows that the drops took effect; a table left behind would already hold rows, and the
    // filling by the upgrade would go untested.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from sqlite_master where name in ('R_CustAgreementOpen','R_HostInStock',"
                                   "'R_HostAdvanceReceived')")),
              0);

    // What the older book holds: sold hosts on credit and for cash, settled
    // and open, an advance, and hosts in stock, delivered and moved out.
    const QUuid hosts[] = {ReceiveAt(QStringLiteral("OLD-1"), beijing), ReceiveAt(QStringLiteral("OLD-2"), beijing),
                           ReceiveAt(QStringLiteral("OLD-3"), shanghai), ReceiveAt(QStringLiteral("OLD-4"), shanghai),
                           ReceiveAt(QStringLiteral("OLD-5"), beijing)};
    // From here on the documents are written while no kept table exists, so the upgrade can only
    // fill the tables from the documents themselves. This host asks 100000 and 1500 and receives
    // 10000 and 60000, leaving 31500 open.
    const QUuid a1 = Sell(hosts[0], beijing, custA, 3, Money(100000), Money(1500), Money(40000));
    Period(a1, hosts[0], beijing, custA, 1, Money(20000), Day(2023, 12, 10));
    Period(a1, hosts[0], beijing, custA, 2, Money(20000), Day(2024, 4, 10));
    Collect(hosts[0], beijing, custA, Money(10000), Day(2024, 3, 1));
    Collect(hosts[0], beijing, custA, Money(60000), Day(2024, 3, 2), 1);
    // Sold for cash and paid in full, so this agreement must not appear among the open ones after
    // the upgrade.
    Sell(hosts[1], beijing, custB, 0, Money(50000), Currency(), Money(50000));
    Collect(hosts[1], beijing, custB, Money(50000), Day(2024, 2, 2));
    Sell(hosts[2], shanghai, custB, 3, Money(80000), Money(800), Money(30000));
    MortgageBack(hosts[2], shanghai, custB, Money(6000), 2);
    // The two live repayments make 3500 of the 6000 advanced, so 2500 stay open; if the voided 700
    // counted, it would be 1800.
    Repay(hosts[2], shanghai, custB, Money(1000), Day(2024, 3, 4));
    Repay(hosts[2], shanghai, custB, Money(2500), Day(2024, 3, 5));
    Repay(hosts[2], shanghai, custB, Money(700), Day(2024, 3, 6), 2);  // voided: counts for nothing
    MortgageBack(hosts[0], beijing, custA, Money(3000), 1);
    Repay(hosts[0], beijing, custA, Money(3000), Day(2024, 3, 7));  // repaid in full
    Deliver(hosts[0], Day(2024, 3, 1), custA);  // to the customer it is sold to
    // Marks the last host as moved out by its status alone, so the stock table has to be filled
    // with such a host besides those in storage.
    Exec(QStringLiteral("update CHostObject set Status=1 where IID=%1").arg(G(hosts[4])));
    // Read through the earlier views, before anything is upgraded; this is the measure for the
    // comparison at the end.
    const QStringList before = ReportRows();
    // These three checks keep the final comparison from holding between empty lists. They pick
    // selects by position: 0 is the chart by sale place, 4 the aged credit list, 5 the financed
    // hosts, where a fully repaid advance still has its row.
    ASSERT_GT(Rows(kReportReads[0]).size(), 1) << "receivables at both sale places";
    ASSERT_GE(Rows(kReportReads[4]).size(), 2) << "two credit sales open";
    ASSERT_EQ(Rows(kReportReads[5]).size(), 2) << "two financed hosts, one advance open";

    QString error;
    ASSERT_EQ(TSqliteBookCreator::Upgrade(*conn, &error), S_OK) << U(error);
    EXPECT_EQ(TSqliteBookCreator::SchemaVersion(*conn), TSqliteBookCreator::CurrentSchemaVersion());
    EXPECT_TRUE(TSqliteBookCreator::MissingObjects(*conn).isEmpty());
    // Compares the filled tables with their definitions, whereas the comparison of the reports
    // below tests the views that read them.
    ExpectBothKept("the upgrade");
    // The first and third hosts; the second is settled and the other two were never sold.
    EXPECT_EQ(OpenRows(), 2);
    EXPECT_EQ(ReportRows(), before);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from sqlite_master where type='index' and name in "
                                   "('IX_V_HostCustAgreement_PlaceDate','IX_V_HostCustAgreement_PlaceStyle')")),
              2);
}
