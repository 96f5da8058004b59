// A navigator module whose documents can be found by their number: the
// account book's smart search asks every such module of its top list.
#pragma once

#include <QString>

#include "core/CoreInterfaces.h"
#include "core/ProgressTaskCallback.h"

class IVSearchAble : public virtual IInterface {
public:
    virtual QString GetCaption() = 0;
    // The documents whose number matches `text` (match mode 0: equals it,
    // any other mode: contains it), read under `progress`; `list` is the
    // result collection, null when nothing could be searched.
    virtual HResult FindVoucher(const QString& text, int matchMode, Ref<IInterface>& list,
                                const Ref<IProgressTaskCallback>& progress) = 0;
};
