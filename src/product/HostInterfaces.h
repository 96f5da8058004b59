// What the documents of one host offer to the rest of the program: a document
// that names a host, the receipt into storage, a document guarded by its
// sale place, the list of one kind's documents of a host, and the host's
// financing records. The financing records belong to the financing folder;
// until it is in the program the account book finds none.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include "core/CoreInterfaces.h"
#include "core/Currency.h"
#include "core/ProgressTaskCallback.h"
#include "product/ByHostSearchAble.h"
#include "product/RegisterElementInterfaces.h"

// A document that names one host.
class IHostVoucherElement : public virtual IUniqueObject {
public:
    virtual QUuid GetHostIID() = 0;
    // The host object, looked up once through the account book; none when
    // the host is not in the book.
    virtual Ref<IHostElement> GetHost() = 0;
    virtual QString GetSN() = 0;
};

// A list row related to one host (a to-do row, a report row); none when
// the row names no host.
class IHostRelateElement : public virtual IInterface {
public:
    virtual Ref<IHostElement> GetHost() = 0;
};

// The receipt into storage of a host.
class IHostInStorageElement : public virtual IHostVoucherElement {
public:
    virtual Ref<IProviderElement> GetProvider() = 0;
    // Prepares the host's provider agreement, lets the user complete and save
    // it and shows it; 0 when saved, else the form's or the refusal's result.
    virtual HResult CreateProviderAgreement() = 0;
};

// The move note of a host between storage places; it has no operations of
// its own beyond those of a host document.
class IHostMoveStorageElement : public virtual IHostVoucherElement {};

// The delivery note of a host. The move note is built for it by
// THostMoveStorageElement::BuildMoveNote (hosts), which the note's
// BuildMoveNote hands on to.
class IHostToCustElement : public virtual IHostVoucherElement {
public:
    // The sale place (ISalePlaceElement) and the customer (ICustElement); none when not found.
    virtual Ref<IInterface> GetSalePlace() = 0;
    virtual Ref<IInterface> GetCust() = 0;
    virtual QString GetCustName() = 0;
    virtual QString GetCustAddress() = 0;
    virtual QString GetCustPhone() = 0;
    virtual QString GetCustLinkman() = 0;
    virtual QString GetSaleStyle() = 0;
    virtual QString GetEmployeeName() = 0;
    // Prepares a customer agreement, respectively a move note that brings
    // the host to the note's sale place, lets the user complete and save it
    // and shows it; 0 when saved, else the form's or the refusal's result.
    virtual HResult BuildCustAgreement() = 0;
    virtual HResult BuildMoveNote() = 0;
};

// A document whose sale place decides whether the user may see it.
class IAuthoryVoucherElement : public virtual IInterface {
public:
    virtual bool IsAuthorized() = 0;
};

// The host's loan-step record (CHostObject_LoanStep).
class IHostLoanStepElement : public virtual IUniqueObject {
public:
    // The customer (ICustElement) and the sale place (ISalePlaceElement); none when not found.
    virtual Ref<IInterface> GetCust() = 0;
    virtual Ref<IInterface> GetSalePlace() = 0;
    virtual QString GetBankName() = 0;
    virtual QString GetSaleStyle() = 0;
    // The current step's name; for the sent and the loaned step followed by
    // a blank and the step's date ("%s %s"); empty when the step is not found.
    virtual QString GetProgressText() = 0;
    virtual QUuid GetHostIID() = 0;
    virtual Ref<IHostElement> GetHost() = 0;
    // The action (IWorkProcessAction) that starts a new loan-step log of the
    // host for the work process; none unless it is one of the four loan steps
    // the logs know, and none while the loan-step logs are not in the program.
    virtual Ref<IInterface> GetWorkProcessAction(const Ref<IInterface>& workProcess) = 0;
};

// What a work process offers to do with an element (the next loan step of a host).
class IWorkProcessAction : public virtual IInterface {
public:
    // 0 when done (the new log saved), else the form's or the refusal's result.
    virtual int Execute() = 0;
};

// A loan-step log (主机融资进度) of one host.
class IHostLoanStepLogElement : public virtual IHostVoucherElement {};

// The mortgage agreement of one host (a row of V_HostMortgageAgreement).
class IHostMortgageAgreementElement : public virtual IHostVoucherElement {
public:
    // LoanMonth as a currency value (12 months give 12.0000).
    virtual Currency GetLoanMonth() = 0;
    virtual Currency GetHostPrice() = 0;
    virtual Currency GetInitPayMent() = 0;
    // The sale place (ISalePlaceElement), bank (IBankElement) and customer
    // (ICustElement); none when not found.
    virtual Ref<IInterface> GetSalePlace() = 0;
    virtual Ref<IInterface> GetBank() = 0;
    virtual Ref<IInterface> GetCust() = 0;
    virtual Currency GetLoanAmount() = 0;
    // Makes, edits and shows the money received of the bank's loan; 0 when
    // it was saved, else the editor's result.
    virtual int NewReceiveMoney() = 0;
};

// The host's mortgage-repayment record (CHostObject_MortgageBack).
class IHostMortgageBackElement : public virtual IUniqueObject {
public:
    virtual QUuid GetHostIID() = 0;
    virtual Ref<IHostElement> GetHost() = 0;
    virtual int GetBackPeriodIndex() = 0;
    virtual int GetLoanMonth() = 0;
    virtual Currency GetLoanAmount() = 0;
    virtual QDateTime GetRepaymentDate() = 0;
    virtual Currency GetLeasingTotal() = 0;
    virtual int GetLeasingCnt() = 0;
    // Prepares the next period's deduction and opens it in its form; 0 when
    // it was saved (the record then reads its row again), 1 without the
    // right or past the last period, else the form's or the save's result.
    virtual int NewBack() = 0;
    // The same, giving the saved deduction (IHostMortgageReceiveMoneyElement).
    virtual int NewBackVoucher(Ref<IInterface>& voucher) = 0;
    // Principal and interest of a period; method 1 equal principal, any
    // other value the annuity (which raises for a period outside 1..LoanMonth).
    virtual Currency GetPeriodPrincipay(int period, int method) = 0;
    virtual Currency GetPeriodInterest(int period, int method) = 0;
    // The host's deduction plan (a list to open); none while the plan is
    // not in the program.
    virtual Ref<IInterface> GetMortgagePlan() = 0;
    // "扣款完毕" / "%d 期逾期" / "无逾期,下期扣款日%s", then the deducted periods.
    virtual QString GetBackStatusText() = 0;
    // The same with the advances and the links of the agreement's card: a
    // piece of HTML whose shown values are escaped, put into a card as it is.
    virtual QString GetLeasingStatusText() = 0;
};

// One monthly bank deduction of a host (a row of V_HostMortgageReceiveMoney).
class IHostMortgageReceiveMoneyElement : public virtual IUniqueObject {
public:
    virtual QDateTime GetMaturityDate() = 0;
    virtual Currency GetPrincipay() = 0;
    virtual Currency GetInterest() = 0;
    virtual Currency GetForfeit() = 0;
    virtual Currency GetLeasing() = 0;
    virtual int GetMoneySource() = 0;
    virtual int GetPeriodIndex() = 0;
};

// What the mortgage-back record fills into a new deduction before its form opens.
struct TMortgageDeductionDraft {
    QUuid Host_IID, SalePlace_IID, Cust_IID;
    Currency LoanMonthRate, Principay, Interest;
    int RepaymentMethod = 0;
    int PeriodIndex = 0;
    QDateTime MaturityDate;
};

// A new deduction that the mortgage-back record prepares: status 0, a new
// IID, the next number, the draft's fields, VrDate the due date, money
// source 0, no penalty and no advance.
class IPreparableMortgageDeduction : public virtual IInterface {
public:
    virtual void PrepareFrom(const TMortgageDeductionDraft& draft) = 0;
};

// The customer's relationship plan (a row of V_CRMRelationship). The plan
// of the CRM folder answers every question; the row the documents read
// while the plans are not in the program answers only its fields.
class ICRMRelationshipElement : public virtual IUniqueObject {
public:
    // The customer (ICustElement); none when Cust_IID names none.
    virtual Ref<IInterface> GetCust() { return nullptr; }
    // Cust_IID as the plan holds it (the customer it is for).
    virtual QUuid GetCustIID() { return QUuid(); }
    virtual QString GetWhatTrade() = 0;
    virtual QUuid GetSalePlaceIID() = 0;
    // The sale place (ISalePlaceElement) of the plan; none when not found.
    virtual Ref<IInterface> GetSalePlace() { return nullptr; }
    // The customer's contact persons (ICustLinkManElement rows).
    virtual Ref<IInterface> GetLinkManList() { return nullptr; }
    // "<n> 台=全款<f>+融资<n-f-i>+分期<i>"; empty without a customer.
    virtual QString GetHostCountText() { return QString(); }
    virtual int GetIntentionCount() { return 0; }
    virtual Ref<IInterface> GetIntentionList() { return nullptr; }
    virtual Ref<IInterface> GetHostList() { return nullptr; }
    virtual Ref<IInterface> GetReceivableList() { return nullptr; }
    // The business, credit and customer-service representatives
    // (ILinkManElement); none when not found.
    virtual Ref<IInterface> GetBusinessRep() { return nullptr; }
    virtual Ref<IInterface> GetCreditRep() { return nullptr; }
    virtual Ref<IInterface> GetServiceRep() { return nullptr; }
};

// A contact person of a customer (a row of LCustLinkManLog), as the plan
// forms pick it.
class ICustLinkManElement : public virtual IUniqueObject {
public:
    virtual QString GetLinkName() = 0;
    virtual QString GetPhone() = 0;
    virtual QString GetMobile() = 0;
};

// An intention plan (no questions of its own).
class ICRMIntentionElement : public virtual IInterface {};
