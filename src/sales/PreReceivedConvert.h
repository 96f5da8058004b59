// The converter of pre-received money: list rows (also when search rows are
// asked for: the kind has no search rows), one document read, blank documents.
#pragma once

#include "hosts/HostVoucherConvert.h"
#include "sales/AdvPreReceivedElement.h"

class TPreReceivedConvert
    : public THostVoucherConvert<TPreReceivedElement, TAdvPreReceivedElement, TAdvPreReceivedElement> {
public:
    explicit TPreReceivedConvert(const Ref<IInterface>& book) : THostVoucherConvert(book, "TPreReceivedConvert") {}
};
