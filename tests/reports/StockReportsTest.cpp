// The stock lists and the stock chart on a real book of received, moved and
// delivered hosts: a stock line's 15 columns with its storage times (400
// days are 13 months and 1 year), the order of the lines, the hosts moved
// out and the delivered ones (no longer in stock), the holder's slices that
// open the holder's list, and the bars between the company list and the chart.
#include <gtest/gtest.h>

#include "core/FormatRoutines.h"
#include "reports/OrganStorageChart.h"
#include "reports/StorageHostCollection.h"
#include "support/TestText.h"

#include "ReportBookFixture.h"

namespace {

// Checks the stock lists and the holder chart against four hosts received on a real book. SetUp
// leaves one host in stock at each of two branches, one moved out and one delivered, and the tests
// read lists through the fixture and compare their cells, order, captions and links. The counts of
// two lines, two slices and one host per holder all follow from those four hosts.
class StockReportsTest : public ReportBookFixture {
protected:
    QUuid old, moved, delivered, second;

    void SetUp() override
    {
        ReportBookFixture::SetUp();
        // A fatal failure in the base SetUp only returns from there; without this check the hosts
        // would be written to a book that is not ready.
        if (HasFatalFailure())
            return;
        // 400 days are more than 13 calendar months (397 days at most) and less than 14, so the
        // expected 13 months and 1 year hold on whatever day the test runs.
        old = ReceiveAt(QStringLiteral("ST-OLD"), beijing, now.addDays(-400));
        Exec(QStringLiteral("update CHostObject set Comments='展车', CompleteDate=%1 where IID=%2").arg(D(Day(2023, 1, 20)), G(old)));
        moved = ReceiveAt(QStringLiteral("ST-MOVED"), beijing);
        ASSERT_TRUE(MoveOut(moved, QStringLiteral("M-1")));
        delivered = ReceiveAt(QStringLiteral("ST-GONE"), beijing);
        Deliver(delivered, Day(2024, 3, 1));
        second = ReceiveAt(QStringLiteral("ST-SH"), shanghai);
    }
    // Column 2 holds the serial number, which names each host in these tests.
    QStringList Serials(const Ref<TStorageHostCollection>& list) { return Column(list, 2); }
};

} // namespace

TEST_F(StockReportsTest, AStockLineInItsColumnsWithItsStorageTimes)
{
    auto list = Read<TCompanyStoreageHostCollection>();
    ASSERT_EQ(Serials(list), QStringList({"ST-SH", "ST-OLD"})) << "moved out and delivered hosts are not in stock";
    // The position in the list is the column number: 6 is the empty reference price, 11 to 13 are
    // the days, months and years in stock, 14 the comment.
    const QStringList expected{QStringLiteral("北京总店"), "SD16", "ST-OLD", "WD615", "E1", QStringLiteral("标准"), "", QStringLiteral("新机"), QStringLiteral("山推厂"),
                               ShortDateText(QDate(2023, 1, 20)), ShortDateText(now.addDays(-400).date()), "400", "13",
                               "1", QStringLiteral("展车")};
    auto line = std::dynamic_pointer_cast<TStorageHostElement>(Items(list)->Get(1));
    for (int c = 0; c < expected.size(); ++c)
        EXPECT_EQ(U(Text(line->GetValue(c))), U(expected[c])) << "column " << c << " " << U(line->GetColumnCaption(c));
    EXPECT_EQ(line->GetColumnCount(), 15);
    EXPECT_EQ(line->GetColumnKind(6), -1) << "参考价 hidden";
    EXPECT_EQ(line->GetColumnKind(12), 0);
    // 15 is one past the last column: it has to answer with -1 and an empty caption.
    EXPECT_EQ(line->GetColumnKind(15), -1);
    EXPECT_EQ(U(line->GetColumnCaption(15)), "");
    EXPECT_EQ(U(CaptionOf(line)), U(QStringLiteral("SD16(ST-OLD)"))) << "the host's own caption";
    auto receipt = query<IVoucherElement>(query<IShortCutElement>(line)->GetTarget());
    ASSERT_TRUE(receipt) << "a double click opens the receipt";
    EXPECT_EQ(receipt->GetVrDate().date(), now.addDays(-400).date());
    EXPECT_EQ(query<ISynchronizationAble>(line)->GetSyncState(), SyncStateDone) << "never read again";

    auto out = Read<TMoveOutStoreageHostCollection>();
    EXPECT_EQ(Serials(out), QStringList{"ST-MOVED"});
    EXPECT_EQ(U(Text(Cell(out, 0, 0))), U(QStringLiteral("外单位")));
    EXPECT_EQ(U(out->GetItemTypeName()), U(QStringLiteral("调拨出本地主机")));
    EXPECT_EQ(U(out->GetHref()), U(QStringLiteral("{80D0F53D-300A-4DF8-A06B-4B8954D4DD4F}.FOLDERS[{55FBDCA2-E0BD-4807-AB71-645B31F86723}]")));
}

TEST_F(StockReportsTest, LinesComeByPlaceThenProviderDescendingThenModelAndCompletion)
{
    const QUuid provider2 = NewGUID();
    Insert("EProvider", {{"IID", G(provider2)}, {"ProviderName", T(QStringLiteral("柳工厂"))}});
    // Both ids are new in each run and the provider sorts by id, not by name, so the expected
    // order has to be worked out here.
    const bool larger = GUIDToString(provider2) > GUIDToString(provider);
    auto receipt = NewReceipt(QStringLiteral("ST-P2"));
    // Provider and location are changed before Save, so the receipt is stored with them; the line
    // then differs from ST-OLD in its provider while the place is the same.
    receipt->Record().Provider_IID = provider2;
    receipt->Record().Location = QStringLiteral("北京总店");
    ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK);
    auto list = Read<TCompanyStoreageHostCollection>();
    // This agrees with the order of the character codes, 上 (U+4E0A) before 北 (U+5317); by
    // pronunciation 北京 would come first.
    EXPECT_EQ(Serials(list).first(), QStringLiteral("ST-SH")) << "上海分店 sorts before 北京总店";
    EXPECT_EQ(Serials(list).mid(1), larger ? QStringList({"ST-P2", "ST-OLD"}) : QStringList({"ST-OLD", "ST-P2"}));
}

TEST_F(StockReportsTest, TheHolderChartOpensEachHoldersListAndTheBarsLeadBothWays)
{
    auto chart = Read<TOrganStorageChart>();
    // One slice for each branch with stock, ST-OLD's and ST-SH's; the moved and the delivered host
    // add neither a slice nor to a count.
    ASSERT_EQ(Rows(chart), 2);
    for (int i = 0; i < Rows(chart); ++i) {
        auto slice = std::dynamic_pointer_cast<TOrganValueElement>(Items(chart)->Get(i));
        auto opened = std::dynamic_pointer_cast<TOrganStoreageHostCollection>(query<IShortCutElement>(slice)->GetTarget());
        ASSERT_TRUE(opened);
        // The list behind the slice is read here first, so that its rows can be compared with the
        // count on the slice.
        ASSERT_EQ(query<ISynchronizationAble>(opened)->Synchronize(0, nullptr), S_OK);
        EXPECT_EQ(Rows(opened), slice->Record.StorageCnt);
        EXPECT_EQ(U(slice->GetLabel()), U(QStringLiteral("%1 1 台").arg(slice->OrganName())));
        EXPECT_EQ(U(CaptionOf(opened)), U(slice->OrganName() + QStringLiteral(" 主机库存清单")));
    }
    auto company = Read<TCompanyStoreageHostCollection>();
    // The brackets mark the entry that is open now, so the same two entries appear with the
    // brackets changed over.
    EXPECT_EQ(BarCaptions(query<IInterface>(company)), QStringList({"[库存明细]", "网点分布"}));
    EXPECT_EQ(BarCaptions(query<IInterface>(chart)), QStringList({"库存明细", "[网点分布]"}));
    EXPECT_TRUE(std::dynamic_pointer_cast<TOrganStorageChart>(BarTarget(query<IInterface>(company), QStringLiteral("网点分布"))));
    EXPECT_TRUE(std::dynamic_pointer_cast<TCompanyStoreageHostCollection>(BarTarget(query<IInterface>(chart), QStringLiteral("库存明细"))));
    // A chart made anew has the same identity as the first, unlike the holder lists below, which
    // differ even for one place.
    EXPECT_EQ(Read<TOrganStorageChart>()->GetIID(), chart->GetIID());
    // Two lists of one holder are two elements.
    auto place = book->GetSalePlace(beijing);
    EXPECT_NE(std::make_shared<TOrganStoreageHostCollection>(place)->GetIID(),
              std::make_shared<TOrganStoreageHostCollection>(place)->GetIID());
    // Gives the key for the column options, or "<own>" when the list does not offer one. The
    // company and the local list share a key, while the moved-out list does not.
    auto key = [](const Ref<IInterface>& list) {
        auto own = query<IColumnUniqueElement>(list);
        return own ? own->GetColumnOptionKey() : QStringLiteral("<own>");
    };
    EXPECT_EQ(key(query<IInterface>(company)), QStringLiteral("TStorageHostElement"));
    EXPECT_EQ(key(Read<TLocalStoreageHostCollection>()), QStringLiteral("TStorageHostElement"));
    EXPECT_EQ(key(Read<TMoveOutStoreageHostCollection>()), QStringLiteral("<own>"));
}
