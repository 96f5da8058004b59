// The reports in the main window, offscreen, on a book with sales, advances,
// stock, payables and charges: the report folders opened from their links
// and every report and chart of them shown as its page (a screenshot of
// each in build/screenshots), a click on a pie slice opening the list behind
// it, and a report printed to a PDF file and read back.
#include <QApplication>
#include <QTest>
#include <QtCharts/QChart>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "core/PrintInterfaces.h"
#include "platform/ProgramClock.h"
#include "reports/CreditReceiveAbleCollection.h"
#include "reports/HostChargeAgreementWithChild.h"
#include "reports/HostMonthPriceList.h"
#include "reports/HostMortgageReceiveAbleList.h"
#include "reports/HostReceiveAbleCollection.h"
#include "reports/LeasingReceiveAbleList.h"
#include "reports/OrganStorageChart.h"
#include "reports/ReceiveAbleCharts.h"
#include "reports/ReportFolders.h"
#include "reports/ReportsRegistration.h"
#include "reports/StorageHostCollection.h"
#include "shell/FrmViewPage_Pie.h"
#include "support/PdfText.h"
#include "support/PieLabelChecks.h"
#include "support/Screenshot.h"

#include "ReportWindowFixture.h"
#include "support/TestText.h"
#include "support/WindowSteps.h"

namespace {

// Fills a book with stock, credit sales, financed hosts and charges, then checks the reports
// through the real main window. Each test makes its window and calls OpenSeeded, which opens the
// book, sets conn and runs Seed; the seeding helpers write through conn, so they cannot run
// earlier. Reports are found in their folders or made by hand and given the book, put on screen by
// Show, and judged by the window's history, the page, the grid or a printed PDF. The expected
// counts, names and serials come from the seeded rows, so a change to Seed can reach these tests.
class ReportWindowTest : public ReportWindowFixture {
protected:
    QUuid shanghai = NewGUID(), cust = NewGUID(), bank = NewGUID();
    // Counts the hosts Stock has made in this test. It is raised before use, so the first serial
    // is WN-1, the one the print test looks for.
    int serials = 0;

    // A host in stock at the place, received `days` ago.
    QUuid Stock(const QUuid& place, const QString& location, int days)
    {
        // Writes two rows that must agree: the host record with its present holder and location,
        // and the storage document that carries the date received. The chained arg calls fill the
        // lowest markers still open, so their order has to follow the numbers in the text.
        const QUuid host = NewGUID();
        const QString serial = QStringLiteral("WN-%1").arg(++serials);
        const QString received = conn->DateTimeToSql(QDateTime::currentDateTime().addDays(-days));
        Exec(QStringLiteral("insert into CHostObject(IID,Provider_IID,Host_model_IID,Host_serial_number,Engine_model_Name,"
                            "Engine_serial_number,Disposition,Organ_IID,OrganType,Location,Status) values (%1,%2,%3,'%4','WD615',"
                            "'E%5','标准',%6,101,'%7',0)")
                 .arg(G(host), G(provider), G(model), serial)
                 .arg(serials)
                 .arg(G(place), location));
        Exec(QStringLiteral("insert into V_HostInStorage(IID,Status,SN,VrDate,Host_IID,SalePlace_IID,Location) values "
                            "(%1,0,'R-%2',%3,%4,%5,'%6')")
                 .arg(G(NewGUID()), serial, received, G(host), G(place), location));
        return host;
    }
    // A sale on credit of the host with a period and part of it received.
    void Sell(const QUuid& host, const QUuid& place, int payStyle, int price, int due)
    {
        // The sale's IID ties the agreement to its period row, which repeats it as VAgreementIID;
        // the receipt and the provider agreement are joined to the sale by the host alone.
        const QUuid sale = NewGUID();
        // Signed 30 days before the period falls due: with due = 10 the sale is 40 days old and 10
        // days overdue, with due = -5 it is 25 days old and falls due in 5 days.
        const QDateTime signedAt = QDateTime::currentDateTime().addDays(-due - 30);
        Exec(QStringLiteral("insert into V_HostCustAgreement(IID,Status,SN,VrDate,Host_IID,SalePlace_IID,Cust_IID,HostPrice,"
                            "ChargePrice,PayStyleEx,X_CustPrice) values (%1,0,'KH',%2,%3,%4,%5,%6,800,%7,%8)")
                 .arg(G(sale), conn->DateTimeToSql(signedAt), G(host), G(place), G(cust))
                 .arg(price)
                 .arg(payStyle)
                 .arg(price / 2));
        // The single period carries half the price, the same amount as X_CustPrice above. One
        // value fills both %7 markers, so PeriodPrice and MaturityPrice are equal: 60000 each for
        // a price of 120000.
        Exec(QStringLiteral("insert into R_CustAgreement_PeriodPrice(VAgreementIID,SalePlace_IID,Host_IID,Cust_IID,PayStyleEx,"
                            "HostPrice,PeriodIndex,PeriodPrice,MaturityPrice,MaturityDate) values (%1,%2,%3,%4,%5,%6,1,%7,%7,%8)")
                 .arg(G(sale), G(place), G(host), G(cust))
                 .arg(payStyle)
                 .arg(price)
                 .arg(price / 2)
                 .arg(conn->DateTimeToSql(QDateTime::currentDateTime().addDays(-due))));
        // A tenth of the price is received on the day of signing, so every sale keeps an open
        // balance: for 120000, 12000 has come in against a period of 60000.
        Exec(QStringLiteral("insert into V_HostReceiveMoney(IID,Status,SN,VrDate,Host_IID,SalePlace_IID,Cust_IID,UseFor,Amount,"
                            "MoneySource) values (%1,0,'SK',%2,%3,%4,%5,'主机款',%6,0)")
                 .arg(G(NewGUID()), conn->DateTimeToSql(signedAt), G(host), G(place), G(cust))
                 .arg(price / 10));
        // The host is bought at 80% of its selling price, 96000 for 120000, plus a freight of 500;
        // this gives the payables something to show.
        Exec(QStringLiteral("insert into V_HostProviderAgreement(IID,Status,SN,VrDate,Host_IID,Provider_IID,HostPrice,Freight) "
                            "values (%1,0,'HT',%2,%3,%4,%5,500)")
                 .arg(G(NewGUID()), conn->DateTimeToSql(signedAt), G(host), G(provider))
                 .arg(price * 8 / 10));
    }
    void Seed() override
    {
        // The first sale place is already in the book and only gets its name here, while the
        // second has to be inserted. Both names are searched for in captions, hints, grid cells
        // and the printed text.
        Exec(QStringLiteral("update ESalePlace set SalePlaceName='北京总店' where IID=%1").arg(G(salePlace)));
        Exec(QStringLiteral("insert into ESalePlace(IID,SalePlaceName) values (%1,'上海分店')").arg(G(shanghai)));
        Exec(QStringLiteral("insert into ECust(IID,CustomerName) values (%1,'张三')").arg(G(cust)));
        Exec(QStringLiteral("insert into EBank(IID,FullName) values (%1,'建设银行')").arg(G(bank)));
        // Days overdue, price and pay style. The days are spread so that each age has one sale:
        // not yet due, under a month, under six months, under a year, under two years and beyond.
        // The slice test counts on exactly one sale in the first overdue month, so another sale
        // with a due between 1 and 30 would break it.
        const struct {
            int due, price, style;
        } sales[] = {{-5, 90000, 3}, {10, 120000, 3}, {60, 80000, 1}, {250, 150000, 2}, {500, 60000, 3}, {900, 40000, 3}};
        int i = 0;
        for (const auto& s : sales) {
            // Even sales go to the first place and odd ones to 上海分店, three each, so the reports
            // have rows at both branches. The same choice is repeated for the sale and the advance
            // below and has to stay the same in all three.
            const QUuid host = Stock(i % 2 ? shanghai : salePlace, i % 2 ? QStringLiteral("上海分店") : QStringLiteral("北京总店"), 30);
            Sell(host, i % 2 ? shanghai : salePlace, s.style, s.price, s.due);
            // Only the sales of style 1 and 2 get a financing row, the ones 60 and 250 days
            // overdue: one at each branch, both with two advances totalling 3000.
            if (s.style != 3)
                Exec(QStringLiteral("insert into CHostObject_MortgageBack(Host_IID,SalePlace_IID,Cust_IID,Bank_IID,LeasingTotal,"
                                    "LeasingCnt,BackPrincipayTotal) values (%1,%2,%3,%4,3000,2,20000)")
                         .arg(G(host), G(i % 2 ? shanghai : salePlace), G(cust), G(bank)));
            Exec(QStringLiteral("insert into V_HostToCust(IID,Status,SN,VrDate,Host_IID,SalePlace_IID,Cust_IID) values "
                                "(%1,0,'JC',%2,%3,%4,%5)")
                     .arg(G(NewGUID()), conn->DateTimeToSql(QDateTime::currentDateTime()), G(host), G(salePlace), G(cust)));
            ++i;
        }
        // Five more hosts without a sale, WN-7 to WN-11, received 40, 130, 220, 310 and 400 days
        // ago: the first three at 北京总店, the last two at 上海分店.
        for (int n = 0; n < 5; ++n)
            Stock(n < 3 ? salePlace : shanghai, n < 3 ? QStringLiteral("北京总店") : QStringLiteral("上海分店"), 40 + 90 * n);
        // Stock runs while the arguments are built, so the host is already inserted when the
        // update moves it out to 外单位 and clears its holder.
        Exec(QStringLiteral("update CHostObject set Status=1, OrganType=105, Organ_IID=NULL, Location='外单位' where IID=%1")
                 .arg(G(Stock(salePlace, QStringLiteral("北京总店"), 20))));
        const QDateTime thisWeek = QDateTime::currentDateTime();
        Exec(QStringLiteral("insert into EHostCharge(IID,ChargeName) values (%1,'上牌费')").arg(G(NewGUID())));
        // Both charge rows use %6 and so name the same charge. Their amounts 300 and 200 have to
        // match the ChargeAmount of 500 and the line count of 2 written beside them.
        Exec(QStringLiteral("insert into V_HostChargeAgreement(IID,Status,SN,VrDate,Host_IID,SalePlace_IID,Cust_IID,ChargeXml,"
                            "ChargeAmount,ChargeLineCnt) values (%1,0,'FY-1',%2,(select IID from CHostObject limit 1),%3,%4,"
                            "'<HostChargeSet><HostChargeRow IID=\"%5\" HostChargeIID=\"%6\" Amount=\"300\"/>"
                            "<HostChargeRow IID=\"%7\" HostChargeIID=\"%6\" Amount=\"200\"/></HostChargeSet>',500,2)")
                 .arg(G(NewGUID()), conn->DateTimeToSql(thisWeek), G(salePlace), G(cust), GUIDToString(NewGUID()),
                      GUIDToString(NewGUID()), GUIDToString(NewGUID())));
        // Copies the agreement under a new number, dated a month earlier, so the charge reports
        // have two months. The select has no condition: it must run while FY-1 is the only row, as
        // a second one would be inserted under the same IID.
        Exec(QStringLiteral("insert into V_HostChargeAgreement(IID,Status,SN,VrDate,Host_IID,SalePlace_IID,Cust_IID,ChargeXml,"
                            "ChargeAmount,ChargeLineCnt) select %1,0,'FY-2',%2,Host_IID,SalePlace_IID,Cust_IID,ChargeXml,"
                            "ChargeAmount,ChargeLineCnt from V_HostChargeAgreement")
                 .arg(G(NewGUID()), conn->DateTimeToSql(thisWeek.addMonths(-1))));
    }
    static QString FileOf(const Ref<IInterface>& element) { return ReportWindowFixture::FileOf(element, QStringLiteral("report")); }
};

} // namespace

TEST_F(ReportWindowTest, EveryReportAndChartOfTheFoldersShowsAsItsPage)
{
    TFmMain window;
    auto book = OpenSeeded(window);
    ASSERT_TRUE(book);
    int shown = 0;
    for (const QUuid& folder : {ReportFolders::HostStorage, ReportFolders::ReceivePayAble, ReportFolders::HostChargeWithChild}) {
        Ref<IInterface> found;
        ASSERT_EQ(book->GetSyntax(GUIDToString(folder), found), S_OK);
        Show(window, found);
        EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("report-folder-%1.png").arg(GUIDToString(folder).mid(1, 8))));
        auto items = query<ICollection>(found)->GetItems();
        for (int i = 0; i < items->Count(); ++i) {
            auto child = items->Get(i);
            // Parameter elements stand among the folder's children but are no reports; they are
            // neither shown nor counted.
            if (query<IUIParamElement>(child))
                continue;
            SCOPED_TRACE(U(CaptionOf(child)));
            Show(window, child);
            // Proves that the window really went to this child, as otherwise the screenshot could
            // be of the page shown before.
            EXPECT_EQ(window.History()->GetCurrent(), child);
            EXPECT_GT(query<ICollection>(child)->GetItems()->Count(), 0) << "shows its rows";
            EXPECT_TRUE(SaveScreenshot(window, FileOf(child)));
            ++shown;
        }
    }
    // 16 pages over the three folders. Without this count a folder that came back empty would
    // pass, since the loop would check nothing; a report added to or taken out of a folder changes
    // the sum.
    EXPECT_EQ(shown, 4 - 1 + 6 + 2 + 5);
    // The lists the folders do not hold for this user: the local ones, every
    // age, advances, one holder, a sale place, a customer, instalments and a
    // year of charges.
    const auto as = [](auto list) -> Ref<IInterface> { return std::static_pointer_cast<IAccountBookSyntax>(list); };
    auto tav = query<ITavAccountBookElement>(book);
    const TDateRange year = YearRangeOf(QDateTime::currentDateTime());
    const QList<Ref<IInterface>> others{
        as(std::make_shared<TLocalCreditReceiveAbleList>()),
        as(std::make_shared<TCreditInPeriodReceiveAbleList>()),
        as(std::make_shared<TCredit1MonthReceiveAbleList>()),
        as(std::make_shared<TCredit6MonthReceiveAbleList>()),
        as(std::make_shared<TCredit6_12MonthReceiveAbleList>()),
        as(std::make_shared<TCredit1_2YearReceiveAbleList>()),
        as(std::make_shared<TCreditMoreThan2YearReceiveAbleList>()),
        as(std::make_shared<TCreditNoDueDateReceiveAbleList>()),
        as(std::make_shared<TLocalHostReceiveAbleList>()),
        as(std::make_shared<TLocalHostMortgageReceiveAbleList>()),
        as(std::make_shared<TLocalStoreageHostCollection>()),
        as(std::make_shared<TOrganStoreageHostCollection>(tav->GetSalePlace(salePlace))),
        as(std::make_shared<TLeasingReceiveAbleList>()),
        as(std::make_shared<TSalePlaceHostReceiveAbleList>(tav->GetSalePlace(salePlace))),
        as(std::make_shared<TCustHostReceiveAbleList>(query<ICustElement>(tav->GetCust(cust)))),
        as(std::make_shared<TDateRangeHostMonthPriceList>(year, QStringLiteral("本年"))),
        as(std::make_shared<TDateRangeSalePlaceHostMonthPriceList>(year, tav->GetSalePlace(salePlace), QStringLiteral("本年"))),
        as(std::make_shared<TDateRangeHostChargeAgreement>(year, QStringLiteral("本年"))),
    };
    // These lists are made by hand, so the book has to be set before the page asks for rows. Only
    // opening and the screenshot are checked, not the row count: no seeded sale lacks a due date,
    // for example.
    for (const auto& list : others) {
        query<IAccountBookSyntax>(list)->SetAccountBook(book);
        Show(window, list);
        EXPECT_TRUE(SaveScreenshot(window, FileOf(list)));
    }
}

TEST_F(ReportWindowTest, APieSliceOpensTheListBehindIt)
{
    TFmMain window;
    auto book = OpenSeeded(window);
    ASSERT_TRUE(book);
    // The money sources: the slice of the overdue customer parts opens its list.
    auto chart = std::make_shared<TMoneySourceReceiveAbleChart>();
    chart->SetAccountBook(book);
    Show(window, std::static_pointer_cast<IAccountBookSyntax>(chart));
    // The page is kept for the second chart further down, although a list is opened in between;
    // this relies on the window using one pie page for both charts.
    auto* page = dynamic_cast<TFrmViewPage_Pie*>(window.FindOrCreateViewPage(ViewKindPie).get());
    ASSERT_TRUE(page);
    // Every slice, the thinnest too, has a label a user can read.
    ExpectReadablePieLabels(*page);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("report-money-source-pie.png")));
    const auto items = chart->GetCollection()->GetItems();
    // The slice has the same index as its item in the collection. The index stays -1 when no item
    // has the catalog, and the assertion below then stops the test before a click on a slice that
    // does not exist.
    int slice = -1;
    for (int i = 0; i < items->Count(); ++i)
        if (std::dynamic_pointer_cast<TMoneySourceReceiveAbleValueElement>(items->Get(i))->Record.CatalogIID
            == QUuid(QStringLiteral("{D656DB3D-8803-4543-9689-5FE68ABA2285}")))
            slice = i;
    ASSERT_GE(slice, 0);
    page->SliceClicked(0, slice, Qt::LeftButton);
    auto opened = std::dynamic_pointer_cast<TCredit1MonthReceiveAbleList>(window.History()->GetCurrent());
    ASSERT_TRUE(opened) << "the list of the slice";
    // Only the sale 10 days overdue belongs here; its neighbours are 5 days before their due date
    // and 60 days past it.
    EXPECT_EQ(query<ICollection>(opened)->GetItems()->Count(), 1);

    // One holder in stock: a click on its pie with the mouse opens its stock.
    Exec(QStringLiteral("update CHostObject set Organ_IID=%1").arg(G(salePlace)));
    auto stock = std::make_shared<TOrganStorageChart>();
    stock->SetAccountBook(book);
    Show(window, std::static_pointer_cast<IAccountBookSyntax>(stock));
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("report-TOrganStorageChart-one-holder.png")));
    const QRectF plot = page->Chart()->plotArea();
    // The plot area is in the chart's coordinates and the mouse events need the viewport's, hence
    // the way through the scene. The 10 units downwards keep the point off the exact centre, where
    // it has no angle and belongs to no slice.
    const QPoint centre = page->ChartView()->mapFromScene(page->Chart()->mapToScene(plot.center() + QPointF(0, 10)));
    QTest::mouseMove(page->ChartView()->viewport(), centre);
    EXPECT_TRUE(page->HintText().startsWith(QStringLiteral("北京总店"))) << U(page->HintText());
    QTest::mouseClick(page->ChartView()->viewport(), Qt::LeftButton, {}, centre);
    auto holder = std::dynamic_pointer_cast<TOrganStoreageHostCollection>(window.History()->GetCurrent());
    ASSERT_TRUE(holder);
    EXPECT_EQ(U(CaptionOf(holder)), U(QStringLiteral("北京总店 主机库存清单")));
}

// A host parked at a place of its own at another branch ("二号库位" at
// 上海分店) shows the branch first in the stock list; a host whose place is
// the branch itself shows it once.
TEST_F(ReportWindowTest, TheStockListSaysWhichBranchAHostStandsAt)
{
    TFmMain window;
    auto book = OpenSeeded(window);
    ASSERT_TRUE(book);
    // Holder and location differ only for this host; the seeded stock is parked at places named
    // like their branch.
    Stock(shanghai, QStringLiteral("二号库位"), 10);
    auto list = std::make_shared<TCompanyStoreageHostCollection>();
    list->SetAccountBook(book);
    Show(window, std::static_pointer_cast<IAccountBookSyntax>(list));
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    // Makes sure that column 0 is the place, since the three searches below look only there.
    ASSERT_EQ(grid->Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("停放地点"));
    EXPECT_GE(RowShowing(*grid, 0, QStringLiteral("上海分店 二号库位")), 0);
    EXPECT_GE(RowShowing(*grid, 0, QStringLiteral("北京总店")), 0);
    // The bare place must not stand in a cell. This works only because the search compares the
    // whole cell: a search for a part would find it inside "上海分店 二号库位".
    EXPECT_LT(RowShowing(*grid, 0, QStringLiteral("二号库位")), 0);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("report-stock-branch-place.png")));
}

TEST_F(ReportWindowTest, AReportPrintsToPaperAndReadsBack)
{
    TFmMain window;
    ASSERT_TRUE(OpenSeeded(window));
    auto list = std::make_shared<TCompanyCreditReceiveAbleList>();
    list->SetAccountBook(window.AccountBook());
    Show(window, std::static_pointer_cast<IAccountBookSyntax>(list));
    // The text comes back without blanks, so the words searched for must have none either. An
    // empty text means that nothing was printed, and then each check below fails.
    const QString text = PrintedText(std::static_pointer_cast<IAccountBookSyntax>(list), QStringLiteral("report-company-credit.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("本公司应收账款月度明细表"))) << U(text.left(400));
    EXPECT_TRUE(text.contains(QStringLiteral("张三")));
    // Both branches must appear, because the seeded credit sales alternate between them.
    EXPECT_TRUE(text.contains(QStringLiteral("北京总店")) && text.contains(QStringLiteral("上海分店")));
    EXPECT_TRUE(text.contains(QStringLiteral("WN-1")));
}
