// What the money documents of a customer share: the register elements they
// look up (the customer, the sale place: hosts/LookedUpElement.h); the
// fields a split or a loan hands a new receipt or repayment; and the
// invalidation that gives a split document's amount back to the
// pre-received money and drops its work-flow link in the same batch.
#pragma once

#include <QUuid>

#include "core/Currency.h"
#include "core/Interface.h"
#include "hosts/LookedUpElement.h"
#include "product/MoneyInInterfaces.h"
#include "product/TavVoucher.h"

class ITavAccountBookElement;

// The fields every money document takes from a draft; `record` has the
// fields of TMoneyInDraft that its kind stores.
template <class TRecord>
void TakeMoneyInDraft(TTavHostVoucher& document, TRecord& record, const TMoneyInDraft& draft)
{
    if (draft.VrDate.isValid())
        document.Prem().VrDate = draft.VrDate;
    if (!draft.SN.isEmpty())
        document.SetSN(draft.SN);
    if (!draft.Comments.isEmpty())
        document.Prem().Comments = draft.Comments;
    const auto take = [](QUuid& field, const QUuid& value) {
        if (!value.isNull())
            field = value;
    };
    take(record.Host_IID, draft.Host_IID);
    take(record.SalePlace_IID, draft.SalePlace_IID);
    take(record.Cust_IID, draft.Cust_IID);
    take(record.CapitalAccount_IID, draft.CapitalAccount_IID);
    take(record.VPreReceiveIID, draft.VPreReceiveIID);
    if (!draft.UseFor.isEmpty())
        record.UseFor = draft.UseFor;
    record.PayStyleEx = draft.PayStyleEx;
    record.PayStyle = draft.PayStyle;
    record.AcceptDateFrom = draft.AcceptDateFrom;
    record.AcceptDateToo = draft.AcceptDateToo;
    record.BankdraftSN = draft.BankdraftSN;
    record.Amount = draft.Amount;
}

// What the void of a money document adds to the common one: the amount
// given back to the pre-received money the stored row was split off (its
// stored amount; nothing for a row split off none, whatever the copy shows).
// False, with nothing added, where the book's engine has no give-back
// statement and the copy's link `preReceived` is not null.
bool MoneyInAddToVoid(TTavHostVoucher& document, ISqlDataConn& conn, QStringList& statements, const QUuid& preReceived);
