// A list of the real main window read again, as a clerk reads it all day:
// after 刷新, after a write and a click on its node, and at an idle moment
// after a write while it stays shown. Every way holds the rows of one read
// only: the rows of the read before are let go of, however often the list is
// read.
#include <QApplication>
#include <QTest>
#include <set>

#include "hosts/HostWindowFixture.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/WaitFor.h"

namespace {

// The rows a list held at each of its reads, without keeping them: how many
// of them are alive now.
class TRowsSeen {
public:
    // Notes the rows the list holds now (every row: the rest is read).
    void Note(ICollection& list)
    {
        auto items = list.GetItems();
        for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
            seen_.push_back(items->Get(i));
    }
    int Alive() const
    {
        std::set<IInterface*> alive;
        for (const auto& row : seen_)
            if (auto kept = row.lock())
                alive.insert(kept.get());
        return int(alive.size());
    }

private:
    std::vector<std::weak_ptr<IInterface>> seen_;
};

class ListReReadWindowTest : public HostWindowFixture {
protected:
    // `count` more receipts like the one numbered `sn`, stored at once.
    static void CopyReceipts(ISqlDataConn& conn, const QString& sn, int count)
    {
        ASSERT_EQ(conn.ExecuteNoRecords(
                      QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<%1) "
                                     "INSERT INTO V_HostInStorage (Status,SN,VrDate,Provider_IID,Host_model_IID,"
                                     "Host_serial_number,Host_IID,SalePlace_IID,Location) "
                                     "SELECT h.Status,h.SN||'-'||x,h.VrDate,h.Provider_IID,h.Host_model_IID,"
                                     "h.Host_serial_number||'-'||x,h.Host_IID,h.SalePlace_IID,h.Location "
                                     "FROM c, V_HostInStorage h WHERE h.SN=%2")
                          .arg(count)
                          .arg(conn.QuotedStr(sn))),
                  S_OK);
    }
};

TEST_F(ListReReadWindowTest, AListReadAgainAndAgainHoldsTheRowsOfOneRead)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    ReceiveIn(window, QStringLiteral("LR-1"));
    CopyReceipts(*conn, QStringLiteral("R-LR-1"), 299);
    TFolderView* tree = Navigator(window);
    ASSERT_TRUE(tree);
    const QString kind = QStringLiteral("主机入库单");
    QTreeWidgetItem* all = ListNode(*tree, QStringLiteral("物流管理"), kind, QStringLiteral("所有主机入库单"));
    QTreeWidgetItem* month = ListNode(*tree, QStringLiteral("物流管理"), kind, QStringLiteral("本月主机入库单"));
    ASSERT_TRUE(all && month);
    ASSERT_TRUE(ClickNode(window, *tree, all));
    const auto shown = Current(window);
    auto list = query<ICollection>(shown);
    ASSERT_TRUE(list);
    TRowsSeen rows;
    rows.Note(*list);
    ASSERT_EQ(rows.Alive(), 300);

    QWidget* refresh = ToolBarButton(window, QStringLiteral("acRefresh"));
    ASSERT_TRUE(refresh);
    int written = 0;
    const struct Way {
        const char* name;
        std::function<void()> readAgain;
    } ways[] = {
        {"刷新", [&] { QTest::mouseClick(refresh, Qt::LeftButton); }},
        {"a receipt saved, the list clicked again",
         [&] {
             ReceiveIn(window, QStringLiteral("LR-W%1").arg(++written));
             ASSERT_TRUE(ClickNode(window, *tree, month));
             ASSERT_TRUE(ClickNode(window, *tree, all));
         }},
        {"a receipt saved while the list is shown, then an idle moment",
         [&] {
             ReceiveIn(window, QStringLiteral("LR-W%1").arg(++written));
             NextIdleMoment();
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        for (int read = 1; read <= 5; ++read) {
            way.readAgain();
            QApplication::processEvents();
            ASSERT_EQ(Current(window), shown) << "the list is shown";
            rows.Note(*list);
            const int held = list->GetItems()->Count();
            ASSERT_EQ(held, 300 + written);
            EXPECT_EQ(rows.Alive(), held) << "rows of earlier reads are alive after read " << read;
        }
    }
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("list-read-again-many-times.png")));
    window.CloseAccountBook();
}

}  // namespace
