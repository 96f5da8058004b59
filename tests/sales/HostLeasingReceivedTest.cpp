// The advance repayment on a real book: it stores its summary, a saved one
// is never rewritten, a new one keeps host and customer, voiding a split one
// gives the amount back, and the host's advance account shows its posted and
// rechecked repayments as income with a running balance.
#include "core/FormatRoutines.h"
#include "core/SynchronizeRoutines.h"
#include "hosts/HostLeasingCACollection.h"
#include "hosts/IndexSNAble.h"
#include "sales/HostLeasingReceivedCollection.h"
#include "sales/HostLeasingReceivedManager.h"
#include "sales/MoneyInFixture.h"

namespace {

// Adds nothing to the fixture; the class exists so that these tests form a suite under their own
// name.
class HostLeasingReceivedTest : public MoneyInFixture {};

// Covers storing a draft, changing a copy of it after it was read back, and turning that same copy
// into the start of a further repayment.
TEST_F(HostLeasingReceivedTest, ARepaymentStoresItsSummaryAndASavedOneIsNeverRewritten)
{
    const QUuid host = Receive(QStringLiteral("DK-1"));
    auto repayment = NewRepayment(host, Money(1200));
    // Saved as a draft, status -1, so that the attempt to change it below shows that even a draft
    // is not rewritten.
    repayment->Prem().Status = -1;
    ASSERT_EQ(repayment->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    auto read = ReadRepayment(repayment->GetIID());
    ASSERT_TRUE(read);
    EXPECT_EQ(U(read->Record().UseFor), U(QStringLiteral("还五月垫款"))) << "the summary the form requires is stored";
    EXPECT_EQ(read->Record().Amount, Money(1200));
    // The date goes through ShortDateText so that the expected hint follows the same date format
    // as the code under test.
    EXPECT_EQ(U(read->GetHint()), U(QStringLiteral("金额:1,200\r\n日期:%1\r\n用途:还五月垫款").arg(ShortDateText(QDate(2024, 6, 17)))));
    read->Record().Amount = Money(1);
    read->Record().UseFor = QStringLiteral("改");
    // The save reports S_OK although it changes nothing. A caller cannot tell this from the
    // result, so the row is read again to compare the amount.
    ASSERT_EQ(read->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_EQ(ReadRepayment(read->GetIID())->Record().Amount, Money(1200)) << "an edited draft changes no row";
    EXPECT_EQ(read->GetActionsOfStatus(0), 10) << "a posted repayment is never edited";

    // InitNew runs on the element that still holds the edited values, which proves that amount and
    // pay style are cleared while the two links survive.
    read->InitNew();
    EXPECT_EQ(read->Record().Host_IID, host) << "a further repayment keeps host and customer";
    EXPECT_EQ(read->Record().Cust_IID, person);
    EXPECT_EQ(read->Record().Amount, Currency());
    EXPECT_TRUE(read->Record().PayStyle.isEmpty());
}

// Uses an amount with all four decimals, so any rounding on the way back to the pre-received money
// would show.
TEST_F(HostLeasingReceivedTest, VoidingASplitRepaymentReturnsExactlyItsAmount)
{
    const QUuid host = Receive(QStringLiteral("DK-2"));
    const QUuid pre = PreReceived(Money(500));
    auto repayment = NewRepayment(host, Money(1234));
    repayment->Record().Amount = Currency::FromRaw(12345678);  // 1234.5678
    repayment->Record().VPreReceiveIID = pre;
    ASSERT_EQ(repayment->GetSQLVoucherOP().Save(), S_OK);
    ASSERT_EQ(repayment->GetSQLVoucherOP().InValid(true), S_OK) << U(conn->GetLastError());
    // Saving left the 500 untouched and the void added the amount: 500 + 1234.5678 = 1734.5678.
    // The comparison is on text, so floating point tolerance cannot hide a lost digit.
    EXPECT_EQ(U(Scalar(QStringLiteral("select RemainAmount from V_PreReceived")).toString()), "1734.5678");
    const QStringList card = ReadRepayment(repayment->GetIID())->CardValues();
    ASSERT_EQ(card.size(), 13);
    EXPECT_TRUE(card[11].contains(QStringLiteral("转预收款单据")));
}

// Three repayments are saved and end posted, rechecked and voided. The voided 999 is large enough
// to spoil both the count and the balances if it slipped into the account.
TEST_F(HostLeasingReceivedTest, TheAdvanceAccountListsPostedAndRecheckedRepaymentsAsIncome)
{
    const QUuid host = Receive(QStringLiteral("DK-3"));
    auto first = NewRepayment(host, Money(300));
    // Dated before the second repayment, so the account is expected to list 300 first and then
    // 200.
    first->Prem().VrDate = At(5, 1);
    ASSERT_EQ(first->GetSQLVoucherOP().Save(), S_OK);
    auto second = NewRepayment(host, Money(200));
    ASSERT_EQ(second->GetSQLVoucherOP().Save(), S_OK);
    ASSERT_EQ(second->GetSQLVoucherOP().Recheck(true), S_OK);
    auto voided = NewRepayment(host, Money(999));
    ASSERT_EQ(voided->GetSQLVoucherOP().Save(), S_OK);
    ASSERT_EQ(voided->GetSQLVoucherOP().InValid(true), S_OK);

    auto hostElement = book->GetHost(host);
    auto account = hostElement->GetLeasingCA();
    auto accountRows = query<ISynchronizationAble>(account);
    ASSERT_TRUE(accountRows) << "the host's advance account";
    // The account's rows are read from the data base by this call, so the items are taken only
    // after it.
    ASSERT_EQ(accountRows->Synchronize(0, nullptr), S_OK);
    auto items = query<ICollection>(account)->GetItems();
    ASSERT_EQ(items->Count(), 2) << "statuses 0 and 1 only";
    Currency balance;
    const qint64 expected[] = {300, 500};
    for (int i = 0; i < 2; ++i) {
        auto row = std::dynamic_pointer_cast<TCA_HostLeasingReceivedElement>(items->Get(i));
        ASSERT_TRUE(row);
        EXPECT_EQ(U(row->GetOwnColumnValue(1).toString()), U(QStringLiteral("客户还垫款")));
        EXPECT_EQ(row->GetOwnColumnValue(3).value<Currency>(), Currency()) << "no expense";
        // A row does not look up its predecessor; the caller hands it the balance so far. From 0
        // the first row gives 300, and from 300 the second gives 300 + 200 = 500.
        row->SetBalanceBefore(balance);
        balance = row->GetBalanceAfter();
        EXPECT_EQ(balance, Money(expected[i]));
    }
    auto list = std::make_shared<THostElementHostLeasingReceived>(hostElement);
    EXPECT_EQ(U(list->GetHref()), U(QStringLiteral("{E5D35836-A88F-4ADE-AA72-CE290928BA71}.folders[{0A54D3FD-4DDF-4F19-9A67-8B5FC9408899}]")));
    EXPECT_TRUE(list->GetCaption().endsWith(QStringLiteral(" 代垫还款单")));
    auto cust = book->GetCust(person);
    // The list is created from its class name as text, with the customer as its owner. The string
    // must match the registered name exactly, since the compiler cannot check it.
    auto byCust = TTavVoucherClasses::NewList(QStringLiteral("TCustHostLeasingReceived"), cust);
    auto sync = query<ISynchronizationAble>(byCust);
    ASSERT_TRUE(sync);
    ASSERT_EQ(sync->Synchronize(0, nullptr), S_OK) << U(conn->GetLastError());
    // The customer's list leaves out the voided repayment as well, so it agrees with the host's
    // account.
    EXPECT_EQ(query<ICollection>(byCust)->GetItems()->Count(), 2);
    EXPECT_EQ(U(query<IElement>(byCust)->GetCaption()), U(QStringLiteral("张三 代垫还款单")));
}

TEST_F(HostLeasingReceivedTest, TheManagerBeginsWithTheReceivablesListThatIsNotThereYet)
{
    auto manager = std::make_shared<THostLeasingReceivedManager>();
    // The manager needs its book before EnsureLoaded builds the child lists.
    manager->SetAccountBook(book);
    manager->EnsureLoaded();
    ASSERT_EQ(manager->GetItems()->Count(), 7);
    // Position 0 is part of the expectation: the placeholder takes the first place and counts as
    // one of the seven items.
    auto first = query<IElement>(manager->GetItems()->Get(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(U(first->GetTypeName()), U(QStringLiteral("尚未提供")));
}

} // namespace
