// The prepayments still to be split ("待处理的预付主机款单"): posted or
// rechecked prepayments with something left, newest first.
#pragma once

#include "hosts/PrepaidCollection.h"

class TSpliteAblePrepaid : public TPrepaidCollection {
public:
    static const QUuid ListIID;

    TSpliteAblePrepaid() : TPrepaidCollection(ListIID) {}

    QString GetCaption() override { return QStringLiteral("待处理的") + GetItemTypeName(); }
    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return QStringLiteral("台帐"); }
    QString GetHref() override;
    QString GetIconUrl() override;
    QString GetSelectSql() override;
    QString GetCountSql() override;

private:
    QString Where();
};
