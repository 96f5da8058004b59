// The reports of a dealer's first week in the main window: the to-do page
// named eleven lists without saying how many rows wait in each, an empty
// report showed a numbered grid without headers (or a blank page), the
// payables called a provider agreement's terms "全款销售", and the month
// report showed 0 on its heading row and cut its 说明.
#include <QApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "grid/AdvGridView.h"
#include "product/RptBuilder.h"
#include "reports/HostMortgageReceiveAbleList.h"
#include "reports/PayAbleCollection.h"
#include "reports/ToCheckManager.h"
#include "reports/ToDoManager.h"
#include "shell/FrmViewPage_GridView.h"
#include "support/Screenshot.h"
#include "support/TestText.h"

#include "ReportWindowFixture.h"

namespace {

// Opens a book in the main window, shows a report and checks what the user would read on the page.
// A test gets a folder through Registered, picks a list from it by caption with ChildOf and shows
// it; Headers then reads the page on display, so it must follow the Show of the same list. The
// derived fixture fills the book with two delivered hosts through Seed, while tests on the base
// fixture work without them.
class FirstWeekReportsTest : public ReportWindowFixture {
protected:
    Ref<IInterface> Registered(TFmMain& window, const QUuid& id)
    {
        // The pointer stays null when the lookup fills nothing in, so a caller has to check it
        // before showing the folder.
        Ref<IInterface> found;
        window.AccountBook()->GetSyntax(GUIDToString(id), found);
        return found;
    }
    Ref<IInterface> ChildOf(const Ref<IInterface>& folder, const QString& caption)
    {
        auto collection = query<ICollection>(folder);
        // Loading comes before the items are taken, so a folder that fills itself late is not
        // searched while still empty.
        if (auto unique = query<TUniqueElement>(folder))
            unique->EnsureLoaded();
        auto items = collection ? collection->GetItems() : nullptr;
        for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
            if (CaptionOf(items->Get(i)) == caption)
                return items->Get(i);
        return nullptr;
    }
    // The column captions the shown list's page shows, and its rows.
    QStringList Headers(TFmMain& window, const Ref<IInterface>& list, int& rows)
    {
        QStringList captions;
        // The -1 stays when no grid is found, which keeps a page that failed to appear apart from
        // a report with zero rows.
        rows = -1;
        auto view = query<IViewElement>(list);
        if (view && view->GetViewKind() == ViewKindGridView) {
            auto* page = dynamic_cast<TFrmViewPage_GridView*>(window.FindOrCreateViewPage(ViewKindGridView).get());
            TAdvGridView* grid = page ? page->Grid() : nullptr;
            // Fixed columns are skipped, so an index into the captions is not a column number of
            // this grid. In the branch below the two are the same, and the payables test relies on
            // that to address model cells.
            for (int c = grid ? grid->FixedCols() : 0; grid && c < grid->ColCount(); ++c)
                captions << grid->GetFixedCellText(c, 0).trimmed();
            rows = grid ? grid->ShownRowCount() : -1;
        } else if (TCellView* grid = Grid(window)) {
            for (int c = 0; c < grid->Model()->columnCount(); ++c)
                captions << grid->Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
            rows = grid->Model()->rowCount();
        }
        return captions;
    }
};

// Both hosts get a sale place, a customer and a provider agreement, so the to-do lists, the
// payables and the month report have something to show.
class SeededReportsTest : public FirstWeekReportsTest {
protected:
    QUuid cust = NewGUID();

    void Seed() override
    {
        // The month report test also goes back three days to choose its month. The two offsets
        // must stay equal, or early in a month the report could cover a month without the seeded
        // rows.
        const QString day = conn->DateTimeToSql(QDateTime(QDate::currentDate().addDays(-3), QTime(0, 0)));
        Exec(QStringLiteral("insert into ECust(IID,CustomerName) values (%1,'王五')").arg(G(cust)));
        for (int i = 1; i <= 2; ++i) {
            const QUuid host = SeedDeliveredHost(QStringLiteral("ZW"), i, day, salePlace, cust);
            // The final 1 is PayStyle, which the payables are expected to show as 一次性结算. The price
            // of 400000 with zero earnest money and freight gives a payable above zero.
            Exec(QStringLiteral("insert into V_HostProviderAgreement(IID,Status,SN,VrDate,Host_IID,Provider_IID,HostPrice,"
                                "Earnestmoney,Freight,PayStyleEx,PayStyle) values (%1,0,'HT-%2',%3,%4,%5,400000,0,0,0,1)")
                     .arg(G(NewGUID()))
                     .arg(i)
                     .arg(day, G(host), G(provider)));
        }
    }
};

}  // namespace

TEST_F(SeededReportsTest, TheToDoPageTellsHowManyRowsWaitInEachList)
{
    TFmMain window;
    ASSERT_TRUE(OpenSeeded(window));
    auto folder = Registered(window, HomeLists::ToDoManager);
    ASSERT_TRUE(folder);
    Show(window, folder);
    // The text is copied while the to-do page is on display, because the loop below shows other
    // lists in the same window.
    const QString page = Browser(window)->toPlainText();
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("todo-page-counts.png")));
    auto items = query<ICollection>(folder)->GetItems();
    ASSERT_EQ(items->Count(), 11);
    int waiting = 0;
    for (int i = 0; i < items->Count(); ++i) {
        auto list = items->Get(i);
        const QString caption = CaptionOf(list);
        SCOPED_TRACE(U(caption));
        // The caption is escaped so that brackets or dots in it match literally, and the captured
        // digits are the count in front of 条.
        const QRegularExpression line(QRegularExpression::escape(caption) + QStringLiteral("\\s+(\\d+) 条"));
        const auto match = line.match(page);
        ASSERT_TRUE(match.hasMatch()) << U(page);
        Show(window, list);
        const int shown = query<ICollection>(list)->GetItems()->Count();
        EXPECT_EQ(match.captured(1).toInt(), shown) << "the page counts what the list shows";
        waiting += shown;
    }
    // If nothing waited in the lists, the comparisons above would hold as 0 = 0 and prove little.
    EXPECT_GT(waiting, 0);
}

TEST_F(FirstWeekReportsTest, AnEmptyReportShowsItsColumns)
{
    TFmMain window;
    ASSERT_TRUE(OpenSeeded(window));
    auto toCheck = Registered(window, HomeLists::ToCheckManager);
    auto receivePay = Registered(window, ReportFolders::ReceivePayAble);
    ASSERT_TRUE(toCheck && receivePay);
    // An empty firstColumn means that the first caption must merely be non-blank, not that it has
    // a set name.
    const struct Case {
        Ref<IInterface> folder;
        QString list, firstColumn;
    } cases[] = {
        {toCheck, QStringLiteral("待检查融资金额主机明细"), QStringLiteral("网点")},
        {toCheck, QStringLiteral("待检查网点客户一致性"), QString()},
        {toCheck, QStringLiteral("待检查多收款主机明细"), QString()},
        {receivePay, QStringLiteral("本公司融资垫款应收明细表"), QStringLiteral("网点")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U(c.list));
        auto list = ChildOf(c.folder, c.list);
        ASSERT_TRUE(list);
        Show(window, list);
        // Headers overwrites this zero with -1 before it looks for a grid, so the check for 0 rows
        // cannot pass by default.
        int rows = 0;
        const QStringList headers = Headers(window, list, rows);
        EXPECT_EQ(rows, 0);
        ASSERT_GT(headers.size(), 2) << "the columns are named even without a row";
        EXPECT_FALSE(headers.first().isEmpty()) << U(headers.join('|'));
        if (!c.firstColumn.isEmpty()) {
            EXPECT_EQ(U(headers.first()), U(c.firstColumn)) << U(headers.join('|'));
        }
        EXPECT_TRUE(SaveScreenshot(window, FileOf(list, QStringLiteral("empty-report"))));
    }
}

TEST_F(SeededReportsTest, ThePayablesTellTheProviderAgreementsOwnTermsInBlackFigures)
{
    TFmMain window;
    ASSERT_TRUE(OpenSeeded(window));
    auto list = ChildOf(Registered(window, ReportFolders::ReceivePayAble), QStringLiteral("本公司主机应付账款明细表"));
    ASSERT_TRUE(list);
    Show(window, list);
    int rows = 0;
    const QStringList headers = Headers(window, list, rows);
    const int column = headers.indexOf(QStringLiteral("结算方式"));
    ASSERT_GE(column, 0) << U(headers.join('|'));
    // One row is expected for each of the two seeded agreements; this also keeps the loop below
    // from passing without a comparison.
    ASSERT_EQ(rows, 2);
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    for (int row = 0; row < rows; ++row)
        EXPECT_EQ(U(grid->Model()->data(grid->Model()->index(row, column), Qt::DisplayRole).toString()), U(QStringLiteral("一次性结算")));
    // Amounts are red only below zero: neither the payable nor a zero adjustment is.
    for (const QString& money : {QStringLiteral("应付合计"), QStringLiteral("调价")}) {
        const int at = headers.indexOf(money);
        ASSERT_GE(at, 0) << U(money);
        // The model has to name black itself: with no foreground set, the empty variant would turn
        // into an invalid QColor, which is not equal to black.
        EXPECT_EQ(grid->Model()->data(grid->Model()->index(0, at), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black))
            << U(money);
    }
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("payables-provider-terms.png")));
}

TEST_F(SeededReportsTest, TheMonthReportsHeadingRowShowsNoFigureAndItsNotesAreWhole)
{
    TFmMain window;
    auto book = OpenSeeded(window);
    ASSERT_TRUE(book);
    const QDate day = QDate::currentDate().addDays(-3);
    auto report = TRptBuilder(QUuid(), window.AccountBook()).AddMonthRpt(day.year(), day.month());
    ASSERT_TRUE(report);
    Show(window, report);
    auto* page = dynamic_cast<TFrmViewPage_GridView*>(window.FindOrCreateViewPage(ViewKindGridView).get());
    ASSERT_TRUE(page);
    TAdvGridView* grid = page->Grid();
    auto cells = grid->GetCellSet();
    ASSERT_TRUE(cells);
    const QList<int> widths = grid->VisibleWidths();
    // Three visible columns are required before widths[2] is used for the notes in the last one.
    ASSERT_EQ(widths.size(), 3);
    const QFontMetrics metrics(grid->font());
    // Flags and value go through the grid's own formatter, so the text measured below is the
    // formatted one and not the raw value.
    const auto text = [&cells](int column, int row) {
        return TAdvGridBase::FormatGridCellText(cells->GetCellFlags(column, row), cells->GetCellValue(column, row)).trimmed();
    };
    bool heading = false;
    for (int row = 0; row < grid->ShownRowCount(); ++row) {
        if (text(0, row) == QStringLiteral("主机进销")) {
            heading = true;
            EXPECT_TRUE(text(1, row).isEmpty()) << "a heading has no figure: " << U(text(1, row));
        }
        // Both sides are in pixels, the text measured in the grid's own font, so a longer note or
        // a narrower column fails on the row concerned.
        EXPECT_LE(metrics.horizontalAdvance(text(2, row)), widths[2]) << U(text(2, row));
    }
    // The blank figure is checked only on a row titled 主机进销, so the test also has to prove that
    // such a row was met.
    EXPECT_TRUE(heading);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("month-report-first-week.png")));
}
