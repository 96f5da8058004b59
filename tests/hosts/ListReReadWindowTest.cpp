// A list of the real main window read again, as a clerk reads it all day:
// after 刷新, after a write and a click on its node, and at an idle moment
// after a write while it stays shown. Every way holds the rows of one read
// only (the rows of the read before are let go of, however often the list is
// read), and a list that stays shown shows each write of this program, one
// after another, at the next idle moment.
#include <QApplication>
#include <QTest>
#include <set>

#include "core/IdleQueue.h"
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
    QUuid lowering = NewGUID();

    void SetUp() override
    {
        HostWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        OnBookFile([&](ISqlDataConn& own) {
            ASSERT_EQ(own.ExecuteNoRecords(own.InsertSql(QStringLiteral("EPriceHeading"), {"IID", "HeadingName", "Direction"},
                                                         {own.GuidToSql(lowering), own.QuotedStr(QStringLiteral("降价")), "0"})),
                      S_OK);
        });
    }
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
    // Waits for the user's last input to be over, then lets the idle queue
    // take its next step, as its timer does at the next idle moment.
    void NextIdleMoment()
    {
        QApplication::processEvents();
        ASSERT_TRUE(WaitFor([] { return !InputMessageWaiting(); }));
        program->IdleQueue()->Tick();
        QApplication::processEvents();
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

TEST_F(ListReReadWindowTest, AShownListShowsEveryWriteOfThisProgramAtTheNextIdleMoment)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    const QUuid host = ReceiveIn(window, QStringLiteral("LR-2"));
    SaveAgreement(window, host, QStringLiteral("HT-LR-2"), Currency::FromInt(810000));
    TFolderView* tree = Navigator(window);
    ASSERT_TRUE(tree);
    QTreeWidgetItem* agreements = ListNode(*tree, QStringLiteral("结算管理"), QStringLiteral("主机结算合同"),
                                           QStringLiteral("所有主机结算合同"));
    ASSERT_TRUE(agreements);
    ASSERT_TRUE(ClickNode(window, *tree, agreements));
    const auto list = Current(window);
    EXPECT_EQ(U(Cell(window, 0, QStringLiteral("调价"))), U(QStringLiteral("0.00")));

    // Price cuts saved one after another while the list stays shown: after
    // each, the next idle moment shows the row's 调价 as stored.
    const struct Cut {
        int amount;
        const char* shown;
    } cuts[] = {{600, "-600.00"}, {100, "-700.00"}, {250, "-950.00"}, {50, "-1,000.00"}, {1000, "-2,000.00"}};
    int number = 0;
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.shown);
        SavePriceCut(window, host, QStringLiteral("TJ-LR-%1").arg(++number), Currency::FromInt(cut.amount), lowering);
        NextIdleMoment();
        ASSERT_EQ(Current(window), list);
        EXPECT_EQ(U(Cell(window, 0, QStringLiteral("调价"))), U(QString::fromUtf8(cut.shown)));
    }
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("list-shown-while-writing.png")));
    window.CloseAccountBook();
}

}  // namespace
