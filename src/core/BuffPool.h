// A pool of elements kept by IID; its owner fills it through the items list.
#pragma once

#include "core/CommCollection.h"

class IBuffPool : public virtual ICollection {
public:
    // The first pooled element with that IID, or null.
    virtual Ref<IInterface> FindByIID(const QUuid& id) = 0;
};

class TBuffPool : public TCommCollection, public virtual IBuffPool, public virtual IElement {
public:
    Ref<IInterface> FindByIID(const QUuid& id) override;
    QString GetCaption() override { return QStringLiteral("缓冲池"); }
    QString GetHint() override { return QStringLiteral("缓冲池"); }
    QString GetTypeName() override { return QStringLiteral("缓冲池"); }

protected:
    HResult DoLoad() override { return S_OK; }
};
