// The right that guards a document kind: six operations whose indexes the
// documents and requests check ("查阅", "新建", "编辑", "作废", "复核", "反核").
#pragma once

#include "core/AuthorityElement.h"

class TRvVrAuthorityElement : public TAuthorityElement {
public:
    TRvVrAuthorityElement() { InitOperations(); }
    // The six operation names, by index.
    static QStringList OperationNames();

protected:
    virtual void InitOperations() { SetOperations(OperationNames()); }
};
