// The main window as "shanghai", a user limited to 上海分店, on a book where
// 北京总店 and 上海分店 each sold a host to the same customer, on instalments,
// with money received and pre-received and an advance repaid: the
// navigator's 待分解的客户预收款单 shows and exports 上海分店's rows only; the
// monthly report has no row of 北京总店, and the row of 上海分店 leads to its
// due-and-received chart, whose due bar opens 上海分店's instalments only;
// the relation diagram of 上海分店's agreement shows none of 北京总店's
// documents (the customer's relationship plan there, the money 北京总店
// received for the host).
// Screenshots of each.
#include <QApplication>
#include <QTest>
#include <QtCharts/QBarSet>

#include "core/Guid.h"
#include "crm/CrmRegistration.h"
#include "financing/FinancingRegistration.h"
#include "grid/AdvGridView.h"
#include "grid/CellsetOp.h"
#include "hosts/LimitedUser.h"
#include "platform/ProgramClock.h"
#include "product/TavVoucherKinds.h"
#include "reports/BizRpt.h"
#include "reports/HostMonthPriceList.h"
#include "reports/YearHostToCustCharts.h"
#include "sales/MoneyInRegistration.h"
#include "sales/PreReceivedRegistration.h"
#include "sales/SalesRegistration.h"
#include "sales/SpliteAblePreReceived.h"
#include "shell/FrmViewPage_Chart.h"
#include "shell/FrmViewPage_GridView.h"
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
    auto items = query<ICollection>(page)->GetItems();
    int row = -1;
    for (int i = 0; i < items->Count(); ++i)
        if (std::dynamic_pointer_cast<TBizRptElement>(items->Get(i))->CatalogName == QStringLiteral("上海分店"))
            row = i;
    ASSERT_GE(row, 0) << U(Shown(page));
    const QRect cell = gridPage->Grid()->CellRect(2, row + 1);
    for (const QPoint point : {QPoint(cell.right() - 6, cell.center().y()), QPoint(cell.left() + 9, cell.center().y())}) {
        QTest::mouseMove(gridPage->Grid()->viewport(), point);
        QTest::mouseClick(gridPage->Grid()->viewport(), Qt::LeftButton, {}, point);
        QApplication::processEvents();
        if (window.History()->GetCurrent() != page)
            break;
    }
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
