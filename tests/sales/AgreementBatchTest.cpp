// The main window's batch command on a list of customer agreements: the
// selected agreements write their period rows again, each in one batch,
// and rows that offer no batch work are told apart. A row another program
// changed since the list was read writes nothing. A batch into a book
// another program holds ends at the first row's wait, given up or past its
// time-out, and says why.
#include <QAction>

#include "sales/AdvHostCustAgreementElement.h"
#include "sales/HostCustAgreementCollection.h"
#include "sales/HostCustAgreementConvert.h"
#include "sales/SalesWindowFixture.h"
#include "support/BookWait.h"
#include "support/ClerkClicks.h"
#include "support/FixtureWrites.h"
#include "support/HeldBookWaits.h"
#include "support/OtherProgram.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/FixtureWrites.h"

namespace {

class AgreementBatchTest : public SalesWindowFixture {
protected:
    // A full-payment agreement of the host, saved; its IID.
    QUuid Agree(TFmMain& window, const QUuid& host, const QString& sn, int price)
    {
        THostCustAgreementConvert convert(window.AccountBook());
        auto agreement = std::dynamic_pointer_cast<TAdVHostCustAgreementElement>(convert.CreateNew());
        EXPECT_TRUE(agreement);
        if (!agreement)
            return QUuid();
        auto book = query<IOrvikAccountBookElement>(window.AccountBook());
        agreement->SetSN(sn);
        agreement->Prem().VrDate = QDateTime(book->GetOpNow(), QTime(9, 0));
        auto& r = agreement->Record();
        r.Host_IID = host;
        r.SalePlace_IID = salePlace;
        r.Cust_IID = NewGUID();
        // A customer the book holds: a document naming none that is stored is not saved.
        auto conn = std::dynamic_pointer_cast<ISqlAccountBookElement>(window.AccountBook())->GetDataConn();
        EXPECT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QStringLiteral("ECust"), {QStringLiteral("IID")},
                                                                  {conn->GuidToSql(r.Cust_IID)})),
                  S_OK);
        r.HostPrice = Currency::FromInt(price);
        r.EmployeeName = QStringLiteral("王经理");
        r.PayStyleEx = 0;
        r.BeforeDate = agreement->Prem().VrDate.addDays(30);
        EXPECT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
        return agreement->GetIID();
    }
    // This month's agreements listed in the window; its grid, null when not shown.
    static TCellView* ShowThisMonthsAgreements(TFmMain& window)
    {
        auto book = query<IOrvikAccountBookElement>(window.AccountBook());
        auto list = std::make_shared<TDateRangeHostCustAgreement>(MonthRangeOf(QDateTime(book->GetOpNow(), QTime(12, 0))),
                                                                  QStringLiteral("本月"));
        list->SetAccountBook(window.AccountBook());
        if (window.OpenElement(std::static_pointer_cast<IAccountBookSyntax>(list)) != S_OK)
            return nullptr;
        QApplication::processEvents();
        return Grid(window);
    }
    // The rows clicked as a user selects them: the first plainly, the others with Ctrl.
    static void SelectRows(TCellView& grid, const QList<int>& rows)
    {
        for (int i = 0; i < rows.size(); ++i)
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, i == 0 ? Qt::KeyboardModifiers() : Qt::ControlModifier,
                              grid.visualRect(grid.Model()->index(rows[i], 0)).center());
    }
    static int Count(ISqlDataConn& conn, const QString& where)
    {
        return conn.QueryValue(QStringLiteral("select count(*) from R_CustAgreement_PeriodPrice where ") + where).toInt();
    }
};

TEST_F(AgreementBatchTest, TheBatchCommandRewritesThePeriodRowsOfTheSelectedAgreements)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn);
    const QUuid first = Agree(window, ReceiveIn(window, QStringLiteral("PB-1")), QStringLiteral("HT-1"), 50000);
    const QUuid second = Agree(window, ReceiveIn(window, QStringLiteral("PB-2")), QStringLiteral("HT-2"), 60000);
    const QUuid third = Agree(window, ReceiveIn(window, QStringLiteral("PB-3")), QStringLiteral("HT-3"), 70000);
    ASSERT_EQ(Count(*conn, QStringLiteral("1=1")), 3);
    // The period rows are lost (an older program wrote none).
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("delete from R_CustAgreement_PeriodPrice")), S_OK);

    TCellView* grid = ShowThisMonthsAgreements(window);
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->Model()->rowCount(), 3);
    // Two rows selected: the first and, with Ctrl, the last.
    SelectRows(*grid, {0, 2});
    auto* batch = window.findChild<QAction*>(QStringLiteral("AcBatchRun"));
    ASSERT_TRUE(batch);
    EXPECT_TRUE(batch->isEnabled());
    batch->trigger();
    EXPECT_EQ(Count(*conn, QStringLiteral("1=1")), 2) << "the selected agreements only";
    EXPECT_EQ(Count(*conn, QStringLiteral("VAgreementIID=") + conn->GuidToSql(second)), 0);
    int selectedPrices = 0;
    for (const QUuid& id : {first, third})
        selectedPrices += conn->QueryValue(QStringLiteral("select PeriodPrice from R_CustAgreement_PeriodPrice where VAgreementIID=")
                                           + conn->GuidToSql(id))
                              .toInt();
    EXPECT_EQ(selectedPrices, 120000);
    EXPECT_TRUE(messages.isEmpty()) << U(messages.join('\n'));
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("agreement-batch.png")));

    // Run again: the rows are written anew, never doubled.
    batch->trigger();
    EXPECT_EQ(Count(*conn, QStringLiteral("1=1")), 2);

    // A list whose rows offer no batch work says so.
    ASSERT_TRUE(ShowThisMonthsReceipts(window));
    SelectRows(*Grid(window), {0});
    batch->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(U(messages[0]), U(QStringLiteral("所选的行没有可批量处理的内容。")));
}

TEST_F(AgreementBatchTest, ARowAnotherProgramChangedSinceTheListWasReadWritesNothing)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn);
    const QUuid stale = Agree(window, ReceiveIn(window, QStringLiteral("PB-4")), QStringLiteral("HT-4"), 50000);
    const QUuid fresh = Agree(window, ReceiveIn(window, QStringLiteral("PB-5")), QStringLiteral("HT-5"), 60000);
    // Read a while ago, so that the other program's write has a change time of its own.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_HostCustAgreement set ModifiedTime='2020-01-01 00:00:00.000'")), S_OK);
    TCellView* grid = ShowThisMonthsAgreements(window);
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->Model()->rowCount(), 2);

    // Meanwhile another program raises the first agreement's price; its save writes the period row anew.
    auto other = TOtherProgram::Open(bookFile);
    ASSERT_TRUE(other->book);
    THostCustAgreementConvert convert(other->book);
    auto theirs = std::dynamic_pointer_cast<TAdVHostCustAgreementElement>(convert.CreateVoucher(stale));
    ASSERT_TRUE(theirs);
    theirs->Record().HostPrice = Currency::FromInt(80000);
    ASSERT_EQ(theirs->GetSQLVoucherOP().Save(), S_OK) << U(other->conn->GetLastError());
    const auto price = [&conn](const QUuid& id) {
        return conn->QueryValue(QStringLiteral("select PeriodPrice from R_CustAgreement_PeriodPrice where VAgreementIID=")
                                + conn->GuidToSql(id))
            .toInt();
    };
    ASSERT_EQ(price(stale), 80000);

    // Both rows selected: the stale one is refused and told, the other one is written.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("delete from R_CustAgreement_PeriodPrice where VAgreementIID=")
                                     + conn->GuidToSql(fresh)),
              S_OK);
    SelectRows(*grid, {0, 1});
    messages.clear();
    window.findChild<QAction*>(QStringLiteral("AcBatchRun"))->trigger();
    EXPECT_EQ(price(stale), 80000) << "the other program's price stays";
    EXPECT_EQ(price(fresh), 60000);
    EXPECT_TRUE(messages.contains(QStringLiteral("该单据已被其它操作员更改\r\n操作已被中止!"))) << U(messages.join('\n'));
    EXPECT_TRUE(messages.contains(QStringLiteral("批量处理完成: 1 行成功, 1 行失败"))) << U(messages.join('\n'));
}


// The batch command on two selected agreements while another program holds
// the book: the first row's wait shows; given up there (中止) or past its
// time-out, it ends the batch, the second row is not run, and the clerk is
// told how far it came and why. No period row is written.
TEST_F(AgreementBatchTest, ABatchIntoAHeldBookEndsAtTheFirstRowsWaitAndSaysWhy)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn);
    Agree(window, ReceiveIn(window, QStringLiteral("PB-6")), QStringLiteral("HT-6"), 50000);
    Agree(window, ReceiveIn(window, QStringLiteral("PB-7")), QStringLiteral("HT-7"), 60000);
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("delete from R_CustAgreement_PeriodPrice")), S_OK);
    TCellView* grid = ShowThisMonthsAgreements(window);
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->Model()->rowCount(), 2);
    SelectRows(*grid, {0, 1});
    auto* sqlite = dynamic_cast<TSqliteDataConn*>(conn.get());
    ASSERT_TRUE(sqlite);
    for (const THeldBookWait& c : kHeldBookWaits) {
        SCOPED_TRACE(c.name);
        sqlite->SetBusyTimeout(c.BusyTimeoutMs());
        TRealMessageBoxes boxes(program);
        QString waitText;
        {
            TOtherProgramsLock lock(bookFile);
            TWhenWaitShows wait([&](TFmProgress* shown) {
                if (c.givenUp)
                    ClerkClicks(shown->Estop);
            });
            window.findChild<QAction*>(QStringLiteral("AcBatchRun"))->trigger();
            waitText = wait.text;
        }
        EXPECT_TRUE(waitText.contains(QStringLiteral("帐套正被其它程序占用"))) << "the wait shows: " << U(waitText);
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(U(boxes.shown[0].text), U(QStringLiteral("批量处理已中止: 0 行成功, 1 行失败, 1 行没有处理。")));
        EXPECT_EQ(U(boxes.shown[0].detail), U(c.reason));
        EXPECT_TRUE(boxes.untaken.isEmpty()) << "the message takes the clerk's click";
        EXPECT_EQ(Count(*conn, QStringLiteral("1=1")), 0);
    }
}

} // namespace
