// What the row sets kept inside documents read of the elements their rows
// name: models, account headings and host charge items of the registers,
// and the host object with the money booked against it. The registers and
// the host object serve them; until they are in the program the account
// book's look-ups find none.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "core/CoreInterfaces.h"
#include "core/Currency.h"
#include "product/OrganInterfaces.h"

class IProviderElement;

// A machine model of the model register.
class IModelElement : public virtual IUniqueObject {
public:
    virtual QString GetModelName() = 0;
    virtual QString GetProductName() = 0;
    // The equipment texts and the engine models the model lists (its
    // "可选配置" and "配置发动机" lines), then those its hosts carry that the
    // lists lack, one line per distinct text; the read's result.
    virtual HResult ReadDispositions(QStringList& lines) = 0;
    virtual HResult ReadEngineModels(QStringList& lines) = 0;
    // The main provider; null when the model names none (or it is gone).
    virtual Ref<IProviderElement> GetProvider() = 0;
};

// An account heading (expense and income headings of fees and vouchers).
class IAccountHeadingElement : public virtual IUniqueObject {
public:
    virtual QString GetHeadingName() = 0;
    // True for an income heading, false for an expense heading.
    virtual bool GetDirection() = 0;
};

// A price heading: why a host's settlement price is raised or lowered.
class IPriceHeadingElement : public virtual IUniqueObject {
public:
    virtual QString GetHeadingName() = 0;
    // True for a raising heading, false for a lowering one.
    virtual bool GetDirection() = 0;
};

// A charge item of the host-charge register.
class IHostChargeElement : public virtual IUniqueObject {
public:
    virtual QString GetChargeName() = 0;
    // The description the item proposes for a charge line.
    virtual QString GetFormula() = 0;
    virtual Currency GetDefaultAmount() = 0;
};

// ---- Banks, business units and capital accounts ----

// A bank or other lender of the bank register (an organisation of type 104).
class IBankElement : public virtual IUniqueObject {
public:
    virtual QString GetFullName() = 0;
    virtual QString GetFinancingChannel() = 0;
    // Stores the bank's list position; the statement's result.
    virtual HResult SetFrequency(int frequency) = 0;
};

// A business unit (an organisation of type 106).
class IRefOrganElement : public virtual IUniqueObject {};

// One of the dealer's own money accounts.
class ICapitalAccountElement : public virtual IUniqueObject {
public:
    virtual QString GetName() = 0;
    // An anchor to the account: its name as text and its hint as title (escaped).
    virtual QString GetHtmlLink() = 0;
    // Stores the account's list position; the statement's result.
    virtual HResult SetFrequency(int frequency) = 0;
};

// Status codes of a host row.
namespace HostStatus {
constexpr int InStore = 0;
constexpr int MovedOut = 1;  // moved out of its store ("已调离本库")
} // namespace HostStatus

// One machine, tracked from purchase to sale. The money sums count posted
// and rechecked documents only; "before" and "after" bounds are exclusive,
// ranges run from `from` to `to` inclusive.
class IHostElement : public virtual IUniqueObject {
public:
    virtual Ref<IModelElement> GetModel() = 0;
    virtual QString GetSerialNumber() = 0;
    // True when the host is of that model and carries that serial number.
    virtual bool IsSameHost(const QUuid& model, const QString& serial) = 0;

    // Price adjustments, signed by their direction.
    virtual Currency GetPriceAdjustBefore(const QDateTime& before) = 0;
    virtual Currency GetPriceAdjustIn(const QDateTime& from, const QDateTime& to) = 0;
    virtual Currency GetPriceAdjustAfter(const QDateTime& after) = 0;
    // Payments to the provider for the host.
    virtual Currency GetPaidAmountBefore(const QDateTime& before) = 0;
    virtual Currency GetPaidAmountIn(const QDateTime& from, const QDateTime& to) = 0;
    virtual Currency GetPaidAmountAfter(const QDateTime& after) = 0;
    // Money received from the customer for the host.
    virtual Currency GetReceivedAmountBefore(const QDateTime& before) = 0;
    virtual Currency GetReceivedAmountIn(const QDateTime& from, const QDateTime& to) = 0;
    // Money received for the host price ("主机款") only.
    virtual Currency GetReceivedHostPriceAfter(const QDateTime& after) = 0;

    // ---- The host object's own operations. A host that cannot answer one
    // (a row of a row set, a test's stand-in) gives none, 0 or false. ----
    // Reads the row again; 0 when it was read.
    virtual HResult Reload() { return E_NOTIMPL; }
    virtual Ref<IProviderElement> GetProvider() { return nullptr; }
    virtual QString GetEngineModel() { return QString(); }
    virtual QString GetEngineSerialNumber() { return QString(); }
    virtual QString GetDisposition() { return QString(); }
    virtual QString GetLocation() { return QString(); }
    virtual QUuid GetOrganIID() { return QUuid(); }
    virtual int GetOrganType() { return 0; }
    virtual bool GetFlag() { return false; }
    virtual QDateTime GetCompleteDate() { return QDateTime(); }
    virtual int GetStatus() { return HostStatus::InStore; }
    // The date of the newest live document of a kind; false when none.
    virtual bool GetLastDocDate(const QUuid& kind, QDateTime& date) { return false; }
    // Whether a live document (posted or rechecked) of the kind names the host.
    virtual bool HasDocument(const QUuid& kind) { return false; }
    // The newest live document of a kind; none when there is none.
    virtual Ref<IInterface> GetDocument(const QUuid& kind) { return nullptr; }
    // The same, or the no-rights page when the user may not see it.
    virtual Ref<IInterface> GetDocumentView(const QUuid& kind) { return nullptr; }
    // The newest live receipt into storage of the host.
    virtual Ref<IInterface> GetInStorage() { return nullptr; }
    // Every money sum of the host, 0 when nothing is found.
    virtual Currency GetPaidAmount() { return Currency(); }
    virtual Currency GetReceivedAmount() { return Currency(); }
    virtual Currency GetExtPriceTotal() { return Currency(); }
    // The host's money received as a list to open: with the short rows, and
    // with the full rows and the navigation bar of the host's money pages.
    virtual Ref<IInterface> GetReceiveMoneyView() { return nullptr; }
    virtual Ref<IInterface> GetReceiveMoneyView2() { return nullptr; }
    // The newest live customer agreement (IHostCustAgreementElement), the
    // loan-step and mortgage-repayment records of the financing folder and
    // the advance account; none when there is none.
    virtual Ref<IInterface> GetCustAgreement() { return nullptr; }
    virtual Ref<IInterface> GetLoanStep() { return nullptr; }
    virtual Ref<IInterface> GetMortgageBack() { return nullptr; }
    // The host's advance account (the company's advances and their repayments).
    virtual Ref<IInterface> GetLeasingCA() { return nullptr; }
    // The advances paid for the host that are still owed.
    virtual Currency GetAdvanceReceivable() { return Currency(); }
    // The advances repaid by the customer.
    virtual Currency GetAdvanceReceived() { return Currency(); }
};

// ---- Providers and work processes ---------------------------------------------------

// A provider (supplier of hosts), an organisation of type 102.
class IProviderElement : public virtual IOrganElement, public virtual IUniqueObject {
public:
    virtual QString GetProviderName() = 0;
    virtual QString GetAddress() = 0;
    virtual QString GetFax() = 0;
    virtual QString GetZIP() = 0;
    virtual QString GetSpokesmanName() = 0;
    virtual QString GetTaxCode() = 0;
    virtual QString GetBankofdeposit() = 0;
    virtual QString GetAcount() = 0;
    // The provider's account server: the stored address, or the maker's
    // default address when the stored one names the maker's server.
    virtual QString GetAccountServerURL() = 0;
    virtual QUuid GetFactorIIDInProvider() = 0;
};

// A step of the loan procedure with the steps that may follow it.
class IWorkProcessElement : public virtual IUniqueObject {
public:
    // The folder of the step (its kind of procedure).
    virtual QUuid GetFolderIID() = 0;
    virtual QString GetName() = 0;
    // The successor steps, in their stored order; always a new list.
    virtual HResult LoadNextProcesses(Ref<IInterfaceList>& list) = 0;
    // True when the candidate names no step or a step of the same folder;
    // otherwise false with the reason "非同类工序".
    virtual bool CheckSameProcessKind(const QUuid& candidate, QString& reason) = 0;
};
