// What every money document has alike, whichever way the money goes and
// whether it is bound to a host or not: one record whose table is declared
// once (the insert, the edit and the row reader come from it), paid in cash,
// by cheque or transfer, by acceptance bill (valid from AcceptDateFrom to
// AcceptDateToo) or by deduction voucher, into or out of one capital
// account. The families derive from it: THostMoneyElement (the money of one
// host) and TSplitOffMoneyElement (money paid or received ahead, from which
// the host's documents are split off). Every money document holds flags
// its next new one keeps (IHoldApplyAble): TSplitOffMoneyElement applies
// its own, a kind of THostMoneyElement states ApplyHoldFlags itself (its
// payer is its own; StartNewKeeping keeps the rest).
//
// The record members the bases name: PayStyle, PayStyleEx, AcceptDateFrom,
// AcceptDateToo, CapitalAccount_IID (here); Host_IID, Amount, BankdraftSN,
// UseFor (THostMoneyElement); TotalAmount, RemainAmount, BankdraftSN,
// UseFor, Agreement_SN (TSplitOffMoneyElement); BankdraftSN for the money
// forms' payment boxes (TMoneyForm::ReadPayment).
#pragma once

#include "core/FormatRoutines.h"
#include "core/HoldMenuOp.h"
#include "core/ViewElement.h"
#include "data/KindTableDocument.h"
#include "hosts/ProviderVoucher.h"
#include "product/TavVoucher.h"

template <class TBase, class TRecord, class IKind, const TKindTable<TRecord>& (*Table)()>
class TMoneyDocument : public TKindTableDocument<TProviderVoucher<TBase>, TRecord, Table>,
                       public virtual IKind,
                       public virtual IHoldApplyAble {
    using TTableDocument = TKindTableDocument<TProviderVoucher<TBase>, TRecord, Table>;

public:
    // PayStyleEx: 0 cash, cheque or transfer; 1 acceptance bill; 2 deduction voucher.
    enum { PayCash = 0, PayAcceptance = 1, PayDeduction = 2 };

    QString GetSN() override { return TBase::GetSN(); }
    QString GetRedSql() override { return QString(); }

    // The pay style, with "(<from>-<to>)" for an acceptance bill.
    QString PayStyleText()
    {
        if (record_.PayStyleEx != PayAcceptance)
            return record_.PayStyle;
        return record_.PayStyle + QStringLiteral("(%1-%2)").arg(ShortDateText(record_.AcceptDateFrom.date()),
                                                                ShortDateText(record_.AcceptDateToo.date()));
    }
    // A bill's date in a list: empty unless paid by acceptance bill.
    QString BillDateText(const QDateTime& date)
    {
        return record_.PayStyleEx == PayAcceptance ? ShortDateText(date.date()) : QString();
    }
    Ref<ICapitalAccountElement> GetCapitalAccount() { return this->CapitalAccountOf(record_.CapitalAccount_IID); }
    QString AccountName()
    {
        auto account = GetCapitalAccount();
        return account ? account->GetName() : QString();
    }

protected:
    using TTableDocument::record_;
};
