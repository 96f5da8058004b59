// What the rest of the program reads of a customer agreement (a document of
// the sales folder): its prices and pay style, the amounts and dates due, and
// the documents it prepares; the charge agreement of a host; and what a
// document that prepares another one hands it (the delivery note prepares an
// agreement, the agreement prepares a mortgage agreement, a delivery note and
// an invoice issued). A kind whose folder is not in the program yet answers
// none of the preparing interfaces, and the caller tells the user so.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "core/Currency.h"
#include "core/Result.h"
#include "data/VoucherInterfaces.h"

// The pay styles of a sale (PayStyleEx).
namespace PayStyles {
enum : int {
    Full = 0,             // 全款销售: the full price by BeforeDate
    MortgageFull = 1,     // 按揭.全首付: one down payment, the rest by a mortgage
    MortgageLow = 2,      // 按揭.低首付: the down payment in instalments, the rest by a mortgage
    Instalments = 3,      // 分期付款: the whole price in instalments
    LeaseFull = 4,        // 融资租赁.全首付: one down payment, the rest by a finance lease
    LeaseLow = 5,         // 融资租赁.低首付: the down payment in instalments, the rest by a lease
};
// PayStyle of an instalment sale that turns into a mortgage ("包干转按揭").
inline constexpr int ToMortgage = 1;
// Whether the agreement is financed (has a loan-step row): 1, 2, 4, 5, and 3 turned into a mortgage.
inline bool IsFinanced(int payStyleEx, int payStyle)
{
    return payStyleEx == MortgageFull || payStyleEx == MortgageLow || payStyleEx == LeaseFull
        || payStyleEx == LeaseLow || (payStyleEx == Instalments && payStyle == ToMortgage);
}
} // namespace PayStyles

class IHostCustAgreementElement : public virtual IVoucherElement {
public:
    // Rewrites the agreement's period rows (R_CustAgreement_PeriodPrice) in one batch.
    virtual HResult SavePeriodPrice() = 0;
    virtual Currency GetChargePrice() = 0;
    virtual Currency GetHostPrice() = 0;
    // HostPrice + ChargePrice.
    virtual Currency GetTotalPrice() = 0;
    // The customer's own part: InitialPayment for styles 1, 2, 4, 5, else the total.
    virtual Currency GetCustPrice() = 0;
    // The total less the customer's own part.
    virtual Currency GetFinancedAmount() = 0;
    // Styles 2 and 5: the head-money schedule's total less its first row; else 0.
    virtual Currency GetDeferredDownPayment() = 0;
    // BankName for styles 1, 2; Financing_Channel for 4, 5; else empty.
    virtual QString GetFinancingName() = 0;
    virtual Currency GetFirstPayment() = 0;
    virtual Currency GetFirstPeriodAmount() = 0;
    // "全款销售", "按揭融资", "分期付款", "融资租赁", "其他"; empty for an unknown style.
    virtual QString GetPayStyleCaption() = 0;

    // Prepare the related document, let the user complete and save it and
    // show it: 0 when saved, else the form's, the refusal's or the missing
    // kind's non-zero result.
    virtual HResult NewChargeAgreement() = 0;
    virtual HResult NewMortgageAgreement() = 0;
    virtual HResult NewHostToCust() = 0;
    virtual HResult NewInVocieOut() = 0;

    // The total less all money received for the host.
    virtual Currency GetReceivable() = 0;
    // The due date of the first payment not yet covered (whole days).
    virtual QDateTime GetCurrentDueDate() = 0;
    // The same, with what was received by the given date.
    virtual QDateTime GetCurrentDueDateAt(const QDateTime& date) = 0;
    virtual QDateTime GetLastDueDate() = 0;
    // What the contract has due by the date, the financed part counted as due.
    virtual Currency GetContractDueBy(const QDateTime& date) = 0;
    // What the customer has to have paid by the date.
    virtual Currency GetCustDueBy(const QDateTime& date) = 0;
    // What is still open at the date; never negative.
    virtual Currency GetReceiveAbleAt(const QDateTime& date) = 0;
    // At the book's business date, respectively the end of its month's last day.
    virtual Currency GetReceiveAbleToday() = 0;
    virtual Currency GetReceiveAbleThisMonth() = 0;

    // "全款销售", "按揭.全首付[<channel>]", "分期付款" …; "未知" for an unknown style.
    virtual QString GetPayStyleText() = 0;
    // The pay terms in one line ("按揭.全首付[工行],首付 3万 按揭 24 月").
    virtual QString GetPayDescription() = 0;
    virtual int GetPayStyleEx() = 0;
    virtual Currency GetInitialPayment() = 0;
    virtual Currency GetLeaseMonth() = 0;
    virtual QString GetCustName() = 0;
    virtual QUuid GetSalePlaceIID() = 0;
    // The lending bank chosen for a financed pay style; null without one.
    virtual QUuid GetBankIID() = 0;
    // ISalePlaceElement and ICustElement; none when not found.
    virtual Ref<IInterface> GetSalePlace() = 0;
    virtual Ref<IInterface> GetCust() = 0;
    virtual QString GetEmployeeName() = 0;
};

// The charge agreement of a host (主机费用明细单).
class IHostChargeAgreementElement : public virtual IVoucherElement {
public:
    virtual Ref<IInterface> GetSalePlace() = 0;
    virtual Ref<IInterface> GetCust() = 0;
    virtual int GetChargeLineCnt() = 0;
    virtual Currency GetChargeAmount() = 0;
    // A new charge set (IHostChargeSet) over the stored lines.
    virtual Ref<IInterface> LoadChargeSet() = 0;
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

// What a customer agreement hands the documents it prepares. Every kind
// takes the date, host, sale place and customer; the others as they say.
struct THostAgreementDraft {
    QDateTime VrDate;
    QUuid Host_IID;
    QUuid SalePlace_IID;
    QUuid Cust_IID;
    // Delivery note and invoice issued (when the customer is found).
    int Cust_Type = 0;
    QString Cust_Name;
    QString Cust_Address;
    QString Cust_Phone;
    QString Cust_Linkman;
    QString IDCard;
    // Delivery note: the representative and the sale style text.
    QString EmployeeName;
    QString SaleStyle;
    // Invoice issued: the host price.
    Currency PurePrice;
    // Mortgage agreement.
    QUuid Bank_IID;
    Currency HostPrice;    // HostPrice + ChargePrice of the agreement
    Currency InitPayMent;  // InitialPayment
    Currency LoanAmount;   // the total less InitialPayment
    int LoanMonth = 0;
    int RepaymentMethod = 0;
    QDateTime RepaymentDate;
};

// A new document (charge agreement, mortgage agreement, delivery note,
// invoice issued) that a customer agreement fills before its form opens.
// The element has been reset as new with a fresh IID, status 0, no number
// and no comments; it takes the fields of the draft its kind uses.
class IPreparableFromAgreement : public virtual IInterface {
public:
    virtual void PrepareFromAgreement(const THostAgreementDraft& draft) = 0;
};
