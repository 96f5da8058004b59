// What a document of a kind allows in each of its statuses, declared once
// with the kind (the VoucherAction bits per status): the draft, the posted,
// the rechecked document and a draft that was voided. Any other status
// allows nothing.
#pragma once

#include "data/VoucherInterfaces.h"

struct TStatusActions {
    int Draft = 0;
    int Posted = 0;
    int Rechecked = 0;
    int InvalidDraft = 0;

    constexpr int Of(int status) const
    {
        switch (status) {
        case VoucherStatus::Draft: return Draft;
        case VoucherStatus::Posted: return Posted;
        case VoucherStatus::Rechecked: return Rechecked;
        case VoucherStatus::InvalidDraft: return InvalidDraft;
        default: return 0;
        }
    }
};

namespace StatusActions {
namespace A = VoucherAction;
// Every action a document base offers before a kind narrows them: a draft
// is edited, voided, posted or deleted; a posted or rechecked document red-reversed too.
inline constexpr TStatusActions Unnarrowed{A::Edit | A::InValid | A::Post | A::Delete, A::InValid | A::Recheck | A::Red,
                                           A::UnCheck | A::Red, A::Delete};
// What a kind that declares nothing allows: as Editable, but a voided draft is kept.
inline constexpr TStatusActions Plain{A::Edit | A::Post | A::Delete, A::Edit | A::InValid | A::Recheck, A::UnCheck, 0};
// A draft is edited, posted or deleted; a posted document edited, voided or
// rechecked; a rechecked one unchecked; a voided draft deleted.
inline constexpr TStatusActions Editable{A::Edit | A::Post | A::Delete, A::Edit | A::InValid | A::Recheck, A::UnCheck,
                                         A::Delete};
// As Editable, but a posted document is no longer edited.
inline constexpr TStatusActions FixedOncePosted{A::Edit | A::Post | A::Delete, A::InValid | A::Recheck, A::UnCheck,
                                                A::Delete};
} // namespace StatusActions
