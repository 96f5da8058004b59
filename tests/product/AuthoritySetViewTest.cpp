// The rights set of a real product book as a user meets it: the
// administrator's stored rights shown in the cell view, the HTML page of the
// rights grid whose right-click menu copies the grid, an operation taken away
// through the row set as the rights grid writes it, and the text stored back.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/AuthoritySet.h"
#include "core/InterfaceList.h"
#include "grid/CellSetRegistration.h"
#include "grid/CellView.h"
#include "grid/EmbeddedWB.h"
#include "product/TavAccountBookElement.h"
#include "product/TavAuthority.h"
#include "product/TavBookCreator.h"
#include "shell/FrmViewPage_Html.h"
#include "support/ProgramFixture.h"
#include "support/TestViewWindow.h"
#include "support/FixtureWrites.h"

namespace {

class AuthoritySetViewTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        RegisterCellSetOperations();
        QString error;
        conn = TTavBookCreator::Create(dir.filePath(QStringLiteral("rights.tav")), QStringLiteral("secret"),
                                       QStringLiteral("本公司"), &error);
        ASSERT_TRUE(conn) << error.toStdString();
        book = std::make_shared<TTavAccountBookElement>();
        book->SetDataConn(conn);
    }
    void TearDown() override
    {
        book.reset();
        ProgramFixture::TearDown();
    }
    QString StoredRights(const QString& user)
    {
        return conn->QueryValue(QStringLiteral("select AuthorityXML from Audit where UserName=%1").arg(conn->QuotedStr(user)))
            .toString();
    }
    static int RowOf(IRowSet& rows, const QUuid& right)
    {
        for (int i = 0; i < rows.GetItems()->Count(); ++i)
            if (rows.GetRow(i)->GetIID() == right)
                return i;
        return -1;
    }

    Ref<TSqliteDataConn> conn;
    Ref<TTavAccountBookElement> book;
};

// Opens the context menu of `target` at `point` as a right click does, and
// presses the mnemonic key in the menu that pops up; the menu's texts.
QStringList RightClickAndPress(QWidget* target, const QPoint& point, Qt::Key key)
{
    QStringList texts;
    QTimer::singleShot(50, [&texts, key] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QTest::keyClick(menu, key);
        if (menu->isVisible())
            menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, target->mapToGlobal(point));
    QApplication::sendEvent(target, &event);
    return texts;
}

}  // namespace

TEST_F(AuthoritySetViewTest, AdministratorsRightsShowTickAndCopyAsAGrid)
{
    const QString stored = StoredRights(QStringLiteral("Administrator"));
    ASSERT_FALSE(stored.isEmpty());
    auto set = book->NewAuthoritySet(stored);
    ASSERT_TRUE(set);
    EXPECT_TRUE(HashMatches(stored, set.get()));
    auto rows = query<IRowSet>(set);
    ASSERT_TRUE(rows);
    // The catalogue's rights: 50, and one more for each kind registered since.
    const int catalogue = NewTavAuthorityList()->Count();
    ASSERT_GE(catalogue, 50);
    ASSERT_EQ(rows->GetItems()->Count(), catalogue);
    const int accounts = RowOf(*rows, TavRights::Accounts);
    ASSERT_GE(accounts, 0);

    // The cell view shows the set's table: a check column per operation.
    auto cellSet = query<ICellSet>(set);
    ASSERT_TRUE(cellSet);
    TCellView view;
    view.resize(640, 420);
    view.SetCellSet(cellSet);
    view.show();
    QApplication::processEvents();
    ASSERT_EQ(view.Model()->rowCount(), catalogue);
    ASSERT_EQ(view.Model()->columnCount(), 7);
    QStringList captions;
    for (int c = 0; c < 7; ++c)
        captions << view.Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("项"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                     QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")}));
    auto checkState = [&](int column, int row) { return view.Model()->index(row, column).data(Qt::CheckStateRole); };
    EXPECT_EQ(checkState(0, accounts), QVariant(Qt::Checked));
    EXPECT_EQ(checkState(2, accounts), QVariant(Qt::Checked));
    // Each box has the name of its right or operation beside it.
    EXPECT_EQ(view.Model()->index(accounts, 0).data().toString(), QStringLiteral("账户"));
    EXPECT_EQ(view.Model()->index(accounts, 4).data().toString(), QStringLiteral("修改密码"));
    EXPECT_EQ(checkState(6, accounts), QVariant());  // the right has five operations

    // The rights grid takes "新增" away from the accounts right.
    rows->SetCellValue(2, accounts, false);
    view.SyncWithCellSet();
    view.Model()->Repaint();
    EXPECT_EQ(checkState(2, accounts), QVariant(Qt::Unchecked));
    EXPECT_EQ(checkState(3, accounts), QVariant(Qt::Checked));
    // Partly granted: a partly checked box, not the word "Graped".
    EXPECT_EQ(checkState(0, accounts), QVariant(Qt::PartiallyChecked));
    EXPECT_EQ(view.Model()->index(accounts, 0).data().toString(), QStringLiteral("账户"));
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        ASSERT_TRUE(QDir().mkpath(folder));
        view.scrollTo(view.Model()->index(accounts, 0));
        EXPECT_TRUE(view.grab().save(folder + QStringLiteral("/rights-cell-view.png")));
    }

    // The HTML page of the grid: a right click offers the set's menu, and
    // its "复制(&C)" puts the grid on the clipboard.
    auto window = std::make_shared<TTestViewWindow>();
    window->route->Add(set);
    QWidget host;
    host.resize(640, 420);
    TFrmViewPage_Html page(&host, window);
    page.SetParentControl(&host);
    host.show();
    ASSERT_EQ(page.SetData(InterfaceToVariant(set)), 0);
    EXPECT_TRUE(page.Browser()->toPlainText().contains(QStringLiteral("修改密码")));
    // The rights' own markup is rendered, not shown as text.
    EXPECT_TRUE(page.Browser()->toPlainText().contains(QStringLiteral("账户")));
    EXPECT_FALSE(page.Browser()->toPlainText().contains(QStringLiteral("<strong>")));
    QApplication::clipboard()->clear();
    const QStringList menu = RightClickAndPress(page.Browser()->viewport(), QPoint(20, 20), Qt::Key_C);
    EXPECT_EQ(menu, (QStringList{QStringLiteral("复制(&C)"), QStringLiteral("-"), QStringLiteral("用Microsoft Excel 分析(&E)"),
                                 QStringLiteral("用Microsoft Word 发布(&P)")}));
    const QStringList copied = QApplication::clipboard()->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(copied.size(), catalogue + 1);
    // "用Microsoft Excel 分析" says how the table goes to another program.
    messages.clear();
    RightClickAndPress(page.Browser()->viewport(), QPoint(20, 20), Qt::Key_E);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("复制"))) << messages[0].text.toStdString();
    EXPECT_EQ(copied[0], QStringLiteral("项\tA\tB\tC\tD\tE\tF"));
    // The cells copy what they show: the names of the right and its operations.
    EXPECT_EQ(copied[accounts + 1], QStringLiteral("账户\t查阅\t新增\t修改权限(停启用)\t修改密码\t删除\t"));

    // What the set now writes is read back by a new set of the book.
    const QString edited = set->GetXML();
    EXPECT_TRUE(edited.contains(QStringLiteral("<%1>29</%1>").arg(GUIDToString(TavRights::Accounts))));
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update Audit set AuthorityXML=%1 where UserName=%2")
                                         .arg(conn->QuotedStr(edited), conn->QuotedStr(QStringLiteral("Administrator")))),
              S_OK);
    const QString again = StoredRights(QStringLiteral("Administrator"));
    EXPECT_FALSE(HashMatches(again, set.get()));
    auto reread = book->NewAuthoritySet(again);
    EXPECT_TRUE(HashMatches(again, reread.get()));
    auto rereadRows = query<IRowSet>(reread);
    EXPECT_FALSE(rereadRows->GetCellValue(2, accounts).toBool());
    EXPECT_TRUE(rereadRows->GetCellValue(3, accounts).toBool());
    EXPECT_EQ(reread->GetXML(), edited);
}

TEST_F(AuthoritySetViewTest, SetsOfAClosedDialogLeaveTheBook)
{
    auto sets = book->GetAuthoritySets();
    std::weak_ptr<IAuthoritySet> gone;
    {
        auto set = book->NewAuthoritySet(StoredRights(QStringLiteral("Administrator")));
        ASSERT_TRUE(set);
        EXPECT_EQ(sets->Count(), 1);
        // The table the dialog showed lives with the set.
        auto cellSet = query<ICellSet>(set);
        ASSERT_TRUE(cellSet);
        TCellView view;
        view.SetCellSet(cellSet);
        view.SetCellSet(nullptr);
        gone = set;
    }
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(sets->Count(), 0);
    std::weak_ptr<TTavAccountBookElement> bookGone = book;
    book.reset();
    EXPECT_TRUE(bookGone.expired());
}
