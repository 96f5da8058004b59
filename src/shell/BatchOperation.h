// The one operation that the main window's batch command ("批量处理(&D)")
// runs on every selected row of the shown list that offers it, such as the
// customer agreement rewriting its period rows.
#pragma once

#include "core/Interface.h"
#include "core/Result.h"

class ID_D : public virtual IInterface {
public:
    // S_OK when the row's work was done.
    virtual HResult RunBatch() = 0;
};
