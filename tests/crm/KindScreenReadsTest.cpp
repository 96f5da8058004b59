// Every registered kind's 所有 list shown in a list page with every column
// the user may show, on a book where each host has a document of every kind
// (its agreements, its delivery note, its invoices, its money), each
// document its making and recheck rows, and the rows stand at five sale
// places: what a screen's rows show of other tables is read together, a
// statement or two per table per screen, not once a row; for the
// administrator and for a clerk of one sale place, on the first show, on a
// page scrolled to and on the screen shown again after a write; and each
// row shows what its document read alone shows. A kind joins by being
// registered.
#include <QTest>

#include "crm/KindListFixture.h"
#include "core/CellSetInterfaces.h"
#include "data/SqlCollectionOp.h"
#include "support/ShownList.h"
#include "support/StatementTrace.h"
#include "support/WaitFor.h"

namespace {

// The most statements the book's connection runs for one screen of a list
// besides the list's own read: its first show in the kind's own layout, and
// any screen with every column the list offers shown.
constexpr int kFirstShowStatements = 10;
constexpr int kScreenStatements = 12;

class KindScreenReadsTest : public KindListFixture {
protected:
    void SetUp() override
    {
        KindListFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(AddClerkOfThePlace());
        const TSharedOwners owners = StoreOwners(kRows, 5);
        for (const TTavKindRow& kind : TavKindRegistry::Rows()) {
            ASSERT_NO_FATAL_FAILURE(StoreRows(kind, kRows, &owners));
            ASSERT_NO_FATAL_FAILURE(StoreLogs(kind));
        }
        for (const TTavKindRow& kind : TavKindRegistry::Rows())
            ASSERT_NO_FATAL_FAILURE(StoreWhatRowsShowOfOthers(kind));
    }

    static constexpr int kRows = 5 * kFirstReadRows;

    // The statements of `work`, none past the bound.
    static QList<QByteArray> ExpectFewStatements(const TTavKindRow& kind, const char* what, sqlite3* db,
                                                 const std::function<void()>& work, int most = kScreenStatements)
    {
        const QList<QByteArray> run = StatementsRun(db, work);
        EXPECT_LE(run.size(), most) << U(kind.Table.Caption) << ": " << what << " runs " << run.size() << " statements\n"
                                    << run.join("\n").toStdString();
        return run;
    }
    static void Paint(TShownList& shown)
    {
        shown.View().viewport()->repaint();
        shown.host.grab();
    }
    // The rows the view shows.
    static std::pair<int, int> ShownRows(TCellView& view)
    {
        const int first = std::max(0, view.rowAt(0)), last = view.rowAt(view.viewport()->height() - 1);
        return {first, last < 0 ? view.model()->rowCount() - 1 : last};
    }

    // The kind's 所有 list of the user logged in, shown, scrolled and shown
    // again; answers how many rows were compared with their documents.
    int ShowEveryScreen(const TTavKindRow& kind)
    {
        auto list = KindAllList(*book, kind.Table.TypeIID);
        if (!list)
            return 0;
        sqlite3* db = conn->Database().Handle();
        std::unique_ptr<TShownList> shown;
        ExpectFewStatements(kind, "the first show", db, [&] {
            shown = ShowList(list, QSize(1590, 900), true);
            if (shown->page)
                Paint(*shown);
        }, kFirstShowStatements);
        EXPECT_TRUE(shown->page) << U(kind.Table.Caption);
        if (!shown->page)
            return 0;
        TCellView& view = shown->View();
        // The clerk shows every column the list offers.
        ExpectFewStatements(kind, "every column shown", db, [&] {
            auto columns = query<ICellSet>(list)->GetColumns();
            columns->ShowAllColumns();
            view.SetCellSet(query<ICellSet>(list));
            Paint(*shown);
        });
        auto items = query<ICollection>(list)->GetItems();
        auto [first, last] = ShownRows(view);
        EXPECT_GE(last - first, 20) << U(kind.Table.Caption) << ": a screen of rows";
        int compared = CompareWithReadAlone(kind, items, first, last);

        // The list reads on from the event loop; the clerk goes to its end
        // and pages up once.
        auto* partial = InterfaceCast<IPartialList>(items.get());
        EXPECT_TRUE(partial && WaitFor([&] { return partial->IsComplete() && view.model()->rowCount() == partial->ReadCount(); }))
            << U(kind.Table.Caption);
        view.setFocus();
        ExpectFewStatements(kind, "the list's end", db, [&] {
            QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
            Paint(*shown);
        });
        ExpectFewStatements(kind, "a page up from there", db, [&] {
            QTest::keyClick(&view, Qt::Key_PageUp);
            Paint(*shown);
        });
        std::tie(first, last) = ShownRows(view);
        EXPECT_GE(first, kFirstReadRows) << U(kind.Table.Caption) << ": the page shown is past the first read";
        compared += CompareWithReadAlone(kind, items, first, last);

        // This program writes; the list shown again is read again.
        EXPECT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update %1 set Comments='再读' where Status=%2;")
                                                      .arg(kind.Table.ViewName, conn->IntToSql(VoucherStatus::Draft))),
                  S_OK);
        ExpectFewStatements(kind, "the screen shown again after a write", db, [&] {
            ASSERT_EQ(SynchronizeIfChanged(query<ISynchronizationAble>(list).get(), nullptr), S_OK);
            Paint(*shown);
        });
        items = query<ICollection>(list)->GetItems();
        std::tie(first, last) = ShownRows(view);
        compared += CompareWithReadAlone(kind, items, first, std::min(last, AvailableCount(items.get()) - 1));
        return compared;
    }
};

TEST_F(KindScreenReadsTest, EveryKindsScreenReadsWhatItsRowsShowOfOtherTablesTogether)
{
    int listed = 0, compared = 0;
    for (const TTavKindRow& kind : TavKindRegistry::Rows()) {
        SCOPED_TRACE(U(kind.Table.Caption));
        for (const auto& [user, password] : {std::pair{"Administrator", "secret"}, std::pair{"shanghai", "pw"}}) {
            SCOPED_TRACE(user);
            ASSERT_TRUE(LogIn(QString::fromUtf8(user), QString::fromUtf8(password)));
            const int rows = ShowEveryScreen(kind);
            listed += rows > 0;
            compared += rows;
        }
    }
    EXPECT_GE(listed, 2 * 20);
    EXPECT_GE(compared, 2 * 20 * 60) << "rows compared with the document read alone";
}

}  // namespace
