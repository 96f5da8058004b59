// What another program does between a form's own checks and its store: the
// form's "确定" runs the checks, then stores while it is still open (its
// store step); `meanwhile` runs first in that step, once per store.
#pragma once

#include <functional>

#include "grid/EntryDialog.h"

inline void BeforeTheStore(TEntryDialog& form, std::function<void()> meanwhile)
{
    auto store = form.StoreStep();
    form.SetStoreStep([store, meanwhile]() -> HResult {
        if (meanwhile)
            meanwhile();
        return store ? store() : S_OK;
    });
}
