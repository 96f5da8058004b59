/*
 * Offers the owner's held flags as a check menu and stores the flag word again after a click.
 * AddMenuItems and ToggleHold share bits_: the first reloads it to set the check marks, the second
 * changes one bit and writes the whole word, so a load has to come before a click. Without an
 * owner the load gives 0, the menu gets no items and a click does nothing.
 */
#include "core/HoldMenuOp.h"

#include <QAction>
#include <QMenu>

#include "core/CoreLog.h"
#include "core/Option.h"
#include "core/Program.h"

namespace {
QString RegistryKey()
{
    auto program = GetProgram();
    return program ? program->GetRegistryKey() : QString();
}
}  // namespace

Ref<IHoldMenuAble> THoldMenuOP::Owner()
{
    return query<IHoldMenuAble>(Controller());
}

quint32 THoldMenuOP::LoadHoldFlags()
{
    bits_ = 0;
    auto owner = Owner();
    if (!owner)
        return bits_;
    int stored = 0;
    // A stored 0 counts as a choice: the defaults are asked only when ReadHoldParam answers false.
    if (TOption(RegistryKey()).ReadHoldParam(owner->GetHoldKey(), stored)) {
        bits_ = quint32(stored);
        return bits_;
    }
    for (int i = 0, n = owner->GetHoldCount(); i < n && i <= 31; ++i)
        if (owner->GetHoldDefault(i))
            bits_ |= HoldFlag::Bit(i);
    return bits_;
}

HResult THoldMenuOP::AddMenuItems(QMenu& menu, const InterfaceId&, int a, int b)
{
    return Guarded(lcCore(), E_FAIL, [&]() -> HResult {
        targetA_ = a;
        targetB_ = b;
        LoadHoldFlags();
        auto owner = Owner();
        if (!owner)
            return S_OK;
        for (int i = 0, n = owner->GetHoldCount(); i < n; ++i) {
            if (owner->GetHoldCaption(i) == QLatin1String("-")) {
                menu.addSeparator();  // a place in the list, no flag
                continue;
            }
            QAction* item = menu.addAction(owner->GetHoldCaption(i));
            item->setCheckable(true);
            item->setChecked(HoldFlag::IsSet(bits_, i));
            // The tag is the list index, separators included: captions A, "-", B give tags 0 and
            // 2.
            item->setData(i);
            QObject::connect(item, &QAction::triggered, item, [this, item] { ToggleHold(item); });
        }
        return S_OK;
    });
}

void THoldMenuOP::ToggleHold(QAction* item)
{
    GuardedRun(lcCore(), [&] {
        auto owner = Owner();
        if (!item || !owner)
            return;
        const int tag = item->data().toInt();
        if (tag < 0 || tag > 31)
            return;
        // Qt flips the check mark before it emits triggered, so isChecked is already the new
        // state.
        if (item->isChecked())
            bits_ |= HoldFlag::Bit(tag);
        else
            bits_ &= ~HoldFlag::Bit(tag);
        TOption(RegistryKey()).WriteHoldParam(owner->GetHoldKey(), int(bits_));
    });
}
