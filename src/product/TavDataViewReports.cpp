/*
 * Maps the rows of report and chart queries to records and derives a few sums from the loaded
 * amounts. Each table pairs column names with the members that take their values, in row order, so
 * adding, dropping or moving an entry shifts the columns after it and has to go together with the
 * query's field list. Records that share a run of columns append another record's table instead of
 * repeating it. The sums read plain members, so they mean something only once the whole row has
 * been set.
 */
#include "product/TavDataViewReports.h"

namespace TTavDataView {

// Skip gives IID its place in the row without a member, so EstablishTime stays column 1 and IID is
// not stored through this table. Dropping the entry would shift the fifteen columns after it.
const TRowColumns<Host>& Host::Columns()
{
    // A function-local static is built at the first call and shared by reference afterwards.
    // Building on demand also lets one table append another without depending on the
    // initialization order of source files.
    static const TRowColumns<Host> columns = TRowColumns<Host>()
        .Skip("IID")
        ("EstablishTime", &Host::EstablishTime)
        ("ModifiedTime", &Host::ModifiedTime)
        ("Comments", &Host::Comments)
        ("Status", &Host::Status)
        ("Provider_IID", &Host::Provider_IID)
        ("Host_model_IID", &Host::Host_model_IID)
        ("Host_serial_number", &Host::Host_serial_number)
        ("HostGuaranteSn", &Host::HostGuaranteSn)
        ("Engine_model_Name", &Host::Engine_model_Name)
        ("Engine_serial_number", &Host::Engine_serial_number)
        ("Disposition", &Host::Disposition)
        ("CompleteDate", &Host::CompleteDate)
        ("Organ_IID", &Host::Organ_IID)
        ("OrganType", &Host::OrganType)
        ("Location", &Host::Location);
    return columns;
}

// Columns 0 to 6 of both LoanStep and MortgageBack rows. A column added here moves the own columns
// of both records, so both queries have to change with it.
const TRowColumns<HostFinanceHead>& HostFinanceHead::HeadColumns()
{
    static const TRowColumns<HostFinanceHead> columns = TRowColumns<HostFinanceHead>()
        ("Host_IID", &HostFinanceHead::Host_IID)
        ("EstablishTime", &HostFinanceHead::EstablishTime)
        ("ModifiedTime", &HostFinanceHead::ModifiedTime)
        ("Comments", &HostFinanceHead::Comments)
        ("SalePlace_IID", &HostFinanceHead::SalePlace_IID)
        ("Cust_IID", &HostFinanceHead::Cust_IID)
        ("Bank_IID", &HostFinanceHead::Bank_IID);
    return columns;
}


// The head takes columns 0 to 6, so BankName is column 7 and BankLoanDate, the last one, column
// 13.
const TRowColumns<LoanStep>& LoanStep::Columns()
{
    static const TRowColumns<LoanStep> columns = TRowColumns<LoanStep>()
        .Append(HeadColumns())
        ("BankName", &LoanStep::BankName)
        ("SaleStyle", &LoanStep::SaleStyle)
        ("WorkProcessIID", &LoanStep::WorkProcessIID)
        ("WorkProcessVrDate", &LoanStep::WorkProcessVrDate)
        ("WorkProcessCompleted", &LoanStep::WorkProcessCompleted)
        ("DocToBankDate", &LoanStep::DocToBankDate)
        ("BankLoanDate", &LoanStep::BankLoanDate);
    return columns;
}

// After the head's seven columns, LoanAmount is column 7 and BackAmountPerMonth column 20.
// LeasingTotal comes before LeasingCnt here, the reverse of HostMortgageReceiveAble, so the two
// lists can't be copied from one another.
const TRowColumns<MortgageBack>& MortgageBack::Columns()
{
    static const TRowColumns<MortgageBack> columns = TRowColumns<MortgageBack>()
        .Append(HeadColumns())
        ("LoanAmount", &MortgageBack::LoanAmount)
        ("LoanMonth", &MortgageBack::LoanMonth)
        ("LoanMonthRate", &MortgageBack::LoanMonthRate)
        ("RepaymentDate", &MortgageBack::RepaymentDate)
        ("RepaymentAccount", &MortgageBack::RepaymentAccount)
        ("RepaymentMethod", &MortgageBack::RepaymentMethod)
        ("BackPeriodIndex", &MortgageBack::BackPeriodIndex)
        ("BackVrDate", &MortgageBack::BackVrDate)
        ("BackPrincipayTotal", &MortgageBack::BackPrincipayTotal)
        ("BackInterestTotal", &MortgageBack::BackInterestTotal)
        ("BackForfeitTotal", &MortgageBack::BackForfeitTotal)
        ("LeasingTotal", &MortgageBack::LeasingTotal)
        ("LeasingCnt", &MortgageBack::LeasingCnt)
        ("BackAmountPerMonth", &MortgageBack::BackAmountPerMonth);
    return columns;
}

// The P_ amounts feed GetCostTotal and the C_ amounts GetIncomeTotal. C_CustPrice,
// C_CustReceivedAmount and JournalAccountPayed are loaded as well but enter neither sum.
const TRowColumns<HostProfitValue>& HostProfitValue::Columns()
{
    static const TRowColumns<HostProfitValue> columns = TRowColumns<HostProfitValue>()
        ("Host_IID", &HostProfitValue::Host_IID)
        ("SaleStyle", &HostProfitValue::SaleStyle)
        ("ToCust_VrDate", &HostProfitValue::ToCust_VrDate)
        ("Provider_IID", &HostProfitValue::Provider_IID)
        ("SalePlace_IID", &HostProfitValue::SalePlace_IID)
        ("Cust_IID", &HostProfitValue::Cust_IID)
        ("P_HostPrice", &HostProfitValue::P_HostPrice)
        ("P_Freight", &HostProfitValue::P_Freight)
        ("P_Earnestmoney", &HostProfitValue::P_Earnestmoney)
        ("P_HostPriceXML", &HostProfitValue::P_HostPriceXML)
        ("P_ExtPrice", &HostProfitValue::P_ExtPrice)
        ("P_PayAmount", &HostProfitValue::P_PayAmount)
        ("C_HostPrice", &HostProfitValue::C_HostPrice)
        ("C_ChargePrice", &HostProfitValue::C_ChargePrice)
        ("C_CustPrice", &HostProfitValue::C_CustPrice)
        ("C_CustReceivedAmount", &HostProfitValue::C_CustReceivedAmount)
        ("C_ReceivedAmount", &HostProfitValue::C_ReceivedAmount)
        ("JournalAccountPayed", &HostProfitValue::JournalAccountPayed)
        ("HadCustAgreement", &HostProfitValue::HadCustAgreement)
        ("HadProviderAgreement", &HostProfitValue::HadProviderAgreement);
    return columns;
}

// Adds the four price parts and takes off what P_PayAmount already covers, so the result is an
// open amount and not the full price. With price 100, freight 5, earnest money 10, extra 2 and 60
// paid it gives 57; payments above the parts make it negative.
Currency HostProfitValue::GetCostTotal() const
{
    return P_HostPrice + P_Freight + P_Earnestmoney + P_ExtPrice - P_PayAmount;
}

// The counterpart of GetCostTotal on the customer side, again net of money already received: price
// 100 plus charges 10 less 70 received gives 40. C_CustPrice is left out because subtracting it
// would remove a share of the same total.
Currency HostProfitValue::GetIncomeTotal() const
{
    return C_HostPrice + C_ChargePrice - C_ReceivedAmount;
}

// Nineteen columns, 0 to 18. AllPrice and PayAble are read from the row like the rest, not worked
// out here from the parts beside them. CreditPayAble appends this table, so a column added at the
// end also moves its two month columns.
const TRowColumns<HostPayAble>& HostPayAble::Columns()
{
    static const TRowColumns<HostPayAble> columns = TRowColumns<HostPayAble>()
        ("SN", &HostPayAble::SN)
        ("Provider_IID", &HostPayAble::Provider_IID)
        ("Host_IID", &HostPayAble::Host_IID)
        ("AllPrice", &HostPayAble::AllPrice)
        ("HostPrice", &HostPayAble::HostPrice)
        ("Freight", &HostPayAble::Freight)
        ("Earnestmoney", &HostPayAble::Earnestmoney)
        ("ExtPrice", &HostPayAble::ExtPrice)
        ("HostPriceXML", &HostPayAble::HostPriceXML)
        ("PayAmount", &HostPayAble::PayAmount)
        ("PayAble", &HostPayAble::PayAble)
        ("PayAmount_HostPrice", &HostPayAble::PayAmount_HostPrice)
        ("PayAmount_Freight", &HostPayAble::PayAmount_Freight)
        ("PayAmount_Earnestmoney", &HostPayAble::PayAmount_Earnestmoney)
        ("ExtPrice_HostPrice", &HostPayAble::ExtPrice_HostPrice)
        ("ExtPrice_Freight", &HostPayAble::ExtPrice_Freight)
        ("ExtPrice_Earnestmoney", &HostPayAble::ExtPrice_Earnestmoney)
        ("PayStyleEx", &HostPayAble::PayStyleEx)
        ("VrDate", &HostPayAble::VrDate);
    return columns;
}

// The whole HostPayAble row comes first, columns 0 to 18, which puts ThisMonthPayedAmount at 19
// and ThisMonthExtPriceAmount at 20.
const TRowColumns<CreditPayAble>& CreditPayAble::Columns()
{
    static const TRowColumns<CreditPayAble> columns = TRowColumns<CreditPayAble>()
        .Append(HostPayAble::Columns())
        ("ThisMonthPayedAmount", &CreditPayAble::ThisMonthPayedAmount)
        ("ThisMonthExtPriceAmount", &CreditPayAble::ThisMonthExtPriceAmount);
    return columns;
}

// LeasingReceiveAbleAmount is taken from the row as the query delivers it; nothing here recomputes
// it from LeasingTotal and ReceivedAmount.
const TRowColumns<HostMortgageReceiveAble>& HostMortgageReceiveAble::Columns()
{
    static const TRowColumns<HostMortgageReceiveAble> columns = TRowColumns<HostMortgageReceiveAble>()
        ("SalePlace_IID", &HostMortgageReceiveAble::SalePlace_IID)
        ("Cust_IID", &HostMortgageReceiveAble::Cust_IID)
        ("Bank_IID", &HostMortgageReceiveAble::Bank_IID)
        ("Host_IID", &HostMortgageReceiveAble::Host_IID)
        ("BackPrincipayTotal", &HostMortgageReceiveAble::BackPrincipayTotal)
        ("BackInterestTotal", &HostMortgageReceiveAble::BackInterestTotal)
        ("BackForfeitTotal", &HostMortgageReceiveAble::BackForfeitTotal)
        ("LeasingCnt", &HostMortgageReceiveAble::LeasingCnt)
        ("LeasingTotal", &HostMortgageReceiveAble::LeasingTotal)
        ("ReceivedAmount", &HostMortgageReceiveAble::ReceivedAmount)
        ("LeasingReceiveAbleAmount", &HostMortgageReceiveAble::LeasingReceiveAbleAmount);
    return columns;
}

// Shares many names with HostReceiveAbleValue but in another order: HostReceivedAmount is column 5
// here and 7 there, and VrDate closes this row. Neither table can stand in for the other.
const TRowColumns<CreditReceiveAbleValue>& CreditReceiveAbleValue::Columns()
{
    static const TRowColumns<CreditReceiveAbleValue> columns = TRowColumns<CreditReceiveAbleValue>()
        ("SalePlace_IID", &CreditReceiveAbleValue::SalePlace_IID)
        ("Host_IID", &CreditReceiveAbleValue::Host_IID)
        ("Cust_IID", &CreditReceiveAbleValue::Cust_IID)
        ("HostPrice", &CreditReceiveAbleValue::HostPrice)
        ("ChargePrice", &CreditReceiveAbleValue::ChargePrice)
        ("HostReceivedAmount", &CreditReceiveAbleValue::HostReceivedAmount)
        ("ChargeReceivedAmount", &CreditReceiveAbleValue::ChargeReceivedAmount)
        ("CustPrice", &CreditReceiveAbleValue::CustPrice)
        ("CustReceivedAmount", &CreditReceiveAbleValue::CustReceivedAmount)
        ("NextMaturitydate", &CreditReceiveAbleValue::NextMaturitydate)
        ("PriorMonthMaturityPrice", &CreditReceiveAbleValue::PriorMonthMaturityPrice)
        ("EndofMonthMaturityPrice", &CreditReceiveAbleValue::EndofMonthMaturityPrice)
        ("LeasingTotal", &CreditReceiveAbleValue::LeasingTotal)
        ("LeasingReceivedAmount", &CreditReceiveAbleValue::LeasingReceivedAmount)
        ("PayStyleEx", &CreditReceiveAbleValue::PayStyleEx)
        ("ThisMonthCustReceivedAmount", &CreditReceiveAbleValue::ThisMonthCustReceivedAmount)
        ("ThisMonthBankReceivedAmount", &CreditReceiveAbleValue::ThisMonthBankReceivedAmount)
        ("ThisMonthLeasingReceivedAmount", &CreditReceiveAbleValue::ThisMonthLeasingReceivedAmount)
        ("VrDate", &CreditReceiveAbleValue::VrDate);
    return columns;
}

// The part of the total that lies outside CustPrice: 100 + 10 - 30 gives 80. It is 0 when
// CustPrice equals the whole total.
Currency CreditReceiveAbleValue::GetReceivable() const
{
    return HostPrice + ChargePrice - CustPrice;
}

// Host and charge receipts together, including the share that CustReceivedAmount counts, which
// GetBalance takes out again.
Currency CreditReceiveAbleValue::GetSum() const
{
    return HostReceivedAmount + ChargeReceivedAmount;
}

// Receipts beyond the customer's own, not an open debt: 70 received in all less 20 from the
// customer gives 50. HostReceiveAbleValue calls this figure GetReceived and uses GetBalance for
// what is still owed, so the two GetBalance methods must not be interchanged.
Currency CreditReceiveAbleValue::GetBalance() const
{
    return GetSum() - CustReceivedAmount;
}

// What is still open of CustPrice, 30 - 20 = 10 for example; negative once more than CustPrice has
// been received.
Currency CreditReceiveAbleValue::GetDifference() const
{
    return CustPrice - CustReceivedAmount;
}

// CustPrice and CustReceivedAmount come before the host and charge receipts here, and
// NextMaturitydate follows VrDate as the last column, 13.
const TRowColumns<HostReceiveAbleValue>& HostReceiveAbleValue::Columns()
{
    static const TRowColumns<HostReceiveAbleValue> columns = TRowColumns<HostReceiveAbleValue>()
        ("SalePlace_IID", &HostReceiveAbleValue::SalePlace_IID)
        ("Host_IID", &HostReceiveAbleValue::Host_IID)
        ("Cust_IID", &HostReceiveAbleValue::Cust_IID)
        ("HostPrice", &HostReceiveAbleValue::HostPrice)
        ("ChargePrice", &HostReceiveAbleValue::ChargePrice)
        ("CustPrice", &HostReceiveAbleValue::CustPrice)
        ("CustReceivedAmount", &HostReceiveAbleValue::CustReceivedAmount)
        ("HostReceivedAmount", &HostReceiveAbleValue::HostReceivedAmount)
        ("ChargeReceivedAmount", &HostReceiveAbleValue::ChargeReceivedAmount)
        ("LeasingTotal", &HostReceiveAbleValue::LeasingTotal)
        ("LeasingReceivedAmount", &HostReceiveAbleValue::LeasingReceivedAmount)
        ("PayStyleEx", &HostReceiveAbleValue::PayStyleEx)
        ("VrDate", &HostReceiveAbleValue::VrDate)
        ("NextMaturitydate", &HostReceiveAbleValue::NextMaturitydate);
    return columns;
}

// Open part of the customer's own share; GetBalance covers the rest of the total, so the two don't
// overlap.
Currency HostReceiveAbleValue::GetDifference1() const
{
    return CustPrice - CustReceivedAmount;
}

// Leasing amounts are kept apart: neither GetReceivable nor GetReceived includes them, so this
// difference comes on top of GetBalance and GetDifference1.
Currency HostReceiveAbleValue::GetDifference2() const
{
    return LeasingTotal - LeasingReceivedAmount;
}

Currency HostReceiveAbleValue::GetReceivable() const
{
    return HostPrice + ChargePrice - CustPrice;
}

// Takes the customer's receipts out of the combined receipts, to match GetReceivable, which leaves
// out CustPrice: 65 + 5 - 20 gives 50.
Currency HostReceiveAbleValue::GetReceived() const
{
    return HostReceivedAmount + ChargeReceivedAmount - CustReceivedAmount;
}

// Both sides exclude the customer's share, so 80 receivable less 50 received leaves 30. Adding
// GetDifference1, here 10, gives 40, which equals the full total of 110 less all 70 received.
// Changing the exclusion in only one of the two methods would break that match.
Currency HostReceiveAbleValue::GetBalance() const
{
    return GetReceivable() - GetReceived();
}

const TRowColumns<ChartSalePlaceReceiveAbleValue>& ChartSalePlaceReceiveAbleValue::Columns()
{
    static const TRowColumns<ChartSalePlaceReceiveAbleValue> columns = TRowColumns<ChartSalePlaceReceiveAbleValue>()
        ("SalePlace_IID", &ChartSalePlaceReceiveAbleValue::SalePlace_IID)
        ("ReceiveAble", &ChartSalePlaceReceiveAbleValue::ReceiveAble)
        ("HostCnt", &ChartSalePlaceReceiveAbleValue::HostCnt)
        ("ReceiveAbleDesc", &ChartSalePlaceReceiveAbleValue::ReceiveAbleDesc);
    return columns;
}

// Also forms the tail of ChartMoneySourceReceiveAbleValue rows, so a change to these three columns
// reaches that chart too.
const TRowColumns<ChartCatalogReceiveAbleValue>& ChartCatalogReceiveAbleValue::Columns()
{
    static const TRowColumns<ChartCatalogReceiveAbleValue> columns = TRowColumns<ChartCatalogReceiveAbleValue>()
        ("CatalogName", &ChartCatalogReceiveAbleValue::CatalogName)
        ("ReceiveAbleAmount", &ChartCatalogReceiveAbleValue::ReceiveAbleAmount)
        ("ReceiveAbleDesc", &ChartCatalogReceiveAbleValue::ReceiveAbleDesc);
    return columns;
}

// CatalogIID leads the row, so it has to be declared before the append; the three catalog columns
// then move from 0 to 2 up to 1 to 3.
const TRowColumns<ChartMoneySourceReceiveAbleValue>& ChartMoneySourceReceiveAbleValue::Columns()
{
    static const TRowColumns<ChartMoneySourceReceiveAbleValue> columns =
        TRowColumns<ChartMoneySourceReceiveAbleValue>()("CatalogIID", &ChartMoneySourceReceiveAbleValue::CatalogIID)
            .Append(ChartCatalogReceiveAbleValue::Columns());
    return columns;
}

const TRowColumns<ChartOrganStorageValue>& ChartOrganStorageValue::Columns()
{
    static const TRowColumns<ChartOrganStorageValue> columns = TRowColumns<ChartOrganStorageValue>()
        ("Organ_IID", &ChartOrganStorageValue::Organ_IID)
        ("OrganType", &ChartOrganStorageValue::OrganType)
        ("StorageCnt", &ChartOrganStorageValue::StorageCnt)
        ("StorageDesc", &ChartOrganStorageValue::StorageDesc);
    return columns;
}

// Y and YearValue are members of ChartYearValue, which ChartTradeYearValue uses too; only the
// grouping column in front differs between the two tables.
const TRowColumns<ChartSaleStyleYearValue>& ChartSaleStyleYearValue::Columns()
{
    static const TRowColumns<ChartSaleStyleYearValue> columns = TRowColumns<ChartSaleStyleYearValue>()
        ("SaleStyle", &ChartSaleStyleYearValue::SaleStyle)
        ("Y", &ChartYearValue::Y)
        ("YearValue", &ChartYearValue::YearValue);
    return columns;
}

// Same layout as ChartSaleStyleYearValue with WhatTrade as column 0, so a change to the shared
// year columns has to be made in both tables.
const TRowColumns<ChartTradeYearValue>& ChartTradeYearValue::Columns()
{
    static const TRowColumns<ChartTradeYearValue> columns = TRowColumns<ChartTradeYearValue>()
        ("WhatTrade", &ChartTradeYearValue::WhatTrade)
        ("Y", &ChartYearValue::Y)
        ("YearValue", &ChartYearValue::YearValue);
    return columns;
}

}  // namespace TTavDataView
