// The data-view records of the host object and its companion tables, of the
// report rows over the report views and of the chart values, with the
// outstanding amounts of the receivable, payable and profit rows. These
// start at row column 0 of their field list; the rules of TavDataView.h
// hold. Each record declares its columns once (Columns()): its reader sets a
// column by its index there, and the lists that read it take their field
// list from it. Amounts add and subtract exactly in the fixed-point money type.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include "core/Currency.h"
#include "core/OrvikDataView.h"
#include "core/RowColumns.h"

namespace TTavDataView {

// A host (CHostObject): row columns 1 to 15; column 0 is the host's
// identity, which the host element reads itself.
struct Host {
    QDateTime EstablishTime;
    QDateTime ModifiedTime;
    QString Comments;
    int Status = 0;
    QUuid Provider_IID;
    QUuid Host_model_IID;
    QString Host_serial_number;
    QString HostGuaranteSn;
    QString Engine_model_Name;
    QString Engine_serial_number;
    QString Disposition;
    QDateTime CompleteDate;
    QUuid Organ_IID;
    int OrganType = 0;
    QString Location;
    static const TRowColumns<Host>& Columns();
    void SetRowColumn(int column, const QVariant& value) { Columns().Set(*this, column, value); }
};

// Columns 0 to 6 of the loan-step and mortgage-back rows of a host.
struct HostFinanceHead {
    QUuid Host_IID;
    QDateTime EstablishTime;
    QDateTime ModifiedTime;
    QString Comments;
    QUuid SalePlace_IID;
    QUuid Cust_IID;
    QUuid Bank_IID;
    // The declaration of these columns, which the rows' own ones follow.
    static const TRowColumns<HostFinanceHead>& HeadColumns();
};

// Loan step of a host (CHostObject_LoanStep): row columns 0 to 13.
struct LoanStep : HostFinanceHead {
    QString BankName;
    QString SaleStyle;
    QUuid WorkProcessIID;
    QDateTime WorkProcessVrDate;
    bool WorkProcessCompleted = false;
    QDateTime DocToBankDate;
    QDateTime BankLoanDate;
    static const TRowColumns<LoanStep>& Columns();
    void SetRowColumn(int column, const QVariant& value) { Columns().Set(*this, column, value); }
};

// Mortgage repayment state of a host (CHostObject_MortgageBack): row columns 0 to 20.
struct MortgageBack : HostFinanceHead {
    Currency LoanAmount;
    int LoanMonth = 0;
    Currency LoanMonthRate;
    QDateTime RepaymentDate;
    QString RepaymentAccount;
    int RepaymentMethod = 0;
    int BackPeriodIndex = 0;
    QDateTime BackVrDate;
    Currency BackPrincipayTotal;
    Currency BackInterestTotal;
    Currency BackForfeitTotal;
    Currency LeasingTotal;
    int LeasingCnt = 0;
    // The monthly payment the agreement was made with; 0 when the rate alone gives it.
    Currency BackAmountPerMonth;
    static const TRowColumns<MortgageBack>& Columns();
    void SetRowColumn(int column, const QVariant& value) { Columns().Set(*this, column, value); }
};

// Profit row of a delivered host (R_HostProfit). P_ is the purchase side
// (provider agreement), C_ the sales side (customer agreement).
struct HostProfitValue {
    QUuid Host_IID;
    QString SaleStyle;
    QDateTime ToCust_VrDate;
    QUuid Provider_IID;
    QUuid SalePlace_IID;
    QUuid Cust_IID;
    Currency P_HostPrice;
    Currency P_Freight;
    Currency P_Earnestmoney;
    QString P_HostPriceXML;
    Currency P_ExtPrice;
    Currency P_PayAmount;
    Currency C_HostPrice;
    Currency C_ChargePrice;
    Currency C_CustPrice;
    Currency C_CustReceivedAmount;
    Currency C_ReceivedAmount;
    Currency JournalAccountPayed;
    bool HadCustAgreement = false;
    bool HadProviderAgreement = false;
    static const TRowColumns<HostProfitValue>& Columns();
    void SetValue(int index, const QVariant& value) { Columns().Set(*this, index, value); }
    // Still payable to the provider: the four purchase amounts less what was paid.
    Currency GetCostTotal() const;
    // Still receivable from the customer: price and charges less what was received.
    Currency GetIncomeTotal() const;
};

// Payable row of a host (R_HostPayAble): row columns 0 to 18.
struct HostPayAble {
    QString SN;
    QUuid Provider_IID;
    QUuid Host_IID;
    Currency AllPrice;
    Currency HostPrice;
    Currency Freight;
    Currency Earnestmoney;
    Currency ExtPrice;
    QString HostPriceXML;
    Currency PayAmount;
    Currency PayAble;
    Currency PayAmount_HostPrice;
    Currency PayAmount_Freight;
    Currency PayAmount_Earnestmoney;
    Currency ExtPrice_HostPrice;
    Currency ExtPrice_Freight;
    Currency ExtPrice_Earnestmoney;
    int PayStyleEx = 0;
    QDateTime VrDate;
    static const TRowColumns<HostPayAble>& Columns();
    void SetRowColumn(int column, const QVariant& value) { Columns().Set(*this, column, value); }
};

// Payable row on credit (R_CreditPayAble): the payable row, then this
// month's payments and adjustments (row columns 19 and 20).
struct CreditPayAble : HostPayAble {
    Currency ThisMonthPayedAmount;
    Currency ThisMonthExtPriceAmount;
    static const TRowColumns<CreditPayAble>& Columns();
    void SetRowColumn(int column, const QVariant& value) { Columns().Set(*this, column, value); }
};

// Receivable row on credit (R_CreditReceiveAble). HostPrice and ChargePrice
// are agreed, CustPrice is the customer's own part (the rest is financed),
// the Received amounts what came in against each, LeasingTotal the dealer's
// advances to the bank and LeasingReceivedAmount what was repaid of them.
struct CreditReceiveAbleValue {
    QUuid SalePlace_IID;
    QUuid Host_IID;
    QUuid Cust_IID;
    Currency HostPrice;
    Currency ChargePrice;
    Currency HostReceivedAmount;
    Currency ChargeReceivedAmount;
    Currency CustPrice;
    Currency CustReceivedAmount;
    QDateTime NextMaturitydate;
    Currency PriorMonthMaturityPrice;
    Currency EndofMonthMaturityPrice;
    Currency LeasingTotal;
    Currency LeasingReceivedAmount;
    int PayStyleEx = 0;
    Currency ThisMonthCustReceivedAmount;
    Currency ThisMonthBankReceivedAmount;
    Currency ThisMonthLeasingReceivedAmount;
    QDateTime VrDate;
    static const TRowColumns<CreditReceiveAbleValue>& Columns();
    void SetValue(int index, const QVariant& value) { Columns().Set(*this, index, value); }
    // The financed part: HostPrice + ChargePrice - CustPrice.
    Currency GetReceivable() const;
    // All received: HostReceivedAmount + ChargeReceivedAmount.
    Currency GetSum() const;
    // Received on the financed part: GetSum() - CustReceivedAmount.
    Currency GetBalance() const;
    // The customer's own part still open: CustPrice - CustReceivedAmount.
    Currency GetDifference() const;
};

// Receivable row of a host (R_HostReceiveAble); amounts as above.
struct HostReceiveAbleValue {
    QUuid SalePlace_IID;
    QUuid Host_IID;
    QUuid Cust_IID;
    Currency HostPrice;
    Currency ChargePrice;
    Currency CustPrice;
    Currency CustReceivedAmount;
    Currency HostReceivedAmount;
    Currency ChargeReceivedAmount;
    Currency LeasingTotal;
    Currency LeasingReceivedAmount;
    int PayStyleEx = 0;
    QDateTime VrDate;
    QDateTime NextMaturitydate;
    static const TRowColumns<HostReceiveAbleValue>& Columns();
    void SetValue(int index, const QVariant& value) { Columns().Set(*this, index, value); }
    // The customer's own part still open: CustPrice - CustReceivedAmount.
    Currency GetDifference1() const;
    // Advances not yet repaid: LeasingTotal - LeasingReceivedAmount.
    Currency GetDifference2() const;
    // The financed part: HostPrice + ChargePrice - CustPrice.
    Currency GetReceivable() const;
    // Received on the financed part: HostReceivedAmount + ChargeReceivedAmount - CustReceivedAmount.
    Currency GetReceived() const;
    // The financed part still open: GetReceivable() - GetReceived().
    Currency GetBalance() const;
};

// The advances of a financed host not yet repaid (R_Host_MortgageReceiveAble):
// row columns 0 to 10, read by the mortgage receivables and the advance kanban.
struct HostMortgageReceiveAble {
    QUuid SalePlace_IID, Cust_IID, Bank_IID, Host_IID;
    Currency BackPrincipayTotal, BackInterestTotal, BackForfeitTotal;
    int LeasingCnt = 0;
    Currency LeasingTotal, ReceivedAmount, LeasingReceiveAbleAmount;
    static const TRowColumns<HostMortgageReceiveAble>& Columns();
};

// Receivables of one sale place (R_Chart_HostReceiveAble_BySalePlace): row columns 0 to 3.
struct ChartSalePlaceReceiveAbleValue {
    QUuid SalePlace_IID;
    Currency ReceiveAble;
    int HostCnt = 0;
    QString ReceiveAbleDesc;
    static const TRowColumns<ChartSalePlaceReceiveAbleValue>& Columns();
    void SetRowColumn(int column, const QVariant& value) { Columns().Set(*this, column, value); }
};

// Receivables of one kind of charge (R_CatalogReceiveAbleAmount): row columns 0 to 2.
struct ChartCatalogReceiveAbleValue {
    QString CatalogName;
    Currency ReceiveAbleAmount;
    QString ReceiveAbleDesc;
    static const TRowColumns<ChartCatalogReceiveAbleValue>& Columns();
    void SetRowColumn(int column, const QVariant& value) { Columns().Set(*this, column, value); }
};

// Receivables of one money source (R_MoneySourceReceiveAbleAmount): the
// source's fixed GUID, then the columns of the catalog value.
struct ChartMoneySourceReceiveAbleValue : ChartCatalogReceiveAbleValue {
    QUuid CatalogIID;
    static const TRowColumns<ChartMoneySourceReceiveAbleValue>& Columns();
    void SetRowColumn(int column, const QVariant& value) { Columns().Set(*this, column, value); }
};

// Hosts in stock at one holder (R_Chart_HostStorage_ByOrgan): row columns 0 to 3.
struct ChartOrganStorageValue {
    QUuid Organ_IID;
    int OrganType = 0;
    int StorageCnt = 0;
    QString StorageDesc;
    static const TRowColumns<ChartOrganStorageValue>& Columns();
    void SetRowColumn(int column, const QVariant& value) { Columns().Set(*this, column, value); }
};

// Deliveries of one year by one key: the key's text, the year, the count.
struct ChartYearValue {
    int Y = 0;
    int YearValue = 0;
};

// Deliveries by sale style (Fn_YearHostToCustCnt_BySaleStyle): row columns 0 to 2.
struct ChartSaleStyleYearValue : ChartYearValue {
    QString SaleStyle;
    static const TRowColumns<ChartSaleStyleYearValue>& Columns();
    void SetRowColumn(int column, const QVariant& value) { Columns().Set(*this, column, value); }
};

// Deliveries by the customer's trade (Fn_YearHostToCustCnt_ByTrade): row columns 0 to 2.
struct ChartTradeYearValue : ChartYearValue {
    QString WhatTrade;
    static const TRowColumns<ChartTradeYearValue>& Columns();
    void SetRowColumn(int column, const QVariant& value) { Columns().Set(*this, column, value); }
};

}  // namespace TTavDataView
