// What the rows of the receivables, mortgage and payables reports offer
// besides their columns: the host each of them stands for.
#pragma once

#include "core/CoreInterfaces.h"

class IHostElement;

class IHostRelateElement : public virtual IInterface {
public:
    // The row's host; none when it is not in the book.
    virtual Ref<IHostElement> GetHost() = 0;
};
