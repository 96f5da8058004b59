// What the other folders read of the money a customer pays for a host (the
// sales folder's documents): money received (主机收款单), advance repayments
// (代垫还款单) and the invoice issued (主机销项发票); and what a document that
// prepares a new receipt or repayment (pre-received money, the mortgage
// agreement) hands it before the form opens.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include "core/Currency.h"
#include "product/HostInterfaces.h"

// One money-received document of a host.
class IHostReceiveMoneyElement : public virtual IHostVoucherElement {
public:
    virtual Currency GetAmount() = 0;
    // The lending institution (MoneySource 1) or the kind of own payment.
    virtual QString GetBankName() = 0;
};

// One advance repayment of a host.
class IHostLeasingReceivedElement : public virtual IHostVoucherElement {
public:
    virtual Currency GetAmount() = 0;
};

// One invoice issued for a host.
class IHostInVocieOutElement : public virtual IHostVoucherElement {
public:
    // Price plus tax, rounded to the money unit.
    virtual Currency GetTotal() = 0;
};

// What a new receipt or repayment takes from the document it is made from.
// Null GUIDs and empty texts leave the new document's own value.
struct TMoneyInDraft {
    QDateTime VrDate;
    QString SN;
    QString Comments;
    QUuid Host_IID;
    QUuid SalePlace_IID;
    QUuid Cust_IID;
    QString Cust_Name;
    QUuid CapitalAccount_IID;
    QString UseFor;
    int PayStyleEx = 0;
    QString PayStyle;
    QDateTime AcceptDateFrom;
    QDateTime AcceptDateToo;
    QString BankdraftSN;
    Currency Amount;
    // Money received only: 0 the customer's own funds, 1 a loan paid out.
    int MoneySource = 0;
    QString BankName;
    // The pre-received money the document is split from; null otherwise.
    QUuid VPreReceiveIID;
};

// A new receipt or repayment that another document fills before its form
// opens (after InitNew; the status stays 0).
class IPreparableMoneyIn : public virtual IInterface {
public:
    virtual void PrepareFrom(const TMoneyInDraft& draft) = 0;
};
