// The money of one host, whichever way it goes (a payment to the provider,
// money received from the customer, an advance repaid): one amount for the
// host, summed in the lists.
#pragma once

#include <optional>

#include "hosts/HostPageReads.h"
#include "hosts/MoneyDocument.h"
#include "hosts/MoneyHoldFlags.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"

template <class TRecord, class IKind, const TKindTable<TRecord>& (*Table)()>
class THostMoneyElement : public TMoneyDocument<TTavHostVoucher, TRecord, IKind, Table>, public virtual ISumAble {
    using TMoney = TMoneyDocument<TTavHostVoucher, TRecord, IKind, Table>;

public:
    QUuid GetHostIID() override { return this->record_.Host_IID; }
    Ref<IHostElement> GetHost() override { return TTavHostVoucher::GetHost(); }
    Currency GetSum() override { return this->record_.Amount; }
    Currency SearchAmount() { return this->record_.Amount; }

    // The host's delivery date, read once per document (with the page's
    // rows where it was shown on one); empty while it has none.
    QString DeliveryText()
    {
        auto book = query<ITavAccountBookElement>(this->GetAccountBook());
        return this->template HostFigure<&THostMoneyElement::delivery_, THostMoneyElement>(
            QString(),
            [&book](const QList<QUuid>& hosts) { return THostPageReads::DateTexts(book, TavKinds::HostToCust, hosts); },
            [](IHostElement& host) { return THostPageReads::DateText(host, TavKinds::HostToCust); });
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
    using enum MoneyHold::Index;
    // The document reset for the next new one, keeping what the flags hold:
    // a new number, the date, the use, the payment (the payer is the kind's
    // own); `kept` is the document as it was.
    void StartNewKeeping(quint32 flags, const TRecord& kept, const QDateTime& date)
    {
        this->StartNew(HoldFlag::IsSet(flags, AutoNumber));
        if (HoldFlag::IsSet(flags, KeepDate))
            this->Prem().VrDate = date;
        if (HoldFlag::IsSet(flags, KeepUse))
            this->record_.UseFor = kept.UseFor;
        if (HoldFlag::IsSet(flags, KeepPayment)) {
            this->record_.PayStyleEx = kept.PayStyleEx;
            this->record_.PayStyle = kept.PayStyle;
            this->record_.AcceptDateFrom = kept.AcceptDateFrom;
            this->record_.AcceptDateToo = kept.AcceptDateToo;
        }
    }

private:
    std::optional<QString> delivery_;
};
