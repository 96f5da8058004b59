// The converters of the fund vouchers: list rows (search rows of the host
// voucher for a non-zero flag), one voucher read (none when it does not
// load), blank vouchers.
#pragma once

#include "hosts/HostVoucherConvert.h"
#include "sales/AdvCommJournalAccountElement.h"
#include "sales/AdvHostJournalAccountElement.h"
#include "sales/SrchHostJournalAccountElement.h"

class THostJournalAccountConvert : public THostVoucherConvert<THostJournalAccountElement, TAdvHostJournalAccountElement,
                                                              TSrchHostJournalAccountElement> {
public:
    explicit THostJournalAccountConvert(const Ref<IInterface>& book)
        : THostVoucherConvert(book, "THostJournalAccountConvert")
    {
    }
};

class TCommJournalAccountConvert : public THostVoucherConvert<TCommJournalAccountElement, TAdvCommJournalAccountElement,
                                                              TAdvCommJournalAccountElement> {
public:
    explicit TCommJournalAccountConvert(const Ref<IInterface>& book)
        : THostVoucherConvert(book, "TCommJournalAccountConvert")
    {
    }
};
