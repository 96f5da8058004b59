// What the provider-side documents of a host offer to the rest of the
// program: the provider agreement with its payables and due dates, the price
// adjustments and the host's list of them, the invoices received, and the
// payments and prepayments to the provider.
#pragma once

#include <QDateTime>
#include <QString>

#include "core/CoreInterfaces.h"
#include "core/Currency.h"
#include "data/VoucherInterfaces.h"
#include "product/HostInterfaces.h"

class IInstallmentSet;

// The provider agreement (主机结算合同) of a host.
class IHostProviderAgreementElement : public virtual IHostVoucherElement {
public:
    virtual QString GetEmployeeName() = 0;
    virtual Currency GetHostPrice() = 0;
    virtual Currency GetEarnestmoney() = 0;
    virtual Currency GetFreight() = 0;
    // Host price + earnest money + freight.
    virtual Currency GetTotal() = 0;
    // What falls due strictly before the moment by the terms alone.
    virtual Currency GetAmountDueBy(const QDateTime& moment) = 0;
    virtual QString GetPayStyleText() = 0;
    // The date by which the given cumulative amount is due.
    virtual QDateTime GetDueDateForAmount(Currency amount) = 0;
    // The same operation under the name the financing folder uses.
    QDateTime GetDueDateOfAmount(Currency amount) { return GetDueDateForAmount(amount); }
    // The due date of what is owed now, and the agreement's last due date.
    virtual QDateTime GetCurrentDueDate() = 0;
    virtual QDateTime PayDueDate() = 0;
    // What is still payable: the host price, the freight, the earnest money
    // (each with its adjustments) and all together; negative when overpaid.
    virtual Currency GetHostPricePayable() = 0;
    virtual Currency GetFreightPayable() = 0;
    virtual Currency GetEarnestPayable() = 0;
    virtual Currency GetPayable() = 0;
    // What is payable by the moment, never below 0; by the business date;
    // by the end of the business date's month.
    virtual Currency GetPayableBy(const QDateTime& moment) = 0;
    virtual Currency GetOverdueAmount() = 0;
    virtual Currency GetPayableByMonthEnd() = 0;
    // Prepares the host's invoice received (host or freight) from the
    // agreement and lets the user complete and save it; 0 when saved (then
    // shown), else the form's or the refusal's result.
    virtual HResult NewHostInvoice() = 0;
    virtual HResult NewFreightInvoice() = 0;
    virtual Ref<IProviderElement> GetProvider() = 0;
    // Pay style 3: the plain schedule of the instalments, made anew; else none.
    virtual Ref<IInstallmentSet> GetInstalmentSet() = 0;
};

// A price adjustment (主机结算调价单) of what is owed for a host.
class IHostFactorExtPriceElement : public virtual IHostVoucherElement {
public:
    // The amount, negative when the adjustment lowers the price.
    virtual Currency GetSignedAmount() = 0;
    // 0 host price, 1 freight, 2 earnest money, 3 other costs (-1 none).
    virtual int GetPriceType() = 0;
    virtual QString GetPriceTypeCaption() = 0;
};

// The price adjustments of one host.
class IFactorExtPriceListByHostElement : public virtual IInterface {
public:
    // The loaded adjustments of that price type, in list order.
    virtual Ref<IInterfaceList> GetByPriceType(int priceType) = 0;
};

// The invoices a provider issues to the dealer for a host (主机进项发票) and
// for its freight (运费进项发票).
class IHostInVocieReceivedElement : public virtual IHostVoucherElement {
public:
    // Price + tax.
    virtual Currency GetAmount() = 0;
};

class IFreightInVocieReceivedElement : public virtual IHostVoucherElement {
public:
    virtual Currency GetAmount() = 0;
};

// A payment to the provider for a host (主机付款单).
class IHostPayMoneyElement : public virtual IHostVoucherElement {};

// A prepayment to a provider (预付主机款单), split later into payments.
class IPrepaidElement : public virtual IVoucherElement {};
