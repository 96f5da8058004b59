// What the two invoices a provider issues for a host have in common: the
// host invoice received (主机进项发票) and the freight invoice received (运费进
// 项发票) keep the same columns (the issuing provider, price and tax, the
// receiving unit's particulars, the invoice type), the same statements, the
// same red reversal and the same hold flags; they differ in their view, card
// and form. A host carries at most one live invoice of each kind: the form
// checks it, and the data base refuses a second one (15_provider.sql).
#pragma once

#include "data/KindTableDocument.h"
#include "hosts/InvoiceVoucher.h"
#include "product/ProviderInterfaces.h"

// Each kind declares its table (DeclaredTable: its view; the freight invoice
// writes its total too).
class TInvoiceReceivedElement : public TKindTableDocumentOf<TInvoiceVoucher, TTavDataView::InvoiceReceived> {
public:
    QUuid GetHostIID() override { return record_.Host_IID; }
    Ref<IHostElement> GetHost() override { return TTavHostVoucher::GetHost(); }
    QString GetSN() override { return TTavHostVoucher::GetSN(); }
    // The base's number and date, then no host, provider, price, tax or receiving unit.
    void InitNew() override;

    // ---- Statements (the kind's table; an edit writes the own columns of a draft, the only invoices the form edits) ----
    // The invoice to -3 and its negative copy (-4, the business date, "红字
    // 反冲") with its making-log row; the copy goes in only when the invoice
    // was still posted or rechecked, so a reversal never runs twice.
    QString GetRedSql() override;

    // ---- The invoice ----
    // Price + tax.
    Currency InvoiceAmount() const { return record_.PurePrice + record_.Tax; }
    Ref<IProviderElement> GetProvider() { return ProviderOf(record_.Provider_IID); }
    // Whether the host already has a live invoice of this kind.
    virtual bool HostHasInvoice(const Ref<IHostElement>& host) = 0;
    // The invoice reset for the next new one, keeping what the flags hold
    // (1 a new number, 2 the date, 4 the provider).
    void ApplyHoldFlags(quint32 flags) override { StartNewKeeping(flags, record_.Provider_IID); }

    // ---- The card (10 arguments) ----
    void GetViewData(QVariant& data) override;
    QStringList CardValues();

    // Hold flags: the third keeps the provider (stored under the kind's class name).
    bool GetHoldDefault(int index) override { return index == KeepDate || index == KeepThird; }

    // The fourteen list columns of both kinds' list rows.
    static QString InvoiceColumnCaption(int column);
    QVariant InvoiceColumnValue(int column);
    static int InvoiceColumnKind(int column) { return column >= 7 && column <= 11 ? -1 : 0; }
    static unsigned InvoiceColumnFlags(int column);

protected:
    TTavDataView::InvoiceParty& Party() override { return record_; }
    QString ThirdHoldCaption() override { return ProviderHoldCaption(); }
    // The kind's view, card template, the word of argument 6 and the
    // provider flag's caption.
    virtual QString CardTemplate() = 0;
    virtual QString CardKindText() = 0;
    virtual QString ProviderHoldCaption() = 0;
};
