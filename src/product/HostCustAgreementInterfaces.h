// What the customer's ledger and the host rows read of a customer agreement
// (a document of the sales folder): its pay style as text and what it still
// has to receive; and what a document that prepares a new agreement (the
// delivery note) hands it. Until customer agreements are in the program a
// host finds no agreement and none can be prepared.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include "core/Currency.h"
#include "data/VoucherInterfaces.h"

class IHostCustAgreementElement : public virtual IVoucherElement {
public:
    // The agreement's pay style ("全款", "按揭" ...).
    virtual QString GetPayStyleText() = 0;
    // Its host price plus its charge price less the money received for the host.
    virtual Currency GetReceiveAble() = 0;
};

// What a new customer agreement takes from the document it is made from.
struct THostCustAgreementDraft {
    QDateTime VrDate;
    QUuid SalePlace_IID;
    QUuid Cust_IID;
    QUuid Host_IID;
    QString EmployeeName;
    int PayStyleEx = 0;
};

// A new customer agreement that another document fills before its form opens.
class IPreparableCustAgreement : public virtual IInterface {
public:
    // After InitNew: VrDate, BeforeDate and InitialPayDate the draft's date,
    // no number and no comments, status 0, and the sale place, customer,
    // host, representative and pay style of the draft.
    virtual void PrepareFrom(const THostCustAgreementDraft& draft) = 0;
};
