#include "core/IdleUpdateOnlineStatus.h"

#include <QtDebug>

#include "core/AccountBookElement.h"

std::int32_t TIdleUpdateOnlineStatus::DoIdle(std::int32_t)
{
    auto book = query<IOrvikAccountBookElement>(Controller());
    if (!book)
        return -1;
    try {
        book->Reconnect();
    } catch (...) {
        qWarning() << "Online status: checking the book's link failed";
    }
    return 1;
}
