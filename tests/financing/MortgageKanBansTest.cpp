// The mortgage kanbans: hosts whose deductions are not complete (the user's
// sale places), a customer's financed hosts, and the advances owed (every
// sale place) as the first children of their folders.
#include "financing/HostMortgageAgreementManager.h"
#include "financing/LoanStepFixture.h"
#include "financing/MortgageKanBans.h"
#include "sales/HostLeasingReceivedManager.h"
#include "support/FixtureWrites.h"

namespace {

// Finances hosts through the fixture, overwrites their mortgage-back rows by SQL, and then reads
// each collection from the book to compare its rows by column. SetBack puts a loan into a chosen
// state without running real deductions, and FirstChild checks that the same kind of collection
// stands first beneath its manager. The rows have to be in place before a collection is read, and
// the limited user logs in after the fixture's writes. Column 5 holds the host's serial in the
// deduction kanbans, but the amount owed in the advance kanban.
class MortgageKanBansTest : public LoanStepFixture {
protected:
    // The host's mortgage-back row moved to `deducted` periods, with advances.
    void SetBack(const QUuid& host, const QString& deducted, Currency leasing = Currency())
    {
        // The period is pasted in as SQL text, so "NULL" writes a real null and not a string. A
        // zero advance gets a count of 0, any other amount a count of 2. A failed ASSERT here
        // leaves this helper but not the case that called it.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update CHostObject_MortgageBack set BackPeriodIndex=%1, LeasingTotal=%2, "
                                                        "LeasingCnt=%3 where Host_IID=%4")
                                             .arg(deducted, conn->CurrencyToSql(leasing))
                                             .arg(leasing.IsZero() ? 0 : 2)
                                             .arg(HostLit(host))),
                  S_OK)
            << U(conn->GetLastError());
    }
    // TManager can't be deduced and must be named by the caller. The check is an EXPECT because
    // gtest's ASSERT macros can't be used in a function that returns a value.
    template <class TManager>
    Ref<IInterface> FirstChild()
    {
        auto manager = std::make_shared<TManager>();
        manager->SetAccountBook(book);
        auto children = query<ICollection>(std::static_pointer_cast<IAccountBookSyntax>(manager));
        EXPECT_EQ(query<ISynchronizationAble>(children)->Synchronize(0, nullptr), S_OK);
        // An empty folder gives null, which the callers' cast check then reports.
        return children->GetItems()->Count() ? children->GetItems()->Get(0) : nullptr;
    }
};

TEST_F(MortgageKanBansTest, TheNotCompleteKanbanLeavesFullyDeductedLoansToTheCustomersKanban)
{
    const QUuid done = Financed(QStringLiteral("K-1"));
    const QUuid open = Financed(QStringLiteral("K-2"));
    const QUuid fresh = Financed(QStringLiteral("K-3"));
    // The loan runs to period 12, so 12 means fully deducted and 11 leaves one period open.
    SetBack(done, QStringLiteral("12"));
    SetBack(open, QStringLiteral("11"));
    // A null period is a loan with no deduction yet. Comparing null in SQL yields unknown, so this
    // row shows that such a loan is still listed.
    SetBack(fresh, QStringLiteral("NULL"));
    auto first = FirstChild<THostMortgageAgreementManager>();
    ASSERT_TRUE(std::dynamic_pointer_cast<TNotCompleteMortageKanBanCollection>(first)) << "the manager's first child";
    auto kanban = Read<TNotCompleteMortageKanBanCollection>();
    EXPECT_EQ(kanban->GetCaption(), QStringLiteral("融资扣款看板"));
    QStringList serials;
    for (int i = 0; i < Items(kanban)->Count(); ++i)
        serials << Line(kanban, i)->GetValue(5).toString();
    // Sorted because the order of the rows is not what is checked.
    serials.sort();
    EXPECT_EQ(serials, (QStringList{QStringLiteral("K-2"), QStringLiteral("K-3")}));

    auto cust = Read<TCustMortageKanBanCollection>(book->GetCust(person));
    EXPECT_EQ(cust->GetCaption(), QStringLiteral("张三 融资月度扣款看板"));
    // The customer's kanban keeps all three loans, the finished K-1 included.
    ASSERT_EQ(Items(cust)->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        auto line = Line(cust, i);
        if (line->GetValue(5).toString() == QStringLiteral("K-1")) {
            EXPECT_EQ(line->GetValue(15).toString(), QStringLiteral("还款完毕"));
            EXPECT_EQ(line->GetValue(16).toString(), QStringLiteral("还款完毕"));
            EXPECT_EQ(line->GetValue(17).toString(), QString());
        }
        if (line->GetValue(5).toString() == QStringLiteral("K-2")) {
            EXPECT_FALSE(line->GetValue(16).toString().isEmpty());
            EXPECT_EQ(line->GetValue(17).toString(), QString());
        }
    }
    // The book's look-up makes the same list.
    auto looked = query<IElement>(book->GetCustMortageKanBanCollection(book->GetCust(person)));
    ASSERT_TRUE(looked);
    EXPECT_EQ(looked->GetCaption(), QStringLiteral("张三 融资月度扣款看板"));
}

TEST_F(MortgageKanBansTest, TheNotCompleteKanbanOfALimitedUserShowsHisSalePlacesOnly)
{
    const QUuid mine = Financed(QStringLiteral("K-4"));
    const QUuid other = Financed(QStringLiteral("K-5"));
    // Both hosts are financed alike; moving the back row of K-5 to the second sale place is what
    // sets them apart for the limited user.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update CHostObject_MortgageBack set SalePlace_IID=%1 where Host_IID=%2")
                                         .arg(conn->GuidToSql(salePlace2), HostLit(other))),
              S_OK);
    LogInLimitedTo(QStringLiteral("limited"), 0x7f, salePlace);
    auto kanban = Read<TNotCompleteMortageKanBanCollection>();
    ASSERT_EQ(Items(kanban)->Count(), 1);
    EXPECT_EQ(Line(kanban, 0)->GetValue(5).toString(), QStringLiteral("K-4"));
    Q_UNUSED(mine);
}

TEST_F(MortgageKanBansTest, TheAdvanceKanbanListsWhatIsOwedAtEverySalePlaceAndOpensTheCustomer)
{
    const QUuid owed = Financed(QStringLiteral("A-1"));
    const QUuid settled = Financed(QStringLiteral("A-2"));
    const QUuid over = Financed(QStringLiteral("A-3"));
    SetBack(owed, QStringLiteral("2"), Currency::FromInt(5000));
    // No advance was made here, so nothing is owed and the host must not be listed.
    SetBack(settled, QStringLiteral("0"));
    // More repaid than advanced: listed with a negative amount owed.
    SetBack(over, QStringLiteral("1"), Currency::FromInt(1000));
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update CHostObject_MortgageBack set SalePlace_IID=%1 where Host_IID=%2")
                                         .arg(conn->GuidToSql(salePlace2), HostLit(over))),
              S_OK);
    // 1500 repaid against 1000 advanced leaves 1000 - 1500 = -500 owed.
    Insert(QStringLiteral("V_HostLeasingReceived"), {{"IID", conn->GuidToSql(NewGUID())},
                                                    {"Status", QStringLiteral("0")},
                                                    {"Host_IID", HostLit(over)},
                                                    {"Amount", QStringLiteral("1500")}});
    // The user is limited to the first sale place while A-3 sits at the second, so two rows prove
    // that this kanban does not filter by the user's places.
    LogInLimitedTo(QStringLiteral("limited"), 0x7f, salePlace);
    auto first = FirstChild<THostLeasingReceivedManager>();
    ASSERT_TRUE(std::dynamic_pointer_cast<THostMortgageReceiveAble>(first)) << "the advance repayments' first child";
    auto kanban = Read<THostMortgageReceiveAble>();
    EXPECT_EQ(kanban->GetCaption(), QStringLiteral("客户融资垫款看板"));
    ASSERT_EQ(Items(kanban)->Count(), 2) << "every sale place; the settled host is left out";
    QStringList owedTexts;
    for (int i = 0; i < 2; ++i)
        owedTexts << Line(kanban, i)->GetValue(5).value<Currency>().ToString();
    // The sort compares texts: "-" comes before "5", which puts -500 first.
    owedTexts.sort();
    EXPECT_EQ(owedTexts, (QStringList{QStringLiteral("-500.0000"), QStringLiteral("5000.0000")}));
    EXPECT_EQ(Line(kanban, 0)->GetColumnKind(9), -1);
    // The row is a shortcut and not the customer itself, so the check follows its target.
    auto shortcut = query<IShortCutElement>(Items(kanban)->Get(0));
    ASSERT_TRUE(shortcut);
    EXPECT_TRUE(query<ICustElement>(shortcut->GetTarget())) << "a double-click opens the customer";
}

} // namespace
