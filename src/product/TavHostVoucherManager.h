// The product's manager of a document kind whose documents name one host:
// it also lists the documents of its kind that name a given host.
#pragma once

#include "product/ByHostSearchAble.h"
#include "product/TavVoucherManager.h"

class TTavHostVoucherManager : public TTavVoucherManager, public virtual IByHostSearchAble {
public:
    // The kind's documents naming the host (any status), bound to the book,
    // not read yet.
    Ref<IInterface> GetHostVouchers(const Ref<IInterface>& host);
    // GetHostVouchers, read at once under the progress sink.
    HResult SearchByHost(const Ref<IInterface>& host, const Ref<IProgressTaskCallback>& progress,
                         Ref<IInterface>& list) override;
};
