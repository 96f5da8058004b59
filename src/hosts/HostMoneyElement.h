// The money of one host, whichever way it goes (a payment to the provider,
// money received from the customer, an advance repaid): one amount for the
// host, summed in the lists.
#pragma once

#include <optional>

#include "hosts/MoneyDocument.h"
#include "product/TavVoucherKinds.h"

template <class TRecord, class IKind, const TKindTable<TRecord>& (*Table)()>
class THostMoneyElement : public TMoneyDocument<TTavHostVoucher, TRecord, IKind, Table>, public virtual ISumAble {
    using TMoney = TMoneyDocument<TTavHostVoucher, TRecord, IKind, Table>;

public:
    QUuid GetHostIID() override { return this->record_.Host_IID; }
    Ref<IHostElement> GetHost() override { return TTavHostVoucher::GetHost(); }
    Currency GetSum() override { return this->record_.Amount; }
    Currency SearchAmount() { return this->record_.Amount; }

    // The host's delivery date, read once per document; empty while it has none.
    QString DeliveryText()
    {
        if (!delivery_) {
            QDateTime date;
            auto host = GetHost();
            delivery_ = host && host->GetLastDocDate(TavKinds::HostToCust, date) ? ShortDateText(date.date()) : QString();
        }
        return *delivery_;
    }

protected:
    // The base's new document with no pay style, bill number or amount.
    void ClearPayment()
    {
        TTavHostVoucher::InitNew();
        this->record_.PayStyle.clear();
        this->record_.BankdraftSN.clear();
        this->record_.Amount = Currency();
        delivery_.reset();
    }
    // The document reset for the next new one, keeping what the flags hold:
    // 1 a new number, 4 the date, 8 the use, 16 the payment (the others are
    // the kind's own); `kept` is the document as it was.
    void StartNewKeeping(quint32 flags, const TRecord& kept, const QDateTime& date)
    {
        this->StartNew(flags & 1u);
        if (flags & 4u)
            this->Prem().VrDate = date;
        if (flags & 8u)
            this->record_.UseFor = kept.UseFor;
        if (flags & 16u) {
            this->record_.PayStyleEx = kept.PayStyleEx;
            this->record_.PayStyle = kept.PayStyle;
            this->record_.AcceptDateFrom = kept.AcceptDateFrom;
            this->record_.AcceptDateToo = kept.AcceptDateToo;
        }
    }

private:
    std::optional<QString> delivery_;
};
