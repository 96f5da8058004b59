// The home page's to-do and to-check folders in the main window, offscreen:
// the home page names both folders with links, each folder shows its lists,
// and the lists show as grids (screenshots of each in build/screenshots).
#include <QApplication>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "product/HomePageElement.h"
#include "reports/ToCheckManager.h"
#include "reports/ToDoManager.h"
#include "support/Screenshot.h"
#include "support/TestText.h"

#include "ReportWindowFixture.h"

namespace {

// The seed makes three hosts that fall into several lists at once, so that the grids have
// something to show. The test then walks from the home page through both folders into each list by
// way of the window's own navigation.
class HomeListsWindowTest : public ReportWindowFixture {
protected:
    QUuid shanghai = NewGUID(), cust = NewGUID();

    void Seed() override
    {
        // The dates hang on the real current day and not on a fixed one, so the seeded documents
        // are six days old whenever the test runs.
        const QString day = conn->DateTimeToSql(QDateTime(QDate::currentDate().addDays(-6), QTime(0, 0)));
        Exec(QStringLiteral("insert into ESalePlace(IID,SalePlaceName) values (%1,'上海分店')").arg(G(shanghai)));
        Exec(QStringLiteral("insert into ECust(IID,CustomerName,Phone,Address) values (%1,'王五','139','济南')").arg(G(cust)));
        // Each host is delivered by Shanghai but sold by the fixture's sale place, so the places
        // disagree. The customer pays 1200 against an agreed 1000, which is 200 too much.
        for (int i = 1; i <= 3; ++i) {
            const QUuid host = SeedDeliveredHost(QStringLiteral("TD"), i, day, shanghai, cust);
            // The arguments go in separately because the form of arg() that takes several at once
            // accepts only strings, and `i` is a number. Each call fills the lowest place marker
            // still open, so the order of the calls must follow the numbering in the statement.
            Exec(QStringLiteral("insert into V_HostCustAgreement(IID,Status,SN,VrDate,Host_IID,SalePlace_IID,Cust_IID,HostPrice,"
                                "ChargePrice,PayStyleEx,X_CustPrice) values (%1,0,'KH-%2',%3,%4,%5,%6,1000,0,0,1000)")
                     .arg(G(NewGUID()))
                     .arg(i)
                     .arg(day, G(host), G(salePlace), G(cust)));
            Exec(QStringLiteral("insert into V_HostReceiveMoney(IID,Status,SN,VrDate,Host_IID,SalePlace_IID,Cust_IID,UseFor,Amount,"
                                "MoneySource) values (%1,0,'SK',%2,%3,%4,%5,'主机款',1200,0)")
                     .arg(G(NewGUID()), day, G(host), G(salePlace), G(cust)));
        }
    }
};

TEST_F(HomeListsWindowTest, TheHomePageLeadsToBothFoldersAndTheirListsShowAsGrids)
{
    TFmMain window;
    auto book = OpenSeeded(window);
    ASSERT_TRUE(book);
    auto home = window.History()->GetCurrent();
    QString html;
    ASSERT_EQ(query<IHtmlAble>(home)->GetHtml(nullptr, html), S_OK);
    EXPECT_TRUE(html.contains(QStringLiteral("待办事宜"))) << U(html);
    EXPECT_TRUE(html.contains(QStringLiteral("待查事宜")));
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("home-lists-home.png")));

    int rows = 0;
    for (const QUuid& id : {HomeLists::ToDoManager, HomeLists::ToCheckManager}) {
        Ref<IInterface> folder;
        ASSERT_EQ(book->GetSyntax(GUIDToString(id), folder), S_OK);
        Show(window, folder);
        // The same object must be current, not merely an equal one, so the window has really moved
        // to what was asked for.
        EXPECT_EQ(window.History()->GetCurrent(), folder);
        EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("home-lists-%1.png").arg(id == HomeLists::ToDoManager ? "todo" : "tocheck")));
        auto items = query<ICollection>(folder)->GetItems();
        for (int i = 0; i < items->Count(); ++i) {
            auto list = items->Get(i);
            SCOPED_TRACE(U(CaptionOf(list)));
            Show(window, list);
            EXPECT_EQ(window.History()->GetCurrent(), list);
            // The rows are counted after the list has been shown. An empty list is still opened
            // and checked, but it gets no picture and adds nothing to the total.
            const int count = query<ICollection>(list)->GetItems()->Count();
            if (count > 0) {
                EXPECT_TRUE(SaveScreenshot(window, FileOf(list, QStringLiteral("home-lists"))));
            }
            rows += count;
        }
    }
    // Move notes, customer agreements made, charges, invoices, the customer,
    // and the money received beyond the price.
    EXPECT_GE(rows, 3 + 3 + 1 + 3);
}

} // namespace
