/*
 * Each idle turn asks the owning book to reconnect and answers 1, or -1 when the controller serves
 * no book.
 */
#include "core/IdleUpdateOnlineStatus.h"

#include <QtDebug>

#include "core/AccountBookElement.h"
#include "core/CoreLog.h"

std::int32_t TIdleUpdateOnlineStatus::DoIdle(std::int32_t)
{
    auto book = query<IOrvikAccountBookElement>(Controller());
    if (!book)
        return -1;
    GuardedRun(lcCore(), [&] {
        book->Reconnect();
    });
    return 1;
}
