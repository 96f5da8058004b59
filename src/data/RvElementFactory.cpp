#include "data/RvElementFactory.h"

namespace {

Ref<IRvElementFactory>& RegisteredRvFactory()
{
    static Ref<IRvElementFactory> factory;
    return factory;
}

} // namespace

Ref<IRvElementFactory> RvElementFactory()
{
    return RegisteredRvFactory();
}

void RegisterRvElementFactory(const Ref<IRvElementFactory>& factory)
{
    RegisteredRvFactory() = factory;
}
