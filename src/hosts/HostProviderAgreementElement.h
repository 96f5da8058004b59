// The provider agreement (主机结算合同): what the dealer owes the provider
// for one host (the host settlement price, built from a base price less a
// discount plus interest, the earnest money and the freight) and the terms
// in one of six pay styles. The agreement is also where the host's payables
// are worked out: its own prices with the host's posted payments and price
// adjustments give what is paid, payable, payable by a date, overdue, and the
// due dates. Nothing of that is stored; every sum is read when asked.
#pragma once

#include <functional>

#include "core/HoldMenuOp.h"
#include "core/ViewElement.h"
#include "hosts/ColumnValues.h"
#include "hosts/ProviderAgreementTerms.h"
#include "hosts/ProviderVoucher.h"
#include "data/KindTableDocument.h"
#include "product/HostKindTables.h"
#include "product/ProviderInterfaces.h"
#include "product/TavDataViewDocuments.h"
#include "product/TavVoucher.h"

class THostElement;

class THostProviderAgreementElement
    : public TKindTableDocument<TProviderVoucher<TTavHostVoucher>, TTavDataView::HostProviderAgreement,
                                &HostKindTables::HostProviderAgreement>,
      public virtual IHostProviderAgreementElement,
      public virtual ISumAble,
      public virtual IHoldMenuAble {
public:
    static const QUuid TypeIID;
    // The parts of the host price (from HostPriceXML, see HostPriceFromXml).
    Currency NativePrice, DiscountedPrice, Interest;

    // ---- The kind ----
    QUuid GetTypeIID() override { return TypeIID; }
    QUuid GetHostIID() override { return record_.Host_IID; }
    Ref<IHostElement> GetHost() override { return TTavHostVoucher::GetHost(); }
    QString GetSN() override { return TTavHostVoucher::GetSN(); }
    QString GetHint() override { return GetPayStyleText(); }
    // The base's date, then a one-off settlement within 25 days of delivery.
    void InitNew() override;

    // ---- Statements (insert and edit: the kind's table) ----
    QString GetRedSql() override { return QString(); }
    Ref<IInterface> GetEditor() override;
    // The card from "HostProviderAgreement.htm" (13 arguments).
    void GetViewData(QVariant& data) override;
    QStringList CardValues();
    // Before the agreement in the relation diagram: the host's delivery note.
    HResult GetSourceElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;

    // ---- The price breakdown ----
    // HostPriceXML into the three parts; text that does not parse gives the
    // host price as the base price and no discount or interest.
    void HostPriceFromXml();
    // The element <HostPrice NativePrice=".." DiscountedPrice=".." Interest=".."/>.
    QString HostPriceToXml() const;
    // "<base>" with "-折价<discount>" and "+利息<interest>" where they are not 0.
    QString PriceBreakdown();

    // ---- IHostProviderAgreementElement ----
    QString GetEmployeeName() override { return record_.EmployeeName; }
    Currency GetHostPrice() override { return record_.HostPrice; }
    Currency GetEarnestmoney() override { return record_.Earnestmoney; }
    Currency GetFreight() override { return record_.Freight; }
    Currency GetTotal() override;
    Currency GetAmountDueBy(const QDateTime& moment) override;
    QString GetPayStyleText() override;
    QDateTime GetDueDateForAmount(Currency amount) override;
    QDateTime GetCurrentDueDate() override;
    // The due date of what is unpaid, given what was paid for the host
    // (asked only for an agreement paid in instalments).
    QDateTime CurrentDueDate(const std::function<Currency()>& paid);
    QDateTime PayDueDate() override;
    Currency GetHostPricePayable() override;
    Currency GetFreightPayable() override;
    Currency GetEarnestPayable() override;
    Currency GetPayable() override;
    Currency GetPayableBy(const QDateTime& moment) override;
    Currency GetOverdueAmount() override;
    Currency GetPayableByMonthEnd() override;
    HResult NewHostInvoice() override;
    HResult NewFreightInvoice() override;
    Ref<IProviderElement> GetProvider() override;
    Ref<IInstallmentSet> GetInstalmentSet() override;
    // What the agreement comes to: the contract total netted with the host's
    // price adjustments, as the card's total line gives them or as a list
    // read them with the row. Every sum of agreements (the status bar's, a
    // list's) adds these.
    Currency NetTotal() { return GetTotal() + ListedAdjustment(); }
    Currency GetSum() override { return NetTotal(); }
    // The search rows: the provider and what the agreement comes to.
    QString SearchCompany();
    Currency SearchAmount() { return NetTotal(); }

    // The terms of the agreement with the host's delivery date and schedules.
    TProviderAgreementTerms Terms();
    // The sentence of the terms (HTML where a schedule is shown).
    QString PayTermsText();
    // The business date as a moment (its midnight).
    QDateTime BusinessMoment();
    // The due date from which what is overdue now has been overdue (the
    // first one the host's payments did not cover); invalid when nothing is.
    QDateTime OverdueSince();
    // The host object, none when the host is not in the book.
    std::shared_ptr<THostElement> HostObject();
    // The host's adjustments of every price type and its payments (0 without a host).
    Currency HostExtPriceTotal();
    Currency HostPaid();
    // The adjustments as the card's total line (kept 30 s) and terms block
    // (kept 10 ms) read them.
    Currency TotalLineAdjustment();
    Currency TermsAdjustment();
    // A row of a list: its own columns, then the host's price adjustments
    // (the kind's list figure), read with the row.
    void SetFieldFromRow(int column, const QVariant& value) override;
    // The adjustments a list read with the row; none for an agreement read
    // on its own.
    const std::optional<Currency>& ListedHostExtPrice() const { return listedExtPrice_; }
    // The listed adjustments, else the card's total line.
    Currency ListedAdjustment() { return listedExtPrice_ ? *listedExtPrice_ : TotalLineAdjustment(); }
    // The host's delivery date, looked up once; invalid while it has none.
    QDateTime DeliveryNoteDate();

    // The factory representatives named by agreements so far, by name.
    HResult ReadEmployeeNames(QStringList& names);

    // ---- Hold flags ----
    enum HoldIndex : int { AutoNumber = HoldFlag::AutoNumber, KeepDate = 1, KeepProvider = 2 };
    QString GetHoldKey() override { return QStringLiteral("THostProviderAgreementElement"); }
    QString GetHoldCaption(int index) override;
    bool GetHoldDefault(int index) override { return index == KeepDate || index == KeepProvider; }
    int GetHoldCount() override { return 3; }

    // The first screen's rows: their hosts, and the dates of their hosts'
    // delivery notes, read together.
    void ReadForRows(const QList<Ref<IInterface>>& rows) override;

protected:
    void LookUpDelivery();
    Currency HostExtPriceTotalNow() { return HostExtPriceTotal(); }
    // A schedule of the text by kind (2 with received, 3 remainder); none
    // for an empty text or one that does not read.
    Ref<IInstallmentSet> Schedule(int which);

private:
    HResult NewInvoice(const QUuid& kind);

    QDateTime delivery_;
    std::optional<Currency> listedExtPrice_;
    struct TKeptSchedule {
        QString text;
        Ref<IInstallmentSet> set;
    } withReceived_, remainder_;
};
