#include "platform/LocalZone.h"

#include <cstdlib>
#include <ctime>

QByteArray PinnedLocalZone()
{
    // A leading ':' names a zone file; glibc reads this path when TZ is unset.
    return QByteArrayLiteral(":/etc/localtime");
}

bool PinLocalZone()
{
    if (std::getenv("TZ"))
        return false;
    const bool set = ::setenv("TZ", PinnedLocalZone().constData(), 0) == 0;
    ::tzset();
    return set;
}
