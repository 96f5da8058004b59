// Loan steps: the next-step cells of the not-loaned kanban open the log's
// form on the step's page and save the log with its history row; the data
// base moves the host's loan-step row; logs are voided newest first; two
// users logging a step at once; the loaned kanbans' amounts, dates and day
// counts by the business date.
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "financing/LoanStepFixture.h"
#include "financing/HostLoanStepLogManager.h"
#include "product/TavVoucherKinds.h"
#include "support/Screenshot.h"
#include "support/FixtureWrites.h"

namespace {

// Takes hosts sold on loan through their steps and checks the outcome from three sides: the form
// with its log element, the kanban lines, and rows read by plain SQL. A saved log moves its host
// to the log's step, and voiding or deleting that log moves the host back. A log carries the step
// it started from, so logs for one host have to be made and saved one after the other. GoogleTest
// builds a new fixture object for each test, so a test makes the hosts it needs. Except where a
// row is expected to refresh itself, lists are read anew after a change.
class LoanStepTest : public LoanStepFixture {};

TEST_F(LoanStepTest, ANextStepCellOpensTheFormOnItsPageAndTheSavedLogMovesTheHost)
{
    const QUuid host = SoldOnLoan(QStringLiteral("L-1"));
    auto kanban = Read<TNotLoanedStepKanBanCollection>();
    ASSERT_EQ(Items(kanban)->Count(), 1);
    auto line = Line(kanban, 0);
    auto rich = query<IRichListItem>(Items(kanban)->Get(0));
    ASSERT_TRUE(line && rich);
    // Column 8 holds the current step and the next-step cells start at column 9, so successor
    // index 0 is column 9 and index 2 is column 11. The first step has three successors here,
    // which leaves column 12 empty.
    EXPECT_EQ(line->GetValue(8).toString(), QStringLiteral("已签合同"));
    EXPECT_EQ(line->GetValue(9).toString(), QStringLiteral("未送.资料不全"));
    EXPECT_EQ(line->GetValue(10).toString(), QStringLiteral("未送.资料齐全"));
    EXPECT_EQ(line->GetValue(11).toString(), QStringLiteral("内部审核"));
    EXPECT_EQ(line->GetValue(12).toString(), QString());
    // The filled cell has the bit 0x00400000 that the empty one lacks: 0x10400000 in column 10
    // against 0x10000000 in column 12.
    EXPECT_EQ(line->GetColumnFlags(10), 0x10400000u);
    EXPECT_EQ(line->GetColumnFlags(12), 0x10000000u);
    EXPECT_EQ(line->GetColumnKind(4), -1);

    // A step the logs do not know shows its name and does nothing.
    auto row = std::dynamic_pointer_cast<TNotLoanStepKanBanElement>(Items(kanban)->Get(0));
    // Index 2 is column 11, 内部审核. The call must return non-zero, and the count after it shows that
    // no log row was left behind.
    EXPECT_EQ(row->RunNextStep(2), 1);
    EXPECT_EQ(CountRows(QStringLiteral("V_HostLoanStepLog")), 0);

    // "未送.资料齐全": the form opens on page 1 with the business date; saved.
    bool shown = false;
    // The handler has to be in place before the action runs, because a modal form holds up Execute
    // until it is closed. The flag proves that the form came up; without it the checks in here
    // could be skipped unnoticed.
    WhenModal<TFmHostLoanStepLog>([&](TFmHostLoanStepLog* form) {
        shown = true;
        EXPECT_EQ(form->Pages()->currentIndex(), 1);
        EXPECT_EQ(form->DateBox()->date(), today);
        EXPECT_EQ(form->SerialBox()->text(), QStringLiteral("L-1"));
        form->CommentsBox()->setPlainText(QStringLiteral("资料已收齐"));
        SaveScreenshot(*form, QStringLiteral("FmHostLoanStepLog.png"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    // The click is played without a grid: the cell's display value carries an action event, and
    // executing it opens the form. Column 10 is the second successor, 未送.资料齐全, hence page 1 in the
    // handler above.
    const QVariant action = rich->GetDisplayValue(10);
    auto event = query<IActionEvent>(VariantToInterface(action));
    ASSERT_TRUE(event);
    event->Execute(nullptr);
    EXPECT_TRUE(shown);
    const QString where = QStringLiteral(" where Host_IID=") + HostLit(host);
    EXPECT_EQ(CountRows(QStringLiteral("V_HostLoanStepLog") + where), 1);
    EXPECT_EQ(Value(QStringLiteral("select Status from V_HostLoanStepLog") + where).toInt(), -1) << "saved as the draft it is";
    EXPECT_EQ(Value(QStringLiteral("select Comments from V_HostLoanStepLog") + where).toString(), QStringLiteral("资料已收齐"));
    // In SQL a NULL on either side makes the whole concatenation NULL, which would read as an
    // empty string. The lone bar therefore proves that both columns hold empty text and not NULL.
    EXPECT_EQ(Value(QStringLiteral("select DocToBankDate||'|'||BankLoanDate from V_HostLoanStepLog") + where).toString(),
              QStringLiteral("|")) << "both dates written, not set";
    EXPECT_EQ(CountRows(QStringLiteral("RHostLoanStepWorkProcessLog") + where), 1);
    EXPECT_EQ(StepOf(host), S::NotSentCompleteStep);
    // The row read itself again: the new step and its successors.
    EXPECT_EQ(line->GetValue(8).toString(), QStringLiteral("未送.资料齐全"));
    EXPECT_EQ(line->GetValue(9).toString(), QStringLiteral("已送"));
    EXPECT_EQ(line->GetValue(10).toString(), QString());

    // Cancelling the form saves nothing; the row stays.
    WhenModal<TFmHostLoanStepLog>([](TFmHostLoanStepLog* form) { form->reject(); });
    // Index 0 now means 已送, since the row has moved on. A rejected form must give a non-zero
    // result, and the count of 1 below is the log saved earlier.
    EXPECT_NE(row->RunNextStep(0), 0);
    EXPECT_EQ(CountRows(QStringLiteral("V_HostLoanStepLog") + where), 1);
    EXPECT_EQ(StepOf(host), S::NotSentCompleteStep);
}

// Twelve successors are given to one step, but the line has room for ten. Nine columns, 0 to 8,
// come before the next-step cells, so 9 + 10 = 19 columns, and the last one, index 18, holds 步骤10.
// 步骤11 and 步骤12 get no column.
TEST_F(LoanStepTest, AStepWithMoreThanTenSuccessorsShowsTheFirstTen)
{
    QList<QUuid> many;
    for (int i = 0; i < 12; ++i) {
        many << NewGUID();
        AddStep(many.last(), QStringLiteral("步骤%1").arg(i + 1), {});
    }
    const QUuid busy = NewGUID();
    AddStep(busy, QStringLiteral("多后续"), many);
    const QUuid host = SoldOnLoan(QStringLiteral("L-2"));
    // No log leads to the made-up step, so the host is put there by a direct update. This must
    // happen before the kanban is read, or the line would show the successors of the first step.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update CHostObject_LoanStep set WorkProcessIID=%1").arg(conn->GuidToSql(busy))),
              S_OK);
    auto kanban = Read<TNotLoanedStepKanBanCollection>();
    auto line = LineOf(kanban, host);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetColumnCount(), 19);
    EXPECT_EQ(line->GetValue(18).toString(), QStringLiteral("步骤10"));
    EXPECT_EQ(line->GetColumnCaption(18), QStringLiteral("下序进度10"));
    // Index 19 is one past the last column and must yield an invalid variant, which a grid shows
    // as an empty cell.
    EXPECT_EQ(line->GetValue(19), QVariant());
}

// Each case starts from a new log at the sent step with both dates set to 2 May, lets the form
// read it, turns to another page and writes back. A date that still reads 2 May was left alone;
// one that reads 10 June was written. The logs are never saved, so the host's own step plays no
// part.
TEST_F(LoanStepTest, TheFormWritesTheStepOfItsPageAndOnlyThatPagesDate)
{
    const QUuid host = SoldOnLoan(QStringLiteral("L-3"));
    const QDateTime earlier = Day(2024, 5, 2);
    struct Case {
        int page;
        QUuid step;
        QDateTime sent, loaned;  // what the log holds after writing
    };
    const QDate picked(2024, 6, 10);
    const Case cases[] = {
        {0, S::NotSentIncompleteStep, earlier, earlier},
        {1, S::NotSentCompleteStep, earlier, earlier},
        {2, S::SentStep, picked.startOfDay(), earlier},
        {3, S::LoanedStep, earlier, picked.startOfDay()},
        {4, S::NotSentIncompleteStep, earlier, earlier},  // "退回": the page-0 step and no date
    };
    for (const Case& c : cases) {
        auto log = Log(host, S::SentStep, earlier, earlier);
        // An old voucher date is set first so that the later check for today can tell a written
        // date from one that was there already.
        log->SetVrDate(Day(2024, 1, 1));
        TFmHostLoanStepLog form(nullptr);
        ASSERT_EQ(form.ReadFromElement(log), S_OK);
        EXPECT_EQ(form.Pages()->currentIndex(), 2);
        EXPECT_EQ(form.DateBox()->date(), today) << "the business date, not the log's";
        form.Pages()->setCurrentIndex(c.page);
        // Both date boxes get the new date in every case, also where the page takes none. Page 2
        // must pass on the sending date alone and page 3 the loan date alone; had only the
        // matching box been filled, a stray write could go unseen.
        form.DocToBankBox()->setDate(picked);
        form.BankLoanBox()->setDate(picked);
        ASSERT_EQ(form.WriteToElement(log), S_OK);
        EXPECT_EQ(log->GetWorkProcessIID(), c.step) << c.page;
        EXPECT_EQ(log->GetDocToBankDate(), c.sent) << c.page;
        EXPECT_EQ(log->GetBankLoanDate(), c.loaned) << c.page;
        EXPECT_EQ(log->GetVrDate().date(), today) << c.page;
    }
    // A log of a step that is none of the four opens on page 0.
    auto other = Log(host, review);
    TFmHostLoanStepLog form(nullptr);
    ASSERT_EQ(form.ReadFromElement(other), S_OK);
    EXPECT_EQ(form.Pages()->currentIndex(), 0);
}

// The first half changes the step of one unsaved log and reads its text, which needs no data base
// row for that log. The second half posts three logs and checks the same texts on the host's row,
// where the two dates come from different logs.
TEST_F(LoanStepTest, ProgressTextsCarryTheDateOfTheSentAndTheLoanedStepOnly)
{
    const QUuid host = SoldOnLoan(QStringLiteral("L-4"));
    auto log = Log(host, S::NotSentCompleteStep, Day(2024, 3, 4), Day(2024, 4, 5));
    EXPECT_EQ(log->GetProgressText(), QStringLiteral("未送.资料齐全"));
    log->SetWorkProcessIID(S::SentStep);
    EXPECT_EQ(log->GetProgressText(), QStringLiteral("已送 2024-03-04"));
    log->SetWorkProcessIID(S::LoanedStep);
    EXPECT_EQ(log->GetProgressText(), QStringLiteral("已放 2024-04-05"));
    // A new GUID matches no step, so there is no name to show, and the dates the log still holds
    // must not appear alone.
    log->SetWorkProcessIID(NewGUID());
    EXPECT_EQ(log->GetProgressText(), QString());

    Posted(host, S::NotSentCompleteStep);
    Posted(host, S::SentStep, Day(2024, 6, 3));
    EXPECT_EQ(Row(host)->GetProgressText(), QStringLiteral("已送 2024-06-03"));
    // The loan is logged without a sending date. The row must therefore keep 3 June from the log
    // before it and not take over the invalid date of the newest log.
    Posted(host, S::LoanedStep, QDateTime(), Day(2024, 6, 12));
    auto row = Row(host);
    EXPECT_EQ(row->GetProgressText(), QStringLiteral("已放 2024-06-12"));
    EXPECT_EQ(row->GetDocToBankDate(), Day(2024, 6, 3)) << "the sending date stays when the loan is logged";
    // The host's list: posted logs, newest made first; the newest log.
    auto list = query<ICollection>(row->GetLogList());
    ASSERT_TRUE(list);
    ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
    // Three logs were posted; the one used for the texts above was never saved and so is not
    // listed.
    ASSERT_EQ(list->GetItems()->Count(), 3);
    auto newest = query<IVoucherElement>(row->GetLatestLog());
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->GetSN(), QStringLiteral("JD-4")) << "the loan, logged last";
    QStringList progress;
    for (int i = 0; i < 3; ++i)
        progress << query<IPriorityListItem>(list->GetItems()->Get(i))->GetValue(3).toString();
    EXPECT_TRUE(progress.contains(QStringLiteral("已放 2024-06-12"))) << U(progress.join(QLatin1Char(',')));
}

TEST_F(LoanStepTest, LogsAreVoidedNewestFirstAndTheHostStepsBack)
{
    const QUuid host = SoldOnLoan(QStringLiteral("L-5"));
    auto first = Posted(host, S::NotSentCompleteStep);
    auto second = Posted(host, S::SentStep, Day(2024, 6, 3));
    QString why;
    // The refusal comes with its reason in the string passed in, which is the text a user would be
    // shown.
    EXPECT_FALSE(first->CanInValid(why));
    EXPECT_EQ(why, QStringLiteral("请先作废后续操作"));
    // Even a batch sent past the check is refused by the data base.
    EXPECT_NE(Fixture(conn)->ExecuteBatch(first->GetInValidSql()), S_OK);
    EXPECT_EQ(StepOf(host), S::SentStep);

    EXPECT_EQ(query<IInValidAble>(second)->InValid(true), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(StepOf(host), S::NotSentCompleteStep);
    // The sending date belonged to the log just voided. The row has to drop it, since the log that
    // remains was posted without one.
    EXPECT_FALSE(Row(host)->GetDocToBankDate().isValid()) << "no log left with a sending date";
    // Voiding keeps the log row and marks it with status -5, unlike deleting a draft, which
    // removes the row.
    EXPECT_EQ(Value(QStringLiteral("select Status from V_HostLoanStepLog where IID=") + conn->GuidToSql(second->GetIID())).toInt(), -5);
    // The string still holds the earlier refusal and is emptied so that a failure below prints its
    // own reason.
    why.clear();
    EXPECT_TRUE(first->CanInValid(why)) << U(why);
    EXPECT_EQ(query<IInValidAble>(first)->InValid(true), S_OK);
    EXPECT_EQ(StepOf(host), S::FirstStep);
    // The history rows go when their logs are voided, so none is left for the host once both logs
    // are void.
    EXPECT_EQ(CountRows(QStringLiteral("RHostLoanStepWorkProcessLog")), 0);
}

// Saving a draft moves the host at once, without waiting for posting. Deleting it must therefore
// undo three things together: the log row, the history row and the host's step.
TEST_F(LoanStepTest, ADraftIsNeverRewrittenAndGoesWithItsHistoryRow)
{
    const QUuid host = SoldOnLoan(QStringLiteral("L-6"));
    auto draft = Log(host, S::NotSentCompleteStep);
    ASSERT_EQ(Save(draft), S_OK);
    EXPECT_FALSE(draft->GetUpdateSql().contains(QStringLiteral("WorkProcessIID"))) << "only the status is ever updated";
    EXPECT_FALSE(draft->GetAllowedActions() & VoucherAction::Edit) << "an edit of a draft would be lost";
    EXPECT_EQ(StepOf(host), S::NotSentCompleteStep);
    ASSERT_EQ(query<IDelAble>(draft)->Delete(true), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(CountRows(QStringLiteral("V_HostLoanStepLog")), 0);
    EXPECT_EQ(CountRows(QStringLiteral("RHostLoanStepWorkProcessLog")), 0);
    EXPECT_EQ(StepOf(host), S::FirstStep) << "the host steps back with the draft";
}

TEST_F(LoanStepTest, OfTwoUsersLoggingTheHostsNextStepOnlyTheFirstGetsThrough)
{
    const QUuid host = SoldOnLoan(QStringLiteral("L-7"));
    // Both logs are made before either is saved, so both carry the first step as their starting
    // point. Saving the first moves the host on, and the second then starts from a step the host
    // has left.
    auto mine = Log(host, S::NotSentCompleteStep);
    auto theirs = Log(host, S::NotSentIncompleteStep);  // started from the same step
    ASSERT_EQ(Save(mine), S_OK);
    EXPECT_NE(Save(theirs), S_OK);
    // The counts show that the refused save wrote neither its log nor its history row.
    EXPECT_EQ(CountRows(QStringLiteral("V_HostLoanStepLog")), 1);
    EXPECT_EQ(CountRows(QStringLiteral("RHostLoanStepWorkProcessLog")), 1);
    EXPECT_EQ(StepOf(host), S::NotSentCompleteStep);
    // A host without a loan-step row gets no log.
    const QUuid cash = Receive(QStringLiteral("L-8"));
    auto stray = Log(host, S::SentStep);
    // The log is made for the financed host and then turned to the other one. Its starting step is
    // cleared as well, because a host without a loan-step row has no step to start from.
    stray->SetHostIID(cash);
    stray->SetFromStepIID(QUuid());
    EXPECT_NE(Save(stray), S_OK);
    EXPECT_EQ(CountRows(QStringLiteral("V_HostLoanStepLog where Host_IID=") + HostLit(cash)), 0);
}

// The form checks one thing after another and stops at the first failure: number, model, serial,
// then whether the host is in stock, then whether it has a loan-step row. The test mends just the
// field complained of before it checks again, so a change in the order of checks breaks it.
TEST_F(LoanStepTest, TheNewLogChecksNameTheHostAndRefuseAHostNotSoldOnLoan)
{
    SoldOnLoan(QStringLiteral("L-9"));
    Receive(QStringLiteral("L-10"));
    // The log is made bare, without a host, so that the number, model and serial checks meet empty
    // boxes.
    auto log = std::make_shared<TAdVHostLoanStepLogElement>();
    log->SetAccountBook(book);
    TFmHostLoanStepLog form(nullptr);
    ASSERT_EQ(form.ReadFromElement(log), S_OK);
    EXPECT_FALSE(form.CheckNew());
    EXPECT_EQ(form.LastCheckTitle(), QStringLiteral("编号>> 不能为空。"));
    form.NumberBox()->setText(QStringLiteral("JD-9"));
    EXPECT_FALSE(form.CheckNew());
    EXPECT_EQ(form.LastCheckText(), QStringLiteral("[主机型号]不能为空。\r\n点击 主机型号... 标签按钮可进行选择输入。"));
    form.ModelBox()->SetElement(book->GetModel(model));
    EXPECT_FALSE(form.CheckNew());
    EXPECT_EQ(form.LastCheckText(), QStringLiteral("[主机号]不能为空。"));
    form.SerialBox()->setText(QStringLiteral("NONE"));
    EXPECT_FALSE(form.CheckNew());
    EXPECT_EQ(form.LastCheckTitle(), QStringLiteral("数据无效"));
    EXPECT_EQ(form.LastCheckText(), QStringLiteral("主机%1 NONE  没有入库").arg(form.ModelBox()->text()));
    // This host was received but not sold on loan: it passes the stock check that NONE failed and
    // is stopped by the next one.
    form.SerialBox()->setText(QStringLiteral("L-10"));
    EXPECT_FALSE(form.CheckNew());
    EXPECT_TRUE(form.LastCheckText().contains(QStringLiteral("没有融资进度记录"))) << U(form.LastCheckText());
    form.SerialBox()->setText(QStringLiteral("L-9"));
    EXPECT_TRUE(form.CheckNew());
}

TEST_F(LoanStepTest, TheLoanedListsFollowTheBusinessYearAlsoInJanuary)
{
    const QUuid a = SoldOnLoan(QStringLiteral("Y-1"));
    const QUuid b = SoldOnLoan(QStringLiteral("Y-2"));
    const QUuid c = SoldOnLoan(QStringLiteral("Y-3"));
    Posted(a, S::LoanedStep, QDateTime(), Day(2024, 12, 30));
    Posted(b, S::LoanedStep, QDateTime(), Day(2025, 1, 3));
    Posted(c, S::LoanedStep, QDateTime(), Day(2023, 12, 31));
    // The business date must be moved before the lists are read. With 10 January 2025, the loan of
    // 3 January 2025 is this year's, that of 30 December 2024 is last year's, and that of 31
    // December 2023, one day too early for last year, appears in the full list alone.
    dated->SetOpNow(QDate(2025, 1, 10));
    auto hostsOf = [&](const auto& list) {
        QStringList serials;
        for (int i = 0; i < Items(list)->Count(); ++i)
            serials << Line(list, i)->GetValue(3).toString();
        return serials;
    };
    EXPECT_EQ(hostsOf(Read<TThisYearLoanedStepKanBanCollection>()), QStringList{QStringLiteral("Y-2")});
    EXPECT_EQ(hostsOf(Read<TPriorYearLoanedStepKanBanCollection>()), QStringList{QStringLiteral("Y-1")});
    EXPECT_EQ(hostsOf(Read<TAllLoanedStepKanBanCollection>()).size(), 3);
    EXPECT_TRUE(Items(Read<TNotLoanedStepKanBanCollection>())->Count() == 0) << "loaned hosts leave the not-loaned kanban";
}

TEST_F(LoanStepTest, ALoanedLineTakesItsAmountsFromTheMortgageAgreementAndCountsDays)
{
    const QUuid plain = SoldOnLoan(QStringLiteral("D-1"));
    Posted(plain, S::SentStep, Day(2024, 6, 3));
    Posted(plain, S::LoanedStep, QDateTime(), Day(2024, 6, 13));
    auto list = Read<TThisYearLoanedStepKanBanCollection>();
    auto line = LineOf(list, plain);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetColumnCount(), 15);
    EXPECT_EQ(line->GetValue(9).toString(), QString()) << "no delivery note";
    EXPECT_EQ(line->GetValue(12).toString(), QString());
    EXPECT_EQ(line->GetValue(14).toString(), QString());
    // The days run from sending to loan, 3 June to 13 June, which makes 10. The sending date comes
    // from the earlier log, as the loan was logged without one.
    EXPECT_EQ(line->GetValue(13).toInt(), 10);
    EXPECT_EQ(line->GetValue(6).toString(), QString()) << "neither agreement";
    auto shortcut = query<IShortCutElement>(Items(list)->Get(0));
    ASSERT_TRUE(shortcut);
    EXPECT_TRUE(query<IHostLoanStepLogElement>(shortcut->GetTarget())) << "a double-click opens the newest log";

    // With a mortgage agreement (price 100000, loan 80000) the line takes its amounts.
    std::shared_ptr<TAdvHostMortgageAgreementElement> agreement;
    const QUuid financed = Financed(QStringLiteral("D-2"), &agreement);
    // This host got its agreement without a sale on loan, so its loan-step row is inserted by
    // hand; a log for a host without that row would be refused.
    Insert(QStringLiteral("CHostObject_LoanStep"), {{"Host_IID", conn->GuidToSql(financed)},
                                                    {"SalePlace_IID", conn->GuidToSql(salePlace)},
                                                    {"Cust_IID", conn->GuidToSql(person)},
                                                    {"WorkProcessIID", conn->GuidToSql(S::FirstStep)}});
    EXPECT_FALSE(LineOf(Read<TNotLoanedStepKanBanCollection>(), financed)) << "a host with a mortgage agreement";
    Posted(financed, S::LoanedStep, QDateTime(), Day(2024, 6, 14));
    auto withAgreement = LineOf(Read<TThisYearLoanedStepKanBanCollection>(), financed);
    ASSERT_TRUE(withAgreement);
    EXPECT_EQ(withAgreement->GetValue(6).value<Currency>(), Currency::FromInt(100000));
    EXPECT_EQ(withAgreement->GetValue(8).value<Currency>(), Currency::FromInt(80000));
}

TEST_F(LoanStepTest, TheListsOfALimitedUserShowOnlyHisSalePlaces)
{
    const QUuid mine = SoldOnLoan(QStringLiteral("P-1"));
    const QUuid other = SoldOnLoan(QStringLiteral("P-2"), salePlace2);
    // The login has to come before the kanban is read, and both hosts are sold beforehand, so that
    // the second is hidden by the user's limit and not merely absent.
    LogInLimitedTo(QStringLiteral("limited"), 0x7f, salePlace);
    auto kanban = Read<TNotLoanedStepKanBanCollection>();
    EXPECT_TRUE(LineOf(kanban, mine));
    EXPECT_FALSE(LineOf(kanban, other));
    // The customer's kanban shows all his hosts (the relationship plan decides who sees it).
    auto cust = Read<TCustLoanStepKanBanCollection>(book->GetCust(person));
    EXPECT_EQ(Items(cust)->Count(), 2);
}

TEST_F(LoanStepTest, TheManagerHoldsTheFourKanbansAndTheCustomersKanbanIsRegistered)
{
    auto manager = std::make_shared<THostLoanStepLogManager>();
    manager->SetAccountBook(book);
    auto children = query<ICollection>(std::static_pointer_cast<IAccountBookSyntax>(manager));
    ASSERT_TRUE(children);
    // The manager's children are there only after Synchronize. The comparison below covers their
    // order as well as their captions.
    ASSERT_EQ(query<ISynchronizationAble>(children)->Synchronize(0, nullptr), S_OK);
    QStringList captions;
    for (int i = 0; i < children->GetItems()->Count(); ++i)
        captions << query<IElement>(children->GetItems()->Get(i))->GetCaption();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("未放款融资进度看板"), QStringLiteral("本年已放款主机列表"),
                                     QStringLiteral("去年已放款主机列表"), QStringLiteral("所有已放款主机列表")}));
    // The list is made from its class name as text, so this fails if the name is not registered,
    // even though the class itself still compiles.
    auto cust = TTavVoucherClasses::NewList(QStringLiteral("TCustLoanStepKanBanCollection"), book->GetCust(person));
    ASSERT_TRUE(query<IElement>(cust));
    EXPECT_EQ(query<IElement>(cust)->GetCaption(), QStringLiteral("张三 放款融资进度看板"));
}

} // namespace
