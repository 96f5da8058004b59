// Lists a clerk clicks through in the real main window do not all stay in
// memory: a list he left keeps its rows while it is among the last pages
// shown, so that going back shows it as he left it, and lets them go once
// he went further; going back to it then, by its node or by 后退, reads it
// again from its first screen and on to its end.
#include <algorithm>

#include <QApplication>

#include "hosts/HostWindowFixture.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/WaitFor.h"
#include "support/FixtureWrites.h"

namespace {

class LeftListsWindowTest : public HostWindowFixture {
protected:
    static constexpr int kPayments = 300;

    // The rows the list holds now, named without keeping them.
    static std::vector<std::weak_ptr<IInterface>> RowsOf(const Ref<IInterface>& list)
    {
        std::vector<std::weak_ptr<IInterface>> rows;
        auto items = query<ICollection>(list)->GetItems();
        for (int i = 0, n = AvailableCount(items.get()); i < n; ++i)
            rows.push_back(items->Get(i));
        return rows;
    }
    static int Alive(const std::vector<std::weak_ptr<IInterface>>& rows)
    {
        return int(std::count_if(rows.begin(), rows.end(), [](const auto& row) { return !row.expired(); }));
    }
    static IPartialList* Partial(const Ref<IInterface>& list)
    {
        return dynamic_cast<IPartialList*>(query<ICollection>(list)->GetItems().get());
    }
};

}  // namespace

TEST_F(LeftListsWindowTest, AListLeftLetsItsRowsGoOnceItIsNoLongerAmongTheLastPagesAndIsReadAgainWhenShown)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    const QUuid host = ReceiveIn(window, QStringLiteral("LL-1"));
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(
                  QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<%1) "
                                 "INSERT INTO V_HostPayMoney (Status,SN,VrDate,Host_IID,Provider_IID,UseFor,Amount) "
                                 "SELECT 0,'FK-'||x,'2024-03-05 00:00:00.000',%2,%3,'主机款',x*100.25 FROM c")
                      .arg(kPayments)
                      .arg(conn->GuidToSql(host), conn->GuidToSql(provider))),
              S_OK);
    TFolderView* tree = Navigator(window);
    ASSERT_TRUE(tree);
    const struct Page {
        const char* folder;
        const char* kind;
        const char* list;
    } pages[] = {{"结算管理", "主机付款单", "所有主机付款单"},
                 {"结算管理", "主机结算合同", "所有主机结算合同"},
                 {"物流管理", "主机入库单", "所有主机入库单"},
                 {"物流管理", "主机调拨单", "所有主机调拨单"}};
    const auto click = [&](const Page& page) {
        QTreeWidgetItem* node = ListNode(*tree, QString::fromUtf8(page.folder), QString::fromUtf8(page.kind),
                                         QString::fromUtf8(page.list));
        return node && ClickNode(window, *tree, node);
    };
    // The payments, read to their end as the clerk waits.
    ASSERT_TRUE(click(pages[0]));
    const Ref<IInterface> payments = Current(window);
    ASSERT_TRUE(query<IRowsReleaseAble>(payments));
    ASSERT_TRUE(WaitFor([&] { return Partial(payments)->IsComplete(); }));
    const auto rows = RowsOf(payments);
    ASSERT_EQ(int(rows.size()), kPayments);

    // Among the last pages the list keeps its rows.
    for (int next = 1; next < TKeptRows::kPages; ++next) {
        ASSERT_TRUE(click(pages[next])) << pages[next].list;
        QApplication::processEvents();
        EXPECT_EQ(Alive(rows), kPayments) << "left " << next << " pages ago";
        EXPECT_EQ(Partial(payments)->ReadCount(), kPayments);
    }
    // A page further, and its rows go from the event loop.
    ASSERT_TRUE(click(pages[TKeptRows::kPages]));
    EXPECT_TRUE(WaitFor([&] { return Alive(rows) == 0; })) << Alive(rows) << " rows of the list left stay";
    EXPECT_EQ(Partial(payments)->ReadCount(), 0);

    // 后退 to it: it is read again from its first screen, then on to its end,
    // its place in the history as it was.
    ASSERT_TRUE(window.History()->GoBack(TKeptRows::kPages, true));
    ASSERT_TRUE(SameObject(Current(window).get(), payments.get()));
    EXPECT_EQ(Partial(payments)->ReadCount(), kFirstReadRows);
    EXPECT_EQ(U(window.StatusText()), U(QStringLiteral("合计=…|共 … 条 (计算中)")));
    EXPECT_TRUE(WaitFor([&] { return Partial(payments)->IsComplete(); }));
    EXPECT_EQ(Partial(payments)->ReadCount(), kPayments);
    EXPECT_TRUE(WaitFor([&] { return window.StatusText().endsWith(QStringLiteral("|共 %1 条").arg(kPayments)); }))
        << U(window.StatusText());
    EXPECT_EQ(Grid(window)->Model()->rowCount(), kPayments);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("left-list-read-again.png")));
    window.CloseAccountBook();
}
