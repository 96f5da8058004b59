// Roots of the element classes: a counted object with a result cache made on
// first use and freed with the element.
#pragma once

#include <memory>

#include "core/Interface.h"
#include "core/SmartBuff.h"

// Root for elements without a stored identity (the program object,
// shortcuts, row items, report rows).
class TInterfacedElement : public TInterfacedObject {
public:
    TSmartBuff& GetSmartBuff()
    {
        if (!buff_)
            buff_ = std::make_unique<TSmartBuff>();
        return *buff_;
    }
    bool HasSmartBuff() const { return buff_ != nullptr; }

private:
    std::unique_ptr<TSmartBuff> buff_;
};

// Root of the elements with an identity.
class TSmartElement : public TInterfacedElement {};

// Class name of a C++ type, without namespaces ("TDBCollection").
QString ClassNameOf(const std::type_info& type);
