// The mortgage agreement and the monthly deductions on a real book: every
// save, edit, void and delete moves the host's mortgage-back row in the same
// batch, periods go one after the other, and amounts of any sign keep the
// statements' meaning.
#include <gtest/gtest.h>

#include <QMenu>

#include "data/SQLVoucherOP.h"
#include "financing/MortgageFixture.h"
#include "support/TestText.h"
#include "support/FixtureWrites.h"

namespace {

class MortgageBatchesTest : public MortgageFixture {};

TEST_F(MortgageBatchesTest, ANewAgreementStartsWithTheTermsAndWritesItsRow)
{
    const QUuid host = Receive(QStringLiteral("M-1"));
    auto agreement = NewAgreement(host);
    EXPECT_EQ(agreement->Record().LoanMonth, 12);
    EXPECT_EQ(agreement->Record().LoanMonthRate, Currency::FromRaw(45750));
    EXPECT_EQ(agreement->GetLoanMonth(), Currency::FromInt(12));
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    auto back = Back(host);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetLoanAmount(), Currency::FromInt(80000));
    EXPECT_EQ(back->GetLoanMonth(), 12);
    EXPECT_EQ(back->GetBackPeriodIndex(), 0);
    EXPECT_EQ(back->GetRepaymentDate().date(), QDate(2024, 1, 31));
    EXPECT_EQ(back->GetLeasingCnt(), 0);
    // A second live agreement of the host is refused by the data base.
    auto second = NewAgreement(host);
    EXPECT_NE(second->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_EQ(CountRows(QStringLiteral("V_HostMortgageAgreement where Host_IID=") + HostLit(host)), 1);
}

TEST_F(MortgageBatchesTest, DeductionsMoveTheRowOnePeriodAtATime)
{
    const QUuid host = Financed(QStringLiteral("M-2"));
    auto first = NextDeduction(host);
    ASSERT_EQ(first->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    auto second = NextDeduction(host, Currency::FromInt(50), Currency::FromInt(3000));
    // Another program prepared period 2 as well.
    auto rival = NextDeduction(host);
    ASSERT_EQ(second->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    EXPECT_NE(rival->GetSQLVoucherOP().Save(), S_OK) << "the period was deducted by the other program";
    auto back = Back(host);
    EXPECT_EQ(back->GetBackPeriodIndex(), 2);
    EXPECT_EQ(back->GetBackPrincipayTotal(), first->GetPrincipay() + second->GetPrincipay());
    EXPECT_EQ(back->GetBackInterestTotal(), first->GetInterest() + second->GetInterest());
    EXPECT_EQ(back->GetBackForfeitTotal(), Currency::FromInt(50));
    EXPECT_EQ(back->GetLeasingTotal(), Currency::FromInt(3000));
    EXPECT_EQ(back->GetLeasingCnt(), 1) << "only a deduction with an advance counts";
    // A host without a mortgage-back row gets no deduction.
    const QUuid bare = Receive(QStringLiteral("M-3"));
    auto orphan = std::make_shared<TAdvHostMortgageReceiveMoneyElement>();
    orphan->SetAccountBook(book);
    TMortgageDeductionDraft draft;
    draft.Host_IID = bare;
    draft.PeriodIndex = 1;
    orphan->PrepareFrom(draft);
    EXPECT_NE(orphan->GetSQLVoucherOP().Save(), S_OK);
}

TEST_F(MortgageBatchesTest, OnlyTheNewestPeriodIsVoidedAndANegativePenaltyTouchesNoOtherHost)
{
    const QUuid other = Financed(QStringLiteral("M-4"));
    ASSERT_EQ(NextDeduction(other)->GetSQLVoucherOP().Save(), S_OK);
    const QUuid host = Financed(QStringLiteral("M-5"));
    std::shared_ptr<TAdvHostMortgageReceiveMoneyElement> d[3];
    for (int i = 0; i < 3; ++i) {
        d[i] = NextDeduction(host, i == 2 ? Currency::FromInt(-50) : Currency(), i == 2 ? Currency::FromInt(-50) : Currency());
        ASSERT_EQ(d[i]->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    }
    const QString otherRow = Value(QStringLiteral("select BackPrincipayTotal||'/'||BackForfeitTotal||'/'||LeasingTotal||'/'||"
                                                  "BackPeriodIndex from CHostObject_MortgageBack where Host_IID=")
                                   + HostLit(other))
                                 .toString();
    QString reason;
    EXPECT_FALSE(d[1]->CanInValid(reason));
    EXPECT_EQ(reason, QStringLiteral("请先作废 3 期扣款"));
    ASSERT_EQ(d[2]->GetSQLVoucherOP().InValid(true), S_OK) << U(conn->GetLastError());
    auto back = Back(host);
    EXPECT_EQ(back->GetBackPeriodIndex(), 2);
    EXPECT_EQ(back->GetBackForfeitTotal(), Currency());
    EXPECT_EQ(back->GetLeasingTotal(), Currency());
    EXPECT_EQ(back->GetLeasingCnt(), 0);
    EXPECT_EQ(back->GetBackPrincipayTotal(), d[0]->GetPrincipay() + d[1]->GetPrincipay());
    EXPECT_EQ(Value(QStringLiteral("select BackPrincipayTotal||'/'||BackForfeitTotal||'/'||LeasingTotal||'/'||"
                                   "BackPeriodIndex from CHostObject_MortgageBack where Host_IID=")
                    + HostLit(other))
                  .toString(),
              otherRow);
    // Then period 2 is the newest and may go.
    ASSERT_EQ(d[1]->GetSQLVoucherOP().InValid(true), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(Back(host)->GetBackPeriodIndex(), 1);
}

TEST_F(MortgageBatchesTest, EditsKeepOrResetTheDeductionsAndAVoidDeletesThem)
{
    std::shared_ptr<TAdvHostMortgageAgreementElement> agreement;
    const QUuid host = Financed(QStringLiteral("M-6"), &agreement);
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(NextDeduction(host, Currency(), i == 1 ? Currency::FromInt(2000) : Currency())->GetSQLVoucherOP().Save(), S_OK);
    // The totals drift (as after an edit by hand); an edit without new terms recomputes them.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update CHostObject_MortgageBack set LeasingTotal=0, LeasingCnt=7")), S_OK);
    agreement->Record().RepaymentAccount = QStringLiteral("6222-0002");
    agreement->SetModifyFlags(0);
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    auto back = Back(host);
    EXPECT_EQ(back->GetBackPeriodIndex(), 2);
    EXPECT_EQ(back->GetLeasingTotal(), Currency::FromInt(2000));
    EXPECT_EQ(back->GetLeasingCnt(), 1);
    EXPECT_EQ(back->GetRepaymentAccount(), QStringLiteral("6222-0002"));
    // New terms: every deduction goes and deducting starts again.
    agreement->Record().LoanMonthRate = Currency::FromInt(5);
    agreement->SetModifyFlags(THostMortgageAgreementElement::RateChanged);
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    back = Back(host);
    EXPECT_EQ(back->GetBackPeriodIndex(), 0);
    EXPECT_EQ(back->GetLoanMonthRate(), Currency::FromInt(5));
    EXPECT_EQ(back->GetLeasingTotal(), Currency());
    EXPECT_EQ(CountRows(QStringLiteral("V_HostMortgageReceiveMoney where Host_IID=") + HostLit(host)), 0);
    ASSERT_EQ(NextDeduction(host)->GetSQLVoucherOP().Save(), S_OK);
    QString question;
    EXPECT_TRUE(agreement->CanInValid(question));
    EXPECT_EQ(question, QStringLiteral("确实要作废RZ-1吗!\r\n该操作同时将删除相关融资扣款记录。"));
    // The rows of the host the stored agreement names go, whatever host its copy names.
    const QUuid another = Financed(QStringLiteral("M-6B"));
    ASSERT_EQ(NextDeduction(another)->GetSQLVoucherOP().Save(), S_OK);
    agreement->Record().Host_IID = another;
    ASSERT_EQ(agreement->GetSQLVoucherOP().InValid(true), S_OK) << U(conn->GetLastError());
    EXPECT_FALSE(Back(host));
    EXPECT_EQ(CountRows(QStringLiteral("V_HostMortgageReceiveMoney where Host_IID=") + HostLit(host)), 0);
    EXPECT_TRUE(Back(another));
    EXPECT_EQ(CountRows(QStringLiteral("V_HostMortgageReceiveMoney where Host_IID=") + HostLit(another)), 1);
}

// A draft deduction stays out of the host's repayments; posting it from its
// row's menu moves them on exactly as saving a posted deduction does, and a
// draft of a period another deduction took is refused and changes nothing.
TEST_F(MortgageBatchesTest, ADraftDeductionPostedFromItsRowsMenuMovesTheHostOn)
{
    const QUuid host = Financed(QStringLiteral("M-8"));
    const QString backRow = QStringLiteral("select BackPeriodIndex||'/'||BackPrincipayTotal||'/'||BackInterestTotal||'/'||"
                                           "BackForfeitTotal||'/'||LeasingTotal||'/'||LeasingCnt from CHostObject_MortgageBack "
                                           "where Host_IID=")
        + HostLit(host);
    const auto postFromMenu = [this](TAdvHostMortgageReceiveMoneyElement& deduction) {
        QMenu menu;
        EXPECT_EQ(deduction.AddMenuItems(menu, InterfaceId::Of<IPriorityListItem>(), 0, 0), S_OK);
        for (QAction* action : menu.actions())
            if (action->text() == QStringLiteral("过账(&P)")) {
                EXPECT_TRUE(action->isEnabled()) << "a draft offers Post";
                messages.clear();
                answer = MsgBox::IdYes; // "确认要过账…"
                action->trigger();
                return true;
            }
        return false;
    };
    const QString before = Value(backRow).toString();
    auto draft = NextDeduction(host, Currency::FromInt(100), Currency::FromInt(3000));
    draft->SetStatus(VoucherStatus::Draft);
    // Another desk keeps a draft of the same period.
    auto rival = NextDeduction(host);
    rival->SetStatus(VoucherStatus::Draft);
    ASSERT_EQ(draft->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    ASSERT_EQ(rival->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(Value(backRow).toString(), before) << "a draft moves nothing";

    ASSERT_TRUE(postFromMenu(*draft));
    EXPECT_EQ(draft->GetStatus(), VoucherStatus::Posted) << U(conn->GetLastError());
    auto back = Back(host);
    EXPECT_EQ(back->GetBackPeriodIndex(), 1);
    EXPECT_EQ(back->GetBackPrincipayTotal(), draft->GetPrincipay());
    EXPECT_EQ(back->GetBackInterestTotal(), draft->GetInterest());
    EXPECT_EQ(back->GetBackForfeitTotal(), Currency::FromInt(100));
    EXPECT_EQ(back->GetLeasingTotal(), Currency::FromInt(3000));
    EXPECT_EQ(back->GetLeasingCnt(), 1);
    // The same row a posted deduction saved at once leaves.
    const QString posted = Value(backRow).toString();
    {
        const QUuid twin = Financed(QStringLiteral("M-9"));
        ASSERT_EQ(NextDeduction(twin, Currency::FromInt(100), Currency::FromInt(3000))->GetSQLVoucherOP().Save(), S_OK);
        EXPECT_EQ(Value(QString(backRow).replace(HostLit(host), HostLit(twin))).toString(), posted);
    }

    // The rival draft's period is taken now: its post is refused, the row stays.
    ASSERT_TRUE(postFromMenu(*rival));
    EXPECT_EQ(rival->GetStatus(), VoucherStatus::Draft);
    EXPECT_EQ(Value(QStringLiteral("select Status from V_HostMortgageReceiveMoney where IID=") + conn->GuidToSql(rival->GetIID()))
                  .toInt(),
              VoucherStatus::Draft);
    EXPECT_EQ(Value(backRow).toString(), posted);
    // Deleting the draft leaves the host as it is; the next period follows on.
    ASSERT_EQ(rival->GetSQLVoucherOP().Delete(true), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(Value(backRow).toString(), posted);
    auto next = NextDeduction(host);
    next->SetStatus(VoucherStatus::Draft);
    ASSERT_EQ(next->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    ASSERT_TRUE(postFromMenu(*next));
    EXPECT_EQ(Back(host)->GetBackPeriodIndex(), 2);
    EXPECT_EQ(Back(host)->GetBackPrincipayTotal(), draft->GetPrincipay() + next->GetPrincipay());
}

TEST_F(MortgageBatchesTest, ADeletedDraftTakesItsRowAlong)
{
    const QUuid host = Receive(QStringLiteral("M-7"));
    auto draft = NewAgreement(host);
    draft->SetStatus(-1);
    ASSERT_EQ(draft->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    EXPECT_TRUE(Back(host)) << "a draft writes its row too";
    // The row of the host the stored draft names goes, whatever host its copy names.
    const QUuid another = Financed(QStringLiteral("M-7B"));
    draft->Record().Host_IID = another;
    ASSERT_EQ(draft->GetSQLVoucherOP().Delete(true), S_OK) << U(conn->GetLastError());
    EXPECT_FALSE(Back(host));
    EXPECT_TRUE(Back(another));
    auto agreement = NewAgreement(host);
    EXPECT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    EXPECT_TRUE(Back(host));
}

} // namespace
