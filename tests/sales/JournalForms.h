// The form of a new fund voucher of either kind, as its manager's "new"
// opens it: the host voucher's or the general voucher's form and the voucher.
#pragma once

#include <memory>

#include "sales/FmCommJournalAccount.h"
#include "sales/FmHostJournalAccount.h"
#include "sales/JournalAccountConverts.h"

struct TJournalForm {
    std::unique_ptr<TFmJournalAccount> form;
    Ref<IInterface> voucher;
};

inline TJournalForm NewJournalForm(bool withHost, const Ref<IInterface>& book)
{
    TJournalForm made;
    if (withHost) {
        made.form = std::make_unique<TFmHostJournalAccount>(nullptr);
        made.voucher = THostJournalAccountConvert(book).CreateNew();
    } else {
        made.form = std::make_unique<TFmCommJournalAccount>(nullptr);
        made.voucher = TCommJournalAccountConvert(book).CreateNew();
    }
    return made;
}
