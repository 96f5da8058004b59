// The prepayments still to be split ("待处理的预付主机款单"): posted or
// rechecked prepayments with something left, newest first.
#pragma once

#include "hosts/PrepaidCollection.h"
#include "hosts/SplitAbleRemainList.h"

class TSpliteAblePrepaid : public TSplitAbleRemainList<TPrepaidCollection> {
public:
    static const QUuid ListIID;

    TSpliteAblePrepaid();

    QString GetTypeName() override { return QStringLiteral("台帐"); }

protected:
    QString ListWhere() override;
};
