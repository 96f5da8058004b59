// Ends a group of elements together.
#pragma once

#include "core/InterfaceList.h"

class TLifeManager : public TInterfacedObject, public ILifeManager {
public:
    TLifeManager() : list_(std::make_shared<TInterfaceList>()) {}
    void Add(const Ref<IInterface>& element) override { list_->Add(element); }
    // Ends every listed element, first to last, then forgets them.
    void EndAll() override;
    // Forgets the element and ends it.
    HResult Kill(const Ref<IInterface>& element) override;
    int Count() { return list_->Count(); }

private:
    Ref<TInterfaceList> list_;
};
