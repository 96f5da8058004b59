// The lists a user reaches from a kind's navigator node, from a customer,
// from a sale place and from the business report, on a book where 北京总店
// and 上海分店 hold the same documents of one customer: a clerk of 上海分店
// gets none of 北京总店's rows, numbers or amounts (rows, CSV export), and
// the figures of 北京总店 alone (its row in the monthly and yearly reports,
// its due-and-received chart and the instalments behind its due bar, its
// slice of the deliveries by sale place) show him nothing; the administrator
// sees both places. The documents are written as rows of their kinds' views
// by the shared one-document-at-a-place fixture.
#include <QHash>
#include <gtest/gtest.h>

#include "core/ChartInterfaces.h"
#include "core/CollectionOp.h"
#include "crm/CrmRegistration.h"
#include "crm/CustCRMDebt.h"
#include "crm/CustCRMHostCheck.h"
#include "crm/CustCRMIntention.h"
#include "financing/FinancingRegistration.h"
#include "grid/CellsetOp.h"
#include "reports/BizRpt.h"
#include "reports/HostMonthPriceList.h"
#include "reports/YearHostToCustCharts.h"
#include "sales/MoneyInRegistration.h"
#include "sales/PreReceivedRegistration.h"
#include "sales/SalesRegistration.h"
#include "support/PlaceDocuments.h"
#include "support/TestText.h"

#include "ReportBookFixture.h"

namespace {

// The tests share one path: As signs a user in, a list's reach builds it for that user, See reads
// it and flattens what it shows to text, and HasBeijing and HasShanghai look in that text for
// traces of either place. SetUp writes the book that this compares, so both places must hold the
// same set of documents.
class PlaceScopedListsTest : public ReportBookFixture {
protected:
    void SetUp() override
    {
        RegisterSales();
        RegisterMoneyIn();
        RegisterPreReceived();
        RegisterFinancing();
        RegisterCrm();
        ReportBookFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // lines below would go on with a book or connection that was never made.
        if (HasFatalFailure())
            return;
        auto sql = std::dynamic_pointer_cast<ISqlAccountBookElement>(book);
        auto registry = query<IDataBaseModel>(sql->GetDataBaseModel());
        ASSERT_TRUE(registry);
        TPlaceDocuments documents(*conn, *registry);
        // The same documents of 张三 at each place; 北京总店's amounts are
        // 7,131 and its numbers start with "BJ-", 上海分店's 2,468 and "SH-".
        for (const QUuid& place : {beijing, shanghai}) {
            const bool bj = place == beijing;
            const QString tag = bj ? QStringLiteral("BJ-") : QStringLiteral("SH-");
            // The two amounts and the two prefixes have no text in common, so a match on one
            // place's figure cannot come from the other place's row.
            const Currency amount = Money(bj ? 7131 : 2468);
            const QUuid host = ReceiveAt(tag + QStringLiteral("H"), place);
            // The column values are handed over as SQL text, so ids, amounts and strings are first
            // turned into literals by G, M and T; a plain number such as the 3 of PayStyleEx goes
            // in as it is.
            const QString cust = G(custA), hostLit = G(host), money = M(amount);
            // The day lies in the month and year the reports and charts below ask for, 3 and 2024;
            // a date outside them would leave those figures without these documents.
            const QDateTime march = Day(2024, 3, 6);
            const QList<std::pair<QUuid, TPlaceDocuments::TColumns>> kinds{
                {TavKinds::PreReceived, {{"Cust_IID", cust}, {"TotalAmount", money}, {"RemainAmount", money}}},
                {TavKinds::HostLeasingReceived, {{"Cust_IID", cust}, {"Host_IID", hostLit}, {"Amount", money}}},
                {TavKinds::HostCustAgreement,
                 {{"Cust_IID", cust}, {"Host_IID", hostLit}, {"HostPrice", money}, {"PayStyleEx", "3"}, {"X_CustPrice", money}}},
                {TavKinds::HostMortgageAgreement, {{"Cust_IID", cust}, {"Host_IID", hostLit}, {"LoanAmount", money}}},
                {TavKinds::HostMortgageReceiveMoney, {{"Cust_IID", cust}, {"Host_IID", hostLit}, {"Principay", money}}},
                {TavKinds::HostReceiveMoney,
                 {{"Cust_IID", cust}, {"Host_IID", hostLit}, {"Amount", money}, {"UseFor", T(QStringLiteral("主机款"))}}},
                {TavKinds::HostToCust, {{"Cust_IID", cust}, {"Host_IID", hostLit}}},
                {TavKinds::CRMIntention, {{"Cust_IID", cust}, {"InTentionAmount", money}}},
                {TavKinds::CRMDebt, {{"Cust_IID", cust}, {"DebtAmount", money}}},
                {TavKinds::CRMHostCheck, {{"Cust_IID", cust}, {"Host_IID", hostLit}}},
            };
            // Kept by kind because the instalment written after the loop needs the id of this
            // place's customer agreement.
            QHash<QUuid, QUuid> made;  // kind -> the document
            for (const auto& [kind, columns] : kinds) {
                // The number is the place's prefix and the kind's caption, so each document's
                // number tells its place in whatever list shows it.
                made[kind] = documents.Add(kind, place, tag + registry->GetCaption(kind), march, columns);
                // A null id means the row was not written. The fatal failure ends SetUp, and
                // googletest then skips the test body, so no list is judged on a half-filled book.
                ASSERT_FALSE(made[kind].isNull()) << U(registry->GetCaption(kind)) << U(conn->GetLastError());
            }
            // One instalment of the whole amount, due on 20 March, hangs on the agreement just
            // made. The March instalment lists read it, and the due side of the sale place's chart
            // needs it too.
            Period(made[TavKinds::HostCustAgreement], host, place, custA, 1, amount, Day(2024, 3, 20));
        }
        // A clerk of 上海分店 who may open these lists.
        QList<std::pair<QUuid, int>> rights;
        // HostToCust is seeded above but is not among these rights, yet the delivery pies are
        // still expected to count the clerk's own delivery.
        for (const QUuid& kind : {TavKinds::PreReceived, TavKinds::HostLeasingReceived, TavKinds::HostCustAgreement,
                                  TavKinds::HostMortgageAgreement, TavKinds::HostMortgageReceiveMoney, TavKinds::HostReceiveMoney,
                                  TavKinds::CRMIntention, TavKinds::CRMDebt, TavKinds::CRMHostCheck})
            rights << std::pair{kind, 1};
        rights << std::pair{ReportRights::BizReport, 7};
        // The last argument ties the clerk to 上海分店. The rights alone name kinds, not places, so
        // this is what must keep the other place's rows from him.
        ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("clerk"), rights, {shanghai}), S_OK);
    }

    // Whose rows a list holds for the administrator.
    enum class TOwner { BothPlaces, Shanghai, Beijing };
    // The list is held as a function, not as an object, so that each user gets one built after his
    // own sign-in; an object made once would carry the administrator's rows over to the clerk.
    struct TList {
        const char* name;
        std::function<Ref<IInterface>()> reach;  // as the user reaches it
        TOwner owner = TOwner::BothPlaces;
    };
    // The starting values stand for a list that could not be read at all: E_FAIL and -1 fail the
    // callers' checks, while 0 rows could pass for a list that is rightly empty.
    struct TSeen {
        HResult read = E_FAIL;
        int rows = -1;
        QString csv;
    };
    // Reads the list and gathers its visible text in one string, whatever its type: a grid gives
    // its cells as CSV, a chart the labels and hints of its points. The result of the read is only
    // handed back, so the callers must check it.
    static TSeen See(const Ref<IInterface>& list)
    {
        TSeen seen;
        auto sync = query<ISynchronizationAble>(list);
        if (!sync)
            return seen;
        // Must come before the count and the cells, which are taken from what this read brings in.
        seen.read = sync->Synchronize(0, nullptr);
        seen.rows = query<ICollection>(list)->GetItems()->Count();
        if (auto grid = std::dynamic_pointer_cast<TDBListBase>(list))
            seen.csv = CellsetText(grid->GetCellSet(), QLatin1Char(','));
        // What the chart pages draw of each point: its label and hints.
        auto items = query<ICollection>(list)->GetItems();
        for (int i = 0; i < seen.rows; ++i) {
            if (auto point = query<TSimpleChartListItem>(items->Get(i)))
                seen.csv += QLatin1Char('\n') + point->GetLabel() + QLatin1Char(' ') + point->GetHint();
            // A bar with several series adds a line for each of them, since each has a hint of its
            // own in which an amount may stand.
            if (auto bar = query<IMutiChartListItem>(items->Get(i)))
                for (int series = 0; series < bar->GetSeriesCount(); ++series)
                    seen.csv += QLatin1Char('\n') + bar->GetLabel() + QLatin1Char(' ') + bar->GetSeriesHint(series);
        }
        return seen;
    }
    // Looks for the number prefix, the amount with and without a thousands separator, and the
    // place's caption. A part of a text is enough, so 7131.0000 and 7,131.00 both count.
    static bool HasBeijing(const QString& text)
    {
        return text.contains(QStringLiteral("BJ-")) || text.contains(QStringLiteral("7131")) || text.contains(QStringLiteral("7,131"))
            || text.contains(QStringLiteral("北京总店"));
    }
    static bool HasShanghai(const QString& text)
    {
        return text.contains(QStringLiteral("SH-")) || text.contains(QStringLiteral("2468")) || text.contains(QStringLiteral("2,468"))
            || text.contains(QStringLiteral("上海分店"));
    }
    // The child of a kind's navigator node by its caption.
    Ref<IInterface> NodeChild(const QUuid& kind, const QString& caption)
    {
        Ref<IInterface> found;
        book->GetSyntax(GUIDToString(kind), found);
        auto node = query<ICollection>(found);
        // The node is read first, so that its children are there to be searched by caption.
        if (auto sync = query<ISynchronizationAble>(found))
            sync->Synchronize(0, nullptr);
        for (int i = 0; node && i < node->GetItems()->Count(); ++i)
            if (CaptionOf(node->GetItems()->Get(i)) == caption)
                return node->GetItems()->Get(i);
        // A function that returns a value cannot use a fatal assertion, so the failure is recorded
        // here and the caller gets null.
        ADD_FAILURE() << "no " << U(caption) << " under the node";
        return nullptr;
    }
    Ref<ICustElement> Cust() { return query<ICustElement>(book->GetCust(custA)); }
    template <class T, class... A>
    Ref<IInterface> Bound(A&&... args)
    {
        // The list gets its book before it is returned, because See synchronizes it straight away.
        auto list = std::make_shared<T>(std::forward<A>(args)...);
        list->SetAccountBook(book);
        return std::static_pointer_cast<IAccountBookSyntax>(list);
    }
};

} // namespace

TEST_F(PlaceScopedListsTest, TheListsOfAUserShowNoneOfAnotherSalePlacesRowsNumbersOrAmounts)
{
    const TList lists[] = {
        {"待分解的客户预收款单 (navigator)",
         [this] { return NodeChild(TavKinds::PreReceived, QStringLiteral("待分解的客户预收款单")); }},
        {"the customer's 待分解的客户预收款单",
         [this] {
             Ref<IInterface> list;
             Cust()->GetSplitAblePreReceived(list);
             return list;
         }},
        {"the customer's advance repayments", [this] { return book->GetCustHostLeasingReceived(Cust()); }},
        {"the customer's agreements", [this] { return book->GetOrganHostCustAgreementCollection(Cust()); }},
        {"上海分店's agreements",
         [this] { return book->GetOrganHostCustAgreementCollection(book->GetSalePlace(shanghai)); },
         TOwner::Shanghai},
        {"北京总店's agreements",
         [this] { return book->GetOrganHostCustAgreementCollection(book->GetSalePlace(beijing)); },
         TOwner::Beijing},
        {"the customer's mortgage agreements", [this] { return book->GetCustHostMortgageAgreementList(Cust()); }},
        {"the customer's deductions", [this] { return book->GetCustHostMortgageReceiveMoney(Cust()); }},
        {"the customer's intention plans", [this] { return Bound<TCustCRMIntention>(Cust()); }},
        {"the customer's debt plans", [this] { return Bound<TCustCRMDebt>(Cust()); }},
        {"the customer's host-check plans", [this] { return Bound<TCustCRMHostcheck>(Cust()); }},
        {"上海分店's instalments of March",
         [this] {
             return Bound<TDateRangeSalePlaceHostMonthPriceList>(MonthRange(2024, 3), book->GetSalePlace(shanghai),
                                                                   QStringLiteral("3 月"));
         },
         TOwner::Shanghai},
        {"北京总店's instalments of March",
         [this] {
             return Bound<TDateRangeSalePlaceHostMonthPriceList>(MonthRange(2024, 3), book->GetSalePlace(beijing),
                                                                   QStringLiteral("3 月"));
         },
         TOwner::Beijing},
        {"北京总店's due and received chart",
         [this] { return Bound<TYearSalePlaceMonthPriceWithReceivedChart>(2024, book->GetSalePlace(beijing)); },
         TOwner::Beijing},
    };
    for (const TList& l : lists) {
        SCOPED_TRACE(l.name);
        As("Administrator");
        const TSeen all = See(l.reach());
        ASSERT_EQ(all.read, S_OK) << U(conn->GetLastError());
        // Without rows for the administrator, the clerk's empty result would prove nothing.
        ASSERT_GT(all.rows, 0);
        // A list of both places must show both traces, a list of one place only its own. For
        // 上海分店's agreements this expects false here and true on the next line.
        EXPECT_EQ(HasBeijing(all.csv), l.owner != TOwner::Shanghai) << U(all.csv);
        EXPECT_EQ(HasShanghai(all.csv), l.owner != TOwner::Beijing) << U(all.csv);
        As("clerk");
        const TSeen mine = See(l.reach());
        EXPECT_EQ(mine.read, S_OK);
        // Both places hold the same documents, so the clerk gets half of a shared list, 1 row of 2
        // for instance; he gets all of 上海分店's own list and nothing of 北京总店's.
        EXPECT_EQ(mine.rows, l.owner == TOwner::BothPlaces ? all.rows / 2 : l.owner == TOwner::Shanghai ? all.rows : 0);
        EXPECT_FALSE(HasBeijing(mine.csv)) << "no row, number or amount of 北京总店: " << U(mine.csv);
        EXPECT_EQ(HasShanghai(mine.csv), l.owner != TOwner::Beijing) << U(mine.csv);
    }
}

TEST_F(PlaceScopedListsTest, TheYearsDeliveryPiesCountOnlyTheUsersOwnPlaces)
{
    // One delivery at each place in 2024: the administrator's slices add up
    // to both, the clerk's to 上海分店's alone.
    const TList pies[] = {
        {"by trade", [this] { return Bound<TYearTradeToCustChart>(2024); }},
        {"by model", [this] { return Bound<TYearModelToCustChart>(2024); }},
        {"by sale style", [this] { return Bound<TYearSaleStyleToCustChart>(2024); }},
    };
    // Adds up the slices instead of comparing them one by one, so the check holds whether the two
    // deliveries fall into one slice of 2 or two slices of 1.
    auto delivered = [](const Ref<IInterface>& pie) {
        double sum = 0;
        auto sync = query<ISynchronizationAble>(pie);
        EXPECT_EQ(sync->Synchronize(0, nullptr), S_OK);
        auto items = query<ICollection>(pie)->GetItems();
        for (int i = 0; i < items->Count(); ++i)
            if (auto slice = query<TSimpleChartListItem>(items->Get(i)))
                sum += slice->GetValue();
        return sum;
    };
    for (const TList& pie : pies) {
        SCOPED_TRACE(pie.name);
        As("Administrator");
        EXPECT_EQ(delivered(pie.reach()), 2) << U(conn->GetLastError());
        As("clerk");
        EXPECT_EQ(delivered(pie.reach()), 1) << U(conn->GetLastError());
    }
}

TEST_F(PlaceScopedListsTest, TheBusinessFiguresOfAnotherSalePlaceAreNotShown)
{
    const TList figures[] = {
        {"the monthly report", [this] { return Bound<TMonthRpt>(2024, 3); }},
        {"the yearly report", [this] { return Bound<TYearRpt>(2024); }},
        {"the deliveries by sale place", [this] { return Bound<TYearSalePlaceToCustChart>(2024); }},
    };
    // Gives the places in a fixed order, not in that of the rows, so the comparisons below do not
    // depend on how a report sorts.
    auto placeCaptions = [](const TSeen& seen) {
        QStringList places;
        for (const QString& place : {QStringLiteral("北京总店"), QStringLiteral("上海分店")})
            if (seen.csv.contains(place))
                places << place;
        return places;
    };
    for (const TList& f : figures) {
        SCOPED_TRACE(f.name);
        As("Administrator");
        const TSeen all = See(f.reach());
        ASSERT_EQ(all.read, S_OK) << U(conn->GetLastError());
        EXPECT_EQ(placeCaptions(all), (QStringList{QStringLiteral("北京总店"), QStringLiteral("上海分店")})) << U(all.csv);
        As("clerk");
        const TSeen mine = See(f.reach());
        EXPECT_EQ(mine.read, S_OK);
        // Measured against the administrator's count, so rows that belong to no place, if a report
        // has them, must stay for the clerk too.
        EXPECT_EQ(mine.rows, all.rows - 1) << "北京总店's row alone is left out";
        EXPECT_EQ(placeCaptions(mine), QStringList{QStringLiteral("上海分店")}) << U(mine.csv);
        // For this user the read must still succeed and just name neither place; his row count is
        // left open.
        As("nobody");
        const TSeen none = See(f.reach());
        EXPECT_EQ(none.read, S_OK);
        EXPECT_TRUE(placeCaptions(none).isEmpty()) << U(none.csv);
    }
}
