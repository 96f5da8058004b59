/*
 * Hands the shared remainder list its lead, kind, view and fixed IID, then its condition.
 */
#include "hosts/SpliteAblePrepaid.h"

#include "product/TavVoucherKinds.h"

const QUuid TSpliteAblePrepaid::ListIID{QStringLiteral("{0A99EE79-989E-4E5A-9C22-63B7FC822048}")};

TSpliteAblePrepaid::TSpliteAblePrepaid()
    : TSplitAbleRemainList(QStringLiteral("待处理的"), TavKinds::Prepaid, QStringLiteral("V_Prepaid"), ListIID)
{
}

QString TSpliteAblePrepaid::ListWhere()
{
    // A prepayment split down to 0 drops out.
    return PendingWhere(QStringLiteral("RemainAmount>0 "));
}
