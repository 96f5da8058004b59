// The status bar of the real main window after a header click on an amount
// column of a list: its panel of the page's status shows the whole sum and
// count, wherever the window's width leaves it, not a middle cut out of
// them; and with rows selected the sum is theirs and says so.
#include <QApplication>
#include <QTest>

#include "core/CellBits.h"
#include "core/FormatRoutines.h"
#include "hosts/HostPayMoneyManager.h"
#include "hosts/HostWindowFixture.h"
#include "product/TavVoucherKinds.h"
#include "support/DrawnTexts.h"
#include "support/FixtureWrites.h"
#include "support/TestText.h"
#include "support/WaitFor.h"

namespace {

class MainStatusBarWindowTest : public HostWindowFixture {
protected:
    static constexpr int kPayments = 12;

    // Posted payments of a host, each of billions, 1,234,567,890.25 + i.
    void StorePayments(ISqlDataConn& conn, const QUuid& host)
    {
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(
                      QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<%1) "
                                     "INSERT INTO V_HostPayMoney (Status,SN,VrDate,Host_IID,Provider_IID,UseFor,Amount) "
                                     "SELECT 0,'FS-'||x,'2024-03-05 00:00:00.000',%2,%3,'主机款',1234567890.25+x FROM c")
                          .arg(kPayments)
                          .arg(conn.GuidToSql(host), conn.GuidToSql(provider))),
                  S_OK)
            << U(conn.GetLastError());
    }
    static void ClickRow(TCellView& grid, int row, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect cell = grid.visualRect(grid.Model()->index(row, 0));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, cell.center());
    }
    // The status panel paints the window's whole status text, every piece
    // of it inside the panel.
    static void ExpectWholeStatusShown(TFmMain& window, const char* when)
    {
        SCOPED_TRACE(when);
        QApplication::processEvents();
        auto* panel = window.findChild<QWidget*>(QStringLiteral("SBarPanel2"));
        ASSERT_TRUE(panel);
        QString drawn;
        for (const TDrawnText& item : DrawnTextItems(*panel)) {
            drawn += item.text;
            EXPECT_TRUE(QRectF(panel->rect()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(item.box))
                << "\"" << U(item.text) << "\" drawn at " << item.box.left() << ".." << item.box.right() << " x "
                << item.box.top() << ".." << item.box.bottom() << " in a panel of " << panel->width() << " x "
                << panel->height() << " (window " << window.width() << " wide)";
        }
        EXPECT_EQ(U(drawn), U(window.StatusText())) << "window " << window.width() << " wide";
    }
};

TEST_F(MainStatusBarWindowTest, TheStatusPanelShowsTheWholeSumOfAColumnAndOfTheRowsSelected)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    StorePayments(*conn, Receive(window, QStringLiteral("R-SB-1"), QStringLiteral("SB-1"))->Record().Host_IID);
    window.resize(1590, 900);
    auto list = ListOfKind<THostPayMoneyManager>(window, TavKinds::HostPayMoney, QStringLiteral("所有主机付款单"));
    ASSERT_TRUE(list);
    ASSERT_EQ(window.OpenElement(list), S_OK);
    QApplication::processEvents();
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->Model()->rowCount(), kPayments);
    const int amount = ColumnOf(*grid, QStringLiteral("金额"));
    ASSERT_GE(amount, 0);
    // The list read to its end, its 共 N 条 shown.
    ASSERT_TRUE(WaitFor([&] { return window.StatusText().endsWith(QStringLiteral("共 %1 条").arg(kPayments)); }))
        << U(window.StatusText());

    Currency all;
    for (int x = 1; x <= kPayments; ++x)
        all += Currency::FromRaw(12345678902500LL + x * 10000LL);
    ClickHeader(*grid, amount, true);
    QApplication::processEvents();
    ASSERT_EQ(U(window.StatusText()),
              U(QStringLiteral("求和(金额)=%1|共%2条").arg(FormatCellText(CellBit::Money, QVariant::fromValue(all))).arg(kPayments)));
    ExpectWholeStatusShown(window, "the column's sum");

    // Two rows chosen: the sum is of those two, and says so.
    ClickRow(*grid, 1);
    ClickRow(*grid, 4, Qt::ControlModifier);
    const Currency chosen = query<ISumAble>(grid->GetRowAt(1))->GetSum() + query<ISumAble>(grid->GetRowAt(4))->GetSum();
    ClickHeader(*grid, amount, true);
    QApplication::processEvents();
    EXPECT_EQ(U(window.StatusText()), U(QStringLiteral("选中2条求和(金额)=%1|共%2条")
                                            .arg(FormatCellText(CellBit::Money, QVariant::fromValue(chosen)))
                                            .arg(kPayments)));
    ExpectWholeStatusShown(window, "the sum of the rows chosen");

    // The window made as narrow as it goes: the text goes on over lines.
    window.resize(window.minimumSizeHint().width(), 600);
    ExpectWholeStatusShown(window, "the narrowest window");
    window.resize(1100, 700);
    ExpectWholeStatusShown(window, "the window widened again");
    window.CloseAccountBook();
}

}  // namespace
