// A long list of the real main window opened as a user opens it: the window
// paints its first screen without waiting for the list's totals, and the
// status bar's 合计 and 共 N 条 say they are being counted while the rest
// is read from the event loop, then tell every row; also when the list is
// shown again after this program wrote. A list shown again with no write
// tells them at once. The rows of the first screen that name one capital
// account read it once, not once a row, and the hosts they name are read
// together, not once a row.
#include <QApplication>
#include <QTest>

#include "core/FormatRoutines.h"
#include "data/SqliteDataConn.h"
#include "hosts/HostPayMoneyManager.h"
#include "hosts/HostWindowFixture.h"
#include "product/TavVoucherKinds.h"
#include "support/FixtureWrites.h"
#include "support/Screenshot.h"
#include "support/StatementTrace.h"
#include "support/TestText.h"
#include "support/WaitFor.h"

namespace {

class ListTotalsWindowTest : public HostWindowFixture {
protected:
    const QUuid account = NewGUID();
    // `count` posted payments of the host numbered from `first`, the n-th of
    // n*100.25, each from the one capital account.
    void StorePayments(ISqlDataConn& conn, const QUuid& host, int first, int count)
    {
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(
                      QStringLiteral("INSERT INTO ECapitalAccount (IID,CapitalAccountName) SELECT %1,'基本户' "
                                     "WHERE NOT EXISTS (SELECT 1 FROM ECapitalAccount WHERE IID=%1)")
                          .arg(conn.GuidToSql(account))),
                  S_OK)
            << U(conn.GetLastError());
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(
                      QStringLiteral("WITH RECURSIVE c(x) AS (SELECT %1 UNION ALL SELECT x+1 FROM c WHERE x<%2) "
                                     "INSERT INTO V_HostPayMoney (Status,SN,VrDate,Host_IID,Provider_IID,CapitalAccount_IID,UseFor,Amount) "
                                     "SELECT 0,'FK-'||x,'2024-03-05 00:00:00.000',%3,%4,%5,'主机款',x*100.25 FROM c")
                          .arg(first)
                          .arg(first + count - 1)
                          .arg(conn.GuidToSql(host), conn.GuidToSql(provider), conn.GuidToSql(account))),
                  S_OK)
            << U(conn.GetLastError());
    }
    // The fixture's book opened in the window, on SQLite.
    void OpenSqliteBook(TFmMain& window, Ref<ISqlDataConn>& conn, TSqliteDataConn*& sqlite)
    {
        conn = OpenBook(window);
        ASSERT_TRUE(conn) << U(messages.join('\n'));
        sqlite = dynamic_cast<TSqliteDataConn*>(conn.get());
        ASSERT_TRUE(sqlite);
    }
    // 100.25 + 200.50 + ... for payments 1..n.
    static Currency PaidUpTo(int n) { return Currency::FromRaw(qint64(n) * (n + 1) / 2 * 1002500); }
};

TEST_F(ListTotalsWindowTest, AListIsShownWithItsFirstScreenAndTheTotalsOfEveryRowFollow)
{
    TFmMain window;
    Ref<ISqlDataConn> conn;
    TSqliteDataConn* sqlite = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSqliteBook(window, conn, sqlite));
    const QUuid host = ReceiveIn(window, QStringLiteral("LT-1"));
    StorePayments(*conn, host, 1, 300);
    auto list = ListOfKind<THostPayMoneyManager>(window, TavKinds::HostPayMoney, QStringLiteral("所有主机付款单"));
    ASSERT_TRUE(list);
    auto items = query<ICollection>(list)->GetItems();
    auto* partial = dynamic_cast<IPartialList*>(items.get());
    ASSERT_TRUE(partial);
    const QString counting = QStringLiteral("合计=…|共 … 条 (计算中)");
    const struct Case {
        const char* when;
        int rows;
        bool read;  // the list is read: it was not, or this program wrote since
    } cases[] = {{"first shown", 300, true}, {"shown again, no write", 300, false},
                 {"shown again after a payment was saved", 301, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        if (c.rows > 300)
            StorePayments(*conn, host, 301, 1);
        window.OpenHomePage();
        const auto statements = StatementsRun(sqlite->Database().Handle(), [&] { ASSERT_EQ(window.OpenElement(list), S_OK); });
        // The list's rows are read on the book's second handle, and nothing
        // totals them before the first screen.
        EXPECT_EQ(CountOf(statements, [](const QByteArray& sql) { return sql.contains("V_HostPayMoney"); }), 0)
            << U(QString::fromUtf8(statements.join("\n")));
        EXPECT_LE(CountOf(statements, [](const QByteArray& sql) { return sql.contains("From ECapitalAccount where"); }), 1)
            << "the first screen reads the capital account its rows name once a row:\n" << U(QString::fromUtf8(statements.join("\n")));
        const QString totals = QStringLiteral("合计=%1|共 %2 条").arg(FormatMoneyShort(PaidUpTo(c.rows))).arg(c.rows);
        // The click read the first screen, not every row; the totals are
        // being counted, never a figure of the rows read so far.
        if (c.read) {
            EXPECT_EQ(partial->ReadCount(), kFirstReadRows);
            EXPECT_EQ(U(window.StatusText()), U(counting));
        } else {
            EXPECT_EQ(U(window.StatusText()), U(totals));
        }
        // The rest comes from the event loop, and the totals with its end.
        EXPECT_TRUE(WaitFor([&] { return window.StatusText() == totals; })) << U(window.StatusText());
        EXPECT_TRUE(partial->IsComplete());
        EXPECT_EQ(partial->ReadCount(), c.rows);
    }
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("list-totals-of-every-row.png")));
    window.CloseAccountBook();
}

// A row clicked while the list still reads on from the event loop says its
// place among every row of the list, not among the rows read so far.
TEST_F(ListTotalsWindowTest, ARowClickedWhileTheListReadsOnCountsEveryRow)
{
    TFmMain window;
    Ref<ISqlDataConn> conn;
    TSqliteDataConn* sqlite = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSqliteBook(window, conn, sqlite));
    StorePayments(*conn, ReceiveIn(window, QStringLiteral("LT-9")), 1, 300);
    auto list = ListOfKind<THostPayMoneyManager>(window, TavKinds::HostPayMoney, QStringLiteral("所有主机付款单"));
    ASSERT_TRUE(list);
    ASSERT_EQ(window.OpenElement(list), S_OK);
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    const QModelIndex fifth = grid->Model()->index(4, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(fifth).center());
    auto* partial = dynamic_cast<IPartialList*>(query<ICollection>(list)->GetItems().get());
    ASSERT_TRUE(partial);
    EXPECT_FALSE(partial->IsComplete()) << "the list was read to its end before the click";
    EXPECT_EQ(grid->currentIndex().row(), 4);
    EXPECT_EQ(U(window.MessageText()), U(QStringLiteral("第5条/共300条")));
    window.CloseAccountBook();
}

TEST_F(ListTotalsWindowTest, TheFirstScreenReadsTheHostsItsRowsNameTogether)
{
    TFmMain window;
    Ref<ISqlDataConn> conn;
    TSqliteDataConn* sqlite = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSqliteBook(window, conn, sqlite));
    // Forty hosts like the one received, each paid for in turn.
    const QUuid first = ReceiveIn(window, QStringLiteral("LH-0"));
    QList<QUuid> hosts{first};
    for (int n = 1; n < 40; ++n) {
        hosts << NewGUID();
        ASSERT_EQ(Fixture(*conn)->ExecuteNoRecords(
                      QStringLiteral("INSERT INTO CHostObject (IID,Status,Provider_IID,Host_model_IID,Host_serial_number,Organ_IID,OrganType) "
                                     "SELECT %1,Status,Provider_IID,Host_model_IID,'LH-%2',Organ_IID,OrganType FROM CHostObject WHERE IID=%3")
                          .arg(conn->GuidToSql(hosts.last()))
                          .arg(n)
                          .arg(conn->GuidToSql(first))),
                  S_OK)
            << U(conn->GetLastError());
    }
    for (int n = 0; n < 120; ++n)
        StorePayments(*conn, hosts[n % hosts.size()], n + 1, 1);
    auto list = ListOfKind<THostPayMoneyManager>(window, TavKinds::HostPayMoney, QStringLiteral("所有主机付款单"));
    ASSERT_TRUE(list);
    window.OpenHomePage();
    const auto statements = StatementsRun(sqlite->Database().Handle(), [&] { ASSERT_EQ(window.OpenElement(list), S_OK); });
    EXPECT_EQ(CountOf(statements, [](const QByteArray& sql) { return sql.contains("From CHostObject  where IID="); }), 0)
        << "the first screen reads its rows' hosts once a row:\n" << U(QString::fromUtf8(statements.join("\n")));
    EXPECT_LE(CountOf(statements, [](const QByteArray& sql) { return sql.contains("From CHostObject"); }), 1)
        << U(QString::fromUtf8(statements.join("\n")));
    // Each row of the first screen shows its own host.
    auto items = query<ICollection>(list)->GetItems();
    auto* partial = dynamic_cast<IPartialList*>(items.get());
    ASSERT_TRUE(partial);
    ASSERT_EQ(partial->ReadCount(), kFirstReadRows);
    for (int row = 0; row < kFirstReadRows; ++row) {
        auto payment = query<IHostVoucherElement>(items->Get(row));
        ASSERT_TRUE(payment);
        auto host = payment->GetHost();
        ASSERT_TRUE(host) << row;
        EXPECT_EQ(host->GetIID(), payment->GetHostIID()) << row;
        EXPECT_EQ(U(host->GetSerialNumber()),
                  U(conn->QueryValue(QStringLiteral("select Host_serial_number from CHostObject where IID=%1")
                                         .arg(conn->GuidToSql(payment->GetHostIID())))
                        .toString()))
            << row;
    }
    EXPECT_TRUE(WaitFor([&] { return partial->IsComplete(); }));
    window.CloseAccountBook();
}

}  // namespace
