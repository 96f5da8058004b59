// A loadable collection of child elements. It is never null-identified: it
// gets a fresh IID at creation, so its first EnsureLoaded loads it.
#pragma once

#include "core/InterfaceList.h"
#include "core/UniqueElement.h"

class TCommCollection : public TUniqueElement, public virtual ICollection {
public:
    TCommCollection();
    // A collection whose children are kept in `children` (a list of a kind of its own).
    explicit TCommCollection(Ref<IInterfaceList> children);
    Ref<IInterfaceList> GetItems() override { return children_; }
    // Unloading forgets the children.
    void UnLoad() override;
    // The kind of element the collection holds.
    virtual QUuid GetTypeIID() { return QUuid(); }
    const std::type_info& GetClassType() { return typeid(*this); }

private:
    Ref<IInterfaceList> children_;
};
