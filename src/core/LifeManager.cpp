#include "core/LifeManager.h"

void TLifeManager::EndAll()
{
    // Take the list first: an element's end may register new ones.
    auto ending = list_;
    list_ = std::make_shared<TInterfaceList>();
    for (int i = 0; i < ending->Count(); ++i)
        if (auto life = query<ILifeELement>(ending->Get(i)))
            life->EndLife();
    ending->Clear();
}

HResult TLifeManager::Kill(const Ref<IInterface>& element)
{
    list_->Remove(element);
    auto life = query<ILifeELement>(element);
    return life ? life->EndLife() : E_NOINTERFACE;
}
