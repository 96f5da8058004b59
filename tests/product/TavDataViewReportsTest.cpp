// The data-view records of the hosts, the report rows and the chart values:
// filled by column position from the host tables and from the report views
// of a new book, and the outstanding amounts they derive from what the
// documents of the book hold.
#include <gtest/gtest.h>

#include "product/TavDataViewReports.h"
#include "support/TestText.h"
#include "DataViewRecordCheck.h"

using namespace TTavDataView;

namespace {

using ReportRecords = DataViewBookTest;

// Builds the columns that the loan-step and mortgage records have in common, as a template because
// the two records are separate types with members of the same names. Callers chain their own
// columns onto the returned list, so these seven come first. The columns are matched by position,
// so the order here has to follow the start of both tables.
template <class R>
TRecordColumns<R> FinanceHeadColumns()
{
    return TRecordColumns<R>()("Host_IID", &R::Host_IID)("EstablishTime", &R::EstablishTime)(
        "ModifiedTime", &R::ModifiedTime)("Comments", &R::Comments)("SalePlace_IID", &R::SalePlace_IID)(
        "Cust_IID", &R::Cust_IID)("Bank_IID", &R::Bank_IID);
}

// The nineteen columns shared by the host list and the credit list of payables. HostPayAble uses
// the list as it is, while CreditPayAble appends its two this-month columns after VrDate. The
// order is the same as in kPayAbleColumns, so a column that is moved or added here has to be
// changed there too.
template <class R>
TRecordColumns<R> PayAbleColumns()
{
    return TRecordColumns<R>()("SN", &R::SN)("Provider_IID", &R::Provider_IID)("Host_IID", &R::Host_IID)(
        "AllPrice", &R::AllPrice)("HostPrice", &R::HostPrice)("Freight", &R::Freight)("Earnestmoney", &R::Earnestmoney)(
        "ExtPrice", &R::ExtPrice)("HostPriceXML", &R::HostPriceXML)("PayAmount", &R::PayAmount)("PayAble", &R::PayAble)(
        "PayAmount_HostPrice", &R::PayAmount_HostPrice)("PayAmount_Freight", &R::PayAmount_Freight)(
        "PayAmount_Earnestmoney", &R::PayAmount_Earnestmoney)("ExtPrice_HostPrice", &R::ExtPrice_HostPrice)(
        "ExtPrice_Freight", &R::ExtPrice_Freight)("ExtPrice_Earnestmoney", &R::ExtPrice_Earnestmoney)(
        "PayStyleEx", &R::PayStyleEx)("VrDate", &R::VrDate);
}

// Select list for HostReceiveAbleValue, in the order in which its record check names the fields.
// Records are filled by position, so swapping two money columns here would still read without an
// error and would put the amounts into the wrong fields.
const QString kHostReceiveAbleColumns = QStringLiteral(
    "SalePlace_IID,Host_IID,Cust_IID,HostPrice,ChargePrice,CustPrice,CustReceivedAmount,HostReceivedAmount,"
    "ChargeReceivedAmount,LeasingTotal,LeasingReceivedAmount,PayStyleEx,VrDate,NextMaturitydate");
// Nearly the same names as the host receivables list, but in another order: the received host and
// charge amounts stand before CustPrice here, and VrDate closes the list instead of preceding the
// due date. The two lists can't be exchanged or merged.
const QString kCreditReceiveAbleColumns = QStringLiteral(
    "SalePlace_IID,Host_IID,Cust_IID,HostPrice,ChargePrice,HostReceivedAmount,ChargeReceivedAmount,CustPrice,"
    "CustReceivedAmount,NextMaturitydate,PriorMonthMaturityPrice,EndofMonthMaturityPrice,LeasingTotal,"
    "LeasingReceivedAmount,PayStyleEx,ThisMonthCustReceivedAmount,ThisMonthBankReceivedAmount,"
    "ThisMonthLeasingReceivedAmount,VrDate");
// Used for CreditPayAble by the payables test, which adds ThisMonthPayedAmount and
// ThisMonthExtPriceAmount after the last column. Those two have to stay behind VrDate, as they do
// in the record check.
const QString kPayAbleColumns = QStringLiteral(
    "SN,Provider_IID,Host_IID,AllPrice,HostPrice,Freight,Earnestmoney,ExtPrice,HostPriceXML,PayAmount,PayAble,"
    "PayAmount_HostPrice,PayAmount_Freight,PayAmount_Earnestmoney,ExtPrice_HostPrice,ExtPrice_Freight,"
    "ExtPrice_Earnestmoney,PayStyleEx,VrDate");
// The P_ columns carry the purchase side and the C_ columns the sale side of one delivery. The
// order is that of the HostProfitValue check, with the two agreement flags at the end.
const QString kProfitColumns = QStringLiteral(
    "Host_IID,SaleStyle,ToCust_VrDate,Provider_IID,SalePlace_IID,Cust_IID,P_HostPrice,P_Freight,P_Earnestmoney,"
    "P_HostPriceXML,P_ExtPrice,P_PayAmount,C_HostPrice,C_ChargePrice,C_CustPrice,C_CustReceivedAmount,"
    "C_ReceivedAmount,JournalAccountPayed,HadCustAgreement,HadProviderAgreement");

// Makes an amount from whole yuan. Expectations compare Currency with Currency, so no
// floating-point rounding enters the comparison.
Currency Yuan(std::int64_t units)
{
    return Currency::FromInt(units);
}

}  // namespace

// Checks the three host tables, which unlike the report views are passed with false as the second
// argument. Each call pairs column names with members in table order.
TEST_F(ReportRecords, HostRecordsFillEveryColumnOfTheirRows)
{
    // The only record here that is given a key column name, IID. The list starts with
    // EstablishTime, so the key is not repeated among the columns.
    CheckRecord<Host>(QStringLiteral("CHostObject"), false, QStringLiteral("IID"),
                      TRecordColumns<Host>()("EstablishTime", &Host::EstablishTime)("ModifiedTime", &Host::ModifiedTime)(
                          "Comments", &Host::Comments)("Status", &Host::Status)("Provider_IID", &Host::Provider_IID)(
                          "Host_model_IID", &Host::Host_model_IID)("Host_serial_number", &Host::Host_serial_number)(
                          "HostGuaranteSn", &Host::HostGuaranteSn)("Engine_model_Name", &Host::Engine_model_Name)(
                          "Engine_serial_number", &Host::Engine_serial_number)("Disposition", &Host::Disposition)(
                          "CompleteDate", &Host::CompleteDate)("Organ_IID", &Host::Organ_IID)(
                          "OrganType", &Host::OrganType)("Location", &Host::Location),
                      ByRowColumn<Host>());
    // The shared head supplies the first seven columns, and the loan-step columns continue from
    // there with BankName.
    CheckRecord<LoanStep>(QStringLiteral("CHostObject_LoanStep"), false, QString(),
                          FinanceHeadColumns<LoanStep>()("BankName", &LoanStep::BankName)(
                              "SaleStyle", &LoanStep::SaleStyle)("WorkProcessIID", &LoanStep::WorkProcessIID)(
                              "WorkProcessVrDate", &LoanStep::WorkProcessVrDate)(
                              "WorkProcessCompleted", &LoanStep::WorkProcessCompleted)(
                              "DocToBankDate", &LoanStep::DocToBankDate)("BankLoanDate", &LoanStep::BankLoanDate),
                          ByRowColumn<LoanStep>());
    using B = MortgageBack;
    CheckRecord<B>(QStringLiteral("CHostObject_MortgageBack"), false, QString(),
                   FinanceHeadColumns<B>()("LoanAmount", &B::LoanAmount)("LoanMonth", &B::LoanMonth)(
                       "LoanMonthRate", &B::LoanMonthRate)("RepaymentDate", &B::RepaymentDate)(
                       "RepaymentAccount", &B::RepaymentAccount)("RepaymentMethod", &B::RepaymentMethod)(
                       "BackPeriodIndex", &B::BackPeriodIndex)("BackVrDate", &B::BackVrDate)(
                       "BackPrincipayTotal", &B::BackPrincipayTotal)("BackInterestTotal", &B::BackInterestTotal)(
                       "BackForfeitTotal", &B::BackForfeitTotal)("LeasingTotal", &B::LeasingTotal)(
                       "LeasingCnt", &B::LeasingCnt),
                   ByRowColumn<B>());
}

// Checks one record type against each report or chart view, with true as the second argument and
// no key column. The four types later read with a column list constant differ in one way: three of
// them use FromColumn starting at 0, and CreditPayAble uses ByRowColumn like the charts.
TEST_F(ReportRecords, ReportAndChartRecordsFillEveryColumnOfTheViews)
{
    using P = HostProfitValue;
    // The names follow kProfitColumns one for one, because the profit test reads the same record
    // through that list.
    CheckRecord<P>(QStringLiteral("R_HostProfit"), true, QString(),
                   TRecordColumns<P>()("Host_IID", &P::Host_IID)("SaleStyle", &P::SaleStyle)(
                       "ToCust_VrDate", &P::ToCust_VrDate)("Provider_IID", &P::Provider_IID)(
                       "SalePlace_IID", &P::SalePlace_IID)("Cust_IID", &P::Cust_IID)("P_HostPrice", &P::P_HostPrice)(
                       "P_Freight", &P::P_Freight)("P_Earnestmoney", &P::P_Earnestmoney)(
                       "P_HostPriceXML", &P::P_HostPriceXML)("P_ExtPrice", &P::P_ExtPrice)("P_PayAmount", &P::P_PayAmount)(
                       "C_HostPrice", &P::C_HostPrice)("C_ChargePrice", &P::C_ChargePrice)("C_CustPrice", &P::C_CustPrice)(
                       "C_CustReceivedAmount", &P::C_CustReceivedAmount)("C_ReceivedAmount", &P::C_ReceivedAmount)(
                       "JournalAccountPayed", &P::JournalAccountPayed)("HadCustAgreement", &P::HadCustAgreement)(
                       "HadProviderAgreement", &P::HadProviderAgreement),
                   FromColumn<P>(0));
    CheckRecord<HostPayAble>(QStringLiteral("R_HostPayAble"), true, QString(), PayAbleColumns<HostPayAble>(),
                             ByRowColumn<HostPayAble>());
    // Extends the shared payables list instead of repeating it, which keeps both payables records
    // on the same first nineteen positions.
    CheckRecord<CreditPayAble>(QStringLiteral("R_CreditPayAble"), true, QString(),
                               PayAbleColumns<CreditPayAble>()("ThisMonthPayedAmount", &CreditPayAble::ThisMonthPayedAmount)(
                                   "ThisMonthExtPriceAmount", &CreditPayAble::ThisMonthExtPriceAmount),
                               ByRowColumn<CreditPayAble>());
    using C = CreditReceiveAbleValue;
    // This sequence has to stay equal to kCreditReceiveAbleColumns, including the three this-month
    // receipts that come between PayStyleEx and VrDate.
    CheckRecord<C>(QStringLiteral("R_CreditReceiveAble"), true, QString(),
                   TRecordColumns<C>()("SalePlace_IID", &C::SalePlace_IID)("Host_IID", &C::Host_IID)(
                       "Cust_IID", &C::Cust_IID)("HostPrice", &C::HostPrice)("ChargePrice", &C::ChargePrice)(
                       "HostReceivedAmount", &C::HostReceivedAmount)("ChargeReceivedAmount", &C::ChargeReceivedAmount)(
                       "CustPrice", &C::CustPrice)("CustReceivedAmount", &C::CustReceivedAmount)(
                       "NextMaturitydate", &C::NextMaturitydate)("PriorMonthMaturityPrice", &C::PriorMonthMaturityPrice)(
                       "EndofMonthMaturityPrice", &C::EndofMonthMaturityPrice)("LeasingTotal", &C::LeasingTotal)(
                       "LeasingReceivedAmount", &C::LeasingReceivedAmount)("PayStyleEx", &C::PayStyleEx)(
                       "ThisMonthCustReceivedAmount", &C::ThisMonthCustReceivedAmount)(
                       "ThisMonthBankReceivedAmount", &C::ThisMonthBankReceivedAmount)(
                       "ThisMonthLeasingReceivedAmount", &C::ThisMonthLeasingReceivedAmount)("VrDate", &C::VrDate),
                   FromColumn<C>(0));
    using H = HostReceiveAbleValue;
    // This sequence has to stay equal to kHostReceiveAbleColumns, where CustPrice and
    // CustReceivedAmount come before the other received amounts.
    CheckRecord<H>(QStringLiteral("R_HostReceiveAble"), true, QString(),
                   TRecordColumns<H>()("SalePlace_IID", &H::SalePlace_IID)("Host_IID", &H::Host_IID)(
                       "Cust_IID", &H::Cust_IID)("HostPrice", &H::HostPrice)("ChargePrice", &H::ChargePrice)(
                       "CustPrice", &H::CustPrice)("CustReceivedAmount", &H::CustReceivedAmount)(
                       "HostReceivedAmount", &H::HostReceivedAmount)("ChargeReceivedAmount", &H::ChargeReceivedAmount)(
                       "LeasingTotal", &H::LeasingTotal)("LeasingReceivedAmount", &H::LeasingReceivedAmount)(
                       "PayStyleEx", &H::PayStyleEx)("VrDate", &H::VrDate)("NextMaturitydate", &H::NextMaturitydate),
                   FromColumn<H>(0));
    using S = ChartSalePlaceReceiveAbleValue;
    CheckRecord<S>(QStringLiteral("R_Chart_HostReceiveAble_BySalePlace"), true, QString(),
                   TRecordColumns<S>()("SalePlace_IID", &S::SalePlace_IID)("ReceiveAble", &S::ReceiveAble)(
                       "HostCnt", &S::HostCnt)("ReceiveAbleDesc", &S::ReceiveAbleDesc),
                   ByRowColumn<S>());
    using K = ChartCatalogReceiveAbleValue;
    CheckRecord<K>(QStringLiteral("R_CatalogReceiveAbleAmount"), true, QString(),
                   TRecordColumns<K>()("CatalogName", &K::CatalogName)("ReceiveAbleAmount", &K::ReceiveAbleAmount)(
                       "ReceiveAbleDesc", &K::ReceiveAbleDesc),
                   ByRowColumn<K>());
    using M = ChartMoneySourceReceiveAbleValue;
    CheckRecord<M>(QStringLiteral("R_MoneySourceReceiveAbleAmount"), true, QString(),
                   TRecordColumns<M>()("CatalogIID", &M::CatalogIID)("CatalogName", &M::CatalogName)(
                       "ReceiveAbleAmount", &M::ReceiveAbleAmount)("ReceiveAbleDesc", &M::ReceiveAbleDesc),
                   ByRowColumn<M>());
    using O = ChartOrganStorageValue;
    CheckRecord<O>(QStringLiteral("R_Chart_HostStorage_ByOrgan"), true, QString(),
                   TRecordColumns<O>()("Organ_IID", &O::Organ_IID)("OrganType", &O::OrganType)(
                       "StorageCnt", &O::StorageCnt)("StorageDesc", &O::StorageDesc),
                   ByRowColumn<O>());
    CheckRecord<ChartSaleStyleYearValue>(
        QStringLiteral("R_YearHostToCustCnt_BySaleStyle"), true, QString(),
        TRecordColumns<ChartSaleStyleYearValue>()("SaleStyle", &ChartSaleStyleYearValue::SaleStyle)(
            "Y", &ChartSaleStyleYearValue::Y)("YearValue", &ChartSaleStyleYearValue::YearValue),
        ByRowColumn<ChartSaleStyleYearValue>());
    CheckRecord<ChartTradeYearValue>(QStringLiteral("R_YearHostToCustCnt_ByTrade"), true, QString(),
                                     TRecordColumns<ChartTradeYearValue>()("WhatTrade", &ChartTradeYearValue::WhatTrade)(
                                         "Y", &ChartTradeYearValue::Y)("YearValue", &ChartTradeYearValue::YearValue),
                                     ByRowColumn<ChartTradeYearValue>());
}

// Works on records filled by hand, so it needs no book and is a plain TEST. The amounts are single
// raw units of Currency, the smallest steps it can hold, so a calculation that went through a
// rounded type could show up as a difference from zero.
TEST(ReportRecordAmounts, AmountsAreExactInTheMoneyType)
{
    HostReceiveAbleValue host;
    host.HostPrice = Currency::FromRaw(1);
    host.ChargePrice = Currency::FromRaw(2);
    host.CustPrice = Currency::FromRaw(3);
    // The financed part is host price plus charges less the customer's own share: 1 + 2 - 3 = 0
    // raw units.
    EXPECT_EQ(host.GetReceivable(), Currency());
    CreditReceiveAbleValue credit;
    credit.HostReceivedAmount = Currency::FromRaw(1);
    credit.ChargeReceivedAmount = Currency::FromRaw(2);
    credit.CustReceivedAmount = Currency::FromRaw(3);
    // The same pattern on the received side: host and charge receipts less what the customer paid
    // himself, again 1 + 2 - 3 = 0.
    EXPECT_EQ(credit.GetBalance(), Currency());
    // More paid than owed leaves a negative amount payable.
    HostProfitValue profit;
    profit.P_HostPrice = Yuan(100);
    profit.P_PayAmount = Yuan(120);
    // With the freight, earnest money and adjustments left at their defaults, the result is 100 -
    // 120 = -20. The sign is kept and not cut off at zero, so an overpaid purchase stays visible.
    EXPECT_EQ(profit.GetCostTotal(), Yuan(-20));
}

namespace {

// A book with two hosts sold by the sale places `place` and `place2`, their
// purchase, receipts, advances and deliveries, and a third host bought and
// paid in full. Documents with a negative status (voided, red-reversed)
// count nowhere.
class ReportScenario : public DataViewBookTest {
protected:
    // Opens the book through the base class first, because the insert helpers need its connection
    // to write their values. A fatal assertion in the base SetUp only returns from that function,
    // so the failure has to be tested here before the connection is used.
    void SetUp() override
    {
        DataViewBookTest::SetUp();
        if (HasFatalFailure())
            return;
        SellFirstHost();
        SellSecondHost();
        BuyHosts();
        DeliverAndStock();
    }

    // These short helpers turn a value into SQL text through the connection, so the rows follow
    // its own notation for ids, money, strings and dates. They can be called only once the base
    // SetUp has provided conn.
    QString G(const QUuid& id) { return conn->GuidToSql(id); }
    QString M(std::int64_t yuan) { return conn->CurrencyToSql(Yuan(yuan)); }
    QString T(const QString& text) { return conn->QuotedStr(text); }
    QString N(int n) { return conn->IntToSql(n); }
    QString D(const QDateTime& t) { return conn->DateTimeToSql(t); }

    // Records one receipt from a customer or a bank. A source of 0 counts as the customer's own
    // money and 1 as the bank's, which is how the views split the received amounts. The status
    // defaults to 0; a negative one keeps the row in the table but out of the sums.
    void Receive(const QUuid& host, const char* useFor, int source, std::int64_t yuan, const QDateTime& date, int status = 0)
    {
        Insert(QStringLiteral("V_HostReceiveMoney"),
               {{QStringLiteral("Host_IID"), G(host)}, {QStringLiteral("UseFor"), T(QString::fromUtf8(useFor))},
                {QStringLiteral("MoneySource"), N(source)}, {QStringLiteral("Amount"), M(yuan)},
                {QStringLiteral("VrDate"), D(date)}, {QStringLiteral("Status"), N(status)}});
    }
    // Adds one instalment of a customer agreement. The running amount is the total due up to and
    // including this period and is not calculated here, so the caller has to keep it in step with
    // the prices: 20000, 40000, 60000 for three periods of 20000.
    void Period(const QUuid& agreement, int index, std::int64_t price, std::int64_t running, const QDateTime& due)
    {
        Insert(QStringLiteral("R_CustAgreement_PeriodPrice"),
               {{QStringLiteral("VAgreementIID"), G(agreement)}, {QStringLiteral("PeriodIndex"), N(index)},
                {QStringLiteral("PeriodPrice"), M(price)}, {QStringLiteral("MaturityPrice"), M(running)},
                {QStringLiteral("MaturityDate"), D(due)}});
    }
    // Records one payment to the provider. The purpose text decides which part it settles: 主机款 the
    // host price, 运费 the freight and 保证金 the earnest money. The payables test checks the three
    // sums separately, so the texts have to match exactly what the view looks for.
    void Pay(const QUuid& host, const char* useFor, std::int64_t yuan, const QDateTime& date, int status = 0)
    {
        Insert(QStringLiteral("V_HostPayMoney"),
               {{QStringLiteral("Host_IID"), G(host)}, {QStringLiteral("UseFor"), T(QString::fromUtf8(useFor))},
                {QStringLiteral("Amount"), M(yuan)}, {QStringLiteral("VrDate"), D(date)},
                {QStringLiteral("Status"), N(status)}});
    }
    // Records a later change of the purchase price. The amount is passed as a positive number and
    // the direction gives the sign: true raises and false lowers. Price type 0 changes the host
    // price and 1 the freight, as the expected +2000 and -500 show.
    void Adjust(const QUuid& host, int priceType, bool up, std::int64_t yuan, const QDateTime& date, int status = 0)
    {
        Insert(QStringLiteral("V_HostFactorExtPrice"),
               {{QStringLiteral("Host_IID"), G(host)}, {QStringLiteral("PriceType"), N(priceType)},
                {QStringLiteral("Direction"), conn->BoolToSql(up)}, {QStringLiteral("Amount"), M(yuan)},
                {QStringLiteral("VrDate"), D(date)}, {QStringLiteral("Status"), N(status)}});
    }
    // Adds a sale agreement with the shared customer. The price the customer pays himself goes
    // into X_CustPrice, and what remains of host price and charges is the financed part. All
    // agreements are dated longAgo, so none of them falls into the current month.
    void Agreement(const QUuid& id, const QUuid& host, const QUuid& salePlace, int payStyle, std::int64_t hostPrice,
                   std::int64_t charges, std::int64_t custPrice)
    {
        Insert(QStringLiteral("V_HostCustAgreement"),
               {{QStringLiteral("IID"), G(id)}, {QStringLiteral("Host_IID"), G(host)},
                {QStringLiteral("SalePlace_IID"), G(salePlace)}, {QStringLiteral("Cust_IID"), G(cust)},
                {QStringLiteral("HostPrice"), M(hostPrice)}, {QStringLiteral("ChargePrice"), M(charges)},
                {QStringLiteral("X_CustPrice"), M(custPrice)}, {QStringLiteral("PayStyleEx"), N(payStyle)},
                {QStringLiteral("VrDate"), D(longAgo)}});
    }

    // Mortgage with a low down payment: price 300000 and charges 5000, of
    // which the customer pays 105000 himself; 100000 of the host price and
    // the 5000 charges came from him, 50000 from the bank this month. The
    // dealer advanced 8000 to the bank and had 3000 of it back this month.
    void SellFirstHost()
    {
        // The financed part is 300000 + 5000 - 105000 = 200000.
        Agreement(agreement1, host1, place, 2, 300000, 5000, 105000);
        // Status 1 shows that a positive status counts like 0: without this receipt the customer
        // would be 100000 short of his 105000.
        Receive(host1, "主机款", 0, 100000, longAgo, 1);
        Receive(host1, "主机款", 1, 50000, thisMonth);
        Receive(host1, "费用", 0, 5000, longAgo);
        // A voided receipt and its counter entry, with different negative statuses. Together they
        // come to zero, so a view that left out only one of them would be 999 off in the
        // customer's receipts.
        Receive(host1, "主机款", 0, 999, thisMonth, -3);
        Receive(host1, "主机款", 0, -999, thisMonth, -4);
        // A single period for the whole customer part. The customer's receipts of 100000 + 5000
        // cover it completely, which is why this host has no next due date.
        Period(agreement1, 0, 105000, 105000, longAgo);
        Insert(QStringLiteral("CHostObject_MortgageBack"),
               {{QStringLiteral("Host_IID"), G(host1)}, {QStringLiteral("LeasingTotal"), M(8000)},
                {QStringLiteral("LeasingCnt"), N(2)}});
        Insert(QStringLiteral("V_HostLeasingReceived"),
               {{QStringLiteral("Host_IID"), G(host1)}, {QStringLiteral("Amount"), M(3000)},
                {QStringLiteral("VrDate"), D(thisMonth)}});
        // The voided repayment must leave the open advance at 8000 - 3000 = 5000; counting it
        // would give 4000.
        Insert(QStringLiteral("V_HostLeasingReceived"),
               {{QStringLiteral("Host_IID"), G(host1)}, {QStringLiteral("Amount"), M(1000)},
                {QStringLiteral("VrDate"), D(thisMonth)}, {QStringLiteral("Status"), N(-1)}});
    }

    // Instalments of 60000 paid by the customer: 20000 due two months ago,
    // 20000 this month, 20000 next month; 10000 received this month.
    void SellSecondHost()
    {
        // The customer's price equals the host price and there are no charges, so the financed
        // part is zero and the whole open amount belongs to the customer.
        Agreement(agreement2, host2, place2, 3, 60000, 0, 60000);
        // The second and third due dates hang on the first of the month and not on today. They
        // therefore fall into the current and the next month on whatever day the test runs.
        const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        Period(agreement2, 0, 20000, 20000, twoMonthsAgo);
        Period(agreement2, 1, 20000, 40000, QDateTime(first, QTime(10, 0)));
        Period(agreement2, 2, 20000, 60000, QDateTime(first.addMonths(1), QTime(10, 0)));
        // Less than the first instalment of 20000, so even the oldest period stays open and
        // remains the next one due.
        Receive(host2, "主机款", 0, 10000, thisMonth);
    }

    // The first host: 200000, freight 3000, earnest money 10000, the price
    // raised by 2000 this month and the freight lowered by 500; paid 150000
    // two months ago, the freight 2500 and the earnest money this month.
    // The third host: 1000, paid in full.
    void BuyHosts()
    {
        Insert(QStringLiteral("V_HostProviderAgreement"),
               {{QStringLiteral("SN"), T(QStringLiteral("PA-1"))}, {QStringLiteral("Host_IID"), G(host1)},
                {QStringLiteral("Provider_IID"), G(provider)}, {QStringLiteral("HostPrice"), M(200000)},
                {QStringLiteral("Freight"), M(3000)}, {QStringLiteral("Earnestmoney"), M(10000)},
                {QStringLiteral("HostPriceXML"), T(QStringLiteral("<HostPrice/>"))}, {QStringLiteral("PayStyleEx"), N(1)},
                {QStringLiteral("VrDate"), D(longAgo)}});
        // Only this change belongs to the current month; the freight change is dated two months
        // back. That separates the total adjustment of 1500 from the 2000 of this month.
        Adjust(host1, 0, true, 2000, thisMonth);
        Adjust(host1, 1, false, 500, twoMonthsAgo);
        // A voided price rise with an amount found nowhere else in the fixture. If it were
        // counted, the full price would come to 222277 instead of 214500.
        Adjust(host1, 0, true, 7777, thisMonth, -3);
        Pay(host1, "主机款", 150000, twoMonthsAgo);
        Pay(host1, "运费", 2500, thisMonth);
        Pay(host1, "保证金", 10000, thisMonth);
        // A voided payment, dated this month so that it would disturb both the total paid and this
        // month's payments if it were counted.
        Pay(host1, "主机款", 5000, thisMonth, -3);
        // Freight, earnest money and pay style are left out on purpose of the row's minimum: the
        // view still has to arrive at zero owed after the payment of 1000.
        Insert(QStringLiteral("V_HostProviderAgreement"),
               {{QStringLiteral("SN"), T(QStringLiteral("PA-3"))}, {QStringLiteral("Host_IID"), G(host3)},
                {QStringLiteral("Provider_IID"), G(provider)}, {QStringLiteral("HostPrice"), M(1000)},
                {QStringLiteral("VrDate"), D(longAgo)}});
        Pay(host3, "主机款", 1000, longAgo);
    }

    // Deliveries of the first and third host in 2024 and a voided one; fund
    // vouchers of the first host; hosts in stock at the two sale places.
    void DeliverAndStock()
    {
        auto deliver = [&](const QUuid& host, const char* style, const char* trade, const QDateTime& date, int status) {
            Insert(QStringLiteral("V_HostToCust"),
                   {{QStringLiteral("Host_IID"), G(host)}, {QStringLiteral("SalePlace_IID"), G(place)},
                    {QStringLiteral("Cust_IID"), G(cust)}, {QStringLiteral("SaleStyle"), T(QString::fromUtf8(style))},
                    {QStringLiteral("WhatTrade"), T(QString::fromUtf8(trade))}, {QStringLiteral("VrDate"), D(date)},
                    {QStringLiteral("Status"), N(status)}});
        };
        deliver(host1, "按揭", "运输", At(2024, 3, 5, 9), 0);
        deliver(host3, "全款", "运输", At(2024, 7, 1, 9), 1);
        // The host id is new and belongs to no agreement, so this delivery gives the profit view a
        // row without a purchase or a sale. Its year, 2023, keeps it out of the 2024 charts and
        // places it first when sorted by delivery date.
        deliver(NewGUID(), "全款", "建筑", At(2023, 7, 1, 9), 0);
        // A voided delivery in 2024. If it were counted, there would be a fourth profit row, two
        // deliveries for 全款 and three for 运输.
        deliver(NewGUID(), "全款", "运输", At(2024, 8, 1, 9), -1);
        // One voucher in each direction. Money paid out is stored with a false Direction, hence
        // the negation. The profit view reports only the 800 paid out, not the net 500.
        for (const auto& [out, amount] : {std::pair{true, 800}, std::pair{false, 300}})
            Insert(QStringLiteral("V_HostJournalAccount"),
                   {{QStringLiteral("Host_IID"), G(host1)}, {QStringLiteral("Direction"), conn->BoolToSql(!out)},
                    {QStringLiteral("Amount"), M(amount)}});
        auto stock = [&](int status, const QUuid& organ, int organType) {
            Insert(QStringLiteral("CHostObject"), {{QStringLiteral("Status"), N(status)},
                                                   {QStringLiteral("Organ_IID"), G(organ)},
                                                   {QStringLiteral("OrganType"), N(organType)}});
        };
        // A host already at the customer, with organ type 103 and status 1, which the stock chart
        // must leave out. The unequal numbers at the two sale places, two and one, give the sorted
        // chart a fixed order.
        stock(1, cust, 103);
        stock(0, place, 101);
        stock(0, place, 101);
        stock(0, place2, 101);
    }

    // googletest builds a new fixture object for each test, so the ids are new every time. They
    // are set before SetUp runs, which the inserts rely on.
    const QUuid place = NewGUID(), place2 = NewGUID(), cust = NewGUID(), provider = NewGUID();
    const QUuid host1 = NewGUID(), host2 = NewGUID(), host3 = NewGUID();
    const QUuid agreement1 = NewGUID(), agreement2 = NewGUID();
    // One second after midnight today: always inside the current month, even on its first day, and
    // practically never later than the moment of the test.
    const QDateTime thisMonth = QDateTime(QDate::currentDate(), QTime(0, 0, 1));
    // Far enough back to lie outside the current month, and recent enough for the overdue slice of
    // one to six months.
    const QDateTime twoMonthsAgo = QDateTime(QDate::currentDate().addMonths(-2), QTime(10, 0));
    const QDateTime longAgo = At(2024, 1, 15, 10);
};

}  // namespace

// Reads the host receivables and checks the amounts the record calculates from them. Sorting by
// host price puts the first host, 300000, before the second, 60000, so the row numbers are fixed.
TEST_F(ReportScenario, HostReceivablesDeriveTheFinancedPartAndWhatIsStillOpen)
{
    std::vector<HostReceiveAbleValue> rows;
    ASSERT_EQ(ReadRecords<HostReceiveAbleValue>(
                  QStringLiteral("select %1 from R_HostReceiveAble order by HostPrice desc").arg(kHostReceiveAbleColumns),
                  FromColumn<HostReceiveAbleValue>(0), rows),
              S_OK)
        << conn->GetLastError().toStdString();
    // A fatal check, because the lines below index the rows and would read past the end if one
    // were missing.
    ASSERT_EQ(rows.size(), 2u);
    const HostReceiveAbleValue& first = rows[0];
    EXPECT_EQ(first.Host_IID, host1);
    EXPECT_EQ(first.SalePlace_IID, place);
    EXPECT_EQ(first.Cust_IID, cust);
    // The customer's 100000 and the bank's 50000, without the two voided receipts.
    EXPECT_EQ(first.HostReceivedAmount, Yuan(150000));
    EXPECT_EQ(first.ChargeReceivedAmount, Yuan(5000));
    // Everything that came from the customer, for the host price and for the charges: 100000 +
    // 5000.
    EXPECT_EQ(first.CustReceivedAmount, Yuan(105000));
    EXPECT_EQ(first.GetReceivable(), Yuan(200000));
    // The bank's share of the receipts: 150000 + 5000 - 105000 = 50000. Taken from the financed
    // 200000, it leaves the balance of 150000.
    EXPECT_EQ(first.GetReceived(), Yuan(50000));
    EXPECT_EQ(first.GetBalance(), Yuan(150000));
    // The first difference is the customer's own open part, 105000 - 105000, and the second the
    // open advance, 8000 - 3000.
    EXPECT_EQ(first.GetDifference1(), Yuan(0));
    EXPECT_EQ(first.GetDifference2(), Yuan(5000));
    EXPECT_EQ(first.PayStyleEx, 2);
    EXPECT_EQ(first.VrDate, longAgo);
    EXPECT_FALSE(first.NextMaturitydate.isValid());  // the customer's part is paid
    const HostReceiveAbleValue& second = rows[1];
    EXPECT_EQ(second.GetDifference1(), Yuan(50000));
    EXPECT_EQ(second.NextMaturitydate, twoMonthsAgo);  // the first period not covered
    // The customer register sums the agreements' and the advances' open amounts.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select moneysum((AgreementPrice-AgreementReceivedAmount)+"
                                              "(LeasingTotal-LeasingReceivedAmount)) from R_HostReceiveAble where Cust_IID=")
                               + G(cust))
                  .toDouble(),
              205000.0);
}

// Reads the same two sales through the credit view, which adds the amounts due by month and the
// receipts of the current month.
TEST_F(ReportScenario, CreditReceivablesAddTheMonthsDueAmountsAndReceipts)
{
    std::vector<CreditReceiveAbleValue> rows;
    ASSERT_EQ(ReadRecords<CreditReceiveAbleValue>(
                  QStringLiteral("select %1 from R_CreditReceiveAble order by HostPrice desc").arg(kCreditReceiveAbleColumns),
                  FromColumn<CreditReceiveAbleValue>(0), rows),
              S_OK)
        << conn->GetLastError().toStdString();
    ASSERT_EQ(rows.size(), 2u);
    const CreditReceiveAbleValue& first = rows[0];
    // Here the sum is everything received, 150000 + 5000. The balance below takes off the
    // customer's 105000, so it means the 50000 received from the bank, unlike GetBalance of the
    // host receivables, which is what is still open.
    EXPECT_EQ(first.GetSum(), Yuan(155000));
    EXPECT_EQ(first.GetBalance(), Yuan(50000));
    EXPECT_EQ(first.GetReceivable(), Yuan(200000));
    EXPECT_EQ(first.GetDifference(), Yuan(0));
    // The customer's valid receipts are all dated longAgo, so only the bank's 50000 and the repaid
    // advance of 3000 fall into this month.
    EXPECT_EQ(first.ThisMonthCustReceivedAmount, Yuan(0));
    EXPECT_EQ(first.ThisMonthBankReceivedAmount, Yuan(50000));
    EXPECT_EQ(first.ThisMonthLeasingReceivedAmount, Yuan(3000));
    const CreditReceiveAbleValue& second = rows[1];
    // Due before this month is only the first instalment; by the end of the month the second is
    // added, giving 40000. The third, due next month, is in neither amount.
    EXPECT_EQ(second.PriorMonthMaturityPrice, Yuan(20000));
    EXPECT_EQ(second.EndofMonthMaturityPrice, Yuan(40000));
    EXPECT_EQ(second.ThisMonthCustReceivedAmount, Yuan(10000));
    EXPECT_EQ(second.GetDifference(), Yuan(50000));
    EXPECT_EQ(second.NextMaturitydate, twoMonthsAgo);
}

// Covers the purchase side through the credit payables and then both sides through the profit
// view, using the first host in each, so the same 52000 owed has to come out twice.
TEST_F(ReportScenario, PayablesAndProfitDeriveWhatIsStillOwedBothWays)
{
    std::vector<CreditPayAble> payables;
    ASSERT_EQ(ReadRecords<CreditPayAble>(
                  QStringLiteral("select %1,ThisMonthPayedAmount,ThisMonthExtPriceAmount from R_CreditPayAble")
                      .arg(kPayAbleColumns),
                  ByRowColumn<CreditPayAble>(), payables),
              S_OK)
        << conn->GetLastError().toStdString();
    ASSERT_EQ(payables.size(), 1u);  // the third host is paid in full
    const CreditPayAble& p = payables[0];
    EXPECT_EQ(U(p.SN), "PA-1");
    EXPECT_EQ(p.Provider_IID, provider);
    // The adjustments are netted, 2000 - 500, while the fields below keep them apart by price type
    // and with their signs.
    EXPECT_EQ(p.ExtPrice, Yuan(1500));
    EXPECT_EQ(p.ExtPrice_HostPrice, Yuan(2000));
    EXPECT_EQ(p.ExtPrice_Freight, Yuan(-500));
    EXPECT_EQ(p.ExtPrice_Earnestmoney, Yuan(0));
    // 200000 + 3000 + 10000 for the agreement plus the net adjustment of 1500. Less the 162500
    // paid, this leaves the 52000 payable.
    EXPECT_EQ(p.AllPrice, Yuan(214500));
    EXPECT_EQ(p.PayAmount, Yuan(162500));
    EXPECT_EQ(p.PayAmount_HostPrice, Yuan(150000));
    EXPECT_EQ(p.PayAmount_Freight, Yuan(2500));
    EXPECT_EQ(p.PayAmount_Earnestmoney, Yuan(10000));
    EXPECT_EQ(p.PayAble, Yuan(52000));
    EXPECT_EQ(p.PayStyleEx, 1);
    // The freight of 2500 and the earnest money of 10000; the 150000 was paid two months ago.
    EXPECT_EQ(p.ThisMonthPayedAmount, Yuan(12500));
    EXPECT_EQ(p.ThisMonthExtPriceAmount, Yuan(2000));
    // The host view also lists purchases that are paid in full, so the third host appears here
    // although the credit view drops it.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from R_HostPayAble")).toInt(), 2);

    std::vector<HostProfitValue> profits;
    ASSERT_EQ(ReadRecords<HostProfitValue>(
                  QStringLiteral("select %1 from R_HostProfit order by ToCust_VrDate").arg(kProfitColumns),
                  FromColumn<HostProfitValue>(0), profits),
              S_OK)
        << conn->GetLastError().toStdString();
    ASSERT_EQ(profits.size(), 3u);  // not the voided delivery
    // Sorted by delivery date, the host without agreements from 2023 is row 0, the first host from
    // March 2024 row 1 and the third host from July 2024 row 2.
    const HostProfitValue& sold = profits[1];
    EXPECT_EQ(sold.Host_IID, host1);
    EXPECT_EQ(U(sold.SaleStyle), "按揭");
    EXPECT_EQ(sold.ToCust_VrDate, At(2024, 3, 5, 9));
    EXPECT_EQ(sold.Provider_IID, provider);
    EXPECT_TRUE(sold.HadCustAgreement);
    EXPECT_TRUE(sold.HadProviderAgreement);
    EXPECT_EQ(U(sold.P_HostPriceXML), "<HostPrice/>");
    EXPECT_EQ(sold.GetCostTotal(), Yuan(52000));
    EXPECT_EQ(sold.C_CustPrice, Yuan(105000));
    EXPECT_EQ(sold.C_CustReceivedAmount, Yuan(105000));
    // What the buyer and the bank still owe: 300000 + 5000 agreed less 155000 received.
    EXPECT_EQ(sold.GetIncomeTotal(), Yuan(150000));
    EXPECT_EQ(sold.JournalAccountPayed, Yuan(800));
    const HostProfitValue& paid = profits[2];
    EXPECT_EQ(paid.Host_IID, host3);
    // The third host was bought and delivered but has no sale agreement, so its income side has to
    // read as zero and not fail on absent values.
    EXPECT_FALSE(paid.HadCustAgreement);
    EXPECT_TRUE(paid.HadProviderAgreement);
    EXPECT_EQ(paid.GetCostTotal(), Yuan(0));
    EXPECT_EQ(paid.GetIncomeTotal(), Yuan(0));
    EXPECT_FALSE(profits[0].HadProviderAgreement);
}

// Checks the chart views against the same book, so their totals have to agree with the receivables
// tested above.
TEST_F(ReportScenario, ChartsSumTheReceivablesStockAndDeliveries)
{
    std::vector<ChartSalePlaceReceiveAbleValue> places;
    ASSERT_EQ(ReadRecords<ChartSalePlaceReceiveAbleValue>(
                  QStringLiteral("select  SalePlace_IID,ReceiveAble,HostCnt,ReceiveAbleDesc From "
                                 "R_Chart_HostReceiveAble_BySalePlace  order by ReceiveAble desc;"),
                  ByRowColumn<ChartSalePlaceReceiveAbleValue>(), places),
              S_OK)
        << conn->GetLastError().toStdString();
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].SalePlace_IID, place);
    // The open 150000 of the agreement plus the open advance of 5000, which the description shows
    // as separate figures.
    EXPECT_EQ(places[0].ReceiveAble, Yuan(155000));
    EXPECT_EQ(places[0].HostCnt, 1);
    EXPECT_EQ(U(places[0].ReceiveAbleDesc), "合同应收 150000.00 垫款应收 5000.00");
    EXPECT_EQ(places[1].SalePlace_IID, place2);
    EXPECT_EQ(places[1].ReceiveAble, Yuan(50000));

    std::vector<ChartCatalogReceiveAbleValue> catalogs;
    ASSERT_EQ(ReadRecords<ChartCatalogReceiveAbleValue>(
                  QStringLiteral("select  CatalogName ,ReceiveAbleAmount ,ReceiveAbleDesc  From R_CatalogReceiveAbleAmount  "
                                 "order by ReceiveAbleAmount desc;"),
                  ByRowColumn<ChartCatalogReceiveAbleValue>(), catalogs),
              S_OK);
    ASSERT_EQ(catalogs.size(), 2u);  // the charges are paid
    EXPECT_EQ(U(catalogs[0].CatalogName), "主机款");
    // Host price still open for both hosts: 150000 of the first and 50000 of the second.
    EXPECT_EQ(catalogs[0].ReceiveAbleAmount, Yuan(200000));
    EXPECT_EQ(U(catalogs[0].ReceiveAbleDesc), "2台");
    EXPECT_EQ(U(catalogs[1].CatalogName), "垫款");
    EXPECT_EQ(catalogs[1].ReceiveAbleAmount, Yuan(5000));

    std::vector<ChartMoneySourceReceiveAbleValue> sources;
    ASSERT_EQ(ReadRecords<ChartMoneySourceReceiveAbleValue>(
                  QStringLiteral("select  CatalogIID,CatalogName ,ReceiveAbleAmount ,ReceiveAbleDesc  From "
                                 "R_MoneySourceReceiveAbleAmount  order by ReceiveAbleAmount desc;"),
                  ByRowColumn<ChartMoneySourceReceiveAbleValue>(), sources),
              S_OK)
        << conn->GetLastError().toStdString();
    // The three slices, 150000 + 50000 + 5000, add up to the 205000 of the customer register. Each
    // open amount is therefore counted in one slice only.
    ASSERT_EQ(sources.size(), 3u);
    // The financed part of a host without a loan-step record waiting for the
    // bank: the slice of the credit list, not of the not-loaned kanban.
    EXPECT_EQ(sources[0].CatalogIID, QUuid(QStringLiteral("{1C19E857-2F95-4FB8-B938-C615B9541895}")));
    EXPECT_EQ(sources[0].ReceiveAbleAmount, Yuan(150000));
    // Two months overdue: within six months.
    EXPECT_EQ(sources[1].CatalogIID, QUuid(QStringLiteral("{C77B3F9A-4F9F-44E8-BB0B-40C6E6CBFFBF}")));
    EXPECT_EQ(U(sources[1].CatalogName), "客户应收逾期1-6月");
    // The second host's whole open amount stands in this slice, including the instalment due next
    // month; its oldest open period decides the age.
    EXPECT_EQ(sources[1].ReceiveAbleAmount, Yuan(50000));
    EXPECT_EQ(sources[2].CatalogIID, QUuid(QStringLiteral("{F4099C55-35BC-4753-8D26-3AEF1EA09CC6}")));
    EXPECT_EQ(sources[2].ReceiveAbleAmount, Yuan(5000));

    std::vector<ChartOrganStorageValue> stock;
    ASSERT_EQ(ReadRecords<ChartOrganStorageValue>(
                  QStringLiteral("select  Organ_IID,OrganType,StorageCnt,StorageDesc From R_Chart_HostStorage_ByOrgan "
                                 "order by StorageCnt desc;"),
                  ByRowColumn<ChartOrganStorageValue>(), stock),
              S_OK);
    ASSERT_EQ(stock.size(), 2u);  // not the host at the customer
    EXPECT_EQ(stock[0].Organ_IID, place);
    EXPECT_EQ(stock[0].OrganType, 101);
    EXPECT_EQ(stock[0].StorageCnt, 2);
    EXPECT_EQ(U(stock[0].StorageDesc), "库存 2台");

    std::vector<ChartSaleStyleYearValue> styles;
    ASSERT_EQ(ReadRecords<ChartSaleStyleYearValue>(
                  QStringLiteral("select  SaleStyle,Y,YearValue From R_YearHostToCustCnt_BySaleStyle where Y=%1 "
                                 "order by YearValue desc, SaleStyle;")
                      .arg(conn->IntToSql(2024)),
                  ByRowColumn<ChartSaleStyleYearValue>(), styles),
              S_OK);
    // One delivery for each sale style in 2024. The two tie, so the test checks only the count of
    // the first row and not which style it is.
    ASSERT_EQ(styles.size(), 2u);
    EXPECT_EQ(styles[0].Y, 2024);
    EXPECT_EQ(styles[0].YearValue, 1);
    std::vector<ChartTradeYearValue> trades;
    ASSERT_EQ(ReadRecords<ChartTradeYearValue>(
                  QStringLiteral("select  WhatTrade,Y,YearValue From R_YearHostToCustCnt_ByTrade where Y=%1 "
                                 "order by YearValue desc;")
                      .arg(conn->IntToSql(2024)),
                  ByRowColumn<ChartTradeYearValue>(), trades),
              S_OK);
    ASSERT_EQ(trades.size(), 1u);
    EXPECT_EQ(U(trades[0].WhatTrade), "运输");
    // The first and the third host, the latter with status 1. The 建筑 delivery belongs to 2023, so
    // 运输 is the only trade left for this year.
    EXPECT_EQ(trades[0].YearValue, 2);
}
