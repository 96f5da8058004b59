/*
 * Holds the one registered factory in a function-local static, made on first use; a later
 * registration replaces it after TRegistrations::Keep is given the slot.
 */
#include "data/RvElementFactory.h"

#include "platform/Registrations.h"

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
    TRegistrations::Keep(RegisteredRvFactory());
    RegisteredRvFactory() = factory;
}
