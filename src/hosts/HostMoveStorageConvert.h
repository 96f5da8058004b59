// The converter of the move note: list rows (search rows for a non-zero
// flag), one move note read, blank move notes.
#pragma once

#include "hosts/AdvHostMoveStorageElement.h"
#include "hosts/HostVoucherConvert.h"
#include "hosts/SrchHostMoveStorageElement.h"

class THostMoveStorageConvert
    : public THostVoucherConvert<THostMoveStorageElement, TAdvHostMoveStorageElement, TSrchHostMoveStorageElement> {
public:
    explicit THostMoveStorageConvert(const Ref<IInterface>& book)
        : THostVoucherConvert(book, "THostMoveStorageConvert")
    {
    }
};
