// The data-view records of the purchase, stock, delivery and agreement
// documents: the columns of each kind's field list after the common document
// columns (IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime, and
// AttachmentCnt where the kind keeps attachments), which the document element
// reads itself. Each kind reads its row through its declared table (the
// product's *KindTables). The rules of TavDataView.h hold: an index past the last
// column changes nothing, readers never pass Null, a GUID column that is not
// a braced GUID raises TConversionError.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include "core/Currency.h"
#include "core/OrvikDataView.h"

namespace TTavDataView {

// Receipt into storage (V_HostInStorage), read through its declared table
// (product/HostKindTables).
struct HostInStorage {
    QUuid Provider_IID;
    QUuid Host_model_IID;
    QString Host_serial_number;
    QString Engine_model_Name;
    QString Engine_serial_number;
    QUuid Host_IID;
    QDateTime completeDate;
    QString Disposition;
    QUuid SalePlace_IID;
    QString Location;
};

// Move between storage places (V_HostMoveStorage), read through its declared table.
struct HostMoveStorage {
    QUuid Host_IID;
    int MoveStyle = 0;
    QString MoveReason;
    QString FromLocation;
    QUuid FromLocIID;
    int FromLocType = 0;
    QString ToLocation;
    QUuid ToLocIID;
    int ToLocType = 0;
};

// Delivery request (Req_HostToCust), read through its declared table.
// PayStyle is a code here; LeasingYear is money (1.5 years stays 1.5).
struct HostToCustRequest {
    QUuid SalePlace_IID;
    QUuid Host_model_IID;
    int Host_quantity = 0;
    QUuid Host_IID;
    QUuid Cust_IID;
    int Cust_Type = 0;
    QString Cust_Name;
    QString Cust_Address;
    QString Cust_Phone;
    QString Cust_LinkMan;
    QString IDCard;
    QString WhatTrade;
    QString EmployeeName;
    Currency HostPrice;
    int PayStyleEx = 0;
    int PayStyle = 0;
    Currency InitialPayment;
    QString Financing_Channel;
    QString WayofSecurity;
    QString BankName;
    int InstalMentNum = 0;
    Currency LeasingYear;
    QString OtherDesc;
};

// Delivery to a customer (V_HostToCust), read through its declared table.
struct HostToCust {
    QUuid Host_IID;
    QUuid SalePlace_IID;
    QUuid Cust_IID;
    int Cust_Type = 0;
    QString Cust_Name;
    QString Cust_Address;
    QString Cust_Phone;
    QString Cust_Linkman;
    QString WhatTrade;
    QString SaleStyle;
    QString EmployeeName;
    QString VSourceSN;
    QUuid VSourceIID;
    QUuid VSourceTypeIID;
};

// Provider agreement (V_HostProviderAgreement), read through its declared table.
struct HostProviderAgreement {
    QUuid Host_IID;
    QUuid Provider_IID;
    QString EmployeeName;
    Currency HostPrice;
    Currency Earnestmoney;
    Currency Freight;
    int PayStyleEx = 0;
    int PayStyle = 0;
    int DelayDateNum = 0;
    int DelayDateNum2 = 0;
    QDateTime BeforeDate;
    QString Instalment_XML;
    QString WareDetail;
    QString Financing_Channel;
    Currency FinancingPayment;
    QString Initial_Instalment_XML;
    QString HostPriceXML;
};

// Customer agreement (V_HostCustAgreement), read through its declared table.
struct HostCustAgreement {
    QUuid Host_IID;
    QUuid SalePlace_IID;
    QUuid Cust_IID;
    Currency HostPrice;
    Currency ChargePrice;
    QString EmployeeName;
    int PayStyleEx = 0;
    int PayStyle = 0;
    QString Financing_Channel;
    QUuid Bank_IID;
    QString BankName;
    QDateTime BeforeDate;
    QString Instalment_Xml;
    QDateTime InitialPayDate;
    Currency InitialPayment;
    QString Initial_Instalment_XML;
    QString OtherDesc;
    int leaseMonth = 0;
    QString WayofSecurity;
    // The agreement's total: HostPrice + ChargePrice.
    Currency GetSumAmount() const;
    // What the customer pays the dealer himself: the down payment of a
    // mortgage or lease, else the total.
    Currency GetCustPrice() const;
};

// Charge agreement (V_HostChargeAgreement), read through its declared table.
struct HostChargeAgreement {
    QUuid Host_IID;
    QUuid SalePlace_IID;
    QUuid Cust_IID;
    QString ChargeXml;
    Currency ChargeAmount;
    int ChargeLineCnt = 0;
    QString ChargeSummary;
};

// Mortgage agreement (V_HostMortgageAgreement), read by its declared table
// (product/FinancingKindTables.h).
struct HostMortgageAgreement {
    QString LoanSN;
    QUuid Host_IID;
    QUuid SalePlace_IID;
    QUuid Bank_IID;
    QUuid Cust_IID;
    QString RepaymentAccount;
    int RepaymentMethod = 0;
    QDateTime RepaymentDate;
    Currency HostPrice;
    Currency InitPayMent;
    Currency LoanAmount;
    int LoanMonth = 0;
    Currency LoanMonthRate;
    // The monthly payment the rate was computed from ("月利率>>"); 0 when
    // the plan derives it from the rate.
    Currency BackAmountPerMonth;
};

// Loan-step log (V_HostLoanStepLog): the host, the step it reached and
// the days the loan was paid out and the documents went to the bank.
struct HostLoanStepLog {
    QUuid Host_IID;
    QUuid WorkProcessIID;
    QDateTime BankLoanDate;
    QDateTime DocToBankDate;
};

}  // namespace TTavDataView
