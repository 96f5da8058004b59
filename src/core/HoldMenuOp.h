// Held options of an element kind ("自动编号" ...): a check menu of up to 32
// flags remembered per user under the kind's class name.
#pragma once

#include <QString>

#include "core/AggregatedUniqueElement.h"
#include "core/ListItemInterfaces.h"

class QAction;

// The held flags of an owner as LoadHoldFlags answers them: flag i is bit i.
// An owner names the indices of its flags, in the order of its captions, in
// its `enum HoldIndex`; every owner's first flag is "自动编号".
namespace HoldFlag {
inline constexpr int AutoNumber = 0;
// The bit of flag `index`; none for an index outside 0..31.
constexpr quint32 Bit(int index) { return index >= 0 && index < 32 ? 1u << index : 0u; }
constexpr bool IsSet(quint32 flags, int index) { return (flags & Bit(index)) != 0; }
}  // namespace HoldFlag

// What the owner of held options provides.
class IHoldMenuAble : public virtual IInterface {
public:
    // The name the flags are stored under (the owner's class name).
    virtual QString GetHoldKey() = 0;
    // "-" puts a separator at that place of the menu; its flag is never set.
    virtual QString GetHoldCaption(int index) = 0;
    virtual bool GetHoldDefault(int index) = 0;
    virtual int GetHoldCount() = 0;
};

// A document whose next new one keeps what its held flags hold: a form
// runs the hook on a new document with the stored flags (LoadHoldFlags).
// A family base declares it (or gives the family's), so a kind on the base
// that has none does not compile.
class IHoldApplyAble : public virtual IHoldMenuAble {
public:
    // The document reset for the next new one, keeping what `flags` hold
    // (flag HoldFlag::AutoNumber: a new number drawn).
    virtual void ApplyHoldFlags(quint32 flags) = 0;
};

class THoldMenuOP : public TContainedObject, public virtual IContextMenuAble {
public:
    using TContainedObject::TContainedObject;

    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;
    // Stores the flags after a click on a hold item.
    void ToggleHold(QAction* item);
    // The stored flags, or the owner's defaults when none are stored.
    quint32 LoadHoldFlags();
    quint32 HoldBits() const { return bits_; }

private:
    Ref<IHoldMenuAble> Owner();
    quint32 bits_ = 0;
    int targetA_ = 0, targetB_ = 0;
};
