// The identity of an opened account book, as the program object needs it to
// test and accept a book: its name, version, description and type.
#pragma once

#include <QString>

#include "core/CoreInterfaces.h"

class IAccountBookInfoElement : public virtual ITypedElement {
public:
    virtual QString GetName() = 0;
    virtual QString GetVersion() = 0;
    virtual QString GetDescription() = 0;
};
