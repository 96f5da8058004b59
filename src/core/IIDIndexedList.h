// A plain interface list that also keeps its items by IID, so that an item
// is found by its IID in constant time however many the list holds (the
// pools of a login keep every host and document read by IID).
#pragma once

#include <QHash>
#include <QUuid>
#include <memory>

#include "core/InterfaceList.h"

class TIIDIndexedList : public TInterfaceList {
public:
    // The first item added with that IID that still has it; null when none.
    // An item is indexed by the IID it had when it was added.
    Ref<IInterface> FindByIID(const QUuid& id);

    void Put(int index, const Ref<IInterface>& item) override;
    void SetCount(int count) override;
    void Clear() override;
    void Delete(int index) override;
    int Add(const Ref<IInterface>& item) override;
    void Insert(int index, const Ref<IInterface>& item) override;
    int Remove(const Ref<IInterface>& item) override;

private:
    void Index(const Ref<IInterface>& item);
    void Unindex(const Ref<IInterface>& item);

    // Each IID to its first item in the list (an item that left the list
    // with another IID than it was added with may stay behind: a look-up
    // tells it by its IID, or by its end).
    QHash<QUuid, std::weak_ptr<IInterface>> byIID_;
};
