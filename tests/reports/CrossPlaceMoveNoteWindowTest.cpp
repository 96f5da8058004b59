// A host standing at 北京总店 delivered on a note of 上海分店 waits in the
// to-do list of move notes, and the move note is made from there through the
// main window: the navigator's 审批中心 shows "待办事项" on its bar to a user
// who holds a to-do right (the home page lists "待办事宜" too), the folder
// shows the list, the row tells where the host stands and where it was
// delivered, and its to-do cell opens the move note from the one place to
// the other, after which the list shown again no longer holds the host. A
// user without the right finds neither.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "hosts/FmHostMoveStorage.h"
#include "hosts/LimitedUser.h"
#include "product/HostInterfaces.h"
#include "product/TavVoucherKinds.h"
#include "reports/ToDoManager.h"
#include "shell/FrmViewPage_GridView.h"
#include "support/BrowserSteps.h"
#include "support/Screenshot.h"
#include "support/SmartBarSteps.h"
#include "support/TestText.h"
#include "support/WaitFor.h"

#include "ReportWindowFixture.h"
#include "support/FixtureWrites.h"

namespace {

class CrossPlaceMoveNoteWindowTest : public ReportWindowFixture {
protected:
    QUuid beijing = NewGUID(), shanghai = NewGUID(), cust = NewGUID();

    void SetUp() override
    {
        ReportWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        OnBookFile([this](ISqlDataConn& own) {
            for (const auto& [id, name] : {std::pair{beijing, QStringLiteral("北京总店")}, std::pair{shanghai, QStringLiteral("上海分店")}})
                ASSERT_EQ(Fixture(own)->ExecuteNoRecords(own.InsertSql(QStringLiteral("ESalePlace"), {QStringLiteral("IID"), QStringLiteral("SalePlaceName")},
                                                             {own.GuidToSql(id), own.QuotedStr(name)})),
                          S_OK);
            ASSERT_EQ(Fixture(own)->ExecuteNoRecords(own.InsertSql(QStringLiteral("ECust"), {QStringLiteral("IID"), QStringLiteral("CustomerName")},
                                                         {own.GuidToSql(cust), own.QuotedStr(QStringLiteral("王五"))})),
                      S_OK);
            // Both users see the receipts, the delivery notes and the move
            // notes of both places and may enter move notes; one holds the
            // to-do right of the move notes ("待补调拨单"), the other none.
            const QList<std::pair<QUuid, int>> kinds{{TavKinds::HostInStorage, 1}, {TavKinds::HostToCust, 1}, {TavKinds::HostMoveStorage, 3}};
            ASSERT_EQ(AddLimitedUser(own, QStringLiteral("mover"), kinds + QList<std::pair<QUuid, int>>{{HomeLists::ToDo2Right, 1 << 1}},
                                     {beijing, shanghai}),
                      S_OK);
            ASSERT_EQ(AddLimitedUser(own, QStringLiteral("plain"), kinds, {beijing, shanghai}), S_OK);
        });
    }
    // A host received into 北京总店 by the administrator, and its delivery
    // note of 上海分店.
    void DeliverAcross(const QString& serial)
    {
        TFmMain window;
        auto own = OpenBook(window);
        ASSERT_TRUE(own) << U(messages.join('\n'));
        conn = own;
        const QUuid host = Receive(window, QStringLiteral("R-") + serial, serial, [&](TAdvHostInStorageElement& receipt) {
                               receipt.Record().SalePlace_IID = beijing;
                               receipt.Record().Location = QStringLiteral("北京总店");
                           })->Record().Host_IID;
        Exec(QStringLiteral("insert into V_HostToCust(IID,Status,SN,VrDate,Host_IID,SalePlace_IID,Cust_IID,Cust_Name,SaleStyle,"
                            "EmployeeName) values (%1,0,%2,%3,%4,%5,%6,'王五','一次性付款','赵销售')")
                 .arg(G(NewGUID()), conn->QuotedStr(QStringLiteral("JC-") + serial),
                      conn->DateTimeToSql(QDateTime(QDate::currentDate(), QTime(9, 0))), G(host), G(shanghai), G(cust)));
        window.CloseAccountBook();
        conn.reset();
    }
    static TFrmViewPage_GridView* GridPage(TFmMain& window)
    {
        return dynamic_cast<TFrmViewPage_GridView*>(window.FindOrCreateViewPage(ViewKindGridView).get());
    }
    // The column of the shown grid under the caption; -1 when none.
    static int ColumnOf(TAdvGridView& grid, const QString& caption)
    {
        auto columns = grid.GetCellSet() ? grid.GetCellSet()->GetColumns() : nullptr;
        for (int i = 0, n = columns ? columns->GetVisibleCount() : 0; i < n; ++i)
            if (columns->GetVisibleCaption(i) == caption)
                return i;
        return -1;
    }
    static QString CellText(TAdvGridView& grid, int row, const QString& caption)
    {
        const int column = ColumnOf(grid, caption);
        return column < 0 ? QStringLiteral("<no column>") : grid.GetCellSet()->GetCellValue(column, row).toString();
    }
    static int RowOf(TAdvGridView& grid, const QString& serial)
    {
        for (int row = 0, n = grid.GetCellSet()->GetRows()->Count(); row < n; ++row)
            if (CellText(grid, row, QStringLiteral("主机号")) == serial)
                return row;
        return -1;
    }
};

TEST_F(CrossPlaceMoveNoteWindowTest, TheToDoListOfMoveNotesLeadsFromTheCrossPlaceDeliveryToItsMoveNote)
{
    const struct Case {
        const char* user;
        const char* password;
        const char* serial;
        bool holdsTheRight;
    } cases[] = {
        {"Administrator", "secret", "BJ-1", true},
        {"mover", "pw", "BJ-2", true},
        {"plain", "pw", "BJ-3", false},
    };
    for (const Case& c : cases)
        DeliverAcross(QString::fromLatin1(c.serial));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        TFmMain window;
        conn = OpenBook(window, QString::fromLatin1(c.user), QString::fromLatin1(c.password));
        ASSERT_TRUE(conn) << U(messages.join('\n'));
        // The home page names the folder; the navigator's 审批中心 leads to it.
        EXPECT_EQ(LinkTexts(*Browser(window)).contains(QStringLiteral("待办事宜")), c.holdsTheRight);
        TFolderView* tree = Navigator(window);
        ASSERT_TRUE(tree);
        QTreeWidgetItem* centre = ChildNamed(tree->topLevelItem(0), QStringLiteral("审批中心"));
        ASSERT_TRUE(centre) << U(ChildTexts(tree->topLevelItem(0)).join(' '));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(centre).center());
        WaitFor([&] { return CaptionOf(Current(window)) == QStringLiteral("审批中心"); }, 2000);
        ASSERT_EQ(U(CaptionOf(Current(window))), U(QStringLiteral("审批中心")));
        const QStringList tabs = SmartBarTabs(window);
        EXPECT_EQ(tabs.contains(QStringLiteral("待办事项")), c.holdsTheRight) << U(tabs.join(' '));
        if (!c.holdsTheRight) {
            Ref<IInterface> folder;
            window.AccountBook()->GetSyntax(GUIDToString(HomeLists::ToDoManager), folder);
            EXPECT_FALSE(folder) << "no to-do folder for a user without a to-do right";
            window.CloseAccountBook();
            continue;
        }
        ASSERT_TRUE(ClickSmartBarTab(window, QStringLiteral("待办事项")));
        ASSERT_TRUE(std::dynamic_pointer_cast<TToDoManager>(Current(window)));
        ASSERT_TRUE(ClickLink(*Browser(window), QStringLiteral("待录入调拨单主机明细"))) << U(LinkTexts(*Browser(window)).join(' '));
        const Ref<IInterface> list = Current(window);
        ASSERT_TRUE(std::dynamic_pointer_cast<TToHostMoveStorageHostCollection>(list));
        TFrmViewPage_GridView* page = GridPage(window);
        ASSERT_TRUE(page);
        TAdvGridView& grid = *page->Grid();
        const int row = RowOf(grid, QString::fromLatin1(c.serial));
        ASSERT_GE(row, 0);
        // Where the host stands, and where it was delivered.
        EXPECT_EQ(U(CellText(grid, row, QStringLiteral("库存网点"))), U(QStringLiteral("北京总店")));
        EXPECT_EQ(U(CellText(grid, row, QStringLiteral("交车网点"))), U(QStringLiteral("上海分店")));
        EXPECT_EQ(U(CellText(grid, row, QStringLiteral("待办事宜"))), U(QStringLiteral("录入主机调拨单")));
        EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("cross-place-move-todo-%1.png").arg(QString::fromLatin1(c.user))));

        QString from, to;
        bool seen = false;
        WhenDialogShown<TFmHostMoveStorage>([&](TFmHostMoveStorage* form) {
            seen = true;
            from = form->FromLocationBox()->text();
            to = form->SalePlaceBox()->currentText();
            QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
            EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckTitle()) << U(form->LastCheckText());
        });
        const QRect cell = grid.CellRect(ColumnOf(grid, QStringLiteral("待办事宜")) + 1, row + 1);
        QTest::mouseMove(grid.viewport(), cell.center());
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
        ASSERT_TRUE(seen);
        EXPECT_EQ(U(from), U(QStringLiteral("北京总店")));
        EXPECT_EQ(U(to), U(QStringLiteral("上海分店")));
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from V_HostMoveStorage m join CHostObject h on h.IID=m.Host_IID "
                                                  "where h.Host_serial_number=%1 and m.FromLocIID=%2 and m.ToLocIID=%3 and m.Status in (0,1)")
                                       .arg(conn->QuotedStr(QString::fromLatin1(c.serial)), G(beijing), G(shanghai)))
                      .toInt(),
                  1);
        // The saved note is shown; the list shown again is read again, as
        // stored: the host has its move note and has left the list.
        EXPECT_TRUE(query<IHostMoveStorageElement>(Current(window)));
        ASSERT_EQ(window.OpenElement(list), S_OK);
        QApplication::processEvents();
        EXPECT_EQ(RowOf(*GridPage(window)->Grid(), QString::fromLatin1(c.serial)), -1);
        window.CloseAccountBook();
    }
}

} // namespace
