/*
 * Holds one maker function for the process and passes each request for an operation to it.
 */
#include "core/CellSetFactory.h"

#include "core/CoreLog.h"
#include "platform/Registrations.h"

namespace {
TCellSetOpMaker g_maker = nullptr;
}

void SetCellSetOpMaker(TCellSetOpMaker maker)
{
    TRegistrations::Keep(g_maker);
    g_maker = maker;
}

bool HasCellSetOpMaker()
{
    return g_maker != nullptr;
}

std::unique_ptr<IInterface> NewCellSetOp(TCellSetOpKind kind, IInterface* controller)
{
    // Without a maker or a controller the answer is null and nothing is called.
    if (!g_maker || !controller)
        return nullptr;
    return Guarded<std::unique_ptr<IInterface>>(lcCore(), nullptr, [&] {
        return g_maker(kind, controller);
    });
}
