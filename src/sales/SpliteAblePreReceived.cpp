/*
 * Sets up the list of pre-received money that still has a remainder.
 */
#include "sales/SpliteAblePreReceived.h"

#include "product/TavVoucherKinds.h"

const QUuid TSpliteAblePreReceived::ListIID{QStringLiteral("{15631E27-6EB5-4982-8359-F0CC2B20403B}")};

TSpliteAblePreReceived::TSpliteAblePreReceived()
    : TSplitAbleRemainList(QStringLiteral("待分解的"), TavKinds::PreReceived, QStringLiteral("V_PreReceived"),
                           ListIID)
{
}

QString TSpliteAblePreReceived::Where()
{
    // Tests for nonzero, not above zero: -5 is listed, 0 is not.
    return PendingWhere(QStringLiteral(" RemainAmount<>0 "));
}
