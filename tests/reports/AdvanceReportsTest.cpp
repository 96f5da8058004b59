// The advances of financed hosts on a real book: the view's eleven columns,
// the advances list (every financed host, its sum what is still to collect,
// an empty bank name without a bank) and the mortgage lists (only what is
// not repaid, by sale place and bank, descending; a row's identity its
// customer), and the host's own figures read from the same view.
#include <gtest/gtest.h>

#include "reports/HostMortgageReceiveAbleList.h"
#include "reports/LeasingReceiveAbleList.h"
#include "support/TestText.h"

#include "ReportBookFixture.h"

namespace {

class AdvanceReportsTest : public ReportBookFixture {
protected:
    QUuid paidBack, owing, owing2, noBank;

    void SetUp() override
    {
        ReportBookFixture::SetUp();
        if (HasFatalFailure())
            return;
        paidBack = ReceiveAt(QStringLiteral("AD-1"), beijing);
        MortgageBack(paidBack, beijing, custA, Money(2000), 2, Money(9000), Money(800), Money(50));
        Repay(paidBack, beijing, custA, Money(2000), Day(2024, 2, 1));
        owing = ReceiveAt(QStringLiteral("AD-2"), beijing);
        MortgageBack(owing, beijing, custA, Currency::FromRaw(30000100), 3, Money(12000), Money(900), Currency::FromRaw(100));
        Repay(owing, beijing, custA, Currency::FromRaw(100), Day(2024, 3, 1));
        Repay(owing, beijing, custA, Money(500), Day(2024, 3, 2), -5);  // a voided repayment counts nothing
        owing2 = ReceiveAt(QStringLiteral("AD-3"), shanghai);
        MortgageBack(owing2, shanghai, custB, Money(1000), 1);
        noBank = ReceiveAt(QStringLiteral("AD-4"), beijing);
        MortgageBack(noBank, beijing, custA, Currency(), 0);
        Exec(QStringLiteral("update CHostObject_MortgageBack set Bank_IID=NULL, LeasingTotal=NULL where Host_IID=%1").arg(G(noBank)));
    }
};

} // namespace

TEST_F(AdvanceReportsTest, TheViewAnswersItsElevenColumnsPerFinancedHost)
{
    QStringList columns;
    ASSERT_EQ(conn->ReadIntoList(QStringLiteral("select name from pragma_table_info('R_Host_MortgageReceiveAble')"), columns), S_OK);
    EXPECT_EQ(columns, QStringList({"SalePlace_IID", "Cust_IID", "Bank_IID", "Host_IID", "BackPrincipayTotal",
                                    "BackInterestTotal", "BackForfeitTotal", "LeasingCnt", "LeasingTotal", "ReceivedAmount",
                                    "LeasingReceiveAbleAmount"}));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from R_Host_MortgageReceiveAble")).toInt(), 4);
    // The host object reads the same figures.
    EXPECT_EQ(book->GetHost(owing)->GetAdvanceReceivable(), Currency::FromRaw(30000000));
    EXPECT_EQ(book->GetHost(paidBack)->GetAdvanceReceivable(), Currency());
}

TEST_F(AdvanceReportsTest, TheAdvancesListShowsEveryFinancedHostAndSumsWhatIsOwed)
{
    auto list = Read<TLeasingReceiveAbleList>();
    ASSERT_EQ(Rows(list), 4);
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
    EXPECT_EQ(query<ISumAble>(list)->GetSum(), Money(4000));
    EXPECT_EQ(U(CaptionOf(list)), U(QStringLiteral("主机垫款账款明细表")));
    EXPECT_EQ(U(query<IElement>(list)->GetTypeName()), U(QStringLiteral("报表")));
}

TEST_F(AdvanceReportsTest, TheMortgageListsHoldWhatIsNotRepaidWithTheCustomerAsIdentity)
{
    MortgageBack(ReceiveAt(QStringLiteral("AD-5"), beijing), beijing, custA, Money(700), 1);
    auto company = Read<TCompanyMortgageReceiveAble>();
    ASSERT_EQ(Rows(company), 3) << "repaid and advance-free hosts are left out";
    QStringList serials = Column(company, 4);
    serials.sort();
    EXPECT_EQ(serials, QStringList({"AD-2", "AD-3", "AD-5"}));
    auto row = std::dynamic_pointer_cast<THostMortgageReceiveAbleElement>(Items(company)->Get(0));
    const QStringList captions{"网点", "客户", "银行", "主机型号", "主机", "应收垫款", "还款总额", "垫款总额", "垫款期数",
                               "扣款总额", "本金总额", "利息总额", "罚息总额"};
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
        EXPECT_EQ(query<IShortCutElement>(r)->GetIID(), r->Cust_IID) << "the customer is the identity";
        if (r->Host_IID == owing) {
            EXPECT_EQ(MoneyOf(r->GetValue(9)), Currency::FromRaw(129000100));
            EXPECT_EQ(MoneyOf(r->GetValue(5)), Money(3000));
        }
    }
    As(QStringLiteral("shanghai"));
    auto local = Read<TLocalHostMortgageReceiveAbleList>();
    EXPECT_EQ(Column(local, 4), QStringList{"AD-3"});
    EXPECT_TRUE(local->GetSelectSql().contains(QStringLiteral("LeasingReceiveAbleAmount<>0 and  ((SalePlace_IID in (")));
}
