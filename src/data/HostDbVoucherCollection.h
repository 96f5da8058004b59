// The documents of one kind that name one host (machine), newest first,
// whatever their status: the host page and the host search show one such
// list per kind. The host is any element with an identity and a caption.
#pragma once

#include "data/RvDbVoucherCollection.h"

class THostDbVoucherCollection : public TRvDbVoucherCollection {
public:
    using TRvDbVoucherCollection::TRvDbVoucherCollection;

    void SetHost(const Ref<IInterface>& host) { host_ = host; }
    Ref<IInterface> GetHost() const { return host_; }

    // "<type GUID>-2": host lists keep their own column options.
    QString GetColumnKey() override;
    // The host's caption directly followed by the kind's caption.
    QString GetCaption() override;
    // Rows become the kind's search rows.
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    QString GetSelectSql() override;
    QString GetCountSql() override;

private:
    // "Host_IID =<literal>", then the sale-place condition when there is one.
    QString Conditions();

    Ref<IInterface> host_;
};
