// The main window as "shanghai", a user limited to 上海分店, on a book where
// 北京总店 and 上海分店 each sold a host to the same customer, on instalments,
// with money received and pre-received and an advance repaid: the
// navigator's 待分解的客户预收款单 shows and exports 上海分店's rows only; the
// monthly report has no row of 北京总店, and the row of 上海分店 leads to its
// due-and-received chart, whose due bar opens 上海分店's instalments only;
// the relation diagram of 上海分店's agreement shows none of 北京总店's
// documents (the customer's relationship plan there, the money 北京总店
// received for the host). The business charts and the yearly report of the
// business chart folder sum 上海分店's instalments and receipts only, as the
// lists behind their bars and cells show (the administrator both places'),
// never a draft receipt or a bank's loan, and keep a year with money received
// and nothing due; and the ledger of the customer, whom 北京总店 keeps, shows the page that
// says so. Screenshots of each.
#include <QApplication>
#include <QTest>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>

#include "core/Guid.h"
#include "basic/CustCAColection.h"
#include "crm/CrmRegistration.h"
#include "data/NowPowserViewElement.h"
#include "data/VoucherInterfaces.h"
#include "financing/FinancingRegistration.h"
#include "grid/AdvGridView.h"
#include "grid/CellsetOp.h"
#include "hosts/LimitedUser.h"
#include "platform/ProgramClock.h"
#include "product/TavRegisterFolders.h"
#include "product/TavVoucherKinds.h"
#include "reports/BizRpt.h"
#include "reports/HostMonthPriceList.h"
#include "reports/YearHostToCustCharts.h"
#include "reports/YearPriceWithReceivedChart.h"
#include "sales/MoneyInRegistration.h"
#include "sales/PreReceivedRegistration.h"
#include "sales/SalesRegistration.h"
#include "sales/SpliteAblePreReceived.h"
#include "shell/FrmViewPage_Chart.h"
#include "shell/FrmViewPage_GridView.h"
#include "support/BrowserSteps.h"
#include "support/CaughtWorkbooks.h"
#include "support/PlaceDocuments.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/WindowSteps.h"
#include "support/XlsxRead.h"

#include "ReportWindowFixture.h"

namespace {

class PlaceScopedWindowTest : public ReportWindowFixture {
protected:
    QUuid shanghai = NewGUID(), cust = NewGUID();
    QUuid shanghaiAgreement, shanghaiHost;
    int serials = 0;

    void SetUp() override
    {
        ReportWindowFixture::SetUp();
        RegisterSales();
        RegisterMoneyIn();
        RegisterPreReceived();
        RegisterFinancing();
        RegisterCrm();
        TProgramClock::SetSource([] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); });
    }
    void TearDown() override
    {
        TProgramClock::SetSource(nullptr);
        ReportWindowFixture::TearDown();
    }
    QString D(const QDate& day) { return conn->DateTimeToSql(day.startOfDay()); }
    // A host of the place sold to the customer on two instalments due in
    // March and April, one received in March, with money pre-received and an
    // advance repaid; the numbers start with "BJ-" or "SH-", the amounts of
    // 北京总店 are 7,131 and those of 上海分店 2,468.
    void Trade(IDataBaseModel& registry, const QUuid& place, const QString& tag, int amount)
    {
        const QUuid host = NewGUID(), sale = NewGUID();
        const QString serial = tag + QString::number(++serials);
        Exec(QStringLiteral("insert into CHostObject(IID,Provider_IID,Host_model_IID,Host_serial_number,Organ_IID,OrganType,Location,"
                            "Status) values (%1,%2,%3,'%4',%5,101,'库',0)")
                 .arg(G(host), G(provider), G(model), serial, G(place)));
        Exec(QStringLiteral("insert into V_HostCustAgreement(IID,Status,SN,VrDate,Host_IID,SalePlace_IID,Cust_IID,HostPrice,"
                            "ChargePrice,PayStyleEx,X_CustPrice) values (%1,0,'%2KH',%3,%4,%5,%6,%7,0,3,%7)")
                 .arg(G(sale), tag, D(QDate(2024, 2, 1)), G(host), G(place), G(cust))
                 .arg(amount * 2));
        if (place == shanghai) {
            shanghaiAgreement = sale;
            shanghaiHost = host;
        }
        for (int k = 1; k <= 2; ++k)
            Exec(QStringLiteral("insert into R_CustAgreement_PeriodPrice(VAgreementIID,SalePlace_IID,Host_IID,Cust_IID,PayStyleEx,"
                                "HostPrice,PeriodIndex,PeriodPrice,MaturityPrice,MaturityDate) values (%1,%2,%3,%4,3,%5,%6,%7,%8,%9)")
                     .arg(G(sale), G(place), G(host), G(cust))
                     .arg(amount * 2)
                     .arg(k)
                     .arg(amount)
                     .arg(amount * k)
                     .arg(D(QDate(2024, 2 + k, 10))));
        TPlaceDocuments documents(*conn, registry);
        const QString money = conn->CurrencyToSql(Currency::FromInt(amount));
        const QDateTime march(QDate(2024, 3, 12), QTime(9, 0));
        EXPECT_FALSE(documents
                         .Add(TavKinds::HostReceiveMoney, place, tag + QStringLiteral("SK"), march,
                              {{"Host_IID", G(host)}, {"Cust_IID", G(cust)}, {"Amount", money}, {"UseFor", conn->QuotedStr(QStringLiteral("主机款"))}})
                         .isNull());
        EXPECT_FALSE(documents
                         .Add(TavKinds::PreReceived, place, tag + QStringLiteral("YS"), march,
                              {{"Cust_IID", G(cust)}, {"TotalAmount", money}, {"RemainAmount", money}})
                         .isNull());
        EXPECT_FALSE(documents
                         .Add(TavKinds::HostLeasingReceived, place, tag + QStringLiteral("HK"), march,
                              {{"Host_IID", G(host)}, {"Cust_IID", G(cust)}, {"Amount", money}})
                         .isNull());
    }
    void Seed() override
    {
        Exec(QStringLiteral("update ESalePlace set SalePlaceName='北京总店' where IID=%1").arg(G(salePlace)));
        Exec(QStringLiteral("insert into ESalePlace(IID,SalePlaceName) values (%1,'上海分店')").arg(G(shanghai)));
        Exec(QStringLiteral("insert into ECust(IID,CustomerName) values (%1,'张三')").arg(G(cust)));
        // The customer is kept by 北京总店: its relationship plan is there.
        Exec(QStringLiteral("insert into V_CRMRelationship(IID,Status,SN,SalePlace_IID,Cust_IID) values (%1,0,'BJ-GX',%2,%3)")
                 .arg(G(NewGUID()), G(salePlace), G(cust)));
        auto book = std::dynamic_pointer_cast<ISqlAccountBookElement>(window_->AccountBook());
        auto registry = query<IDataBaseModel>(book->GetDataBaseModel());
        ASSERT_TRUE(registry);
        Trade(*registry, salePlace, QStringLiteral("BJ-"), 7131);
        Trade(*registry, shanghai, QStringLiteral("SH-"), 2468);
        // Money for 上海分店's host that 北京总店 received.
        ASSERT_FALSE(TPlaceDocuments(*conn, *registry)
                         .Add(TavKinds::HostReceiveMoney, salePlace, QStringLiteral("BJ-SK-X"), QDateTime(QDate(2024, 3, 13), QTime(9, 0)),
                              {{"Host_IID", G(shanghaiHost)}, {"Cust_IID", G(cust)}, {"Amount", conn->CurrencyToSql(Currency::FromInt(7131))},
                               {"UseFor", conn->QuotedStr(QStringLiteral("主机款"))}})
                         .isNull());
        ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("shanghai"),
                                 {{TavKinds::PreReceived, 1},
                                  {TavKinds::HostCustAgreement, 1},
                                  {TavKinds::HostReceiveMoney, 1},
                                  {TavKinds::HostLeasingReceived, 1},
                                  {TavKinds::CRMRelationship, 1},
                                  {TavRegisters::Customers, 1},
                                  {ReportRights::BizReport, 7}},
                                 {shanghai}),
                  S_OK);
    }
    // The window logged in again as "shanghai".
    void AsShanghai(TFmMain& window)
    {
        window_ = &window;
        ASSERT_TRUE(OpenSeeded(window));
        window.CloseAccountBook();
        conn = OpenBook(window, QStringLiteral("shanghai"), QStringLiteral("pw"));
        ASSERT_TRUE(conn) << U(messages.join('\n'));
    }
    // Everything the page of the current list shows: its cells, and the
    // labels and hints of chart points.
    static QString Shown(const Ref<IInterface>& list)
    {
        QString text;
        if (auto grid = std::dynamic_pointer_cast<TDBListBase>(list))
            text = CellsetText(grid->GetCellSet(), QLatin1Char(','));
        return text;
    }
    static bool HasBeijing(const QString& text)
    {
        return text.contains(QStringLiteral("BJ-")) || text.contains(QStringLiteral("7131")) || text.contains(QStringLiteral("7,131"))
            || text.contains(QStringLiteral("北京总店"));
    }
    static QTreeWidgetItem* FindNode(QTreeWidgetItem* parent, const QString& text, int depth = 0)
    {
        for (int i = 0; parent && i < parent->childCount(); ++i) {
            QTreeWidgetItem* child = parent->child(i);
            if (child->text(0) == text)
                return child;
            if (depth < 3) {
                child->setExpanded(true);
                QApplication::processEvents();
                if (QTreeWidgetItem* found = FindNode(child, text, depth + 1))
                    return found;
            }
        }
        return nullptr;
    }

    // The row of a business report's figure by its caption; -1 without one.
    static int FigureRow(const Ref<IInterface>& report, const QString& caption)
    {
        auto items = query<ICollection>(report)->GetItems();
        for (int i = 0; i < items->Count(); ++i)
            if (std::dynamic_pointer_cast<TBizRptElement>(items->Get(i))->CatalogName == caption)
                return i;
        return -1;
    }
    // Clicks the value of the report's row as a user does (on its text, then
    // beside it) until the page opens what is behind it.
    static void ClickValue(TFmMain& window, const Ref<IInterface>& report, int row)
    {
        auto* gridPage = dynamic_cast<TFrmViewPage_GridView*>(window.FindOrCreateViewPage(ViewKindGridView).get());
        ASSERT_TRUE(gridPage);
        const QRect cell = gridPage->Grid()->CellRect(2, row + 1);
        for (const QPoint point : {QPoint(cell.right() - 6, cell.center().y()), QPoint(cell.left() + 9, cell.center().y())}) {
            QTest::mouseMove(gridPage->Grid()->viewport(), point);
            QTest::mouseClick(gridPage->Grid()->viewport(), Qt::LeftButton, {}, point);
            QApplication::processEvents();
            if (window.History()->GetCurrent() != report)
                break;
        }
    }
    // The child of a folder by its caption, the folder read first.
    static Ref<IInterface> ChildOf(const Ref<IInterface>& folder, const QString& caption)
    {
        if (auto sync = query<ISynchronizationAble>(folder))
            sync->Synchronize(0, nullptr);
        auto items = query<ICollection>(folder) ? query<ICollection>(folder)->GetItems() : nullptr;
        for (int i = 0; items && i < items->Count(); ++i)
            if (CaptionOf(items->Get(i)) == caption)
                return items->Get(i);
        ADD_FAILURE() << "no " << U(caption) << " in " << U(CaptionOf(folder));
        return nullptr;
    }
    // The business chart folder as the window's book registers it.
    Ref<IInterface> BizFolder(TFmMain& window, const QString& path = GUIDToString(ReportFolders::BizChart))
    {
        Ref<IInterface> folder;
        EXPECT_EQ(query<IOrvikAccountBookElement>(window.AccountBook())->GetSyntax(path, folder), S_OK);
        return folder;
    }
    // The total of the column captioned `caption` over the rows the page of
    // the list shows.
    static double ColumnTotal(const Ref<IInterface>& list, const QString& caption)
    {
        auto cells = query<ICellSet>(list);
        auto columns = cells ? cells->GetColumns() : nullptr;
        if (!columns)
            return -1;
        columns->EnsureLoaded();
        double total = 0;
        for (int column = 0; column < columns->GetVisibleCount(); ++column) {
            if (columns->GetVisibleCaption(column).trimmed() != caption)
                continue;
            for (int row = 0, n = cells->GetRows()->Count(); row < n; ++row)
                total += cells->GetCellValue(column, row).value<Currency>().ToDouble();
            return total;
        }
        ADD_FAILURE() << "no column " << U(caption);
        return -1;
    }
    // The window logged in as `user` (the book seeded once).
    void As(TFmMain& window, const QString& user)
    {
        if (!window.AccountBook()) {
            AsShanghai(window);
            if (user == QStringLiteral("shanghai"))
                return;
        }
        window.CloseAccountBook();
        conn = OpenBook(window, user, user == QStringLiteral("Administrator") ? QStringLiteral("secret") : QStringLiteral("pw"));
        ASSERT_TRUE(conn) << U(messages.join('\n'));
    }

    TFmMain* window_ = nullptr;
};

} // namespace

TEST_F(PlaceScopedWindowTest, TheNavigatorsPreReceivedMoneyToSplitShowsAndExportsTheUsersPlaceOnly)
{
    TFmMain window;
    AsShanghai(window);
    ASSERT_FALSE(HasFatalFailure());
    TFolderView* tree = Navigator(window);
    ASSERT_TRUE(tree);
    QTreeWidgetItem* node = FindNode(tree->topLevelItem(0), QStringLiteral("待分解的客户预收款单"));
    ASSERT_TRUE(node);
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    QApplication::processEvents();
    auto list = std::dynamic_pointer_cast<TSpliteAblePreReceived>(Current(window));
    ASSERT_TRUE(list) << "the node opens its list";
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->Model()->rowCount(), 1);
    EXPECT_GE(RowShowing(*grid, 0, QStringLiteral("SH-YS")), 0);
    EXPECT_FALSE(HasBeijing(Shown(list))) << U(Shown(list));
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("place-scoped-pre-received-to-split.png")));

    // "导出至Excel": the workbook holds 上海分店's row only.
    const QString documents = dir.filePath(QStringLiteral("我的文档"));
    TCaughtWorkbooks workbooks(documents);
    workbooks.opens = true;
    window.Action(QStringLiteral("AcExportExcel"))->trigger();
    QApplication::processEvents();
    ASSERT_EQ(workbooks.opened.size(), 1);
    QString text;
    for (const auto& sheet : ReadXlsx(workbooks.opened[0]).Sheets)
        for (const QStringList& row : XlsxTexts(sheet))
            text += row.join(QLatin1Char(',')) + QLatin1Char('\n');
    EXPECT_TRUE(text.contains(QStringLiteral("SH-YS")));
    EXPECT_FALSE(HasBeijing(text)) << "no row, number or amount of 北京总店 in the export";
    window.CloseAccountBook();
}

TEST_F(PlaceScopedWindowTest, TheMonthlyReportLeadsOnlyToTheUsersPlacesInstalments)
{
    TFmMain window;
    AsShanghai(window);
    ASSERT_FALSE(HasFatalFailure());
    auto report = std::make_shared<TMonthRpt>(2024, 3);
    report->SetAccountBook(window.AccountBook());
    const Ref<IInterface> page = std::static_pointer_cast<IAccountBookSyntax>(report);
    Show(window, page);
    auto* gridPage = dynamic_cast<TFrmViewPage_GridView*>(window.FindOrCreateViewPage(ViewKindGridView).get());
    ASSERT_TRUE(gridPage);
    EXPECT_FALSE(HasBeijing(Shown(page))) << U(Shown(page));
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("place-scoped-month-report.png")));
    // The row of 上海分店 is a link cell: it opens the place's chart.
    const int row = FigureRow(page, QStringLiteral("上海分店"));
    ASSERT_GE(row, 0) << U(Shown(page));
    ASSERT_NO_FATAL_FAILURE(ClickValue(window, page, row));
    auto chart = std::dynamic_pointer_cast<TYearSalePlaceMonthPriceWithReceivedChart>(window.History()->GetCurrent());
    ASSERT_TRUE(chart) << "the row opens the place's due-and-received chart";
    auto* bars = dynamic_cast<TFrmViewPage_Chart*>(window.FindOrCreateViewPage(ViewKindChart).get());
    ASSERT_TRUE(bars);
    ASSERT_EQ(bars->BarSets().size(), 2);
    EXPECT_DOUBLE_EQ(bars->BarSets()[0]->at(2), 2468.0) << "March's amount due";
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("place-scoped-due-chart.png")));
    // The due bar of March opens the place's instalments.
    bars->BarClicked(0, 2, Qt::LeftButton);
    auto due = std::dynamic_pointer_cast<TDateRangeSalePlaceHostMonthPriceList>(window.History()->GetCurrent());
    ASSERT_TRUE(due);
    EXPECT_EQ(query<ICollection>(due)->GetItems()->Count(), 1);
    EXPECT_FALSE(HasBeijing(Shown(due))) << U(Shown(due));
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("place-scoped-due-list.png")));

    // The chart of 北京总店, as a link to it would open it, shows him nothing.
    auto theirs = std::make_shared<TYearSalePlaceMonthPriceWithReceivedChart>(
        2024, query<ITavAccountBookElement>(window.AccountBook())->GetSalePlace(salePlace));
    theirs->SetAccountBook(window.AccountBook());
    Show(window, std::static_pointer_cast<IAccountBookSyntax>(theirs));
    EXPECT_EQ(query<ICollection>(std::static_pointer_cast<IAccountBookSyntax>(theirs))->GetItems()->Count(), 0);
    window.CloseAccountBook();
}

TEST_F(PlaceScopedWindowTest, TheRelationDiagramOfAnAgreementShowsNoDocumentOfAnotherPlace)
{
    TFmMain window;
    AsShanghai(window);
    ASSERT_FALSE(HasFatalFailure());
    auto book = query<ITavAccountBookElement>(window.AccountBook());
    auto agreement = book->GetHostCustAgreement(shanghaiAgreement);
    ASSERT_TRUE(agreement);
    Show(window, agreement);
    // "关系图" of the agreement's navigation bar.
    auto list = std::make_shared<TInterfaceList>();
    query<IViewElement2>(agreement)->GetNavBars(list);
    Ref<IInterface> diagram;
    for (int i = 0; i < list->Count(); ++i)
        if (auto link = query<IShortCutElement>(list->Get(i)); link && link->GetCaption() == QStringLiteral("关系图"))
            diagram = link->GetTarget();
    ASSERT_TRUE(diagram);
    Show(window, diagram);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("place-scoped-relation-diagram.png")));
    // The cards the diagram draws around the agreement.
    QStringList cards;
    const Ref<IClueElement> clue = query<IClueElement>(agreement);
    Ref<IInterfaceList> friends, dests;
    clue->GetFriends(nullptr, friends);
    clue->GetDestElements(nullptr, dests);
    for (const auto& related : {friends, dests})
        for (int i = 0; related && i < related->Count(); ++i)
            if (auto element = query<IElement>(related->Get(i)))
                cards << element->GetCaption() + QLatin1Char(' ') + element->GetHint();
    EXPECT_FALSE(HasBeijing(cards.join('\n'))) << U(cards.join('\n'));
    EXPECT_TRUE(cards.join('\n').contains(QStringLiteral("SH-SK"))) << "the place's own money received: " << U(cards.join('\n'));
    window.CloseAccountBook();
}

// The bars of the due-and-received charts of the business chart folder:
// March of this year's month chart and 2024 of the all-years chart sum the
// user's own places' instalments and receipts, and each bar opens the list
// whose amounts add up to it; the administrator sees both places'.
TEST_F(PlaceScopedWindowTest, TheDueAndReceivedChartsSumOnlyTheUsersPlacesAsTheListsBehindTheirBars)
{
    struct Case {
        const char* user;
        double due;       // due in March (the month chart) and in 2024 (the all-years chart)
        double received;  // the customers' own money received in March (both charts)
        double yearDue;
    } const cases[] = {
        {"shanghai", 2468, 2468, 2 * 2468},
        {"Administrator", 2468 + 7131, 2468 + 7131 + 7131, 2 * (2468 + 7131)},
    };
    TFmMain window;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        As(window, QString::fromLatin1(c.user));
        ASSERT_FALSE(HasFatalFailure());
        const Ref<IInterface> folder = BizFolder(window);
        const Ref<IInterface> months =
            ChildOf(BizFolder(window, QStringLiteral("{5AF17DB9-C4AE-4E78-8684-B8D26E5E6BCF}.FOLDERS[{82E4CCD2-6A3F-4BE6-8337-37C1710250EE}]")),
                    QStringLiteral("2024年 月度客户货款回收"));
        const Ref<IInterface> years = ChildOf(folder, QStringLiteral("历年度 客户到期货款回收"));
        ASSERT_TRUE(months && years);
        const struct {
            Ref<IInterface> chart;
            int bar;  // March, or 2024 (the only year)
            double due;
        } charts[] = {{months, 2, c.due}, {years, 0, c.yearDue}};
        for (const auto& chart : charts) {
            SCOPED_TRACE(U(CaptionOf(chart.chart)));
            Show(window, chart.chart);
            auto* bars = dynamic_cast<TFrmViewPage_Chart*>(window.FindOrCreateViewPage(ViewKindChart).get());
            ASSERT_TRUE(bars);
            ASSERT_EQ(bars->BarSets().size(), 2);
            EXPECT_DOUBLE_EQ(bars->BarSets()[0]->at(chart.bar), chart.due);
            EXPECT_DOUBLE_EQ(bars->BarSets()[1]->at(chart.bar), c.received);
            EXPECT_TRUE(SaveScreenshot(window, FileOf(chart.chart, QStringLiteral("place-scoped"), QStringLiteral("-") + c.user)));
            const struct {
                int series;
                const char* column;
                double value;
            } behind[] = {{0, "当期金额", chart.due}, {1, "金额", c.received}};
            for (const auto& b : behind) {
                Show(window, chart.chart);
                bars->BarClicked(b.series, chart.bar, Qt::LeftButton);
                const Ref<IInterface> list = window.History()->GetCurrent();
                ASSERT_NE(list, chart.chart) << "the bar opens its list";
                EXPECT_DOUBLE_EQ(ColumnTotal(list, QString::fromUtf8(b.column)), b.value) << U(CaptionOf(list));
            }
        }
    }
    window.CloseAccountBook();
}

// The clerk of 上海分店, whose place also keeps a draft receipt and money a
// bank lent for the host in March 2024, and a receipt of 2023, a year when
// nothing fell due: the month chart's March and the all-years chart's 2023
// and 2024 show what their lists hold, neither the draft nor the loan, and
// 2023 keeps its bar. Each bar's label, value and the count in its hint are
// those of the rows a click on it opens.
TEST_F(PlaceScopedWindowTest, TheClerksDueAndReceivedBarsAreTheRowsTheyOpen)
{
    TFmMain window;
    AsShanghai(window);
    ASSERT_FALSE(HasFatalFailure());
    auto book = std::dynamic_pointer_cast<ISqlAccountBookElement>(window.AccountBook());
    auto registry = query<IDataBaseModel>(book->GetDataBaseModel());
    ASSERT_TRUE(registry);
    const struct {
        const char* sn;
        QDateTime date;
        int amount;
        const char* status;
        const char* source;  // MoneySource: 0 the customer's own money, 1 a loan
    } receipts[] = {{"SH-SK-CG", QDateTime(QDate(2024, 3, 12), QTime(11, 0)), 1000, "-1", "0"},
                    {"SH-SK-DK", QDateTime(QDate(2024, 3, 14), QTime(9, 0)), 1000, "0", "1"},
                    {"SH-SK-2023", QDateTime(QDate(2023, 5, 8), QTime(9, 0)), 1500, "0", "0"}};
    for (const auto& r : receipts)
        ASSERT_FALSE(TPlaceDocuments(*conn, *registry)
                         .Add(TavKinds::HostReceiveMoney, shanghai, QString::fromLatin1(r.sn), r.date,
                              {{"Status", QString::fromLatin1(r.status)},
                               {"MoneySource", QString::fromLatin1(r.source)},
                               {"Host_IID", G(shanghaiHost)},
                               {"Cust_IID", G(cust)},
                               {"Amount", conn->CurrencyToSql(Currency::FromInt(r.amount))},
                               {"UseFor", conn->QuotedStr(QStringLiteral("主机款"))}})
                         .isNull())
            << r.sn;

    struct Bar {
        int index;
        const char* label;
        double due;
        int dueCount;
        double received;
        const char* receipts;  // the numbers of the receipts behind the received bar
    };
    struct Chart {
        Ref<IInterface> chart;
        int barCount;  // bars of each series
        QList<Bar> bars;
    } const charts[] = {
        {ChildOf(BizFolder(window, QStringLiteral("{5AF17DB9-C4AE-4E78-8684-B8D26E5E6BCF}.FOLDERS[{82E4CCD2-6A3F-4BE6-8337-37C1710250EE}]")),
                 QStringLiteral("2024年 月度客户货款回收")),
         12,
         {{2, "3月", 2468, 1, 2468, "SH-SK"}}},
        {ChildOf(BizFolder(window), QStringLiteral("历年度 客户到期货款回收")),
         2,
         {{0, "2023年", 0, 0, 1500, "SH-SK-2023"}, {1, "2024年", 2 * 2468, 2, 2468, "SH-SK"}}},
    };
    // The number at the end of the first line of a bar's hint.
    const auto hintCount = [](const QString& hint) {
        return hint.section(QLatin1Char('\n'), 0, 0).trimmed().section(QLatin1Char(' '), -1).toInt();
    };
    for (const Chart& chart : charts) {
        ASSERT_TRUE(chart.chart);
        SCOPED_TRACE(U(CaptionOf(chart.chart)));
        Show(window, chart.chart);
        auto* page = dynamic_cast<TFrmViewPage_Chart*>(window.FindOrCreateViewPage(ViewKindChart).get());
        ASSERT_TRUE(page);
        ASSERT_EQ(page->BarSets().size(), 2);
        EXPECT_TRUE(SaveScreenshot(window, FileOf(chart.chart, QStringLiteral("place-scoped-clerk"))));
        auto* axis = qobject_cast<QBarCategoryAxis*>(page->Chart()->axes(Qt::Horizontal).value(0));
        ASSERT_TRUE(axis);
        const QStringList labels = axis->categories();
        EXPECT_EQ(page->BarSets()[0]->count(), chart.barCount) << U(labels.join(QLatin1Char(',')));
        for (const Bar& bar : chart.bars) {
            SCOPED_TRACE(bar.label);
            ASSERT_LT(bar.index, labels.size()) << U(labels.join(QLatin1Char(',')));
            EXPECT_EQ(U(labels[bar.index]), bar.label);
            const struct {
                int series;
                double value;
                int count;
                const char* column;
            } sides[] = {{0, bar.due, bar.dueCount, "当期金额"}, {1, bar.received, 1, "金额"}};
            for (const auto& side : sides) {
                SCOPED_TRACE(side.series);
                Show(window, chart.chart);
                EXPECT_DOUBLE_EQ(page->BarSets()[side.series]->at(bar.index), side.value);
                page->BarHovered(side.series, bar.index, true);
                const int counted = hintCount(page->HintText());
                EXPECT_EQ(counted, side.count) << U(page->HintText());
                page->BarClicked(side.series, bar.index, Qt::LeftButton);
                const Ref<IInterface> list = window.History()->GetCurrent();
                ASSERT_NE(list, chart.chart) << "the bar opens its list";
                auto rows = query<ICollection>(list)->GetItems();
                EXPECT_EQ(rows->Count(), counted) << "the hint counts the rows the bar opens";
                EXPECT_DOUBLE_EQ(ColumnTotal(list, QString::fromUtf8(side.column)), side.value) << U(CaptionOf(list));
                if (side.series == 1) {
                    QStringList numbers;
                    for (int i = 0; i < rows->Count(); ++i)
                        numbers << query<IVoucherElement>(rows->Get(i))->GetSN();
                    numbers.sort();
                    EXPECT_EQ(U(numbers.join(QLatin1Char('/'))), bar.receipts) << "neither the draft nor the bank's loan";
                }
            }
        }
    }
    window.CloseAccountBook();
}

// The yearly report of the business chart folder: every figure the user's
// own places', and each link cell's list adds up to it; the administrator's
// both places'.
TEST_F(PlaceScopedWindowTest, TheYearlyReportCountsOnlyTheUsersPlacesAsTheListsBehindItsCellsDo)
{
    struct Case {
        const char* user;
        double due, received, agreements, agreementAmount;
    } const cases[] = {
        {"shanghai", 2 * 2468, 2468, 1, 2 * 2468},
        {"Administrator", 2 * (2468 + 7131), 2468 + 7131 + 7131, 2, 2 * (2468 + 7131)},
    };
    TFmMain window;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        As(window, QString::fromLatin1(c.user));
        ASSERT_FALSE(HasFatalFailure());
        const Ref<IInterface> report = ChildOf(BizFolder(window), QStringLiteral("2024年 全年主机经营报表"));
        ASSERT_TRUE(report);
        Show(window, report);
        EXPECT_TRUE(SaveScreenshot(window, FileOf(report, QStringLiteral("place-scoped"), QStringLiteral("-") + c.user)));
        const struct {
            const char* figure;
            double value;
            const char* column;  // of the list behind it; none: a count of its rows
        } figures[] = {{"到期货款", c.due, "当期金额"},
                       {"自有资金收款", c.received, "金额"},
                       {"销售合同", c.agreements, nullptr},
                       {"销售合同金额", c.agreementAmount, nullptr},
                       {"客户货款回收", c.received / c.due, nullptr}};
        for (const auto& f : figures) {
            SCOPED_TRACE(f.figure);
            const int row = FigureRow(report, QString::fromUtf8(f.figure));
            ASSERT_GE(row, 0);
            auto figure = std::dynamic_pointer_cast<TBizRptElement>(query<ICollection>(report)->GetItems()->Get(row));
            EXPECT_NEAR(figure->Amount.ToDouble(), f.value, 0.00005);
            if (!figure->IsLink() || figure->CatalogIID == BizCatalogs::Instalments)
                continue;
            // A click on the value opens the list behind it.
            ASSERT_NO_FATAL_FAILURE(ClickValue(window, report, row));
            const Ref<IInterface> list = window.History()->GetCurrent();
            ASSERT_NE(list, report) << "the cell opens its list";
            if (f.column)
                EXPECT_DOUBLE_EQ(ColumnTotal(list, QString::fromUtf8(f.column)), f.value) << U(CaptionOf(list));
            else
                EXPECT_EQ(query<ICollection>(list)->GetItems()->Count(), int(f.value)) << U(CaptionOf(list));
            Show(window, report);
        }
    }
    window.CloseAccountBook();
}

// The customer's card, as a clerk of 上海分店 with the customers' and the
// agreements' rights sees it: 北京总店 keeps the customer (his relationship
// plan is there), so "客户总账" shows the page that says so, not the ledger.
TEST_F(PlaceScopedWindowTest, TheLedgerOfACustomerAnotherPlaceKeepsShowsThePageThatSaysSo)
{
    TFmMain window;
    AsShanghai(window);
    ASSERT_FALSE(HasFatalFailure());
    const Ref<IInterface> card = query<ITavAccountBookElement>(window.AccountBook())->GetCust(cust);
    ASSERT_TRUE(card);
    Show(window, card);
    QTextBrowser* browser = Browser(window);
    ASSERT_TRUE(browser);
    ASSERT_TRUE(ClickLink(*browser, QStringLiteral("客户总账"))) << U(LinkTexts(*browser).join(QStringLiteral(" | ")));
    auto page = std::dynamic_pointer_cast<TNowPowserViewElement>(window.History()->GetCurrent());
    ASSERT_TRUE(page) << "the ledger is not shown: " << U(CaptionOf(window.History()->GetCurrent()));
    EXPECT_EQ(page->GetCaption(), QStringLiteral("客户关系"));
    EXPECT_EQ(page->GetMessage(), QStringLiteral("该客户归口 北京总店 管理"));
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("place-scoped-ledger-of-another-place.png")));
    // Every other way to the ledger says the same (the "总账" of the
    // navigation bars asks the customer for it).
    Ref<IInterface> ledger;
    ASSERT_EQ(query<ICustElement>(card)->GetCustLedger(ledger), S_OK);
    EXPECT_FALSE(std::dynamic_pointer_cast<TCustCAColection>(ledger));
    EXPECT_TRUE(std::dynamic_pointer_cast<TNowPowserViewElement>(ledger));

    // The administrator gets the ledger.
    window.CloseAccountBook();
    conn = OpenBook(window);
    ASSERT_TRUE(conn);
    const Ref<IInterface> again = query<ITavAccountBookElement>(window.AccountBook())->GetCust(cust);
    Show(window, again);
    ASSERT_TRUE(ClickLink(*Browser(window), QStringLiteral("客户总账")));
    EXPECT_TRUE(std::dynamic_pointer_cast<TCustCAColection>(window.History()->GetCurrent()));
    window.CloseAccountBook();
}
