// The invoice issued for a host (主机销项发票): the sales invoice the dealer
// gave a customer for one host, its number and date, price without tax, tax,
// the buyer's invoicing details and the invoice type. A host carries at most
// one live issued invoice (the form checks it, the data base refuses a
// second); a wrong one is corrected by a red reversal, which marks it -3 and
// inserts its negative copy (-4, the business date, "红字反冲") once only.
#pragma once

#include "core/ViewElement.h"
#include "data/KindTableDocument.h"
#include "hosts/InvoiceVoucher.h"
#include "product/HostCustAgreementInterfaces.h"
#include "product/InvoiceKindTables.h"
#include "product/MoneyInInterfaces.h"
#include "sales/MoneyInDocument.h"

class THostInVocieOutElement
    : public TKindTableDocument<TInvoiceVoucher, TTavDataView::HostInVocieOut, &InvoiceKindTables::HostInVocieOut>,
                               public virtual IHostInVocieOutElement,
                               public virtual IPreparableFromAgreement,
                               public virtual ISumAble {
public:
    static const QUuid TypeIID;

    QUuid GetTypeIID() override { return TypeIID; }
    QUuid GetHostIID() override { return record_.Host_IID; }
    Ref<IHostElement> GetHost() override { return TTavHostVoucher::GetHost(); }
    QString GetSN() override { return TTavHostVoucher::GetSN(); }
    Currency GetTotal() override { return (record_.PurePrice + record_.Tax).Rounded(4); }
    Currency GetSum() override { return GetTotal(); }
    // The invoice the customer agreement prepares: its host, sale place and
    // customer, the buyer's name, address and telephone, and the host price.
    void PrepareFromAgreement(const THostAgreementDraft& draft) override;

    // "价税合计 <total> \r\n价 <price> + 税 <tax>".
    QString GetHint() override;
    // The base, then no host, customer, buyer texts, price or tax, type 0;
    // the sale place stays.
    void InitNew() override;

    // ---- Statements ----
    // None: a saved invoice is never rewritten.
    QString GetUpdateSql() override { return QString(); }
    // The invoice to -3 and the red copy with its making-log row; the copy
    // goes in only while the invoice is still posted or rechecked.
    QString GetRedSql() override;
    Ref<IInterface> GetEditor() override;
    HResult GetSourceElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;

    // A new invoice with every field of this one, then status -4, negated
    // price and tax, the business date and "红字反冲"; a new IID.
    std::shared_ptr<THostInVocieOutElement> MakeRedCopy();
    // The document reset for the next new one (1 a new number, 2 the date, 4 the customer).
    void ApplyHoldFlags(quint32 flags) override { StartNewKeeping(flags, record_.Cust_IID); }

    // ---- The card "HostInVocieOut.htm" (14 arguments) ----
    void GetViewData(QVariant& data) override;
    QStringList CardValues();

    Ref<IInterface> GetCust();
    Ref<IInterface> GetSalePlace();
    QString SalePlaceCaption();
    QString SearchCompany() { return record_.Cust_Name; }
    Currency SearchAmount() { return GetTotal(); }

    // ---- Hold flags ----
    QString GetHoldKey() override { return QStringLiteral("THostInVocieOutElement"); }
    bool GetHoldDefault(int index) override { return index == KeepDate; }

public:
    // The first screen's rows: their hosts, sale places and customers, read
    // together.
    void ReadForRows(const QList<Ref<IInterface>>& rows) override;

protected:
    TTavDataView::InvoiceParty& Party() override { return record_; }
    QString ThirdHoldCaption() override { return QStringLiteral("保持省区时间"); }

private:
    TLookedUpElement cust_, salePlace_;
};
