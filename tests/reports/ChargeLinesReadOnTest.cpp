// The charge-detail lists read their agreements a part at a time: the first
// screen holds the lines of the first agreements only, and the rest come
// when a caller needs them (counting, the last line, a search, a sum, an
// export, a view scrolled to its end). Agreements without lines and with
// several lines sit at the end of the first part read; a new read mid-way
// drops the old rest; an agreement that cannot be read later keeps the
// lines before it and the error. The agreements come in the order of an
// index, so the first screen waits for no sort of them.
#include <QElapsedTimer>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/CellSetInterfaces.h"
#include "core/FormatRoutines.h"
#include "data/SqlCollectionOp.h"
#include "grid/CellView.h"
#include "grid/CellSetRegistration.h"
#include "basic/CustomerTestSteps.h"
#include "reports/HostChargeAgreementWithChild.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TestViewWindow.h"
#include "support/WaitFor.h"

#include "ReportBookFixture.h"

namespace {

class ChargeLinesReadOnTest : public ReportBookFixture {
protected:
    // 200 agreements, one a minute back from 1 March: agreement i has i % 4
    // lines, so the 64th (the last of the first part) has three and the
    // 65th none.
    static constexpr int kAgreements = 200;
    static int LinesOf(int agreement) { return agreement % 4; }
    // Line k (from 1) of agreement i: i yuan and k fen.
    static Currency AmountOf(int agreement, int line) { return Currency::FromInt(agreement) + Currency::FromRaw(line * 100); }

    QList<QUuid> agreements;
    QStringList amounts;  // every line's amount text, in the list's order
    QStringList positions;
    Currency total;

    void SetUp() override
    {
        ReportBookFixture::SetUp();
        if (HasFatalFailure())
            return;
        RegisterCellSetOperations();
        for (int i = 0; i < kAgreements; ++i) {
            // Each of a host of its own: a host has one live charge agreement.
            const QUuid host = InsertHostRow(*conn, provider, model, QStringLiteral("CH-%1").arg(i + 1));
            QList<Currency> lines;
            for (int k = 1; k <= LinesOf(i); ++k) {
                lines << AmountOf(i, k);
                amounts << AmountOf(i, k).ToString();
                positions << QStringLiteral("%1/%2").arg(k).arg(LinesOf(i));
                total += AmountOf(i, k);
            }
            agreements << ChargeAgreement(host, beijing, custA, lines, Day(2024, 3, 1).addSecs(-60 * i));
        }
    }
    // The lines of the agreements before `agreement`.
    static int LinesBefore(int agreement)
    {
        int n = 0;
        for (int i = 0; i < agreement; ++i)
            n += LinesOf(i);
        return n;
    }
    static IPartialList* Partial(const Ref<IInterfaceList>& items) { return dynamic_cast<IPartialList*>(items.get()); }
    static QString AmountAt(const Ref<IInterfaceList>& items, int index)
    {
        auto line = query<IPriorityListItem>(items->Get(index));
        return line ? Text(line->GetValue(8)) : QString();
    }
    // Every line's amount and position, and their exact sum.
    void ExpectEveryLine(const Ref<IInterfaceList>& items, int agreementsLeft = kAgreements)
    {
        const int n = LinesBefore(agreementsLeft);
        ASSERT_EQ(items->Count(), n);
        Currency sum;
        for (int i = 0; i < n; ++i) {
            auto line = std::dynamic_pointer_cast<THostChargeAgreementRow>(items->Get(i));
            ASSERT_TRUE(line) << i;
            ASSERT_EQ(Text(line->GetValue(8)), amounts[i]) << i;
            ASSERT_EQ(Text(line->GetValue(6)), positions[i]) << i;
            sum += line->GetAmount();
        }
        if (agreementsLeft == kAgreements) {
            EXPECT_EQ(sum, total);
        }
    }
};

}  // namespace

TEST_F(ChargeLinesReadOnTest, TheFirstPartHoldsTheFirstAgreementsLinesAndEveryCallerSeesEveryLine)
{
    auto list = Read<TAllHostChargeWithChildAgreement>();
    auto items = Items(list);
    auto* partial = Partial(items);
    ASSERT_TRUE(partial);
    EXPECT_FALSE(partial->IsComplete());
    EXPECT_EQ(partial->ReadCount(), LinesBefore(kFirstReadRows)) << "the lines of the first agreements only";
    EXPECT_EQ(AmountAt(items, partial->ReadCount() - 1), AmountOf(kFirstReadRows - 1, 3).ToString());

    // Past the lines read: the next agreement has none, so the one after it
    // gives the line asked for.
    const int next = partial->ReadCount();
    EXPECT_EQ(AmountAt(items, next), AmountOf(kFirstReadRows + 1, 1).ToString());
    EXPECT_FALSE(partial->IsComplete());
    EXPECT_TRUE(partial->ReadMore(1));
    EXPECT_GT(partial->ReadCount(), next + 1);

    struct Case {
        const char* what;
        std::function<void(const Ref<IInterfaceList>&)> act;
    };
    const Case cases[] = {
        {"count", [](const Ref<IInterfaceList>& l) { EXPECT_EQ(l->Count(), LinesBefore(kAgreements)); }},
        {"the last line", [](const Ref<IInterfaceList>& l) { EXPECT_EQ(AmountAt(l, l->IndexOf(l->Last())), AmountOf(199, 3).ToString()); }},
        {"a search for a line not in the list", [](const Ref<IInterfaceList>& l) { EXPECT_EQ(l->IndexOf(std::make_shared<TInterfaceList>()), -1); }},
        {"a line added goes after every line", [](const Ref<IInterfaceList>& l) { EXPECT_EQ(l->Add(l->Get(0)), LinesBefore(kAgreements)); l->Delete(l->Count() - 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
        ASSERT_FALSE(partial->IsComplete());
        c.act(items);
        EXPECT_TRUE(partial->IsComplete());
        ExpectEveryLine(items);
    }
    auto& op = static_cast<TSqlReadAbleCollection_WithChildOP&>(list->GetReadOp());
    ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
    EXPECT_EQ(op.ParentRows()->Count(), kAgreements) << "the agreements, read to the end";
    EXPECT_TRUE(partial->IsComplete());
}

TEST_F(ChargeLinesReadOnTest, TheViewShowsTheFirstLinesAndReadsOnForItsEndSumsAndExports)
{
    auto window = std::make_shared<TTestViewWindow>();
    std::unique_ptr<TCellView> view;
    const int firstLines = LinesBefore(kFirstReadRows);
    const int lines = LinesBefore(kAgreements);
    const QString sumText = FormatCellText(CellBit::Money, QVariant::fromValue(total));
    struct Case {
        const char* what;
        std::function<void(const Ref<TAllHostChargeWithChildAgreement>&)> act;
    };
    const Case cases[] = {
        {"a scroll to the end",
         [&](const Ref<TAllHostChargeWithChildAgreement>& list) {
             view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
             EXPECT_GT(view->Model()->rowCount(), firstLines);
             // Then the event loop reads the rest a part at a time.
             QElapsedTimer clock;
             clock.start();
             while (!Partial(Items(list))->IsComplete() && clock.elapsed() < kAnswerWaitMs)
                 QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
         }},
        {"the sum of a column",
         [&](const Ref<TAllHostChargeWithChildAgreement>&) {
             int column = -1;
             for (int c = 0; c < view->Model()->columnCount() && column < 0; ++c)
                 if (view->Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == QStringLiteral("费用金额"))
                     column = c;
             ASSERT_GE(column, 0);
             view->ColumnClick(column);
             EXPECT_EQ(U(window->status), U(QStringLiteral("求和(费用金额)=%1|共%2条").arg(sumText).arg(lines)));
         }},
        {"a CSV export",
         [&](const Ref<TAllHostChargeWithChildAgreement>& list) {
             QString csv;
             ASSERT_EQ(query<ICSVAble>(list)->GetCSV(nullptr, csv), S_OK);
             EXPECT_EQ(csv.count(QStringLiteral("\r\n")), lines + 1);
             const QStringList rows = csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
             EXPECT_TRUE(rows.last().contains(QStringLiteral(",3/3,运输费,199.03,"))) << U(rows.last());
         }},
        {"the total text",
         [&](const Ref<TAllHostChargeWithChildAgreement>& list) {
             query<IColumnsAble>(list)->SetPrintSumColumn(8);  // 费用金额 printed with its total
             EXPECT_TRUE(query<ICellSet>(list)->GetSumTextAll().contains(FormatMoneyShort(total)))
                 << U(query<ICellSet>(list)->GetSumTextAll());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new view: one that showed the list keeps its scroll position.
        view = std::make_unique<TCellView>();
        view->resize(900, 300);
        view->SetViewWindow(window);
        view->show();
        auto list = Read<TAllHostChargeWithChildAgreement>();
        auto* partial = Partial(Items(list));
        view->SetCellSet(query<ICellSet>(list));
        ASSERT_EQ(view->Model()->rowCount(), firstLines);
        view->grab();
        EXPECT_EQ(partial->ReadCount(), firstLines) << "the first screen reads no further";
        if (&c == &cases[0]) {
            EXPECT_TRUE(SaveScreenshot(*view, QStringLiteral("charge-lines-first-part.png")));
        }
        c.act(list);
        QCoreApplication::processEvents();  // the view takes in the lines read
        EXPECT_TRUE(partial->IsComplete());
        EXPECT_EQ(view->Model()->rowCount(), lines);
        ExpectEveryLine(Items(list));
        view->SetCellSet(nullptr);
        list->SetAccountBook(nullptr);
    }
}

TEST_F(ChargeLinesReadOnTest, ANewReadMidwayDropsTheOldRest)
{
    auto list = Read<TAllHostChargeWithChildAgreement>();
    auto items = Items(list);
    EXPECT_EQ(AmountAt(items, LinesBefore(100)), AmountOf(101, 1).ToString());
    ASSERT_FALSE(Partial(items)->IsComplete());
    for (int i = 100; i < kAgreements; ++i)
        Exec(QStringLiteral("delete from V_HostChargeAgreement where IID=%1").arg(G(agreements[i])));
    ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
    ExpectEveryLine(items, 100);  // no line of the old read after the new ones
}

TEST_F(ChargeLinesReadOnTest, AnAgreementThatCannotBeReadLaterKeepsTheLinesBeforeItAndTheError)
{
    Exec(QStringLiteral("update V_HostChargeAgreement set IID='no guid' where IID=%1").arg(G(agreements[150])));
    auto list = Read<TAllHostChargeWithChildAgreement>();
    auto sync = query<ISynchronizationAble>(list);
    EXPECT_EQ(sync->GetSyncState(), SyncStateDone);  // the first part is sound
    auto items = Items(list);
    EXPECT_EQ(items->Count(), LinesBefore(150));
    EXPECT_EQ(AmountAt(items, LinesBefore(150) - 1), AmountOf(149, 1).ToString());
    EXPECT_EQ(sync->GetSyncState(), SyncStateAgain) << "never a success";
    EXPECT_FALSE(list->GetReadOp().GetLastError().isEmpty());
    EXPECT_TRUE(Partial(items)->IsComplete());
}

TEST_F(ChargeLinesReadOnTest, TheAgreementsComeInTheOrderOfAnIndexWithoutASort)
{
    const struct {
        const char* what;
        std::function<QString()> select;
    } cases[] = {
        {"all", [this] { return Read<TAllHostChargeWithChildAgreement>()->GetSelectSql(); }},
        {"this year", [this] { return Read<TThisYearHostChargeWithChildAgreement>()->GetSelectSql(); }},
        {"this month", [this] { return Read<TThisMonthHostChargeWithChildAgreement>()->GetSelectSql(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray sql = "EXPLAIN QUERY PLAN " + c.select().toUtf8();
        sqlite3_stmt* plan = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(conn->Database().Handle(), sql.constData(), -1, &plan, nullptr), SQLITE_OK);
        QStringList steps;
        while (sqlite3_step(plan) == SQLITE_ROW)
            steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
        sqlite3_finalize(plan);
        const QString text = steps.join(QLatin1Char('|'));
        EXPECT_TRUE(text.contains(QStringLiteral("IX_V_HostChargeAgreement_VrDate"))) << U(text);
        EXPECT_FALSE(text.contains(QStringLiteral("TEMP B-TREE"))) << U(text);
    }
}
