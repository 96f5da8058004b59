/*
 * Holds the one listener of the process; a new one replaces it only after TRegistrations::Keep was
 * handed the old.
 */
#include "platform/StrayWriteListener.h"

#include "platform/Registrations.h"

namespace {

TStrayWriteListener& Listener()
{
    static TStrayWriteListener listener;
    return listener;
}

} // namespace

void SetStrayWriteListener(TStrayWriteListener listener)
{
    TRegistrations::Keep(Listener());
    Listener() = std::move(listener);
}

void TellStrayWrite(const QString& why)
{
    if (const TStrayWriteListener& listener = Listener())
        listener(why);
}
