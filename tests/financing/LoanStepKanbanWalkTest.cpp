// The book's own loan steps, out of the box: a host sold on a loan stands
// at the first step on the not-loaned kanban, and its next-step cells,
// clicked one after the other, walk it through 未送.资料不全, 未送.资料齐全
// and 已送 to 已放, each time through the log's form; then the host leaves
// the not-loaned kanban for the loaned one. Each step saved there is found
// again: the host's list of steps shows it, a double-click on the host in
// the loaned list opens the newest step, which is posted and, being wrong,
// voided; a wrong draft is deleted; each time the host steps back.
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "financing/LoanStepFixture.h"
#include "core/CellPainter.h"
#include "support/Screenshot.h"
#include "support/ShownList.h"

namespace {

// The fixture's hosts and forms on the book's built-in steps as they are.
class LoanStepKanbanWalkTest : public LoanStepFixture {
protected:
    void LayDownSteps() override {}

    // The grid column of the caption; -1 when none shows it.
    static int ColumnOf(TCellView& view, const QString& caption)
    {
        for (int c = 0; c < view.Model()->columnCount(); ++c)
            if (view.Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == caption)
                return c;
        return -1;
    }
    // Double-clicks the first row as a user does.
    static void DoubleClickRow(TCellView& view)
    {
        const QPoint point = view.visualRect(view.Model()->index(0, 0)).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, point);
        QApplication::processEvents();
    }
    // The progress texts of the host's list of steps, newest first.
    QStringList StepsListed(const QUuid& host)
    {
        auto list = query<ICollection>(Row(host)->GetLogList());
        EXPECT_TRUE(list);
        QStringList steps;
        if (!list || query<ISynchronizationAble>(list)->Synchronize(0, nullptr) != S_OK)
            return steps;
        for (int i = 0; i < list->GetItems()->Count(); ++i)
            steps << query<IPriorityListItem>(list->GetItems()->Get(i))->GetValue(3).toString();
        return steps;
    }
    static QString Cell(TCellView& view, int column)
    {
        return view.Model()->data(view.Model()->index(0, column), Qt::DisplayRole).toString();
    }
    // Clicks the button of the first row's cell as a user does.
    static void ClickCell(TCellView& view, int column)
    {
        view.scrollTo(view.Model()->index(0, column));
        const QPoint point = TCellPainter::ButtonHotRect(view.visualRect(view.Model()->index(0, column))).center();
        QTest::mouseMove(view.viewport(), point);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(LoanStepKanbanWalkTest, TheBooksOwnStepsWalkAFinancedHostFromTheAgreementToTheLoan)
{
    const QUuid host = SoldOnLoan(QStringLiteral("W-1"));
    auto kanban = Read<TNotLoanedStepKanBanCollection>();
    auto shown = ShowList(std::static_pointer_cast<IAccountBookSyntax>(kanban), QSize(1600, 300), false);
    ASSERT_TRUE(shown->page);
    TCellView& view = shown->View();
    ASSERT_EQ(view.Model()->rowCount(), 1);
    const int progress = ColumnOf(view, QStringLiteral("当前融资进度"));
    const int next = ColumnOf(view, QStringLiteral("下序进度1"));
    ASSERT_GE(progress, 0);
    ASSERT_GE(next, 0);
    EXPECT_EQ(U(Cell(view, progress)), U(QStringLiteral("已签合同")));
    EXPECT_EQ(U(Cell(view, next + 1)), U(QStringLiteral("未送.资料齐全")));
    EXPECT_TRUE(SaveScreenshot(shown->host, QStringLiteral("loan-step-kanban-built-in.png")));

    // Each next step through its page of the form; the dates on the pages that take one.
    const QDate sent(2024, 6, 3), loaned(2024, 6, 14);
    const struct {
        QString next;  // the first next-step cell before the click
        int page;
        QUuid step;
    } walk[] = {
        {QStringLiteral("未送.资料不全"), 0, S::NotSentIncompleteStep},
        {QStringLiteral("未送.资料齐全"), 1, S::NotSentCompleteStep},
        {QStringLiteral("已送"), 2, S::SentStep},
        {QStringLiteral("已放"), 3, S::LoanedStep},
    };
    int minute = 0;
    for (const auto& w : walk) {
        SCOPED_TRACE(U(w.next));
        // Each step a minute after the one before.
        PinNow(QDateTime(QDate(2024, 6, 17), QTime(9, ++minute)));
        ASSERT_EQ(U(Cell(view, next)), U(w.next));
        bool opened = false;
        WhenModal<TFmHostLoanStepLog>([&](TFmHostLoanStepLog* form) {
            opened = true;
            EXPECT_EQ(form->Pages()->currentIndex(), w.page);
            form->DocToBankBox()->setDate(sent);
            form->BankLoanBox()->setDate(loaned);
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        });
        ClickCell(view, next);
        EXPECT_TRUE(opened);
        EXPECT_EQ(StepOf(host), w.step);
    }
    EXPECT_EQ(U(Row(host)->GetProgressText()), U(QStringLiteral("已放 2024-06-14")));
    EXPECT_EQ(CountRows(QStringLiteral("V_HostLoanStepLog where Host_IID=") + HostLit(host)), 4);
    // Loaned: off the not-loaned kanban, on this year's loaned list.
    EXPECT_FALSE(LineOf(Read<TNotLoanedStepKanBanCollection>(), host));
    EXPECT_TRUE(LineOf(Read<TThisYearLoanedStepKanBanCollection>(), host));

    // The steps saved are found again: each stands in the host's list, newest first.
    EXPECT_EQ(U(StepsListed(host).join(QLatin1Char(','))),
              U(QStringLiteral("已放 2024-06-14,已送 2024-06-03,未送.资料齐全,未送.资料不全")));

    // A double-click on the host in this year's loaned list opens its newest step.
    auto loanedList = ShowList(std::static_pointer_cast<IAccountBookSyntax>(Read<TThisYearLoanedStepKanBanCollection>()),
                               QSize(1600, 300), false);
    ASSERT_TRUE(loanedList->page);
    ASSERT_EQ(loanedList->View().Model()->rowCount(), 1);
    DoubleClickRow(loanedList->View());
    auto opened = query<IVoucherElement>(loanedList->window->route->GetCurrent());
    ASSERT_TRUE(opened) << "the double-click opens the host's newest step";
    auto step = std::dynamic_pointer_cast<THostLoanStepLogElement>(opened);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->GetWorkProcessIID(), S::LoanedStep);
    EXPECT_EQ(step->GetStatus(), VoucherStatus::Draft) << "saved from the kanban as a draft";
    EXPECT_TRUE(SaveScreenshot(loanedList->host, QStringLiteral("loan-step-loaned-list.png")));

    // He posts it; it was the wrong step: he voids it, and the host steps back.
    auto post = query<IPostAble>(opened);
    ASSERT_TRUE(post);
    EXPECT_EQ(post->Post(true), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(Value(QStringLiteral("select Status from V_HostLoanStepLog where IID=") + conn->GuidToSql(step->GetIID())).toInt(),
              VoucherStatus::Posted);
    EXPECT_EQ(query<IInValidAble>(opened)->InValid(true), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(StepOf(host), S::SentStep);
    EXPECT_EQ(U(StepsListed(host).join(QLatin1Char(','))), U(QStringLiteral("已送 2024-06-03,未送.资料齐全,未送.资料不全")));
    EXPECT_FALSE(LineOf(Read<TThisYearLoanedStepKanBanCollection>(), host)) << "not loaned any more";

    // The sent step, still a draft, is deleted as wrong: the host steps back again.
    auto sentStep = query<IDelAble>(Row(host)->GetLatestLog());
    ASSERT_TRUE(sentStep) << "the newest step, a draft, is found and may be deleted";
    EXPECT_EQ(sentStep->Delete(true), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(StepOf(host), S::NotSentCompleteStep);
    EXPECT_EQ(U(StepsListed(host).join(QLatin1Char(','))), U(QStringLiteral("未送.资料齐全,未送.资料不全")));
}
