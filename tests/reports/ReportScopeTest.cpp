// Sale places in the reports, both sides, on a book where 北京总店 and 上海分店
// hold the same documents: the lists limited by the user's range show a user
// of 上海分店 none of 北京总店's rows, in their rows, sums and exports, and a
// user without any sale place nothing (and no SQL error); the lists meant for
// the whole company, the receivable charts and the receivable and stock
// lists their callers bind to one sale place, customer or holder show every
// row they stand for, whatever the user's range (one sale place's
// instalments are the user's places' only: PlaceScopedListsTest).
#include <gtest/gtest.h>

#include "grid/CellsetOp.h"
#include "reports/CreditReceiveAbleCollection.h"
#include "reports/HostChargeAgreementWithChild.h"
#include "reports/HostMonthPriceList.h"
#include "reports/HostMortgageReceiveAbleList.h"
#include "reports/HostReceiveAbleCollection.h"
#include "reports/LeasingReceiveAbleList.h"
#include "reports/OrganStorageChart.h"
#include "reports/PayAbleCollection.h"
#include "reports/ReceiveAbleCharts.h"
#include "reports/StorageHostCollection.h"
#include "support/TestText.h"

#include "ReportBookFixture.h"

namespace {

// Fixture in which the two sale places hold mirror-image documents told apart by the tags BJ and
// SH, so whatever a list shows of one place has an equal counterpart at the other. A test logs a
// user in with As, has a new list made and reads it through See; the administrator's reading is
// the measure for the other users.
class ReportScopeTest : public ReportBookFixture {
protected:
    void SetUp() override
    {
        ReportBookFixture::SetUp();
        // An ASSERT in the base SetUp returns from that function alone, so without this check the
        // documents below would be written into a half-built book.
        if (HasFatalFailure())
            return;
        // Both passes write the same amounts and dates. Any document added for one place has to be
        // added for the other, or the halving in the first test no longer holds.
        for (const QUuid& place : {beijing, shanghai}) {
            const QString tag = place == beijing ? QStringLiteral("BJ") : QStringLiteral("SH");
            const QUuid sold = ReceiveAt(tag + QStringLiteral("-SOLD"), place);
            // The price of 90000 and the charge of 1000 make the 91000 that the two instalments
            // below cover with 30000 and 61000.
            const QUuid sale = Sell(sold, place, custA, 3, Money(90000), Money(1000), Money(91000));
            Period(sale, sold, place, custA, 1, Money(30000), Day(2024, 3, 1));
            // Both instalments fall due in March 2024, the month asked of the instalment list; a
            // date in another month would take them out of it.
            Period(sale, sold, place, custA, 2, Money(61000), Day(2024, 3, 20));
            MortgageBack(sold, place, custA, Money(1000), 1);
            ChargeAgreement(sold, place, custA, {Money(300), Money(200)}, Day(2024, 3, 13));
            auto agreement = NewAgreement(sold, Money(70000));
            ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
            // A second host that is never sold, so the stock lists have a row at each place.
            ReceiveAt(tag + QStringLiteral("-STOCK"), place);
        }
    }

    struct TScopedList {
        const char* name;
        // A maker instead of a finished list: each user gets a new object made after the login, so
        // no rows read for the user before can remain in it.
        std::function<Ref<IInterface>(ReportScopeTest&)> make;
    };

    // What a list shows the logged-in user: rows, sum and the CSV export.
    struct TSeen {
        // The starting values cannot pass for a good empty reading: E_FAIL is not S_OK, and -1
        // rows is not 0.
        HResult read = E_FAIL;
        int rows = -1;
        Currency sum;
        QString csv;
    };
    TSeen See(const Ref<IInterface>& list)
    {
        TSeen seen;
        // The book has to be set before Synchronize, which reads through it.
        query<IAccountBookSyntax>(list)->SetAccountBook(book);
        seen.read = query<ISynchronizationAble>(list)->Synchronize(0, nullptr);
        seen.rows = query<ICollection>(list)->GetItems()->Count();
        // A list that offers no ISumAble leaves the sum at Currency(), so comparing its sums among
        // users holds without saying anything about its rows.
        if (auto sum = query<ISumAble>(list))
            seen.sum = sum->GetSum();
        // The export is made from the list's own cell set, which is why each list given to See has
        // to derive from TDBListBase; the result of the cast is used unchecked.
        seen.csv = CellsetText(std::dynamic_pointer_cast<TDBListBase>(list)->GetCellSet(), QLatin1Char(','));
        return seen;
    }
    void As(const char* user) { ReportBookFixture::As(QString::fromLatin1(user)); }
};

template <class T, class... A>
Ref<IInterface> Make(A&&... args)
{
    // The cast to IAccountBookSyntax names one path to IInterface. A list implementing several
    // interfaces may reach that base in more than one way, and a direct conversion would then be
    // ambiguous.
    return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<T>(std::forward<A>(args)...));
}

} // namespace

// Reads each list three times: as the administrator for the whole, as a user of one place for
// exactly half, and as a user without a place for nothing. A list belongs in this table only if
// the data of SetUp gives it rows at both places.
TEST_F(ReportScopeTest, ListsOfTheUsersRangeShowOnlyItsRowsAndNoPlaceShowsNothing)
{
    const TScopedList lists[] = {
        {"local credit", [](auto&) { return Make<TLocalCreditReceiveAbleList>(); }},
        {"credit overdue 1 month", [](auto&) { return Make<TCredit1MonthReceiveAbleList>(); }},
        {"local host receivables", [](auto&) { return Make<TLocalHostReceiveAbleList>(); }},
        {"advances", [](auto&) { return Make<TLeasingReceiveAbleList>(); }},
        {"local mortgage", [](auto&) { return Make<TLocalHostMortgageReceiveAbleList>(); }},
        {"local stock", [](auto&) { return Make<TLocalStoreageHostCollection>(); }},
        {"charges this week", [](auto&) { return Make<TThisWeekHostChargeWithChildAgreement>(); }},
        {"charges this month", [](auto&) { return Make<TThisMonthHostChargeWithChildAgreement>(); }},
        {"charges this year", [](auto&) { return Make<TThisYearHostChargeWithChildAgreement>(); }},
        {"charges of a year", [](auto&) { return Make<TDateRangeHostChargeAgreement>(YearRange(2024), QStringLiteral("2024 年")); }},
        {"all charges", [](auto&) { return Make<TAllHostChargeWithChildAgreement>(); }},
        {"instalments due in March", [](auto&) { return Make<TDateRangeHostMonthPriceList>(MonthRange(2024, 3), QStringLiteral("3 月")); }},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.name);
        As("Administrator");
        const TSeen all = See(l.make(*this));
        ASSERT_EQ(all.read, S_OK);
        // With no rows at all the halves would agree as 0 and 0, and a list that reads nothing
        // would pass.
        ASSERT_GT(all.rows, 0);
        EXPECT_EQ(all.rows % 2, 0) << "both places hold the same";
        // The host tags must show in the administrator's export; otherwise the absence of BJ- for
        // the other user would prove nothing.
        EXPECT_TRUE(all.csv.contains(QStringLiteral("BJ-")) && all.csv.contains(QStringLiteral("SH-")));
        As("shanghai");
        const TSeen mine = See(l.make(*this));
        EXPECT_EQ(mine.read, S_OK);
        // If the administrator sees 4 rows, this user must see 2; the tags in the export then tell
        // whose rows they are.
        EXPECT_EQ(mine.rows, all.rows / 2);
        // The user's sum is doubled instead of the total being halved, so no division can round a
        // difference away.
        EXPECT_EQ(mine.sum + mine.sum, all.sum) << "the sum of his rows alone";
        EXPECT_FALSE(mine.csv.contains(QStringLiteral("BJ-"))) << "nor in the export";
        EXPECT_TRUE(mine.csv.contains(QStringLiteral("SH-")));
        As("nobody");
        const TSeen none = See(l.make(*this));
        EXPECT_EQ(none.read, S_OK) << "no SQL error";
        EXPECT_EQ(none.rows, 0);
        EXPECT_EQ(none.sum, Currency());
    }
}

// The opposite rule to the test above: the reading must not change with the user, not even for one
// without a sale place. Rows, sum and tags are compared with the administrator's reading of the
// same list.
TEST_F(ReportScopeTest, CompanyListsChartsAndBoundListsShowEveryRowTheyStandFor)
{
    // Some makers capture the test itself, because a list bound to a place or customer takes that
    // object from the book when it is made.
    const TScopedList lists[] = {
        {"company credit", [](auto&) { return Make<TCompanyCreditReceiveAbleList>(); }},
        {"company host receivables", [](auto&) { return Make<TCompanyHostReceiveAbleList>(); }},
        {"company mortgage", [](auto&) { return Make<TCompanyMortgageReceiveAble>(); }},
        {"company stock", [](auto&) { return Make<TCompanyStoreageHostCollection>(); }},
        {"payables plan", [](auto&) { return Make<TCompanyCreditPayAbleList>(); }},
        {"payables detail", [](auto&) { return Make<TCompanyHostPayAbleList>(); }},
        {"money sources", [](auto&) { return Make<TMoneySourceReceiveAbleChart>(); }},
        {"by sale place", [](auto&) { return Make<TSalePlaceReceiveAbleChart>(); }},
        {"by catalog", [](auto&) { return Make<TCatalogReceiveAbleChart>(); }},
        {"stock by holder", [](auto&) { return Make<TOrganStorageChart>(); }},
        {"北京总店's receivables", [this](auto&) { return Make<TSalePlaceHostReceiveAbleList>(book->GetSalePlace(beijing)); }},
        {"张三's receivables",
         [this](auto&) { return Make<TCustHostReceiveAbleList>(query<ICustElement>(book->GetCust(custA))); }},
        {"北京总店's stock", [this](auto&) { return Make<TOrganStoreageHostCollection>(book->GetSalePlace(beijing)); }},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.name);
        As("Administrator");
        const TSeen all = See(l.make(*this));
        ASSERT_EQ(all.read, S_OK);
        ASSERT_GT(all.rows, 0);
        for (const char* user : {"shanghai", "nobody"}) {
            SCOPED_TRACE(user);
            As(user);
            const TSeen seen = See(l.make(*this));
            EXPECT_EQ(seen.read, S_OK);
            EXPECT_EQ(seen.rows, all.rows);
            EXPECT_EQ(seen.sum, all.sum);
            // Only the presence of the BJ tag is compared, not demanded, since a chart may show
            // totals without naming a host.
            EXPECT_EQ(seen.csv.contains(QStringLiteral("BJ-")), all.csv.contains(QStringLiteral("BJ-")));
        }
    }
}
