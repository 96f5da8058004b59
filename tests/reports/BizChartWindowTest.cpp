// The business charts and reports in the main window, offscreen, with the
// program's clock pinned to 2024-03-15: the business chart folder and its
// year folder opened from their links and every chart and report of them
// shown as its page (a screenshot of each in build/screenshots), a bar and a
// pie slice clicked open the lists behind them (the received bar the
// customers' receipts from their own funds only), a link cell of the
// monthly report opens its list, and the profit report printed to PDF.
#include <QApplication>
#include <QTest>
#include <QtCharts/QAbstractBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "core/PrintInterfaces.h"
#include "grid/AdvGridView.h"
#include "hosts/DateRangeHostToCust.h"
#include "hosts/SalePlaceHostToCust.h"
#include "platform/ProgramClock.h"
#include "reports/BizChartManager.h"
#include "reports/BizRpt.h"
#include "reports/HostMonthPriceList.h"
#include "reports/HostProfitList.h"
#include "reports/YearHostToCustChartManager.h"
#include "reports/YearHostToCustCharts.h"
#include "reports/YearPriceWithReceivedChart.h"
#include "sales/HostReceiveMoneyCollection.h"
#include "sales/MoneyInRegistration.h"
#include "shell/FrmViewPage_Chart.h"
#include "shell/FrmViewPage_GridView.h"
#include "shell/FrmViewPage_Pie.h"
#include "support/PdfText.h"
#include "support/Screenshot.h"
#include "support/TestText.h"

#include "ReportWindowFixture.h"

namespace {

// Five seeded sales and one bank loan feed the charts and reports, which are shown in a real main
// window and then used through hovers and clicks. Trade writes a sale with all its vouchers, and
// Seed calls it five times, giving JY-1 to JY-5, the numbers the tests name. Each test opens the
// book with OpenSeeded, gives the book to any element it builds itself, shows it, and then reads
// the window's history to see what a click has opened. View pages are found by kind and used
// again, so a page pointer shows whichever element came last.
class BizChartWindowTest : public ReportWindowFixture {
protected:
    // The test framework builds a new fixture object for each test, so the GUIDs are fresh and the
    // serial numbers start again at JY-1.
    QUuid shanghai = NewGUID(), cust = NewGUID();
    int serials = 0;

    void SetUp() override
    {
        ReportWindowFixture::SetUp();
        // "This year" and "this month" follow from this source. Without the fixed day the expected
        // titles and counts would change with the calendar.
        TProgramClock::SetSource([] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); });
    }
    void TearDown() override
    {
        // The source is static and would outlive the fixture, so it is taken away here before
        // another test can run under the pinned day.
        TProgramClock::SetSource(nullptr);
        ReportWindowFixture::TearDown();
    }
    QString D(const QDate& day) { return conn->DateTimeToSql(day.startOfDay()); }
    // A host received, bought, delivered and sold on two instalments, one paid.
    void Trade(const QUuid& place, const QDate& in, const QDate& out, const QString& style, const QString& trade, int price)
    {
        // The sale's GUID is kept because the instalments refer to it, and the host's because all
        // the vouchers do.
        const QUuid host = NewGUID(), sale = NewGUID();
        // The same serial number ends each voucher number of the sale, with R-, JC-, HT-, KH- or
        // SK- in front. The tests and Seed find vouchers by these names.
        const QString serial = QStringLiteral("JY-%1").arg(++serials);
        Exec(QStringLiteral("insert into CHostObject(IID,Provider_IID,Host_model_IID,Host_serial_number,Engine_model_Name,"
                            "Engine_serial_number,Disposition,Organ_IID,OrganType,Location,Status) values (%1,%2,%3,'%4','WD615',"
                            "'E%5','标准',%6,101,'库',0)")
                 .arg(G(host), G(provider), G(model), serial)
                 .arg(serials)
                 .arg(G(place)));
        Exec(QStringLiteral("insert into V_HostInStorage(IID,Status,SN,VrDate,Host_IID,SalePlace_IID,Location) values "
                            "(%1,0,'R-%2',%3,%4,%5,'库')")
                 .arg(G(NewGUID()), serial, D(in), G(host), G(place)));
        Exec(QStringLiteral("insert into V_HostToCust(IID,Status,SN,VrDate,Host_IID,SalePlace_IID,Cust_IID,SaleStyle,WhatTrade) "
                            "values (%1,0,'JC-%2',%3,%4,%5,%6,'%7','%8')")
                 .arg(G(NewGUID()), serial, D(out), G(host), G(place), G(cust), style, trade));
        // The purchase price is eight tenths of the selling price, worked out in whole numbers: a
        // sale at 90000 was bought for 72000, plus 500 freight.
        Exec(QStringLiteral("insert into V_HostProviderAgreement(IID,Status,SN,VrDate,Host_IID,Provider_IID,HostPrice,Freight) "
                            "values (%1,0,'HT-%2',%3,%4,%5,%6,500)")
                 .arg(G(NewGUID()), serial, D(in), G(host), G(provider))
                 .arg(price * 8 / 10));
        // The price is filled in twice, as HostPrice and as X_CustPrice, since the same
        // placeholder stands in both places.
        Exec(QStringLiteral("insert into V_HostCustAgreement(IID,Status,SN,VrDate,Host_IID,SalePlace_IID,Cust_IID,HostPrice,"
                            "ChargePrice,PayStyleEx,X_CustPrice) values (%1,0,'KH-%2',%3,%4,%5,%6,%7,0,3,%7)")
                 .arg(G(sale), serial, D(out), G(host), G(place), G(cust))
                 .arg(price));
        // The instalments fall due one and two months after delivery. For 90000 delivered on
        // 2023-05-10 they are 45000 on 2023-06-10 and 45000 on 2023-07-10, with MaturityPrice
        // running up to 45000 and then 90000. Halving is done in whole numbers, so an odd price
        // would lose one.
        for (int k = 1; k <= 2; ++k)
            Exec(QStringLiteral("insert into R_CustAgreement_PeriodPrice(VAgreementIID,SalePlace_IID,Host_IID,Cust_IID,PayStyleEx,"
                                "HostPrice,PeriodIndex,PeriodPrice,MaturityPrice,MaturityDate) values (%1,%2,%3,%4,3,%5,%6,%7,%8,%9)")
                     .arg(G(sale), G(place), G(host), G(cust))
                     .arg(price)
                     .arg(k)
                     .arg(price / 2)
                     .arg(price / 2 * k)
                     .arg(D(out.addMonths(k))));
        // Only the first instalment is received, on its due day and with MoneySource 0, which the
        // received bars count as the customer's own funds.
        Exec(QStringLiteral("insert into V_HostReceiveMoney(IID,Status,SN,VrDate,Host_IID,SalePlace_IID,Cust_IID,UseFor,Amount,"
                            "MoneySource) values (%1,0,'SK-%2',%3,%4,%5,%6,'主机款',%7,0)")
                 .arg(G(NewGUID()), serial, D(out.addMonths(1)), G(host), G(place), G(cust))
                 .arg(price / 2));
    }
    // The order of the calls matters: it decides which sale becomes JY-1 to JY-5. A sale added in
    // between would shift the numbers, and with them the sums and counts that the tests expect.
    void Seed() override
    {
        Exec(QStringLiteral("update ESalePlace set SalePlaceName='北京总店' where IID=%1").arg(G(salePlace)));
        Exec(QStringLiteral("insert into ESalePlace(IID,SalePlaceName) values (%1,'上海分店')").arg(G(shanghai)));
        Exec(QStringLiteral("insert into ECust(IID,CustomerName) values (%1,'张三')").arg(G(cust)));
        // Two deliveries fall in 2023 and three in 2024. Seven instalments are due in 2024, the
        // second of JY-2 and both of JY-3, JY-4 and JY-5.
        Trade(salePlace, QDate(2023, 3, 2), QDate(2023, 5, 10), QStringLiteral("分期付款"), QStringLiteral("建筑"), 90000);
        Trade(salePlace, QDate(2023, 9, 2), QDate(2023, 11, 10), QStringLiteral("全款销售"), QStringLiteral("矿山"), 120000);
        Trade(salePlace, QDate(2024, 1, 5), QDate(2024, 1, 20), QStringLiteral("分期付款"), QStringLiteral("建筑"), 80000);
        Trade(shanghai, QDate(2024, 1, 8), QDate(2024, 2, 3), QStringLiteral("按揭.全首付"), QStringLiteral("港口"), 150000);
        Trade(salePlace, QDate(2024, 2, 8), QDate(2024, 3, 3), QStringLiteral("分期付款"), QStringLiteral("建筑"), 60000);
        // A loan the bank paid out for a customer: no money of the customer's own.
        Exec(QStringLiteral("insert into V_HostReceiveMoney(IID,Status,SN,VrDate,Host_IID,SalePlace_IID,Cust_IID,UseFor,Amount,"
                            "MoneySource) select %1,0,'SK-BANK',%2,Host_IID,SalePlace_IID,Cust_IID,'主机款',50000,1 "
                            "from V_HostToCust where SN='JC-JY-5'")
                 .arg(G(NewGUID()), D(QDate(2024, 3, 5))));
    }
    // Shows every child of the folder that is no parameter object; how many.
    int ShowChildren(TFmMain& window, const Ref<IInterface>& folder, const QString& suffix)
    {
        int shown = 0;
        // The collection is taken once and held, so showing one child does not change what the
        // loop runs over.
        auto items = query<ICollection>(folder)->GetItems();
        for (int i = 0; i < items->Count(); ++i) {
            auto child = items->Get(i);
            // Parameter objects belong to the folder but have no page to check here, so they are
            // passed over and not counted.
            if (query<IUIParamElement>(child))
                continue;
            // The caption is added to any failure message, which tells which child of the folder
            // went wrong.
            SCOPED_TRACE(U(CaptionOf(child)));
            Show(window, child);
            // The history has to hold the very same object, not merely one that looks like it.
            EXPECT_EQ(window.History()->GetCurrent(), child);
            EXPECT_TRUE(SaveScreenshot(window, FileOf(child, QStringLiteral("biz"), suffix)));
            ++shown;
        }
        return shown;
    }
};

} // namespace

TEST_F(BizChartWindowTest, EveryChartAndReportOfTheFolderShowsAsItsPage)
{
    TFmMain window;
    auto book = OpenSeeded(window);
    ASSERT_TRUE(book);
    Ref<IInterface> folder;
    // The folder is found by its GUID text as a path in the book; the year folder further down is
    // reached by a longer path of the same kind.
    ASSERT_EQ(query<IOrvikAccountBookElement>(book)->GetSyntax(GUIDToString(ReportFolders::BizChart), folder), S_OK);
    Show(window, folder);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("biz-folder.png")));
    EXPECT_EQ(query<ICollection>(folder)->GetItems()->Count(), 10);
    // Six of the ten items have a page of their own; the other four are parameter objects.
    EXPECT_EQ(ShowChildren(window, folder, QString()), 6);
    Ref<IInterface> yearFolder;
    ASSERT_EQ(query<IOrvikAccountBookElement>(book)->GetSyntax(
                  QStringLiteral("{5AF17DB9-C4AE-4E78-8684-B8D26E5E6BCF}.FOLDERS[{82E4CCD2-6A3F-4BE6-8337-37C1710250EE}]"), yearFolder),
              S_OK);
    Show(window, yearFolder);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("biz-year-folder.png")));
    EXPECT_EQ(ShowChildren(window, yearFolder, QStringLiteral("-2024")), 6);
    // The chart is taken as the first item of the year folder, so the check depends on the
    // folder's order; the cast fails if another element stands there.
    auto chart = std::dynamic_pointer_cast<TParamYearHostToCustChart>(query<ICollection>(yearFolder)->GetItems()->Get(0));
    ASSERT_TRUE(chart);
    // Pages further on, the chart left let its rows go: shown again, it
    // reads its twelve months again.
    Show(window, chart);
    EXPECT_EQ(query<ICollection>(chart)->GetItems()->Count(), 12);
    // The sale-place chart, the reports of another month and year, and an
    // empty chart (no rows: its title and no series).
    auto tav = query<ITavAccountBookElement>(book);
    // The lists have different types, while the table below needs one. Each is turned into the
    // common interface by way of IAccountBookSyntax.
    const auto as = [](auto list) -> Ref<IInterface> { return std::static_pointer_cast<IAccountBookSyntax>(list); };
    // The suffix keeps the screenshots of one class apart when it is shown for more than one
    // period. 2019 lies before the first sale, which makes that chart empty. It has to stay last,
    // because the pie page is examined after the loop.
    const QList<std::pair<Ref<IInterface>, QString>> others{
        {as(std::make_shared<TYearSalePlaceMonthPriceWithReceivedChart>(2024, tav->GetSalePlace(salePlace))), QString()},
        {as(std::make_shared<TMonthRpt>(2024, 2)), QStringLiteral("-2024-02")},
        {as(std::make_shared<TYearRpt>(2023)), QStringLiteral("-2023")},
        {as(std::make_shared<TWhatYearHostProfitList>(2023)), QStringLiteral("-2023")},
        {as(std::make_shared<TYearTradeToCustChart>(2019)), QStringLiteral("-empty")},
    };
    for (const auto& [element, suffix] : others) {
        // These elements are built directly and not fetched from the book, so they need to be
        // given the book before they can be shown.
        query<IAccountBookSyntax>(element)->SetAccountBook(book);
        Show(window, element);
        EXPECT_TRUE(SaveScreenshot(window, FileOf(element, QStringLiteral("biz"), suffix)));
    }
    // The pie page still shows the last element of the loop, so its title must be that of 2019.
    auto* pie = dynamic_cast<TFrmViewPage_Pie*>(window.FindOrCreateViewPage(ViewKindPie).get());
    ASSERT_TRUE(pie);
    EXPECT_EQ(U(pie->Chart()->title()), U(QStringLiteral("2019年 各行业销售分布图")));
    // With no rows there is no series at all, rather than one without slices.
    EXPECT_TRUE(pie->Chart()->series().isEmpty());
}

TEST_F(BizChartWindowTest, BarsAndSlicesOpenTheListsBehindThem)
{
    TFmMain window;
    auto book = OpenSeeded(window);
    ASSERT_TRUE(book);
    // All years: the delivered bar of 2023 opens that year's delivery notes.
    auto years = std::make_shared<TALLHostToCustChart>();
    // The book is set before the chart is shown, as its rows come from there.
    years->SetAccountBook(book);
    Show(window, std::static_pointer_cast<IAccountBookSyntax>(years));
    auto* bars = dynamic_cast<TFrmViewPage_Chart*>(window.FindOrCreateViewPage(ViewKindChart).get());
    ASSERT_TRUE(bars);
    ASSERT_EQ(bars->BarSets().size(), 2);
    EXPECT_EQ(U(bars->BarSets()[1]->label()), U(QStringLiteral("主机交车")));
    // JY-1 and JY-2 were delivered in 2023, the first year on the axis, hence 2 at index 0.
    EXPECT_EQ(bars->BarSets()[1]->at(0), 2.0);
    // The first argument is the bar set and the second the place on the axis: 0, 1 is the stock-in
    // bar of 2024.
    bars->BarHovered(0, 1, true);
    EXPECT_EQ(U(bars->HintText()), U(QStringLiteral("主机入库")));
    // Set 1 at place 0 is the delivered bar of 2023, and the list it opens holds as many notes as
    // the bar is high.
    bars->BarClicked(1, 0, Qt::LeftButton);
    auto delivered = std::dynamic_pointer_cast<TDateRangeHostToCust>(window.History()->GetCurrent());
    ASSERT_TRUE(delivered);
    EXPECT_EQ(query<ICollection>(delivered)->GetItems()->Count(), 2);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("biz-bar-opened-deliveries.png")));

    // The yearly instalments: the due bar opens the instalments, the received
    // bar the customers' receipts from their own funds, never the bank's loan.
    auto instalments = std::make_shared<TYearPriceWithReceivedChart>();
    instalments->SetAccountBook(book);
    const Ref<IInterface> page = std::static_pointer_cast<IAccountBookSyntax>(instalments);
    Show(window, page);
    // The same page object now shows the instalments, so the pointer from before is still the
    // right one. Place 1 is 2024, with its seven instalments due.
    bars->BarHovered(0, 1, true);
    EXPECT_TRUE(bars->HintText().startsWith(QStringLiteral("年到期笔数 7"))) << U(bars->HintText());
    bars->BarClicked(0, 1, Qt::LeftButton);
    auto due = std::dynamic_pointer_cast<TDateRangeHostMonthPriceList>(window.History()->GetCurrent());
    ASSERT_TRUE(due);
    EXPECT_EQ(U(due->GetCaption()), U(QStringLiteral("2024 年到期货款明细")));
    // The click has moved the history to the opened list, so the chart is shown again before its
    // next bar is clicked.
    Show(window, page);
    // Older messages are dropped, so that the comparison below sees only what this click reports.
    messages.clear();
    bars->BarClicked(1, 1, Qt::LeftButton);
    EXPECT_EQ(window.History()->GetCurrent(), page) << "nothing opened while the receipts are not in the program";
    EXPECT_EQ(U(messages.join('\n')), U(QStringLiteral("客户收款清单尚未提供,暂不能打开。")));
    // This has to come after the click above: once the receipts are registered, the same bar opens
    // a list instead of giving the message.
    RegisterMoneyIn();
    bars->BarHovered(1, 1, true);
    EXPECT_TRUE(bars->HintText().startsWith(QStringLiteral("年收款笔数 3"))) << U(bars->HintText());
    // The three own receipts of 2024 are 40000, 75000 and 30000, together 145000, shown as 14.5万.
    // With the loan of 50000 it would be 19.5万.
    EXPECT_TRUE(bars->HintText().contains(QStringLiteral("年收款金额 14.5万"))) << "the bank's loan is not counted";
    bars->BarClicked(1, 1, Qt::LeftButton);
    auto received = std::dynamic_pointer_cast<TDateRangeCustHostReceiveMoney>(window.History()->GetCurrent());
    ASSERT_TRUE(received) << "the received bar opens the customers' own receipts";
    EXPECT_EQ(U(received->GetCaption()), U(QStringLiteral("2024 年 (自有资金)主机收款单")));
    auto receipts = query<ICollection>(received)->GetItems();
    QStringList numbers;
    for (int i = 0; i < receipts->Count(); ++i)
        numbers << query<IVoucherElement>(receipts->Get(i))->GetSN();
    // Sorting makes the check independent of the order in which the list gives its receipts.
    numbers.sort();
    EXPECT_EQ(U(numbers.join('/')), U(QStringLiteral("SK-JY-3/SK-JY-4/SK-JY-5"))) << "never the bank's loan";
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("biz-bar-opened-own-receipts.png")));

    // The sale-place pie: pointing shows the slice, a click opens its delivery notes.
    auto places = std::make_shared<TYearSalePlaceToCustChart>(2024);
    places->SetAccountBook(book);
    Show(window, std::static_pointer_cast<IAccountBookSyntax>(places));
    auto* pie = dynamic_cast<TFrmViewPage_Pie*>(window.FindOrCreateViewPage(ViewKindPie).get());
    ASSERT_TRUE(pie);
    // Slice 1 of the 2024 pie is Shanghai, where JY-4 was sold; the notes opened must name that
    // same sale place.
    pie->SliceClicked(0, 1, Qt::LeftButton);
    auto notes = std::dynamic_pointer_cast<TSalePlaceHostToCust>(window.History()->GetCurrent());
    ASSERT_TRUE(notes);
    EXPECT_EQ(query<IUniqueObject>(notes->GetSalePlace())->GetIID(), shanghai);
    // The trade pie opens nothing.
    auto trades = std::make_shared<TYearTradeToCustChart>(2024);
    trades->SetAccountBook(book);
    const Ref<IInterface> tradePage = std::static_pointer_cast<IAccountBookSyntax>(trades);
    Show(window, tradePage);
    pie->SliceClicked(0, 0, Qt::LeftButton);
    // The page is unchanged after the click, so the history still holds the trade chart itself.
    EXPECT_EQ(window.History()->GetCurrent(), tradePage);
}

TEST_F(BizChartWindowTest, AReceivedBarCountsTheReceiptsOfTheListItOpens)
{
    TFmMain window;
    auto book = OpenSeeded(window);
    ASSERT_TRUE(book);
    RegisterMoneyIn();
    // Receipts of March 2024 without a money source, and with one that is
    // neither the customer's nor a loan: no customer's own money in the list.
    for (const char* source : {"NULL", "2"})
        Exec(QStringLiteral("insert into V_HostReceiveMoney(IID,Status,SN,VrDate,Host_IID,SalePlace_IID,Cust_IID,UseFor,Amount,"
                            "MoneySource) select %1,0,'SK-%2',%3,Host_IID,SalePlace_IID,Cust_IID,'主机款',7000,%2 "
                            "from V_HostToCust where SN='JC-JY-5'")
                 .arg(G(NewGUID()), QLatin1String(source), D(QDate(2024, 3, 6))));
    // The received bars should leave out both 7000 receipts and the loan. That leaves 75000 from
    // JY-4 for March and 145000 for the whole year.
    auto month = std::make_shared<TYearMonthPriceWithReceivedChart>(2024);
    auto year = std::make_shared<TYearPriceWithReceivedChart>();
    struct Case {
        const char* what;
        Ref<IInterface> chart;
        // Places on the axis count from zero: March is 2 among the months, and 2024 is 1 after
        // 2023.
        int bar;  // March, 2024
    };
    const Case cases[] = {{"months", std::static_pointer_cast<IAccountBookSyntax>(month), 2},
                          {"years", std::static_pointer_cast<IAccountBookSyntax>(year), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        query<IAccountBookSyntax>(c.chart)->SetAccountBook(book);
        Show(window, c.chart);
        auto* bars = dynamic_cast<TFrmViewPage_Chart*>(window.FindOrCreateViewPage(ViewKindChart).get());
        ASSERT_TRUE(bars);
        ASSERT_EQ(bars->BarSets().size(), 2);
        const double value = bars->BarSets()[1]->at(c.bar);
        // value(0) gives null when the chart has no series, which the check below then reports
        // instead of a crash.
        auto* series = qobject_cast<QAbstractBarSeries*>(bars->Chart()->series().value(0));
        ASSERT_TRUE(series);
        // The received bar is the right one of its pair.
        const QPointF middle(c.bar + series->barWidth() / 4, value / 2);
        // The point goes from axis values to the chart, to the scene and then to the viewport,
        // which is where the mouse events are sent.
        const QPoint point =
            bars->ChartView()->mapFromScene(bars->Chart()->mapToScene(bars->Chart()->mapToPosition(middle, series)));
        QTest::mouseMove(bars->ChartView()->viewport(), point);
        // The hint is read before the click, because the click leaves the chart for the list.
        const QString hint = bars->HintText();
        QTest::mouseClick(bars->ChartView()->viewport(), Qt::LeftButton, {}, point);
        auto received = std::dynamic_pointer_cast<TDateRangeCustHostReceiveMoney>(window.History()->GetCurrent());
        ASSERT_TRUE(received) << "the click opens the receipts behind the bar";
        auto receipts = query<ICollection>(received)->GetItems();
        Currency sum;
        for (int i = 0; i < receipts->Count(); ++i)
            sum += query<ISumAble>(receipts->Get(i))->GetSum();
        // The amounts are whole numbers that a double holds exactly, so they can be compared
        // without a tolerance.
        EXPECT_EQ(sum.ToDouble(), value) << "the bar and its list count the same receipts";
        // The hint's first line counts the receipts: "月收款笔数 n", "年收款笔数 n".
        EXPECT_TRUE(hint.section(QLatin1Char('\n'), 0, 0).trimmed().endsWith(QStringLiteral("收款笔数 %1").arg(receipts->Count())))
            << U(hint);
    }
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("biz-bar-received-list.png")));
}

TEST_F(BizChartWindowTest, ALinkCellOfTheMonthlyReportOpensItsList)
{
    TFmMain window;
    ASSERT_TRUE(OpenSeeded(window));
    auto report = std::make_shared<TMonthRpt>(2024, 1);
    // The window's own book is used, so the report reads the seeded rows.
    report->SetAccountBook(window.AccountBook());
    const Ref<IInterface> page = std::static_pointer_cast<IAccountBookSyntax>(report);
    Show(window, page);
    auto* grid = dynamic_cast<TFrmViewPage_GridView*>(window.FindOrCreateViewPage(ViewKindGridView).get());
    ASSERT_TRUE(grid);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("biz-TMonthRpt-2024-01-grid.png")));
    // Row 3 is "主机交车"; its value is column 2 of the grid (after the indicator).
    auto items = query<ICollection>(page)->GetItems();
    // The items have no header row, so grid row 3 is item 2. The check on its name makes sure that
    // the click below lands on the intended line.
    ASSERT_GT(items->Count(), 3);
    EXPECT_EQ(U(std::dynamic_pointer_cast<TBizRptElement>(items->Get(2))->CatalogName), U(QStringLiteral("主机交车")));
    const QRect cell = grid->Grid()->CellRect(2, 3);
    bool opened = false;
    // The link text may stand at either end of the cell, so a point near the right edge is tried
    // first and then one near the left. The loop stops once a list has opened, as a second click
    // would fall on the new page.
    for (const QPoint point : {QPoint(cell.right() - 6, cell.center().y()), QPoint(cell.left() + 9, cell.center().y())}) {
        QTest::mouseMove(grid->Grid()->viewport(), point);
        QTest::mouseClick(grid->Grid()->viewport(), Qt::LeftButton, {}, point);
        // Events still waiting are handled here, so that a page opened by the click is in the
        // history before it is compared.
        QApplication::processEvents();
        if (window.History()->GetCurrent() != page) {
            opened = true;
            break;
        }
    }
    ASSERT_TRUE(opened) << "a click on the link text opens the list";
    auto list = std::dynamic_pointer_cast<TDateRangeHostToCust>(window.History()->GetCurrent());
    ASSERT_TRUE(list);
    EXPECT_EQ(U(list->GetCaption()), U(QStringLiteral("2024年 1月主机交车单")));
    // Only JY-3 was delivered in January 2024. JY-4 came into stock that month but was delivered
    // on 3 February.
    EXPECT_EQ(query<ICollection>(list)->GetItems()->Count(), 1);
}

TEST_F(BizChartWindowTest, TheProfitReportPrintsToPaper)
{
    TFmMain window;
    ASSERT_TRUE(OpenSeeded(window));
    // No year is passed in: the pinned clock makes this the report of 2024, as its printed title
    // shows.
    auto list = std::make_shared<TThisYearHostProfitList>();
    list->SetAccountBook(window.AccountBook());
    Show(window, std::static_pointer_cast<IAccountBookSyntax>(list));
    // The text is read back from the printed PDF, so the checks cover what reaches the paper and
    // not only the grid.
    const QString text = PrintedText(std::static_pointer_cast<IAccountBookSyntax>(list), QStringLiteral("biz-host-profit.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("2024年主机交车单台分析"))) << U(text.left(400));
    EXPECT_TRUE(text.contains(QStringLiteral("JY-3")) && text.contains(QStringLiteral("JY-5")));
    // This looks for part of a text, so JY-10 would match as well. The seeded sales must stay
    // below ten for the check to hold.
    EXPECT_FALSE(text.contains(QStringLiteral("JY-1"))) << "2023's deliveries are not in 2024's report";
    // The Shanghai name can only come from JY-4, the one sale made there.
    EXPECT_TRUE(text.contains(QStringLiteral("上海分店")));
}
