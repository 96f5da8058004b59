// The one operation that the main window's batch command ("批量处理(&D)")
// runs on every selected row of the shown list that offers it, such as the
// customer agreement rewriting its period rows. A row the book fails
// (E_FAIL: another program's lock waited for in vain or given up, a full
// disk) ends the batch, told with the book's reason; the rows after it are
// not run.
#pragma once

#include "core/Interface.h"
#include "core/Result.h"

class ID_D : public virtual IInterface {
public:
    // S_OK when the row's work was done, S_FALSE when it was refused (and
    // told), E_FAIL when the book failed it.
    virtual HResult RunBatch() = 0;
};
