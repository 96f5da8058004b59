// The business charts and reports on a real book (hosts received by saved
// receipts, provider agreements, payments and adjustments saved as their
// documents save them; deliveries, customer agreements with their periods
// and money received written as those documents write them), with the
// program's clock pinned to 2024-03-15: the delivery pies and the month and
// year bars with their labels, hints and the lists behind them, the
// instalments due against the customers' own money, the monthly and yearly
// business reports with their link cells and navigation bars, the host
// profit report, the business chart folder by the user's rights, the year
// folder and the parameter objects driven through their dialogs.
#include <QTest>
#include <gtest/gtest.h>

#include "basic/FmSelectSalePlace.h"
#include "core/InterfaceList.h"
#include "grid/ElementEdit.h"
#include "hosts/DateRangeHostInStorage.h"
#include "hosts/DateRangeHostToCust.h"
#include "hosts/SalePlaceHostToCust.h"
#include "product/RptBuilder.h"
#include "product/SalesDateRangeLists.h"
#include "reports/BizChartManager.h"
#include "reports/BizRpt.h"
#include "reports/HostMonthPriceList.h"
#include "reports/HostProfitList.h"
#include "reports/YearHostToCustChartManager.h"
#include "reports/YearHostToCustCharts.h"
#include "reports/YearPriceWithReceivedChart.h"
#include "shell/SelectMonth.h"
#include "support/TestText.h"

#include "ReportBookFixture.h"

namespace {

// Shared data for all the tests below: SetUp fills one book whose counts and sums are small enough
// to check by hand. 2023 holds one receipt and one delivery. 2024 holds five receipts (three in
// January, two in March) and four live deliveries (one in February, three in March). Changing one
// row here shifts expected values in several tests at once.
class BizChartsTest : public ReportBookFixture {
protected:
    // Hosts the tests refer to again, set in SetUp and numbered like their serials, so h6 is BZ-6.
    // The 2023 host, BZ-4, stays a local of SetUp because no test needs its id.
    QUuid h1, h2, h3, h5, h6;

    // The base fixture must run first, since the receipts, deliveries and sales are all written to
    // the book it opens. A fatal failure in it returns here only by an ordinary return, so it has
    // to be asked for before going on.
    void SetUp() override
    {
        ReportBookFixture::SetUp();
        if (HasFatalFailure())
            return;
        // 2023: one host in and out.
        const QUuid h4 = ReceiveAt(QStringLiteral("BZ-4"), beijing, Day(2023, 5, 1));
        // The only delivery of 2023. It gives the all-years chart a second year, and a 2024 chart
        // that ignored its year would count five deliveries instead of four.
        DeliverTo(h4, beijing, custB, Day(2023, 6, 1), QStringLiteral("全款销售"), QStringLiteral("建筑"));
        // 2024: h1 and h2 in January, h3 and h5 in March.
        h1 = ReceiveAt(QStringLiteral("BZ-1"), beijing, Day(2024, 1, 2));
        h2 = ReceiveAt(QStringLiteral("BZ-2"), beijing, Day(2024, 1, 2));
        h3 = ReceiveAt(QStringLiteral("BZ-3"), shanghai, Day(2024, 3, 1));
        h5 = ReceiveAt(QStringLiteral("BZ-5"), beijing, Day(2024, 3, 2));
        // The third receipt of January. This host is delivered later but never gets a customer
        // agreement, which is what the profit report needs for its row without a sale.
        h6 = ReceiveAt(QStringLiteral("BZ-6"), beijing, Day(2024, 1, 3));
        DeliverTo(h1, beijing, custA, Day(2024, 2, 10), QStringLiteral("全款销售"), QStringLiteral("建筑"));
        DeliverTo(h2, beijing, custB, Day(2024, 3, 5), QStringLiteral("分期付款"), QStringLiteral("建筑"));
        DeliverTo(h3, shanghai, custA, Day(2024, 3, 8), QStringLiteral("分期付款"), QStringLiteral("矿山"));
        // Without its void status this delivery would make March four instead of three, 矿山 two
        // instead of one and 全款销售 three instead of two, so each of those counts also proves that
        // void notes are left out.
        DeliverTo(h5, beijing, custA, Day(2024, 3, 9), QStringLiteral("全款销售"), QStringLiteral("矿山"), -5);  // void
        DeliverTo(h6, beijing, custB, Day(2024, 3, 12), QStringLiteral("全款销售"), QStringLiteral("港口"));
        // h1 sold outright and paid in January; h2 and h3 on instalments.
        Sell(h1, beijing, custA, 0, Money(100000), Money(2000), Money(100000), Day(2024, 1, 15));
        // The customer owes 100000 plus 2000 and pays 100000, so 2000 stays open in the profit
        // report. No instalment is written for this sale, hence January has money received but
        // nothing due.
        Collect(h1, beijing, custA, Money(100000), Day(2024, 1, 20));
        const QUuid a2 = Sell(h2, beijing, custB, 3, Money(60000), Currency(), Money(60000), Day(2024, 3, 5));
        // The two instalments fall in different months, 30000 in March and 30000 in April. March's
        // due total is therefore smaller than the agreement's 60000, while the year's total
        // contains both.
        Period(a2, h2, beijing, custB, 1, Money(30000), Day(2024, 3, 20));
        Period(a2, h2, beijing, custB, 2, Money(30000), Day(2024, 4, 20));
        Collect(h2, beijing, custB, Money(25000), Day(2024, 3, 10));
        // Together with the 25000 above, h2 has received 65000 against a price of 60000. The
        // charts of customers' own money must count 25000 of it, the profit report all 65000.
        Collect(h2, beijing, custB, Money(40000), Day(2024, 3, 11), 1);  // the bank's money
        const QUuid a3 = Sell(h3, shanghai, custA, 3, Money(20000), Currency(), Money(20000), Day(2024, 3, 8));
        // The single instalment of 上海分店. With the 30000 of 北京总店 it makes the 50000 due in March,
        // split so that the charts of one sale place can be told from the company's.
        Period(a3, h3, shanghai, custA, 1, Money(20000), Day(2024, 3, 25));
    }

    // The host delivered by a saved delivery note; a void note, or one dated
    // after the business date, as a row the note writes.
    void DeliverTo(const QUuid& host, const QUuid& place, const QUuid& cust, const QDateTime& date, const QString& style,
                   const QString& trade, int status = 0)
    {
        // Chooses the way of writing. A live note dated up to the pinned day goes through the
        // document's own Save; a void one, or one dated later such as 31 December 2024, is
        // inserted directly as a row.
        if (status == 0 && date.date() <= today) {
            THostToCustConvert convert(book);
            auto note = std::dynamic_pointer_cast<TAdvHostToCustElement>(convert.CreateNew());
            // Google Test's fatal assertions need a function returning void, so this helper cannot
            // hand back the note or a result. A failure leaves the helper only, and the caller
            // goes on with its next statement.
            ASSERT_TRUE(note);
            // Both branches draw from the same counter, so saved and inserted notes never share a
            // serial number.
            note->SetSN(QStringLiteral("JC-%1").arg(++numbers));
            note->Prem().VrDate = date;
            auto& r = note->Record();
            r.Host_IID = host;
            r.SalePlace_IID = place;
            r.Cust_IID = cust;
            r.Cust_Name = CaptionOf(book->GetCust(cust));
            r.Cust_Phone = QStringLiteral("0531-1");
            r.Cust_Address = QStringLiteral("济南市");
            r.WhatTrade = trade;
            r.SaleStyle = style;
            r.EmployeeName = QStringLiteral("王代表");
            // The connection's last error is added to the failure text, because the result code
            // alone does not tell which statement or rule refused the note.
            ASSERT_EQ(note->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
            return;
        }
        // Writes just the columns listed. The customer's name, phone and address and the employee,
        // which the saved note fills in, are not set on such a row.
        Insert("V_HostToCust", {{"IID", G(NewGUID())}, {"Status", conn->IntToSql(status)},
                                {"SN", T(QStringLiteral("JC-%1").arg(++numbers))}, {"VrDate", D(date)}, {"Host_IID", G(host)},
                                {"SalePlace_IID", G(place)}, {"Cust_IID", G(cust)}, {"SaleStyle", T(style)},
                                {"WhatTrade", T(trade)}});
    }
    // Collects labels from pies and bar charts alike, in the order of the items. An item that
    // answers neither interface is passed over, so the list can be shorter than the chart; tests
    // that index into it check its size first.
    template <class T>
    static QStringList Labels(const std::shared_ptr<T>& chart)
    {
        QStringList labels;
        auto items = Items(chart);
        for (int i = 0; i < items->Count(); ++i) {
            if (auto single = query<TSimpleChartListItem>(items->Get(i)))
                labels << single->GetLabel();
            else if (auto multi = query<IMutiChartListItem>(items->Get(i)))
                labels << multi->GetLabel();
        }
        return labels;
    }
    // The item at a zero-based index, so March is 2 in a month chart. The result is null when the
    // item there has no series, and the index must lie within the chart.
    template <class T>
    static Ref<IMutiChartListItem> Multi(const std::shared_ptr<T>& chart, int index)
    {
        return query<IMutiChartListItem>(Items(chart)->Get(index));
    }
    // Reads a list (a report or chart) bound to a book.
    static int ReadRows(const Ref<IInterface>& list)
    {
        // Reads first and counts afterwards, as a list handed out by a chart or link cell still
        // has to be synchronized. The answer is -1 for a list that cannot be read, which keeps a
        // failed read apart from an empty list's 0.
        auto sync = query<ISynchronizationAble>(list);
        if (!sync || sync->Synchronize(0, nullptr) != S_OK)
            return -1;
        return query<ICollection>(list)->GetItems()->Count();
    }
    // Finds a report row by its name in column 0 and answers the first match, or null when there
    // is none. The null is used as a check of its own where a limited user must not see another
    // place's row.
    template <class T>
    static std::shared_ptr<TBizRptElement> Figure(const std::shared_ptr<T>& report, const QString& name)
    {
        auto items = Items(report);
        for (int i = 0; i < items->Count(); ++i)
            if (auto row = std::dynamic_pointer_cast<TBizRptElement>(items->Get(i)); row && row->CatalogName == name)
                return row;
        return nullptr;
    }
    // An element that has no link gives an empty string, so comparing links fails plainly instead
    // of dereferencing null.
    static QString HrefOf(const Ref<IInterface>& element)
    {
        auto href = query<IHrefElement>(element);
        return href ? href->GetHref() : QString();
    }
};

// The sales lists stand in for the sales folder while a test needs them:
// each remembers what it was asked for.
struct TAskedList {
    TSalesDateRangeLists::TKind kind;
    TDateRange range;
    QString caption;
    // The sale place handed to the builder, compared with the chart's own place in the test of the
    // charts of one sale place.
    Ref<IInterface> salePlace;
};

// Registers on construction and unregisters on destruction, so the scope of the object is the time
// the lists exist. The registered functions hold its address: it must not be copied or moved while
// registered, and two alive at once would replace each other's registration, with the first one
// destroyed clearing both.
class TSalesListsStandIn {
public:
    QList<TAskedList> asked;
    TSalesListsStandIn()
    {
        using K = TSalesDateRangeLists::TKind;
        // The loop variable is captured by value, so each registered function records its own kind
        // although both share one body.
        for (K kind : {K::CustHostReceiveMoney, K::SalePlaceCustHostReceiveMoney})
            TSalesDateRangeLists::Register(kind, [this, kind](const TDateRange& range, const QString& caption, const Ref<IInterface>& place) {
                asked.append({kind, range, caption, place});
                // The list returned here is just something not null for the caller to open. The
                // tests look at the recorded request, not at the contents of this list.
                return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TDateRangeHostToCust>(range, caption));
            });
    }
    // An empty function takes the place of each registration, since the old ones would point at a
    // destroyed object. It also runs when a fatal assertion leaves the test early, so the next
    // test starts with the sales lists absent again.
    ~TSalesListsStandIn()
    {
        using K = TSalesDateRangeLists::TKind;
        for (K kind : {K::CustHostReceiveMoney, K::SalePlaceCustHostReceiveMoney})
            TSalesDateRangeLists::Register(kind, {});
    }
};

} // namespace

// Covers the four pies over the same four live deliveries of 2024: by trade 2, 1 and 1; by sale
// style 2 and 2; by model 4; by sale place 3 and 1. Each must add up to four.
TEST_F(BizChartsTest, DeliveryPiesCountTheYearsLiveDeliveriesAndOnlyTheSalePlaceSliceOpensAList)
{
    auto trade = Read<TYearTradeToCustChart>(2024);
    EXPECT_EQ(U(trade->GetCaption()), U(QStringLiteral("2024年 各行业销售分布图")));
    EXPECT_EQ(trade->GetViewKind(), ViewKindPie);
    EXPECT_EQ(U(trade->GetItemTypeName()), U(QStringLiteral("库存台账")));
    QStringList labels = Labels(trade);
    // Fatal, because the next lines index into the labels and into the items.
    ASSERT_EQ(labels.size(), 3);
    EXPECT_EQ(U(labels[0]), U(QStringLiteral("建筑 2 台"))) << "the most first";
    // The two trades with one delivery each are tied and their order is not part of the check.
    // Sorting by character code gives a fixed text to compare, after the leading slice has been
    // checked in its real position.
    labels.sort();
    EXPECT_EQ(U(labels.join('/')), U(QStringLiteral("建筑 2 台/港口 1 台/矿山 1 台")));
    auto first = query<TSimpleChartListItem>(Items(trade)->Get(0));
    EXPECT_EQ(first->GetValue(), 2.0);
    EXPECT_EQ(U(first->GetHint()), U(first->GetLabel()));
    auto tradeLink = query<IShortCutElement>(Items(trade)->Get(0));
    ASSERT_TRUE(tradeLink) << "every slice answers a link";
    // The link interface is present on the slice but its target is null, so a caller has to test
    // the target as well as the interface.
    EXPECT_FALSE(tradeLink->GetTarget()) << "a trade opens nothing";
    EXPECT_EQ(U(query<IPriorityListItem>(Items(trade)->Get(0))->GetColumnCaption(2)), U(QStringLiteral("交车数")));

    labels = Labels(Read<TYearSaleStyleToCustChart>(2024));
    labels.sort();
    EXPECT_EQ(U(labels.join('/')), U(QStringLiteral("全款销售 2 台/分期付款 2 台")));
    // All four live hosts are of one model, giving a single slice; a count of five would mean the
    // void note had slipped in.
    EXPECT_EQ(U(Labels(Read<TYearModelToCustChart>(2024)).join('/')), U(QStringLiteral("SD16 4 台")));
    EXPECT_EQ(U(Labels(Read<TYearTradeToCustChart>(2023)).join('/')), U(QStringLiteral("建筑 1 台")));

    auto places = Read<TYearSalePlaceToCustChart>(2024);
    // Compared without sorting, because 3 against 1 leaves no tie and the largest slice must come
    // first.
    EXPECT_EQ(U(Labels(places).join('/')), U(QStringLiteral("北京总店 3 台/上海分店 1 台")));
    auto list = std::dynamic_pointer_cast<TSalePlaceHostToCust>(query<IShortCutElement>(Items(places)->Get(1))->GetTarget());
    ASSERT_TRUE(list) << "the delivery notes of the sale place";
    // Compares identities and not objects, as the list may hold another instance of the same sale
    // place.
    EXPECT_EQ(query<IUniqueObject>(list->GetSalePlace())->GetIID(), shanghai);
    EXPECT_EQ(ReadRows(std::static_pointer_cast<IAccountBookSyntax>(list)), 1);

    // A sale place missing from the book: an empty slice label and nothing to open.
    Exec(QStringLiteral("update V_HostToCust set SalePlace_IID=%1 where Host_IID=%2").arg(G(NewGUID()), G(h3)));
    // The chart is built again because the earlier one still holds the slices read before the
    // update. The delivery of h3 is still counted under the unknown place, and with 1 against 3 it
    // remains the second and last slice.
    places = Read<TYearSalePlaceToCustChart>(2024);
    EXPECT_EQ(Labels(places).last(), QString());
    EXPECT_FALSE(query<IShortCutElement>(Items(places)->Get(1))->GetTarget());
    // Every chart instance has its own identity; the link names it.
    auto again = Read<TYearSalePlaceToCustChart>(2024);
    EXPECT_NE(again->GetIID(), places->GetIID());
    EXPECT_EQ(U(again->GetHref()), U(QStringLiteral("{5AF17DB9-C4AE-4E78-8684-B8D26E5E6BCF}.FOLDERS[%1]").arg(GUIDToString(again->GetIID()))));
    // This parameter object has no book, and its link starts from self instead of from the
    // folder's id. The 13 characters compared are exactly the fixed text up to the bracket; the id
    // after it is left unchecked.
    EXPECT_EQ(U(TParamYearTradeToCustChart(2024).GetHref()).substr(0, 13), "self.FOLDERS[");
}

// Series 0 is receipts and series 1 is deliveries, in the month chart and the year chart alike.
// The bars are checked against SetUp's rows, then the lists behind them are read to see that bar
// and list agree.
TEST_F(BizChartsTest, MonthAndYearBarsCountReceiptsAndDeliveriesAndOpenTheirDocuments)
{
    auto months = Read<TYearHostToCustChart>(2024);
    EXPECT_EQ(months->GetViewKind(), ViewKindChart);
    ASSERT_EQ(Rows(months), 12);
    struct Case {
        int month;
        double in, out;
    } cases[] = {{1, 3, 0}, {2, 0, 1}, {3, 2, 3}, {12, 0, 0}};
    // January is 3 in (BZ-1, BZ-2, BZ-6), February 1 out (BZ-1), March 2 in (BZ-3, BZ-5) and 3
    // out, since the delivery of BZ-5 is void. December shows that a month without documents still
    // has its bars, at 0.
    for (const Case& c : cases) {
        auto item = Multi(months, c.month - 1);
        EXPECT_EQ(U(item->GetLabel()), U(QStringLiteral("%1月").arg(c.month)));
        EXPECT_EQ(item->GetValue(0), c.in) << c.month;
        EXPECT_EQ(item->GetValue(1), c.out) << c.month;
    }
    auto march = Multi(months, 2);
    EXPECT_EQ(march->GetSeriesCount(), 2);
    EXPECT_EQ(U(march->GetSeriesTitle(0) + "/" + march->GetSeriesTitle(1)), U(QStringLiteral("主机入库/主机交车")));
    EXPECT_EQ(U(march->GetSeriesHint(1)), U(QStringLiteral("主机交车")));
    // A series index beyond the last one or below zero is answered with empty text or no list
    // rather than a failure, so a view may ask without checking the count first.
    EXPECT_TRUE(march->GetSeriesTitle(2).isEmpty() && march->GetSeriesHint(-1).isEmpty() && !march->GetDetailCollection(2));
    auto receipts = std::dynamic_pointer_cast<TDateRangeHostInStorage>(march->GetDetailCollection(0));
    ASSERT_TRUE(receipts);
    EXPECT_TRUE(receipts->GetCaption().startsWith(QStringLiteral("2024 年 3 月"))) << U(receipts->GetCaption());
    // BZ-5 belongs here although its delivery is void: the receipt itself is live.
    EXPECT_EQ(ReadRows(march->GetDetailCollection(0)), 2);
    EXPECT_EQ(ReadRows(march->GetDetailCollection(1)), 3);

    auto years = Read<TALLHostToCustChart>();
    EXPECT_EQ(U(years->GetCaption()), U(QStringLiteral("历年度 主机入库交车图表")));
    const QStringList labels = Labels(years);
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(U(labels[0]), U(QStringLiteral("2023年")));
    // The year still running is labelled with the moment it was counted up to. The time comes from
    // the pinned clock, which is why it can be compared as fixed text.
    EXPECT_TRUE(labels[1].startsWith(QStringLiteral("2024年(截至")) && labels[1].contains(QStringLiteral("10:00:00"))) << U(labels[1]);
    // The year bar is the sum of the month bars: 3 + 2 receipts, and in the next check 1 + 3
    // deliveries.
    EXPECT_EQ(Multi(years, 1)->GetValue(0), 5.0);
    EXPECT_EQ(Multi(years, 1)->GetValue(1), 4.0);
    auto delivered = std::dynamic_pointer_cast<TDateRangeHostToCust>(Multi(years, 0)->GetDetailCollection(1));
    ASSERT_TRUE(delivered);
    EXPECT_TRUE(delivered->GetCaption().startsWith(QStringLiteral("2023 年"))) << U(delivered->GetCaption());
    // Only the delivery of BZ-4 lies in 2023, so the list must have taken over the bar's year and
    // not the current one.
    EXPECT_EQ(ReadRows(std::static_pointer_cast<IAccountBookSyntax>(delivered)), 1);
}

// Series 0 is the instalments due and series 1 the customers' own money received. The recovery
// rate is received divided by due, and both hints of a month show the same rate.
TEST_F(BizChartsTest, DueAgainstReceivedShowsTheRecoveryRateAndOpensOwnFundsReceiptsOnly)
{
    auto chart = Read<TYearMonthPriceWithReceivedChart>(2024);
    EXPECT_EQ(U(chart->GetCaption()), U(QStringLiteral("2024年 月度客户货款回收")));
    ASSERT_EQ(Rows(chart), 12);
    auto january = Multi(chart, 0), march = Multi(chart, 2);
    // 30000 of h2 on 20 March and 20000 of h3 on 25 March. Both days lie after the pinned 15
    // March, so the whole month's instalments count and not just those already due.
    EXPECT_EQ(march->GetValue(0), 50000.0);
    EXPECT_EQ(march->GetValue(1), 25000.0) << "the bank's money is no customer's own";
    // 25000 received over 50000 due is 50.00%. Amounts of ten thousand and more are written in 万
    // here, so 50000 reads 5万 and 25000 reads 2.5万.
    EXPECT_EQ(U(march->GetSeriesHint(0)), U(QStringLiteral("月到期台量 2\r\n月到期金额 5万\r\n月货款回收率 50.00%")));
    EXPECT_EQ(U(march->GetSeriesHint(1)), U(QStringLiteral("月收款笔数 1\r\n月收款金额 2.5万\r\n月货款回收率 50.00%")));
    // Nothing due in January: DIV0 in both hints, the received bar still there.
    EXPECT_EQ(january->GetValue(1), 100000.0);
    // The 100000 of h1 meets a due sum of 0. The rate is then the text DIV0 and not a number, so
    // nothing may parse the hint as a percentage.
    EXPECT_TRUE(january->GetSeriesHint(0).endsWith(QStringLiteral("月货款回收率 DIV0")));
    EXPECT_TRUE(january->GetSeriesHint(1).endsWith(QStringLiteral("月货款回收率 DIV0")));
    EXPECT_EQ(U(march->GetLabel()), U(QStringLiteral("3月")));

    auto due = std::dynamic_pointer_cast<TDateRangeHostMonthPriceList>(march->GetDetailCollection(0));
    ASSERT_TRUE(due);
    EXPECT_EQ(U(due->GetCaption()), U(QStringLiteral("2024 年 3 月到期货款明细")));
    EXPECT_EQ(ReadRows(std::static_pointer_cast<IAccountBookSyntax>(due)), 2);
    // The money received is a list of the sales folder: told while it is not there.
    messages.clear();
    // With no builder registered the bar answers null and puts one message in front of the user.
    // The messages are cleared beforehand so that the count of one belongs to this call.
    EXPECT_FALSE(march->GetDetailCollection(1));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(U(messages[0].text), U(QStringLiteral("客户收款清单尚未提供,暂不能打开。")));
    {
        // The inner block ends the registration before a second recorder is made further down,
        // which keeps the two from overlapping.
        TSalesListsStandIn sales;
        EXPECT_TRUE(march->GetDetailCollection(1));
        ASSERT_EQ(sales.asked.size(), 1);
        EXPECT_EQ(sales.asked[0].kind, TSalesDateRangeLists::TKind::CustHostReceiveMoney);
        EXPECT_EQ(U(sales.asked[0].caption), U(QStringLiteral("2024 年 3 月(自有资金)")));
        // The list must get the bar's own month as its range; a caption that reads right would not
        // show a wrong range.
        EXPECT_EQ(sales.asked[0].range, MonthRange(2024, 3));
    }

    // One sale place: "本月(3)" only in the current year.
    auto place = book->GetSalePlace(beijing);
    auto local = Read<TYearSalePlaceMonthPriceWithReceivedChart>(2024, place);
    EXPECT_EQ(U(local->GetCaption()), U(QStringLiteral("2024年 北京总店 月度销售货款回收")));
    EXPECT_EQ(U(Multi(local, 2)->GetLabel()), U(QStringLiteral("本月(3)")));
    EXPECT_EQ(U(Multi(local, 3)->GetLabel()), U(QStringLiteral("4月")));
    // Only h2's first instalment belongs to 北京总店 in March. The 20000 of h3 counts for 上海分店 and is
    // missing here, unlike in the company's 50000.
    EXPECT_EQ(Multi(local, 2)->GetValue(0), 30000.0);
    // 25000 / 30000 is 0.8333…, shown as 83.30%: the ratio is cut to three decimals before it
    // becomes a percentage, so the last digit shown is 0.
    EXPECT_TRUE(Multi(local, 2)->GetSeriesHint(0).endsWith(QStringLiteral("83.30%"))) << U(Multi(local, 2)->GetSeriesHint(0));
    EXPECT_EQ(U(Multi(Read<TYearSalePlaceMonthPriceWithReceivedChart>(2023, place), 2)->GetLabel()), U(QStringLiteral("3月")));
    auto localDue = std::dynamic_pointer_cast<TDateRangeSalePlaceHostMonthPriceList>(Multi(local, 2)->GetDetailCollection(0));
    ASSERT_TRUE(localDue);
    EXPECT_EQ(ReadRows(std::static_pointer_cast<IAccountBookSyntax>(localDue)), 1);
    TSalesListsStandIn sales;
    // The returned list is not needed. The call is made for the request it leaves in the recorder.
    Multi(local, 2)->GetDetailCollection(1);
    ASSERT_EQ(sales.asked.size(), 1);
    EXPECT_EQ(sales.asked[0].kind, TSalesDateRangeLists::TKind::SalePlaceCustHostReceiveMoney);
    EXPECT_EQ(U(sales.asked[0].caption), U(QStringLiteral("2024 年 3 月 北京总店 (自有资金)")));
    EXPECT_EQ(sales.asked[0].salePlace, place);
}

// Years appear when something was due or received in them. The sale of 2020 alone makes no bar,
// its instalments make 2021 and 2022, and 2023 has neither and is skipped.
TEST_F(BizChartsTest, TheYearlyInstalmentChartRunsOverEveryYearInOrder)
{
    const QUuid old = ReceiveAt(QStringLiteral("BZ-9"), beijing, Day(2020, 5, 1));
    const QUuid sale = Sell(old, beijing, custA, 3, Money(3000000), Currency(), Money(3000000), Day(2020, 6, 1));
    Period(sale, old, beijing, custA, 1, Money(1250000), Day(2021, 6, 1));
    // The half yuan is there on purpose, to get an amount that is not a round number of 万; it is
    // parsed from text to reach the currency type exactly.
    Currency odd;
    ASSERT_TRUE(Currency::TryParse(QStringLiteral("1250000.50"), odd));
    Period(sale, old, beijing, custA, 2, odd, Day(2022, 6, 1));
    auto chart = Read<TYearPriceWithReceivedChart>();
    EXPECT_EQ(U(chart->GetCaption()), U(QStringLiteral("历年度 客户到期货款回收")));
    EXPECT_EQ(U(chart->GetItemTypeName()), U(QStringLiteral("台账")));
    EXPECT_EQ(U(Labels(chart).join('/')), U(QStringLiteral("2021年/2022年/2024年")));
    // Something was due and nothing was paid, so the rate is 0.00%. DIV0 is kept for the opposite
    // case, where the due sum is zero.
    EXPECT_EQ(U(Multi(chart, 0)->GetSeriesHint(0)), U(QStringLiteral("年到期笔数 1\r\n年到期金额 125万\r\n年货款回收率 0.00%")));
    // 1250000.5 would be 125.00005万, so it is written in full with separators, while the 1250000
    // of the year before shortens to 125万.
    EXPECT_TRUE(Multi(chart, 1)->GetSeriesHint(0).contains(QStringLiteral("1,250,000.5\r\n"))) << U(Multi(chart, 1)->GetSeriesHint(0));
    auto year = Multi(chart, 2);
    // 30000 + 30000 from h2 and 20000 from h3. April's instalment counts too, though it lies after
    // the pinned day.
    EXPECT_EQ(year->GetValue(0), 80000.0);
    EXPECT_EQ(year->GetValue(1), 125000.0);
    // 100000 in January and 25000 in March make two receipts and 12.5万. The rate 125000 / 80000 is
    // 1.5625, which comes out as 1.562 and so as 156.20%, not 156.30%.
    EXPECT_EQ(U(year->GetSeriesHint(1)), U(QStringLiteral("年收款笔数 2\r\n年收款金额 12.5万\r\n年货款回收率 156.20%")));
    auto due = std::dynamic_pointer_cast<TDateRangeHostMonthPriceList>(year->GetDetailCollection(0));
    ASSERT_TRUE(due);
    EXPECT_EQ(U(due->GetCaption()), U(QStringLiteral("2024 年到期货款明细")));
    TSalesListsStandIn sales;
    year->GetDetailCollection(1);
    ASSERT_EQ(sales.asked.size(), 1);
    EXPECT_EQ(sales.asked[0].kind, TSalesDateRangeLists::TKind::CustHostReceiveMoney) << "own funds only";
    EXPECT_EQ(U(sales.asked[0].caption), U(QStringLiteral("2024 年 (自有资金)")));
    EXPECT_EQ(sales.asked[0].range, YearRange(2024));
    EXPECT_NE(Read<TYearPriceWithReceivedChart>()->GetIID(), chart->GetIID());
}

// Checks one month figure by figure, then follows the link cells, then compares the yearly report
// for the administrator and for a user limited to one sale place. The order matters: the earlier
// reports are read before the user is switched.
TEST_F(BizChartsTest, TheMonthlyReportShowsThePeriodsFiguresWithTheirLinks)
{
    auto report = Read<TMonthRpt>(2024, 3);
    EXPECT_EQ(U(report->GetCaption()), U(QStringLiteral("2024年 3月 主机经营报表")));
    EXPECT_EQ(report->GetViewKind(), ViewKindGridView);
    EXPECT_EQ(U(report->GetTypeName()), U(QStringLiteral("报表")));
    // The whole first column in order, headings and the rows of the single sale places included,
    // so a row added to or moved in the report shows up here.
    EXPECT_EQ(U(Column(report, 0).join('/')),
              U(QStringLiteral("主机进销/主机入库/主机交车/销售合同/销售合同金额/供货商付款/客户货款回收/到期货款/自有资金收款/上海分店/北京总店")));
    struct Case {
        const char* name;
        double value;
        unsigned flags;
    } cases[] = {
        {"主机入库", 2, 0x40000000 | 0x100000},     {"主机交车", 3, 0x40000000 | 0x100000},
        {"销售合同", 2, 0x40000000 | 0x100000},     {"销售合同金额", 80000, 0x20000000},
        {"客户货款回收", 0.5, 0x40000004 | 0x100000}, {"到期货款", 50000, 0x20000000 | 0x100000},
        {"自有资金收款", 25000, 0x20000000 | 0x100000}, {"北京总店", 30000, 0x20000000 | 0x100000},
    };
    // Derived from March alone: agreements 60000 + 20000 = 80000, due 30000 + 20000 = 50000, own
    // money 25000 and hence a rate of 0.5. The 0x100000 bit marks a cell that is a link, and
    // 销售合同金额 is the one in the table without it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = Figure(report, QString::fromUtf8(c.name));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->Amount.ToDouble(), c.value);
        EXPECT_EQ(row->GetColumnFlags(1), c.flags);
    }
    auto heading = Figure(report, QStringLiteral("客户货款回收"));
    EXPECT_EQ(heading->GetColumnFlags(0), 0x10080001u) << "a heading row";
    // An ordinary row has the heading's flags without the lowest bit.
    EXPECT_EQ(Figure(report, QStringLiteral("主机交车"))->GetColumnFlags(0), 0x10080000u);
    EXPECT_EQ(U(heading->GetColumnCaption(1)), U(QStringLiteral("     数值      ")));
    EXPECT_EQ(U(heading->GetDisplayValue(2).toString()), U(QStringLiteral("     说明      ")));
    EXPECT_EQ(heading->GetColumnKind(3), -1);

    // The lists behind the link cells, each with the month's range and caption.
    const auto behind = [&](const char* name) { return VariantToInterface(Figure(report, QString::fromUtf8(name))->GetDisplayValue(1)); };
    auto delivered = std::dynamic_pointer_cast<TDateRangeHostToCust>(behind("主机交车"));
    ASSERT_TRUE(delivered);
    EXPECT_EQ(U(delivered->GetCaption()), U(QStringLiteral("2024年 3月主机交车单")));
    EXPECT_EQ(delivered->GetDateRange(), MonthRange(2024, 3));
    // The number of rows in each list must equal the figure its cell shows: 3 deliveries, 2
    // receipts, 2 instalments and 2 agreements.
    EXPECT_EQ(ReadRows(behind("主机交车")), 3);
    EXPECT_EQ(ReadRows(behind("主机入库")), 2);
    EXPECT_EQ(ReadRows(behind("到期货款")), 2);
    EXPECT_EQ(U(CaptionOf(behind("销售合同"))), U(QStringLiteral("2024年 3月主机客户合同")));
    EXPECT_EQ(ReadRows(behind("销售合同")), 2) << "the customer agreements signed in the month";
    // The heading's cell leads to a parameter object carrying the year and not to a finished
    // chart, so the year is what can be checked.
    auto chart = std::dynamic_pointer_cast<TParamYearPriceWithReceivedChart>(behind("客户货款回收"));
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->Year(), 2024);
    auto place = std::dynamic_pointer_cast<TYearSalePlaceMonthPriceWithReceivedChart>(behind("上海分店"));
    ASSERT_TRUE(place);
    EXPECT_EQ(U(place->GetCaption()), U(QStringLiteral("2024年 上海分店 月度销售货款回收")));
    EXPECT_FALSE(behind("销售合同金额")) << "a figure without a list";
    {
        TSalesListsStandIn sales;
        // Asked for its side effect on the recorder. The month report's caption differs slightly
        // from the chart's for the same list, so both texts are pinned.
        behind("自有资金收款");
        ASSERT_EQ(sales.asked.size(), 1);
        EXPECT_EQ(U(sales.asked[0].caption), U(QStringLiteral("2024年 3月(自有资金)")));
    }
    // A sale place the book does not know: still a link, leading nowhere.
    TBizRptElement unknown;
    // A row made by hand, outside a report, needs its book and period set before it can look for a
    // list. Column 0 takes the id of the catalogue and column 1 that of the sale place.
    unknown.SetAccountBook(book);
    unknown.SetPeriod(2024, 3);
    unknown.SetValue(0, GUIDToString(BizCatalogs::Instalments));
    unknown.SetValue(1, GUIDToString(NewGUID()));
    // The link flag follows from the kind of row and not from whether the place can be found, so
    // whoever opens the cell has to cope with a null list.
    EXPECT_TRUE(unknown.GetColumnFlags(1) & 0x100000);
    EXPECT_FALSE(unknown.DetailList());

    // The yearly report: the same figures over the year, the company's for
    // the administrator; a user limited to 上海分店 counts his own place's
    // documents, as the lists behind the figures show him, and of the rows
    // of one sale place's instalments he sees his own places' only.
    EXPECT_EQ(Figure(Read<TYearRpt>(2024), QStringLiteral("主机入库"))->Amount.ToDouble(), 5.0);
    EXPECT_EQ(Figure(Read<TYearRpt>(2024), QStringLiteral("主机交车"))->Amount.ToDouble(), 4.0);
    // Takes effect for reports read from here on, which is why the yearly report is built again
    // below. For this user the year shrinks from 5 receipts and 4 deliveries to the one host of
    // 上海分店, BZ-3.
    As(QStringLiteral("shanghai"));
    auto year = Read<TYearRpt>(2024);
    EXPECT_EQ(U(year->GetCaption()), U(QStringLiteral("2024年 全年主机经营报表")));
    EXPECT_EQ(Figure(year, QStringLiteral("主机入库"))->Amount.ToDouble(), 1.0);
    EXPECT_EQ(Figure(year, QStringLiteral("主机交车"))->Amount.ToDouble(), 1.0);
    EXPECT_FALSE(Figure(year, QStringLiteral("北京总店"))) << "another sale place's row";
    ASSERT_TRUE(Figure(year, QStringLiteral("上海分店")));
    auto yearDelivered = std::dynamic_pointer_cast<TDateRangeHostToCust>(VariantToInterface(Figure(year, QStringLiteral("主机交车"))->GetDisplayValue(1)));
    ASSERT_TRUE(yearDelivered);
    EXPECT_EQ(U(yearDelivered->GetCaption()), U(QStringLiteral("2024 年主机交车单")));
    // Guards the rule that figure and list apply the same limit to the user. If just one of them
    // did, the cell would show 1 and open 4 rows, or the other way round.
    EXPECT_EQ(ReadRows(std::static_pointer_cast<IAccountBookSyntax>(yearDelivered)), 1) << "the figure is what its list holds";
    TSalesListsStandIn sales;
    Figure(year, QStringLiteral("自有资金收款"))->GetDisplayValue(1);
    ASSERT_EQ(sales.asked.size(), 1);
    EXPECT_EQ(U(sales.asked[0].caption), U(QStringLiteral("2024 年(自有资金)")));
}

// A month's bar holds the home page, the month before, the month itself in brackets, the month
// after and the year. January is taken because its neighbour before lies in another year.
TEST_F(BizChartsTest, NavigationBarsStepAcrossYearEnds)
{
    auto january = Read<TMonthRpt>(2024, 1);
    EXPECT_EQ(U(BarCaptions(std::static_pointer_cast<IAccountBookSyntax>(january)).join('/')),
              U(QStringLiteral("主页/2023年 12月 报表/[2024年 1月 报表]/2024年 2月 报表/2024年 报表")));
    auto december = BarTarget(std::static_pointer_cast<IAccountBookSyntax>(january), QStringLiteral("2023年 12月 报表"));
    EXPECT_EQ(U(CaptionOf(december)), U(QStringLiteral("2023年 12月 主机经营报表")));
    EXPECT_FALSE(query<IUniqueObject>(december)->GetIID().isNull()) << "a report behind a bar keeps an identity of its own";
    // Goes back again from the report reached through the bar, which tests the step from December
    // to January and shows that such a report has a working bar of its own.
    EXPECT_EQ(U(CaptionOf(BarTarget(december, QStringLiteral("2024年 1月 报表")))), U(QStringLiteral("2024年 1月 主机经营报表")));
    EXPECT_EQ(U(CaptionOf(BarTarget(std::static_pointer_cast<IAccountBookSyntax>(january), QStringLiteral("2024年 报表")))),
              U(QStringLiteral("2024年 全年主机经营报表")));
    auto home = BarTarget(std::static_pointer_cast<IAccountBookSyntax>(january), QStringLiteral("主页"));
    EXPECT_TRUE(std::dynamic_pointer_cast<TBizChartManager>(home)) << "the business chart folder of the book";

    auto year = Read<TYearRpt>(2024);
    const Ref<IInterface> yearPage = std::static_pointer_cast<IAccountBookSyntax>(year);
    // The next year is offered although it lies after the pinned day; the bar does not stop at the
    // current period.
    EXPECT_EQ(U(BarCaptions(yearPage).join('/')), U(QStringLiteral("主页/2023年 报表/[2024年 报表]/2025年 报表")));
    EXPECT_EQ(U(CaptionOf(BarTarget(yearPage, QStringLiteral("2025年 报表")))), U(QStringLiteral("2025年 全年主机经营报表")));
    // 38 characters of id with its braces and 9 of .FOLDERS[ make 47. The report's own id follows
    // and is not compared.
    EXPECT_EQ(U(year->GetHref()).substr(0, 47), "{5AF17DB9-C4AE-4E78-8684-B8D26E5E6BCF}.FOLDERS[");
}

// Builds one row for each state a host's books can be in: fully known, without a provider
// agreement, bought at zero and without a customer agreement. The rows are then checked column by
// column.
TEST_F(BizChartsTest, TheProfitReportShowsEveryHostDeliveredInTheYear)
{
    // Saves a provider agreement with its freight. The freight must be set before Save to get into
    // the document, and a failed assertion ends this lambda only.
    auto purchase = [&](const QUuid& host, Currency price, Currency freight) {
        auto agreement = NewAgreement(host, price);
        agreement->Record().Freight = freight;
        ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
    };
    purchase(h1, Money(80000), Money(1000));
    Pay(h1, Money(50000), QStringLiteral("主机款"), Day(2024, 2, 1));
    Adjust(h1, Money(2000), true, 0, Day(2024, 2, 2));
    // Direction 0 is money spent. These 700 lower both the profit and the difference of BZ-1.
    Insert("V_HostJournalAccount", {{"IID", G(NewGUID())}, {"Status", "0"}, {"SN", T("ZC-1")}, {"VrDate", D(Day(2024, 2, 3))},
                                    {"Host_IID", G(h1)}, {"Amount", M(Money(700))}, {"Direction", "0"}});
    // The counterpart with direction 1. If the 200 were netted against the expense, column 17
    // would show 500 and the profit would be 16500.
    Insert("V_HostJournalAccount", {{"IID", G(NewGUID())}, {"Status", "0"}, {"SN", T("SR-1")}, {"VrDate", D(Day(2024, 2, 4))},
                                    {"Host_IID", G(h1)}, {"Amount", M(Money(200))}, {"Direction", "1"}});
    // An agreement with a price of zero, which is not the same as none: this host gets a profit
    // and a Div0 margin, while BZ-2 without any agreement gets empty cells.
    Insert("V_HostProviderAgreement", {{"IID", G(NewGUID())}, {"Status", "0"}, {"SN", T("HT-0")}, {"VrDate", D(Day(2024, 3, 1))},
                                       {"Host_IID", G(h3)}, {"Provider_IID", G(provider)}, {"HostPrice", M(Currency())}});
    purchase(h6, Money(50000), Currency());
    // The year runs to the last millisecond of 31 December.
    const QUuid late = ReceiveAt(QStringLiteral("BZ-7"), beijing, Day(2024, 1, 4));
    const QUuid next = ReceiveAt(QStringLiteral("BZ-8"), beijing, Day(2024, 1, 4));
    // Both dates lie after the pinned day, so DeliverTo inserts these notes directly. Three
    // milliseconds before midnight still belongs to 2024, and midnight itself to 2025.
    DeliverTo(late, beijing, custA, QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 997)), QStringLiteral("全款销售"), QString());
    DeliverTo(next, beijing, custA, Day(2025, 1, 1), QStringLiteral("全款销售"), QString());

    As(QStringLiteral("shanghai"));
    // Read as the user limited to 上海分店, and still it shows the hosts of 北京总店. This differs from
    // the yearly business report, which narrows its figures to the user's places.
    auto report = Read<TWhatYearHostProfitList>(2024);
    EXPECT_EQ(U(report->GetCaption()), U(QStringLiteral("2024年 主机交车单台分析")));
    EXPECT_EQ(U(report->GetColumnKey()), U(QStringLiteral("TProfitValueElement")));
    EXPECT_EQ(U(report->GetTypeName()), U(QStringLiteral("台帐")));
    // Sorted because the order of the rows is not what is tested. BZ-4 is missing as it was
    // delivered in 2023, BZ-5 as void and BZ-8 as delivered in 2025.
    QStringList serials = Column(report, 3);
    serials.sort();
    EXPECT_EQ(U(serials.join('/')), U(QStringLiteral("BZ-1/BZ-2/BZ-3/BZ-6/BZ-7"))) << "every sale place, the void note left out";
    // Looks a row up by its serial in column 3, so the checks do not depend on the report's order.
    // It answers null for an unknown serial, which the loop below asserts against.
    const auto row = [&](const QString& serial) -> Ref<TProfitValueElement> {
        for (int i = 0; i < Rows(report); ++i)
            if (Text(Cell(report, i, 3)) == serial)
                return std::dynamic_pointer_cast<TProfitValueElement>(Items(report)->Get(i));
        return nullptr;
    };
    struct Case {
        const char* serial;
        // Sale price less cost less expenses. For BZ-1 the cost is 80000 + 1000 + 2000 = 83000,
        // and 100000 - 83000 - 700 = 16300; the further 2000 owed by the customer are not part of
        // it.
        const char* profit;
        // Holds a number where profit divided by cost exists, and text where it does not: Div0 for
        // a cost of zero, empty when there is no profit to divide.
        QVariant margin;
        const char* status;
        const char* salePrice;
        // Money received less money paid less expenses: 100000 - 50000 - 700 = 49300 for BZ-1.
        // BZ-3 has an agreement but no money moved yet, which gives 0.0000 and not an empty cell.
        const char* difference;
    } cases[] = {
        // Sold 100000 + 2000 and paid; bought 80000 + 1000 freight + 2000 raise, 50000 paid; 700 spent (an income is no expense).
        {"BZ-1", "16300.0000", 16300.0 / 83000.0, "应付3.3万,应收2,000,可支付资金5万", "100000.0000", "49300.0000"},
        // No provider agreement; overpaid by the bank's and the customer's money.
        {"BZ-2", "", QString(), "无结算合同,销售结清", "60000.0000", ""},
        // Bought for nothing: the cost is 0.
        {"BZ-3", "20000.0000", QStringLiteral("Div0"), "结算结清,应收2万", "20000.0000", "0.0000"},
        // No customer agreement.
        {"BZ-6", "", QString(), "应付5万,无销售合同,可支付资金0", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        auto r = row(QString::fromUtf8(c.serial));
        ASSERT_TRUE(r);
        EXPECT_EQ(U(Text(r->GetValue(12))), c.profit);
        // The type stored in the case decides the comparison. A ratio is compared as a double with
        // tolerance for rounding, the other cases as text.
        if (c.margin.metaType() == QMetaType::fromType<double>())
            EXPECT_DOUBLE_EQ(r->GetValue(13).toDouble(), c.margin.toDouble());
        else
            EXPECT_EQ(U(r->GetValue(13).toString()), U(c.margin.toString()));
        EXPECT_EQ(U(r->GetValue(14).toString()), c.status);
        EXPECT_EQ(U(Text(r->GetValue(6))), c.salePrice);
        EXPECT_EQ(U(Text(r->GetValue(18))), c.difference);
    }
    auto first = row(QStringLiteral("BZ-1"));
    EXPECT_EQ(U(first->GetValue(0).toString()), U(QStringLiteral("北京总店")));
    EXPECT_EQ(U(first->GetValue(4).toString()), U(QStringLiteral("张三")));
    EXPECT_EQ(U(first->GetValue(5).toString()), U(QStringLiteral("山推厂")));
    EXPECT_EQ(U(Text(first->GetValue(17))), "700.0000");
    EXPECT_EQ(U(Text(first->GetValue(19))), "2000.0000");
    // What is still owed to the provider: the cost of 83000 less the 50000 paid, the 3.3万 named in
    // the status text.
    EXPECT_EQ(U(Text(first->GetValue(20))), "33000.0000");
    EXPECT_EQ(first->GetColumnFlags(13), 0x40000004u);
    EXPECT_EQ(first->GetColumnKind(4), -1);
    EXPECT_EQ(first->GetColumnKind(14), 0);
    EXPECT_EQ(first->GetColumnKind(22), -1);
    EXPECT_EQ(first->GetHost()->GetIID(), h1);
    EXPECT_TRUE(first->GetTarget()) << "the provider agreement";
    // 25000 + 40000. The report counts the bank's money, which the charts of customers' own money
    // leave out.
    EXPECT_EQ(U(Text(row(QStringLiteral("BZ-2"))->GetValue(15))), "65000.0000") << "what was received shows without a provider agreement";
    // BZ-8 alone, delivered at the first moment of 2025.
    EXPECT_EQ(Rows(Read<TWhatYearHostProfitList>(2025)), 1);

    auto thisYear = Read<TThisYearHostProfitList>();
    EXPECT_EQ(thisYear->GetIID(), QUuid(QStringLiteral("{232E08F4-2A93-4C88-A0B9-B9A95DC75ECC}")));
    EXPECT_EQ(U(thisYear->GetHref()),
              U(QStringLiteral("{5AF17DB9-C4AE-4E78-8684-B8D26E5E6BCF}.folders[{232E08F4-2A93-4C88-A0B9-B9A95DC75ECC}]")));
    // The same five hosts as the report for 2024, as the pinned clock makes that the current year.
    // This report keeps a fixed id, so a stored link to it stays valid from year to year.
    EXPECT_EQ(Rows(thisYear), 5);
}

// The bits of one right open groups of children: 1 the month reports, 2 the year and profit
// reports, 4 the charts. With all three set the groups are mixed, reports of the current period
// first and those asking for a period last.
TEST_F(BizChartsTest, TheFolderHoldsWhatTheBusinessRightsAllowInItsOrder)
{
    const QUuid right = ReportRights::BizReport;
    struct Case {
        const char* user;
        int mask;
        QStringList children;
    } cases[] = {
        {"charts", 4, {"2024年 主机经营分析图表", "历年度 主机入库交车图表", "历年度 客户到期货款回收", "Ｘ年度 主机经营分析图表"}},
        {"years", 2, {"2024年 全年主机经营报表", "2024年 主机交车单台分析", "Ｘ年度 主机经营状况报表", "Ｘ年度 主机交车单台分析"}},
        {"months", 1, {"2024年 3月 主机经营报表", "Ｘ月度 主机经营状况报表"}},
        {"all", 7, {"2024年 3月 主机经营报表", "2024年 全年主机经营报表", "2024年 主机交车单台分析", "2024年 主机经营分析图表",
                    "历年度 主机入库交车图表", "历年度 客户到期货款回收", "Ｘ月度 主机经营状况报表", "Ｘ年度 主机经营状况报表",
                    "Ｘ年度 主机交车单台分析", "Ｘ年度 主机经营分析图表"}},
        {"none", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        // The user must exist before As can switch to it. The last case has a mask of 0 and must
        // get an empty folder.
        ASSERT_EQ(AddLimitedUser(*conn, QString::fromLatin1(c.user), {{right, c.mask}}, {shanghai}), S_OK);
        As(QString::fromLatin1(c.user));
        // A new folder for each user, because the children are chosen when it loads. The book has
        // to be set before that, as the rights come from its user.
        auto folder = std::make_shared<TBizChartManager>();
        folder->SetAccountBook(book);
        folder->EnsureLoaded();
        QStringList captions;
        for (int i = 0; i < folder->GetItems()->Count(); ++i)
            captions << CaptionOf(folder->GetItems()->Get(i));
        // Joining compares number, names and order in one go, and for the user without rights it
        // compares two empty strings.
        EXPECT_EQ(U(captions.join('/')), U(c.children.join('/')));
    }
    // The administrator: the children by their links, the reports with their fixed IIDs.
    As(QStringLiteral("Administrator"));
    Ref<IInterface> found;
    ASSERT_EQ(book->GetSyntax(QStringLiteral("{5AF17DB9-C4AE-4E78-8684-B8D26E5E6BCF}.FOLDERS[{9A8ED7DE-AB60-4AD6-9B3C-C0398B2F5532}]"), found), S_OK);
    EXPECT_EQ(U(CaptionOf(found)), U(QStringLiteral("2024年 3月 主机经营报表")));
    ASSERT_EQ(book->GetSyntax(QStringLiteral("{5AF17DB9-C4AE-4E78-8684-B8D26E5E6BCF}.FOLDERS[{319B636C-112C-463B-B6D0-7F618B0819AF}]"), found), S_OK);
    // The element answers the very link it was found by, so a link taken from an opened report can
    // be stored and opened again.
    EXPECT_EQ(U(HrefOf(found)), U(QStringLiteral("{5AF17DB9-C4AE-4E78-8684-B8D26E5E6BCF}.FOLDERS[{319B636C-112C-463B-B6D0-7F618B0819AF}]")));
    ASSERT_EQ(book->GetSyntax(QStringLiteral("{5AF17DB9-C4AE-4E78-8684-B8D26E5E6BCF}.FOLDERS[{82E4CCD2-6A3F-4BE6-8337-37C1710250EE}]"), found), S_OK);
    auto yearFolder = std::dynamic_pointer_cast<THisYearHostToCustChartManager>(found);
    ASSERT_TRUE(yearFolder);
    EXPECT_EQ(yearFolder->GetTypeIID(), ReportFolders::BizChartType);
    EXPECT_EQ(U(HrefOf(found)), U(QStringLiteral("{5AF17DB9-C4AE-4E78-8684-B8D26E5E6BCF}.FOLDERS[{82E4CCD2-6A3F-4BE6-8337-37C1710250EE}]")));

    // Filled on 1 January: the reports of the new month and year.
    now = QDateTime(QDate(2025, 1, 1), QTime(0, 0, 5));
    // Made after the clock was moved, since the folder fixes the periods of its children when it
    // is filled.
    auto folder = std::make_shared<TBizChartManager>();
    folder->SetAccountBook(book);
    folder->EnsureLoaded();
    auto items = folder->GetItems();
    EXPECT_EQ(U(CaptionOf(items->Get(0))), U(QStringLiteral("2025年 1月 主机经营报表")));
    // The id stays the same while the period has moved on to January 2025. Links to the current
    // month's report depend on that.
    EXPECT_EQ(query<IUniqueObject>(items->Get(0))->GetIID(), TBizChartManager::ThisMonthRptIID);
    EXPECT_EQ(U(CaptionOf(items->Get(1))), U(QStringLiteral("2025年 全年主机经营报表")));
    EXPECT_EQ(query<IUniqueObject>(items->Get(1))->GetIID(), TBizChartManager::ThisYearRptIID);
    // Index 3 is the chart folder, after the month report, the year report and the profit report.
    EXPECT_EQ(U(CaptionOf(items->Get(3))), U(QStringLiteral("2025年 主机经营分析图表")));
}

TEST_F(BizChartsTest, TheYearFolderAndTheParametersAskAndBuild)
{
    auto folder = std::make_shared<TWhatYearHostToCustChartManager>(2023);
    folder->SetAccountBook(book);
    folder->EnsureLoaded();
    QStringList captions, links;
    for (int i = 0; i < folder->GetItems()->Count(); ++i) {
        captions << CaptionOf(folder->GetItems()->Get(i));
        links << HrefOf(folder->GetItems()->Get(i)).left(13);
    }
    EXPECT_EQ(U(captions.join('/')), U(QStringLiteral("2023年 主机月入库交车图/2023年 各网点交车分布图/2023年 各销售类型分布图/2023年 各型号交车分布图/"
                                                      "2023年 各行业销售分布图/2023年 月度客户货款回收/2023年X网点销售货款回收")));
    // All seven links start from self, and the count of seven in the expected list also checks the
    // number of children.
    EXPECT_EQ(links, QStringList(7, QStringLiteral("self.FOLDERS[")));
    EXPECT_EQ(U(folder->GetCaption()), U(QStringLiteral("2023年 主机经营分析图表")));
    EXPECT_EQ(U(folder->GetTypeName()), U(QStringLiteral("文件夹")));
    EXPECT_EQ(folder->GetTypeIID(), ReportFolders::BizChartType);

    // The year of the chart folders: cancelled builds nothing; OK the chosen year.
    auto years = std::make_shared<TWhatYearParamRptHostToCust>();
    years->SetAccountBook(book);
    EXPECT_EQ(U(years->GetTypeName()), U(QStringLiteral("图表")));
    EXPECT_EQ(U(years->GetHref()), U(QStringLiteral("{5AF17DB9-C4AE-4E78-8684-B8D26E5E6BCF}.FOLDERS[{92A8EEC7-C22F-4D64-8974-35FF38007A03}]")));
    // The handler has to be in place before Execute, which returns only once the dialog has been
    // closed. Cancelling gives S_FALSE and leaves no result.
    WhenDialogShown<TFmSelectYear>([](TFmSelectYear* dialog) { QTest::mouseClick(dialog->BtCancel, Qt::LeftButton); });
    EXPECT_EQ(years->Execute(), S_FALSE);
    EXPECT_FALSE(years->GetResult());
    int preset = 0;
    // Notes the preset before changing it, so one opening of the dialog checks both the default
    // and the chosen year.
    WhenDialogShown<TFmSelectYear>([&preset](TFmSelectYear* dialog) {
        preset = dialog->GetYear();
        EXPECT_EQ(U(dialog->windowTitle()), U(QStringLiteral("年度选择")));
        dialog->SetYear(2022);
        QTest::mouseClick(dialog->BtOK, Qt::LeftButton);
    });
    EXPECT_EQ(years->Execute(), S_OK);
    // The dialog offers the year before the pinned 2024.
    EXPECT_EQ(preset, 2023);
    auto built = years->GetResult();
    EXPECT_EQ(U(CaptionOf(built)), U(QStringLiteral("2022年 主机经营分析图表")));
    // The named child is the object built last, the same instance and not a second copy; an
    // unknown name gives null.
    EXPECT_EQ(years->GetChild(QStringLiteral("ThisManager")), built);
    EXPECT_FALSE(years->GetChild(QStringLiteral("other")));

    // A sale place for the due-and-received chart of the year.
    TParamPlaceParamMonthPriceWithReceived place(2024);
    place.SetAccountBook(book);
    EXPECT_EQ(U(place.GetHint()), U(QStringLiteral("2024年 网点销售货款回收")));
    WhenDialogShown<TFmSelectSalePlace>([](TFmSelectSalePlace* dialog) { QTest::mouseClick(dialog->BtCancel, Qt::LeftButton); });
    EXPECT_EQ(place.Execute(), S_FALSE);
    EXPECT_FALSE(place.GetResult());
    WhenDialogShown<TFmSelectSalePlace>([&](TFmSelectSalePlace* dialog) {
        // Sets the choice through the edit control, as a user would, before OK is pressed. The
        // chart built afterwards must be for this place.
        dialog->ESalePlace->SetElement(book->GetSalePlace(shanghai));
        QTest::mouseClick(dialog->BtOK, Qt::LeftButton);
    });
    EXPECT_EQ(place.Execute(), S_OK);
    auto chart = std::dynamic_pointer_cast<TYearSalePlaceMonthPriceWithReceivedChart>(place.GetResult());
    ASSERT_TRUE(chart);
    EXPECT_EQ(U(chart->GetCaption()), U(QStringLiteral("2024年 上海分店 月度销售货款回收")));
    // The chart comes out of the dialog unread, so it is read here before the next check takes a
    // value from it.
    EXPECT_EQ(ReadRows(std::static_pointer_cast<IAccountBookSyntax>(chart)), 12);
    // h3's instalment alone. The chosen sale place therefore reaches the query and not just the
    // caption.
    EXPECT_EQ(Multi(chart, 2)->GetValue(0), 20000.0);

    // The month dialog opened in January is preset to December.
    now = QDateTime(QDate(2024, 1, 10), QTime(9, 0));
    // The objects from here on see 10 January 2024. The month before is then in another year, so
    // subtracting one from the month alone would give month 0.
    TWhatMonthRpt month;
    month.SetAccountBook(book);
    EXPECT_EQ(U(month.GetHref()), U(QStringLiteral("{5AF17DB9-C4AE-4E78-8684-B8D26E5E6BCF}.FOLDERS[{23E567C7-F12D-483D-9AB0-732FB9959D13}]")));
    // Filled in while Execute runs and compared afterwards. It is captured by reference and has to
    // outlive the dialog.
    std::pair<int, int> shown;
    WhenDialogShown<TFmSelectMonth>([&shown](TFmSelectMonth* dialog) {
        shown = {dialog->GetYear(), dialog->GetMonth()};
        EXPECT_EQ(U(dialog->windowTitle()), U(QStringLiteral("月度选择")));
        QTest::mouseClick(dialog->BtOK, Qt::LeftButton);
    });
    EXPECT_EQ(month.Execute(), S_OK);
    EXPECT_EQ(shown, std::make_pair(2023, 12));
    EXPECT_EQ(U(CaptionOf(month.GetResult())), U(QStringLiteral("2023年 12月 主机经营报表")));

    TQueryYearHostProfitList profit;
    profit.SetAccountBook(book);
    // OK without touching the year accepts the preset, so the report built is that of 2023.
    WhenDialogShown<TFmSelectYear>([](TFmSelectYear* dialog) { QTest::mouseClick(dialog->BtOK, Qt::LeftButton); });
    EXPECT_EQ(profit.Execute(), S_OK);
    EXPECT_EQ(U(CaptionOf(profit.GetResult())), U(QStringLiteral("2023年 主机交车单台分析")));
    // The parameter object keeps its general caption after a report has been built; the chosen
    // year appears on the result only.
    EXPECT_EQ(U(profit.GetCaption()), U(QStringLiteral("Ｘ年度 主机交车单台分析")));

    // The builder: the request centre's yearly report and the parameters.
    TRptBuilder builder(QUuid(), book);
    EXPECT_EQ(U(CaptionOf(builder.AddYearRpt(2021))), U(QStringLiteral("2021年 全年主机经营报表")));
    EXPECT_EQ(U(CaptionOf(builder.AddWhatYearRpt())), U(QStringLiteral("Ｘ年度 主机经营状况报表")));
    // Follows the clock as set above, hence January and not the March of the other tests.
    EXPECT_EQ(U(CaptionOf(builder.AddThisMonthRpt())), U(QStringLiteral("2024年 1月 主机经营报表")));
}
