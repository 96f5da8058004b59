// 融资扣款看板 in the main window's grid page: each column as wide as its
// caption and every text it shows (model, number, amounts, due dates), and
// an empty board with the columns' headers. Screenshots of both.
#include <QApplication>
#include <QTest>

#include "financing/FinancingRegistration.h"
#include "financing/MortgageKanBans.h"
#include "grid/AdvGridView.h"
#include "hosts/HostWindowFixture.h"
#include "platform/ProgramClock.h"
#include "product/TavVoucherKinds.h"
#include "sales/MoneyInRegistration.h"
#include "sales/SalesRegistration.h"
#include "shell/FrmViewPage_GridView.h"
#include "support/Screenshot.h"
#include "support/TestText.h"

namespace {

// The columns the board shows until the user shows more.
const QStringList kShownCaptions{"网点",     "客户",     "主机型号", "机号",    "融资机构", "融资金额", "期数(月)",
                                 "当前月利率", "已还期数", "逾期期数", "扣款日1",  "扣款日2",  "扣款日3"};

class MortgageKanBanWindowTest : public HostWindowFixture {
protected:
    Ref<ISqlDataConn> conn;

    void SetUp() override
    {
        HostWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        RegisterSales();
        RegisterMoneyIn();
        RegisterFinancing();
        TProgramClock::SetSource([] { return QDateTime(QDate(2024, 6, 17), QTime(9, 0)); });
    }
    void TearDown() override
    {
        TProgramClock::SetSource(nullptr);
        HostWindowFixture::TearDown();
    }
    void Exec(const QString& sql) { ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(sql), S_OK) << U(conn->GetLastError()); }
    QString G(const QUuid& id) { return conn->GuidToSql(id); }

    // Hosts of the model "XZ500F" financed by 中国工商银行济南分行 for 张三,
    // 330,000 over 24 months from 31 January 2024, three periods deducted.
    void SeedLoans(int hosts)
    {
        const QUuid bank = NewGUID(), cust = NewGUID();
        Exec(QStringLiteral("update EModel set ModelName='XZ500F' where IID=%1").arg(G(model)));
        Exec(QStringLiteral("insert into EBank(IID,ShortName,FullName) values (%1,'工行','中国工商银行济南分行')").arg(G(bank)));
        Exec(QStringLiteral("insert into ECust(IID,CustomerName,IDCard) values (%1,'张三','370102198001011234')").arg(G(cust)));
        for (int n = 1; n <= hosts; ++n) {
            const QUuid host = NewGUID();
            Exec(QStringLiteral("insert into CHostObject(IID,Provider_IID,Host_model_IID,Host_serial_number,Organ_IID,OrganType,"
                                "Location,Status) values (%1,%2,%3,'XZ500F-2024%4',%5,101,'一号库',0)")
                     .arg(G(host), G(provider), G(model))
                     .arg(n, 4, 10, QLatin1Char('0'))
                     .arg(G(salePlace)));
            Exec(QStringLiteral("insert into CHostObject_MortgageBack(Host_IID,SalePlace_IID,Cust_IID,Bank_IID,LoanAmount,LoanMonth,"
                                "LoanMonthRate,RepaymentDate,RepaymentAccount,BackPeriodIndex,BackPrincipayTotal) values "
                                "(%1,%2,%3,%4,330000,24,0.0045,%5,'6222-0001',3,41250)")
                     .arg(G(host), G(salePlace), G(cust), G(bank), conn->DateTimeToSql(QDateTime(QDate(2024, 1, 31), QTime(0, 0)))));
        }
    }
    // The board clicked in the navigator, under 融资管理 > 主机融资合同; its
    // grid page.
    TFrmViewPage_GridView* ShowBoard(TFmMain& window)
    {
        TFolderView* tree = Navigator(window);
        QTreeWidgetItem* node = tree ? ListNode(*tree, QStringLiteral("融资管理"), QStringLiteral("主机融资合同"), QStringLiteral("融资扣款看板"))
                                     : nullptr;
        EXPECT_TRUE(node) << "the board's node in the navigator";
        if (!node || !ClickNode(window, *tree, node))
            return nullptr;
        EXPECT_TRUE(std::dynamic_pointer_cast<TNotCompleteMortageKanBanCollection>(Current(window)));
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        auto* page = dynamic_cast<TFrmViewPage_GridView*>(window.FindOrCreateViewPage(ViewKindGridView).get());
        EXPECT_TRUE(page && page->Grid() && page->Grid()->isVisible());
        return page && page->Grid() && page->Grid()->GetCellSet() ? page : nullptr;
    }
    // Every caption and every text a column of the grid shows is drawn whole
    // in it; the board's three loans are shown with the texts it once cut.
    static void ExpectColumnsFit(TAdvGridView& grid, const char* when)
    {
        SCOPED_TRACE(when);
        ASSERT_EQ(grid.ShownRowCount(), 3);
        EXPECT_EQ(Headers(grid), kShownCaptions);
        auto cells = grid.GetCellSet();
        const QFontMetrics metrics(grid.font());
        QStringList all;
        for (int col = 1; col < grid.ColCount(); ++col) {
            QStringList texts{grid.GetFixedCellText(col, 0)};
            for (int row = 0; row < grid.ShownRowCount(); ++row)
                texts << TAdvGridBase::FormatGridCellText(cells->GetCellFlags(col - 1, row), cells->GetCellValue(col - 1, row));
            for (const QString& text : texts)
                EXPECT_GE(grid.ColWidths(col), metrics.horizontalAdvance(text) + 4)
                    << U(texts.first()) << ": " << U(text) << " is cut at " << grid.ColWidths(col) << " pixels";
            all += texts;
        }
        for (const QString& text : {QStringLiteral("XZ500F-20240001"), QStringLiteral("330,000.00"), QStringLiteral("4期 2024-04-30")})
            EXPECT_TRUE(all.contains(text)) << U(text) << " in " << U(all.join(QLatin1Char('|')));
    }
    // The captions of the grid's header row.
    static QStringList Headers(TAdvGridView& grid)
    {
        QStringList headers;
        for (int col = 1; col < grid.ColCount(); ++col)
            headers << grid.GetFixedCellText(col, 0);
        return headers;
    }
};


// The board as a clerk meets it: empty on a new book, with its headers;
// then, the loans entered, read again with 刷新, and clicked again in the
// navigator after another list: each time every caption and every text a
// column shows is drawn whole in it.
TEST_F(MortgageKanBanWindowTest, TheBoardsColumnsFitTheirTextsAndAnEmptyBoardShowsItsHeaders)
{
    TFmMain window;
    conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    TFrmViewPage_GridView* page = ShowBoard(window);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Grid()->ShownRowCount(), 0);
    EXPECT_EQ(Headers(*page->Grid()), kShownCaptions);
    SaveScreenshot(window, QStringLiteral("mortgage-kanban-empty.png"));

    ASSERT_NO_FATAL_FAILURE(SeedLoans(3));
    QWidget* refresh = ToolBarButton(window, QStringLiteral("acRefresh"));
    ASSERT_TRUE(refresh);
    QTest::mouseClick(refresh, Qt::LeftButton);
    QApplication::processEvents();
    ExpectColumnsFit(*page->Grid(), "read again");
    SaveScreenshot(window, QStringLiteral("mortgage-kanban.png"));

    TFolderView* tree = Navigator(window);
    ASSERT_TRUE(tree);
    QTreeWidgetItem* other = ListNode(*tree, QStringLiteral("融资管理"), QStringLiteral("主机融资合同"), QStringLiteral("所有主机融资合同"));
    ASSERT_TRUE(other);
    ASSERT_TRUE(ClickNode(window, *tree, other));
    page = ShowBoard(window);
    ASSERT_TRUE(page);
    ExpectColumnsFit(*page->Grid(), "clicked again");
}

}  // namespace
