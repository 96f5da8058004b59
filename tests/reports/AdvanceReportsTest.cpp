// The advances of financed hosts on a real book: the view's eleven columns,
// the advances list (every financed host, its sum what is still to collect,
// an empty bank name without a bank) and the mortgage lists (only what is
// not repaid, by sale place and bank, descending, in the order of an index;
// a row's identity its customer), the look-ups the rows of one read share,
// and the host's own figures read from the same view.
#include <sqlite3.h>
#include <gtest/gtest.h>

#include "reports/HostMortgageReceiveAbleList.h"
#include "reports/LeasingReceiveAbleList.h"
#include "support/TestText.h"

#include "ReportBookFixture.h"

namespace {

// Four financed hosts are written to a test book, and the view, the lists and the host object are
// read back and checked against them. SetUp leaves AD-1 repaid in full, AD-2 owing 3000, AD-3
// owing 1000 and AD-4 with neither bank nor total, and the row counts in the tests rest on these.
// A test that needs further hosts adds them before its first read, since a list shows later
// changes only after RefreshAndNotify. The company list is read before As switches to Shanghai,
// the local list after it.
class AdvanceReportsTest : public ReportBookFixture {
protected:
    QUuid paidBack, owing, owing2, noBank;

    void SetUp() override
    {
        // A fatal failure inside the base SetUp returns only from that function, so the check
        // after it keeps the inserts from running on a book that is not ready.
        ReportBookFixture::SetUp();
        if (HasFatalFailure())
            return;
        paidBack = ReceiveAt(QStringLiteral("AD-1"), beijing);
        MortgageBack(paidBack, beijing, custA, Money(2000), 2, Money(9000), Money(800), Money(50));
        Repay(paidBack, beijing, custA, Money(2000), Day(2024, 2, 1));
        owing = ReceiveAt(QStringLiteral("AD-2"), beijing);
        // FromRaw counts ten-thousandths: 30000100 is 3000.0100, and the repaid 100 is 0.0100,
        // which leaves exactly 3000.0000. The small remainder shows at once if a step between
        // table and list drops the last decimals.
        MortgageBack(owing, beijing, custA, Currency::FromRaw(30000100), 3, Money(12000), Money(900), Currency::FromRaw(100));
        Repay(owing, beijing, custA, Currency::FromRaw(100), Day(2024, 3, 1));
        Repay(owing, beijing, custA, Money(500), Day(2024, 3, 2), -5);  // a voided repayment counts nothing
        owing2 = ReceiveAt(QStringLiteral("AD-3"), shanghai);
        MortgageBack(owing2, shanghai, custB, Money(1000), 1);
        noBank = ReceiveAt(QStringLiteral("AD-4"), beijing);
        MortgageBack(noBank, beijing, custA, Currency(), 0);
        // Both columns are set to NULL after the insert, so the reports meet a host without a bank
        // and without a total, which is not the same as a stored zero.
        Exec(QStringLiteral("update CHostObject_MortgageBack set Bank_IID=NULL, LeasingTotal=NULL where Host_IID=%1").arg(G(noBank)));
    }
};

} // namespace

TEST_F(AdvanceReportsTest, TheViewAnswersItsElevenColumnsPerFinancedHost)
{
    QStringList columns;
    // The names come back in the order the view declares them, so the comparison fixes the order
    // of the columns as well as their names.
    ASSERT_EQ(conn->ReadIntoList(QStringLiteral("select name from pragma_table_info('R_Host_MortgageReceiveAble')"), columns), S_OK);
    EXPECT_EQ(columns, QStringList({"SalePlace_IID", "Cust_IID", "Bank_IID", "Host_IID", "BackPrincipayTotal",
                                    "BackInterestTotal", "BackForfeitTotal", "LeasingCnt", "LeasingTotal", "ReceivedAmount",
                                    "LeasingReceiveAbleAmount"}));
    // AD-2 has two repayments and still counts once: the view groups them under their host.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from R_Host_MortgageReceiveAble")).toInt(), 4);
    // The host object reads the same figures.
    EXPECT_EQ(book->GetHost(owing)->GetAdvanceReceivable(), Currency::FromRaw(30000000));
    EXPECT_EQ(book->GetHost(paidBack)->GetAdvanceReceivable(), Currency());
}

TEST_F(AdvanceReportsTest, TheAdvancesListShowsEveryFinancedHostAndSumsWhatIsOwed)
{
    auto list = Read<TLeasingReceiveAbleList>();
    ASSERT_EQ(Rows(list), 4);
    // The rows are keyed by the serial number in column 3, so this test does not depend on the
    // order of the list.
    QMap<QString, QStringList> rows;
    for (int i = 0; i < Rows(list); ++i) {
        QStringList cells;
        for (int c = 0; c < 9; ++c)
            cells << Text(Cell(list, i, c));
        rows.insert(cells[3], cells);
    }
    EXPECT_EQ(rows.value("AD-1"), QStringList({"北京总店", "张三", "SD16", "AD-1", "建设银行", "2", "2000.0000", "2000.0000", "0.0000"}))
        << "repaid in full: still listed";
    EXPECT_EQ(rows.value("AD-2"),
              QStringList({"北京总店", "张三", "SD16", "AD-2", "建设银行", "3", "3000.0100", "0.0100", "3000.0000"}));
    EXPECT_EQ(rows.value("AD-4"), QStringList({"北京总店", "张三", "SD16", "AD-4", "", "0", "0.0000", "0.0000", "0.0000"}))
        << "no bank, Null money read as 0";
    // The total adds column 8 of the four rows: 0 + 3000 + 1000 + 0.
    EXPECT_EQ(query<ISumAble>(list)->GetSum(), Money(4000));
    EXPECT_EQ(U(CaptionOf(list)), U(QStringLiteral("主机垫款账款明细表")));
    EXPECT_EQ(U(query<IElement>(list)->GetTypeName()), U(QStringLiteral("报表")));
}

TEST_F(AdvanceReportsTest, TheMortgageListsHoldWhatIsNotRepaidWithTheCustomerAsIdentity)
{
    // A second host of custA that still owes money, so two rows of the company list have the same
    // customer.
    MortgageBack(ReceiveAt(QStringLiteral("AD-5"), beijing), beijing, custA, Money(700), 1);
    auto company = Read<TCompanyMortgageReceiveAble>();
    ASSERT_EQ(Rows(company), 3) << "repaid and advance-free hosts are left out";
    QStringList serials = Column(company, 4);
    serials.sort();
    EXPECT_EQ(serials, QStringList({"AD-2", "AD-3", "AD-5"}));
    auto row = std::dynamic_pointer_cast<THostMortgageReceiveAbleElement>(Items(company)->Get(0));
    const QStringList captions{"网点", "客户", "银行", "主机型号", "主机", "应收垫款", "还款总额", "垫款总额", "垫款期数",
                               "扣款总额", "本金总额", "利息总额", "罚息总额"};
    // All thirteen captions also serve as display values, while the kind changes after index 8: 0
    // for columns 0 to 8, -1 for the last four totals.
    for (int c = 0; c < captions.size(); ++c) {
        EXPECT_EQ(U(row->GetColumnCaption(c)), U(captions[c]));
        EXPECT_EQ(row->GetColumnKind(c), c < 9 ? 0 : -1) << c;
        EXPECT_EQ(row->GetDisplayValue(c).toString(), captions[c]);
    }
    EXPECT_EQ(row->GetColumnKind(13), 0) << "past the last column: the default layout";
    EXPECT_EQ(row->GetColumnFlags(13), CellBit::Text);
    EXPECT_EQ(row->GetTypeIID(), QUuid());
    for (int i = 0; i < Rows(company); ++i) {
        auto r = std::dynamic_pointer_cast<THostMortgageReceiveAbleElement>(Items(company)->Get(i));
        // AD-2 and AD-5 both belong to custA and so answer the same identity. A single row has to
        // be found by Host_IID, as the next check does.
        EXPECT_EQ(query<IShortCutElement>(r)->GetIID(), r->Cust_IID) << "the customer is the identity";
        if (r->Host_IID == owing) {
            // Column 9 adds up principal, interest and forfeit: 12000 + 900 + 0.0100 = 12900.0100,
            // or 129000100 raw.
            EXPECT_EQ(MoneyOf(r->GetValue(9)), Currency::FromRaw(129000100));
            EXPECT_EQ(MoneyOf(r->GetValue(5)), Money(3000));
        }
    }
    // From here on reads are made for Shanghai, which leaves AD-3 as the only host in the local
    // list.
    As(QStringLiteral("shanghai"));
    auto local = Read<TLocalHostMortgageReceiveAbleList>();
    EXPECT_EQ(Column(local, 4), QStringList{"AD-3"});
    EXPECT_TRUE(local->GetSelectSql().contains(QStringLiteral("LeasingReceiveAbleAmount<>0 and  ((SalePlace_IID in (")));
}

TEST_F(AdvanceReportsTest, TheMortgageListsComeInTheOrderOfAnIndexWithoutSorting)
{
    // The first rows come without summing and sorting every advance first.
    auto plan = [this](const QString& sql) {
        QStringList details;
        sqlite3_stmt* st = nullptr;
        // The bytes need a name of their own, because constData points into them while the
        // statement is prepared.
        const QByteArray text = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
        // The lambda returns a value, so ASSERT cannot be used in it. If preparing fails, st stays
        // null, the loop is skipped and finalizing null does nothing.
        EXPECT_EQ(sqlite3_prepare_v2(conn->Database().Handle(), text.constData(), -1, &st, nullptr), SQLITE_OK);
        // Column 3 of a query plan row is the readable detail text; the columns before it are
        // numbers.
        while (st && sqlite3_step(st) == SQLITE_ROW)
            details << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        sqlite3_finalize(st);
        return details.join(QLatin1Char('\n'));
    };
    auto company = Read<TCompanyMortgageReceiveAble>();
    As(QStringLiteral("shanghai"));
    auto local = Read<TLocalHostMortgageReceiveAbleList>();
    for (const QString& sql : {company->GetSelectSql(), local->GetSelectSql()}) {
        SCOPED_TRACE(sql.toStdString());
        const QString details = plan(sql);
        EXPECT_TRUE(details.contains(QStringLiteral("IX_CHostObject_MortgageBack_PlaceBank"))) << details.toStdString();
        // SQLite writes TEMP B-TREE into the plan when it has to sort or group rows itself, so its
        // absence shows that the index alone gives the order.
        EXPECT_FALSE(details.contains(QStringLiteral("TEMP B-TREE"))) << details.toStdString();
    }
    // The order is still by sale place, then bank, both descending.
    QStringList keys;
    for (int i = 0; i < Rows(company); ++i) {
        auto r = std::dynamic_pointer_cast<THostMortgageReceiveAbleElement>(Items(company)->Get(i));
        // Each GUID text has the same length, so comparing the joined strings compares the sale
        // place first and the bank only when the places are equal.
        keys << r->SalePlace_IID.toString().toUpper() + r->Bank_IID.toString().toUpper();
    }
    QStringList sorted = keys;
    std::sort(sorted.begin(), sorted.end(), std::greater<QString>());
    EXPECT_EQ(keys, sorted);
}

TEST_F(AdvanceReportsTest, RowsOfOneReadShareTheirLookUpsAndTheNextReadSeesChanges)
{
    auto list = Read<TLeasingReceiveAbleList>();
    ASSERT_EQ(Rows(list), 4);
    QList<int> beijingRows;
    for (int i = 0; i < Rows(list); ++i)
        if (std::dynamic_pointer_cast<TLeasingReceiveAbleValueElement>(Items(list)->Get(i))->SalePlace_IID == beijing)
            beijingRows << i;
    // AD-1, AD-2 and AD-4 are the Beijing hosts.
    ASSERT_EQ(beijingRows.size(), 3);
    // One cell is asked before the rename, so by then the old name has been looked up and the rows
    // below can be expected to share it.
    EXPECT_EQ(U(Text(Cell(list, beijingRows[0], 0))), U(QStringLiteral("北京总店")));
    // Renamed while the list is shown: the rows of this read keep the name
    // their read looked up, one name for the whole read.
    Exec(QStringLiteral("update ESalePlace set SalePlaceName='北京新店' where IID=%1").arg(G(beijing)));
    for (int i : beijingRows)
        EXPECT_EQ(U(Text(Cell(list, i, 0))), U(QStringLiteral("北京总店"))) << i;
    // The next read looks up again.
    ASSERT_EQ(list->RefreshAndNotify(), S_OK);
    ASSERT_EQ(Rows(list), 4);
    // The row numbers of the first read are used again, which needs the refresh to leave the
    // Beijing rows in their places.
    for (int i : beijingRows)
        EXPECT_EQ(U(Text(Cell(list, i, 0))), U(QStringLiteral("北京新店"))) << i;
    // A row of the same read whose element is gone answers an empty text.
    Exec(QStringLiteral("delete from ESalePlace where IID=%1").arg(G(shanghai)));
    ASSERT_EQ(list->RefreshAndNotify(), S_OK);
    for (int i = 0; i < Rows(list); ++i)
        if (std::dynamic_pointer_cast<TLeasingReceiveAbleValueElement>(Items(list)->Get(i))->SalePlace_IID == shanghai) {
            EXPECT_EQ(Text(Cell(list, i, 0)), QString());
        }
}

TEST_F(AdvanceReportsTest, EveryRowShowsItsHostsSavedNamesAndTheNextReadShowsChangedOnes)
{
    // More financed hosts than one statement reads the names of: the rows
    // are asked past the first run first, then from the top.
    QHash<QUuid, QString> serialOf{{paidBack, "AD-1"}, {owing, "AD-2"}, {owing2, "AD-3"}, {noBank, "AD-4"}};
    QList<QUuid> run;
    for (int i = 0; i < 36; ++i) {
        const QString serial = QStringLiteral("RUN-%1").arg(i, 2, 10, QLatin1Char('0'));
        // Odd numbers go to Beijing and even ones to Shanghai, so the hosts of the run are spread
        // over both sale places.
        const QUuid host = ReceiveAt(serial, i % 2 ? beijing : shanghai);
        // The amount is 100 or more and nothing is repaid, so each of these hosts is in the
        // mortgage list too: 38 rows there, 40 in the advances list.
        MortgageBack(host, i % 2 ? beijing : shanghai, custA, Money(100 + i), 1);
        serialOf.insert(host, serial);
        run << host;
    }
    const QUuid sd22 = QUuid::createUuid();
    Exec(conn->InsertSql(QStringLiteral("EModel"), {QStringLiteral("IID"), QStringLiteral("ModelName")},
                         {G(sd22), conn->QuotedStr(QStringLiteral("SD22"))}));
    QHash<QUuid, QString> modelOf;
    // The element argument is a null pointer that only carries the row type. The maps are captured
    // by reference, so the second round of calls compares with the changed names.
    auto expectNames = [&](auto list, auto element, int modelColumn, const char* what) {
        SCOPED_TRACE(what);
        using TElement = typename decltype(element)::element_type;
        const int n = Rows(list);
        ASSERT_GT(n, 34);
        // Row 34 is asked first and again in its turn. A look-up that could only start from the
        // top, or that mixed up its runs, would give a wrong name here.
        QList<int> order{34};
        for (int i = 0; i < n; ++i)
            order << i;
        for (int i : order) {
            const QUuid host = std::dynamic_pointer_cast<TElement>(Items(list)->Get(i))->Host_IID;
            // A host without an entry in modelOf still has the model SD16. The serial number is in
            // the column right after the model in both lists.
            EXPECT_EQ(Text(Cell(list, i, modelColumn)), modelOf.value(host, QStringLiteral("SD16"))) << i;
            EXPECT_EQ(Text(Cell(list, i, modelColumn + 1)), serialOf.value(host)) << i;
        }
    };
    auto advances = Read<TLeasingReceiveAbleList>();
    auto mortgages = Read<TCompanyMortgageReceiveAble>();
    expectNames(advances, std::shared_ptr<TLeasingReceiveAbleValueElement>(), 2, "advances");
    expectNames(mortgages, std::shared_ptr<THostMortgageReceiveAbleElement>(), 3, "mortgages");
    // Hosts renamed and given another model, at the top and past the first
    // run: the next read shows their new names.
    for (const QUuid& host : {run[0], run[35], owing}) {
        // The statement uses the old serial number, so it has to run before serialOf is changed;
        // the other way round the book would get NEW-NEW-RUN-00.
        Exec(QStringLiteral("update CHostObject set Host_serial_number='NEW-%1', Host_model_IID=%2 where IID=%3")
                 .arg(serialOf.value(host), G(sd22), G(host)));
        serialOf[host] = QStringLiteral("NEW-") + serialOf.value(host);
        modelOf[host] = QStringLiteral("SD22");
    }
    // Both lists are refreshed before either is compared, as they still hold the rows read before
    // the update.
    ASSERT_EQ(advances->RefreshAndNotify(), S_OK);
    ASSERT_EQ(mortgages->RefreshAndNotify(), S_OK);
    expectNames(advances, std::shared_ptr<TLeasingReceiveAbleValueElement>(), 2, "advances read again");
    expectNames(mortgages, std::shared_ptr<THostMortgageReceiveAbleElement>(), 3, "mortgages read again");
}
