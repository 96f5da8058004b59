// The root of most elements (documents, basic data, data-base collections and
// folders, rights items): an identity without a loaded flag. Its capability
// interfaces are often served by operation objects it aggregates.
#pragma once

#include <QUuid>

#include "core/CoreInterfaces.h"
#include "core/SmartElement.h"

class TAggregateParentUniqueElement : public TSmartElement, public virtual IParentUniqueElement {
public:
    QUuid GetIID() override { return iid_; }
    const std::type_info& GetClassType() override { return typeid(*this); }

    void SetIID(const QUuid& id);
    void NewIID();
    void AssignIDTo(TAggregateParentUniqueElement& other) const { other.SetIID(iid_); }
    bool IsNullIID() const { return iid_.isNull(); }
    static void NewGUID(QUuid& out);

    // Key under which the grid column layout of this kind of element is stored.
    virtual QString GetColumnKey() { return ClassNameOf(typeid(*this)); }
    // Key under which this kind's held menu flags are stored.
    virtual QString GetHoldKey() { return ClassNameOf(typeid(*this)); }

protected:
    virtual void IIDChanged() {}

private:
    QUuid iid_;
};
