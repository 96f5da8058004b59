// The converter of the receipt into storage: list rows (search rows for a
// non-zero flag), one receipt read, blank receipts.
#pragma once

#include <memory>

#include "core/Interface.h"
#include "data/RvInterfaces.h"

class THostInStorageConvert : public TInterfacedObject, public virtual IVoucherConvert {
public:
    explicit THostInStorageConvert(const Ref<IInterface>& book) : book_(book) {}
    HResult CreateFromRow(const TRowValues& row, int flag, Ref<IInterface>& element) override;
    // Null when no receipt has that IID.
    Ref<IInterface> CreateVoucher(const QUuid& iid) override;
    Ref<IInterface> CreateNew() override;
    QUuid GetTypeIID() override;

private:
    std::weak_ptr<IInterface> book_;
};
