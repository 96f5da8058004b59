// The data-view records of the money documents, invoices, fund vouchers and
// requests: the columns of each kind's field list after the common document
// columns, as in TavDataViewDocuments.h. PayStyle is the manner of payment as
// entered (a text) in these documents; PayStyleEx is a code everywhere.
// AcceptDateFrom and AcceptDateToo are the validity of the bank draft
// BankdraftSN. The payment, money received, advance repayment, prepayment
// and pre-received money records are read and written through their
// tables' declarations (MoneyKindTables.h); the others read their rows here.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include "core/Currency.h"
#include "core/OrvikDataView.h"

namespace TTavDataView {

// Pre-received money (V_PreReceived).
struct PreReceived {
    QUuid SalePlace_IID;
    QUuid Cust_IID;
    QUuid CapitalAccount_IID;
    QString PayStyle;
    Currency TotalAmount;
    Currency RemainAmount;
    QString BankdraftSN;
    QString UseFor;
    QString Agreement_SN;
    int PayStyleEx = 0;
    QDateTime AcceptDateFrom;
    QDateTime AcceptDateToo;
    int MoneySource = 0;
    QString BankName;
};

// Money received for a host (V_HostReceiveMoney).
struct HostReceiveMoney {
    QUuid Host_IID;
    QUuid SalePlace_IID;
    QUuid Cust_IID;
    QString Cust_Name;
    QUuid CapitalAccount_IID;
    QString UseFor;
    QString PayStyle;
    Currency Amount;
    QString BankdraftSN;
    int PayStyleEx = 0;
    QDateTime AcceptDateFrom;
    QDateTime AcceptDateToo;
    int MoneySource = 0;
    QString BankName;
    QUuid VPreReceiveIID;
};

// Advance repayment (V_HostLeasingReceived).
struct HostLeasingReceived {
    QUuid SalePlace_IID;
    QUuid Cust_IID;
    QUuid Host_IID;
    QString PayStyle;
    int PayStyleEx = 0;
    Currency Amount;
    QString UseFor;
    QString BankdraftSN;
    QDateTime AcceptDateFrom;
    QDateTime AcceptDateToo;
    QUuid CapitalAccount_IID;
    QUuid VPreReceiveIID;
};

// Monthly bank deduction (V_HostMortgageReceiveMoney), read by its declared
// table (product/FinancingKindTables.h).
struct HostMortgageReceiveMoney {
    QUuid Host_IID;
    QUuid SalePlace_IID;
    QUuid Cust_IID;
    QDateTime MaturityDate;
    int PeriodIndex = 0;
    Currency Principay;
    Currency Interest;
    Currency Forfeit;
    Currency Leasing;
    int MoneySource = 0;
    Currency LoanMonthRate;
};

// Prepayment to a provider (V_Prepaid).
struct prepaid {
    QUuid Provider_IID;
    QString PayStyle;
    Currency TotalAmount;
    Currency RemainAmount;
    QString BankdraftSN;
    QString UseFor;
    QString Agreement_SN;
    int PayStyleEx = 0;
    QDateTime AcceptDateFrom;
    QDateTime AcceptDateToo;
    QUuid CapitalAccount_IID;
};

// Payment to a provider (V_HostPayMoney).
struct HostPayMoney {
    QUuid Host_IID;
    QUuid Provider_IID;
    QString Provider_Name;
    QString PayStyle;
    Currency Amount;
    QString BankdraftSN;
    QString UseFor;
    int PayStyleEx = 0;
    QDateTime AcceptDateFrom;
    QDateTime AcceptDateToo;
    QUuid CapitalAccount_IID;
    QUuid VPrePaidIID;
};

// The columns every invoice ends with: the amounts, the other party's
// invoice data and the invoice type.
struct InvoiceParty {
    Currency PurePrice;
    Currency Tax;
    QString Cust_Name;
    QString Cust_Address;
    QString Cust_Phone;
    QString Cust_taxCode;
    QString Cust_Bankofdeposit;
    QString Cust_Acount;
    int InvoiceType = 0;
};

// Invoice issued (V_HostInVocieOut); record column 0 is row column 7, read
// by its declared table.
struct HostInVocieOut : InvoiceParty {
    QUuid SalePlace_IID;
    QUuid Host_IID;
    QUuid Cust_IID;
    void SetValue(int index, const QVariant& value);
};

// An invoice received for a host from its provider; record column 0 is row
// column 7, read by its declared table.
struct InvoiceReceived : InvoiceParty {
    QUuid Host_IID;
    QUuid Provider_IID;
    void SetValue(int index, const QVariant& value);
};

// Host invoice received (V_HostInVocieReceived).
struct HostInVocieReceived : InvoiceReceived {};

// Freight invoice received (V_FreightInVocieReceived).
struct FreightInVocieReceived : InvoiceReceived {};

// General fund voucher (V_CommJournalAccount); record column 0 is row column 8.
// Direction true is money in, false money out.
struct CommJournalAccount {
    QUuid Organ_IID;
    int OrganType = 0;
    QString OrganName;
    QString Summary;
    QString PayStyle;
    int PayStyleEx = 0;
    QDateTime AcceptDateFrom;
    QDateTime AcceptDateToo;
    QString BankdraftSN;
    Currency Amount;
    QUuid AccountHeadIID;
    bool Direction = false;
    QString EmployeeName;
    QString Agreement_SN;
    QUuid CapitalAccount_IID;
    QUuid VPreReceiveIID;
    void SetValue(int index, const QVariant& value);
};

// Host fund voucher (V_HostJournalAccount): the host, then the columns of
// the general voucher; record column 0 is row column 8. Both read their
// columns through their declared tables (product/JournalKindTables).
struct HostJournalAccount : CommJournalAccount {
    QUuid Host_IID;
    void SetValue(int index, const QVariant& value);
};

// Fee request (Req_Fees), read through its declared table (product/RequestKindTables).
struct FeesRequest {
    QUuid SalePlace_IID;
    QString Catalog;
    QString FeeSetXML;
    QString FeeSetSummary;
    Currency FeeAmount;
    int FeeCount = 0;
    int FeeLineCnt = 0;
    QString EmployeeName;
    QUuid Employee_IID;
    QString FeeDesc;
};

// General request (Req_Comm), read through its declared table. The field
// list names Catalog twice (own columns 1 and 4): the later value stays.
struct CommRequest {
    QUuid SalePlace_IID;
    QUuid Employee_IID;
    QString EmployeeName;
    QString Catalog;
    QString ReqTitle;
    QString ReqDesc;
};

}  // namespace TTavDataView
