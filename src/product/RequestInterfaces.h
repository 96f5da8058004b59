// The three request kinds that a sale place sends through the approval flow
// before acting, as other folders see them: the host delivery request
// ("主机交车申请"), the general request ("一般事项申请") and the fee request
// ("费用报销申请"). A caller makes one through the kind's list-row element
// (TTavVoucherClasses::NewRowElement with TavKinds::HostToCustRequest,
// TavKinds::CommRequest or TavKinds::FeesRequest), binds it to its book,
// fills the common fields (IID, date, number, remarks, status), hands the
// kind's own fields over through IPlanRequestElement (PlanRequestInterfaces.h)
// and opens it with INewOneAble. While a kind is not in the program its
// element is null and the caller says so.
#pragma once

#include <QString>
#include <QUuid>

#include "core/Currency.h"
#include "data/VoucherInterfaces.h"

// A host delivery request. When approved it builds the delivery note and the
// customer agreement, each at most once while the built one is live.
class IHostToCustRequestElement : public virtual IVoucherElement {
public:
    virtual QUuid GetSalePlaceIID() = 0;
    // The host the request names (or the built document wrote back); null while none.
    virtual QUuid GetHostIID() = 0;
    // Whether a delivery note built from this request is live (status 0 or more).
    virtual bool HasBuiltNote() = 0;
};

// A general request: an everyday matter (a business trip, a car, leave, …)
// of one applicant of a sale place.
class ICommRequestElement : public virtual IVoucherElement {
public:
    virtual QUuid GetSalePlaceIID() = 0;
    virtual QUuid GetEmployeeIID() = 0;
    virtual QString GetEmployeeName() = 0;
    // One of "出差", "派车", "请假", "加班", "拖车", "其他".
    virtual QString GetCatalog() = 0;
    virtual QString GetReqTitle() = 0;
    virtual QString GetReqDesc() = 0;
    // Once approved: a fee request with this request's number, date, sale
    // place, applicant and description (its remarks end in "该报销由申请 %s
    // 而来"), edited by the user and written with its reply and link in one
    // batch; 0 done, else the failing step's code (1 cancelled or refused).
    virtual int CreateFeesRequest() = 0;
};

// A fee request: the expenses of one applicant of a sale place, paid out once
// approved by a host or a general fund voucher.
class IFeesRequestElement : public virtual IVoucherElement {
public:
    virtual QUuid GetSalePlaceIID() = 0;
    virtual QUuid GetEmployeeIID() = 0;
    virtual QString GetEmployeeName() = 0;
    // One of "差旅费", "招待费", "办公费", "其他费用", or empty.
    virtual QString GetCatalog() = 0;
    virtual QString GetFeeDesc() = 0;
    // The total of the fee lines that have an account heading.
    virtual Currency GetFeeAmount() = 0;
    // Paying out: a general, respectively host, fund voucher on the expense
    // side with the applicant as counterpart, edited by the user and written
    // with its reply and link in one batch. A request paid out before asks
    // first. 0 done, else the failing step's code (1 cancelled or refused).
    virtual int CreateCommJournalAccount() = 0;
    virtual int CreateHostJournalAccount() = 0;
};
