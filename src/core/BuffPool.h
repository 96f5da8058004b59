// A pool of elements kept by IID; its owner fills it through the items list.
// A look-up by IID takes the same time however many the pool holds.
#pragma once

#include "core/CommCollection.h"

class TIIDIndexedList;

class IBuffPool : public virtual ICollection {
public:
    // The first pooled element with that IID, or null.
    virtual Ref<IInterface> FindByIID(const QUuid& id) = 0;
};

// Whatever keeps elements of a login in pools (the account book, a document
// manager): forgets the elements of the IIDs, so that the next look-up reads
// them again or finds them gone. Told when a document is voided or deleted.
class IPoolOwner : public virtual IInterface {
public:
    virtual void ForgetPooled(const QList<QUuid>& ids) = 0;
};

// An element that takes other pooled elements with it when it is voided or
// deleted (a receipt into storage its host).
class IPooledCompanions : public virtual IInterface {
public:
    virtual QList<QUuid> GetPooledCompanions() = 0;
};

class TBuffPool : public TCommCollection, public virtual IBuffPool, public virtual IElement {
public:
    TBuffPool();
    Ref<IInterface> FindByIID(const QUuid& id) override;
    // Drops every pooled element with one of the IIDs.
    void RemoveByIID(const QList<QUuid>& ids);
    QString GetCaption() override { return QStringLiteral("缓冲池"); }
    QString GetHint() override { return QStringLiteral("缓冲池"); }
    QString GetTypeName() override { return QStringLiteral("缓冲池"); }

protected:
    HResult DoLoad() override { return S_OK; }

private:
    explicit TBuffPool(const std::shared_ptr<TIIDIndexedList>& items);

    TIIDIndexedList* items_;  // the children, which live as long as the pool
};
