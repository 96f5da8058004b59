// The pre-received money still to be split ("待分解的客户预收款单"): posted or
// rechecked documents with something left, newest first, of the user's sale
// places.
#pragma once

#include "sales/PreReceivedCollection.h"

class TSpliteAblePreReceived : public TPreReceivedCollection {
public:
    static const QUuid ListIID;

    TSpliteAblePreReceived() : TPreReceivedCollection(ListIID) {}

    QString GetCaption() override { return QStringLiteral("待分解的") + GetItemTypeName(); }
    QString GetHint() override { return GetCaption(); }
    QString GetHref() override;
    QString GetIconUrl() override;
    QString GetSelectSql() override;
    QString GetCountSql() override;

protected:
    virtual QString Where();
};
