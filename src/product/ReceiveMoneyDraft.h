// A new host money-received document that another document fills before
// its form opens (the mortgage agreement records the loan the bank paid).
#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include "core/CoreInterfaces.h"
#include "core/Currency.h"

struct TReceiveMoneyDraft {
    QDateTime VrDate;
    QUuid Host_IID, SalePlace_IID, Cust_IID;
    Currency Amount;
    // 0 the customer's own money, 1 the bank's loan.
    int MoneySource = 0;
    QString BankName;
};

class IPreparableReceiveMoney : public virtual IInterface {
public:
    // After InitNew: a new IID, no number and no comments, status 0, and the
    // draft's date, host, sale place, customer, amount, source and bank.
    virtual void PrepareFrom(const TReceiveMoneyDraft& draft) = 0;
};
