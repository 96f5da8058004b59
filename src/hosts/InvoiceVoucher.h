// What the host invoices share, received from a provider and issued to a
// customer alike: the invoice party (price, tax, the other side's invoicing
// particulars, the invoice type), the type's text, the price-and-tax text of
// the card, the hold flags "自动编号" and "保持开票时间" with a third of the
// kind's own, the fresh invoice keeping what the flags hold, the red
// reversal's statements, and no list columns of the plain element. A kind
// keeps its record, its columns, its card and its form.
#pragma once

#include "core/HoldMenuOp.h"
#include "hosts/ColumnValues.h"
#include "hosts/ProviderVoucher.h"
#include "product/TavDataViewMoney.h"
#include "product/TavVoucher.h"

class TInvoiceVoucher : public TProviderVoucher<TTavHostVoucher>, public virtual IHoldApplyAble {
public:
    // "增值税", "普通发票", "机动车发票"; empty for other values.
    static QString InvoiceTypeText(int type);

    // ---- Hold flags: "自动编号", "保持开票时间" and the kind's third ----
    enum HoldIndex : int { AutoNumber = HoldFlag::AutoNumber, KeepDate = 1, KeepThird = 2 };
    QString GetHoldCaption(int index) override;
    int GetHoldCount() override { return 3; }

protected:
    // The kind's record as its invoice party.
    virtual TTavDataView::InvoiceParty& Party() = 0;
    // The caption of hold flag KeepThird.
    virtual QString ThirdHoldCaption() = 0;
    // No price, tax nor particulars of the other side.
    void ClearParty();
    // "<total>(价 <price> + 税 <tax>)", as the invoice tells the tax.
    QString PriceTaxText(const Currency& total);
    // The invoice reset for the next new one, keeping what the flags hold:
    // a new number, the date, `third` (the kind's third flag).
    template <class TValue>
    void StartNewKeeping(quint32 flags, TValue& third)
    {
        const QDateTime date = GetVrDate();
        const TValue kept = third;
        this->StartNew(HoldFlag::IsSet(flags, AutoNumber));
        if (HoldFlag::IsSet(flags, KeepDate))
            Prem().VrDate = date;
        if (HoldFlag::IsSet(flags, KeepThird))
            third = kept;
    }
    // The red reversal in `view`: the negative copy (the columns `names` with
    // `values`, IID `copyIID` as SQL) and its making-log row go in only while
    // the invoice is still posted or rechecked, so a stale or second reversal
    // inserts nothing; then the invoice goes to -3.
    QString RedReversalSql(ISqlDataConn& conn, const QString& view, const QString& copyIID, const QStringList& names,
                           const QStringList& values);
};
