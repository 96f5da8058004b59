// A document-kind manager that lists the documents of its kind naming one
// host (machine); the host page and the host search ask every such manager.
#pragma once

#include "core/CoreInterfaces.h"
#include "core/ProgressTaskCallback.h"

class IByHostSearchAble : public virtual IInterface {
public:
    // The read list of the kind's documents that name the host.
    virtual HResult SearchByHost(const Ref<IInterface>& host, const Ref<IProgressTaskCallback>& progress,
                                 Ref<IInterface>& list) = 0;
};
