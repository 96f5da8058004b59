// What a CRM plan hands to the requests it starts (the general request
// "一般事项申请", the fee request "费用报销申请" and the host delivery request
// "主机交车申请"; RequestInterfaces.h): the request
// kind's list-row element answers IPlanRequestElement and takes the plan's
// values before its edit form opens. The plan fills the common document
// fields (IID, date, number, remarks, status) itself. While a request kind
// is not in the program its element is not there and the plan says so.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include "core/CoreInterfaces.h"

struct TPlanRequestFields {
    QUuid SalePlace_IID;
    QUuid Employee_IID;
    QString EmployeeName;
    // The general request.
    QString Catalog;
    QString ReqTitle;
    QString ReqDesc;
    // The fee request takes SalePlace_IID, Employee_IID, EmployeeName and
    // this description ("报销事项"); its fee lines are the user's.
    QString FeeDesc;
    // The delivery request.
    QUuid Cust_IID;
    QString Cust_Name;
    QString Cust_Address;
    QString Cust_Phone;
    QString Cust_LinkMan;
    QString IDCard;
    QString WhatTrade;
};

class IPlanRequestElement : public virtual IInterface {
public:
    // Takes the kind's own fields from the plan's values.
    virtual void FillFromPlan(const TPlanRequestFields& fields) = 0;
};

// What the relationship plan hands to the intention, debt and host-check
// plans it starts for its customer: the plan's kind takes these values
// before its edit form opens.
struct TCRMPlanSeed {
    QDateTime VrDate;
    QUuid SalePlace_IID;
    QUuid Cust_IID;
    QString WhatTrade;
    QUuid Employee_IID;
    QString EmployeeName;
    QUuid CreditEmployee_IID;
    QString CreditEmployeeName;
};

class ICRMPlanSeedAble : public virtual IInterface {
public:
    virtual void SeedFromRelationship(const TCRMPlanSeed& seed) = 0;
};
