#include "core/EditFormRun.h"

#include "core/CoreLog.h"
#include "core/Program.h"
#include "core/SynchronizeRoutines.h"

TEditFormRun TEditFormRun::OfRecord(IEditUI& form, bool asNew, TStoreStep store, const Ref<IElement>& record,
                                    std::function<QString()> reason)
{
    TEditFormRun run;
    run.show = [&form, asNew] { return asNew ? form.ShowNew(0) : form.ShowEdit(0); };
    run.store = std::move(store);
    run.tellFailure = [record, reason = std::move(reason)] {
        TellNotStored(record->GetTypeName() + record->GetCaption(), record->GetTypeName(), reason ? reason() : QString());
    };
    return run;
}

HResult TEditFormRun::Run(IEditUI& form, const Ref<IInterface>& element, int& flags) const
{
    // An element that has an IID may stand in lists: after a failed store
    // it shows its stored row again, not what the form wrote into it.
    auto unique = query<IUniqueObject>(element);
    const bool stored = unique && !unique->GetIID().isNull();
    return Run([&form](TStoreStep step) { form.SetStoreStep(std::move(step)); },
               [&] { return form.WriteTo(element); },
               [&] {
                   if (stored)
                       SynchronizeElement(element.get(), nullptr);
               },
               flags);
}

HResult TEditFormRun::Run(const std::function<void(TStoreStep)>& setStep, int& flags) const
{
    return Run(setStep, {}, {}, flags);
}

HResult TEditFormRun::Run(const std::function<void(TStoreStep)>& setStep, const std::function<HResult()>& write,
                          const std::function<void()>& restore, int& flags) const
{
    flags = EditAnswer::Cancelled;
    HResult result = E_FAIL;
    bool ran = false;
    setStep([&]() -> HResult {
        ran = true;
        result = Store(write, restore);
        // A refusal the user can mend keeps the form open, as a failure does.
        return result == StoreAnswer::Mendable ? E_FAIL : result;
    });
    flags = show ? show() : EditAnswer::Cancelled;
    setStep({});
    if (!EditAnswer::IsAccepted(flags))
        return E_FAIL;
    // A form that closed without running the step stores after it closed.
    const HResult stored = ran ? result : Store(write, restore);
    return stored == StoreAnswer::Mendable ? S_FALSE : stored;
}

HResult TEditFormRun::Store(const std::function<HResult()>& write, const std::function<void()>& restore) const
{
    const HResult result = Guarded(lcCore(), E_FAIL, [&]() -> HResult {
        if (write && write() != S_OK)
            return E_FAIL;
        return store ? store() : E_FAIL;
    });
    if (result != E_FAIL && result != StoreAnswer::Mendable)
        return result;
    // The store told a refusal itself; a failure is told here. Either way
    // the element shows what is stored, the form what the user typed.
    GuardedRun(lcCore(), [&] {
        if (result == E_FAIL && tellFailure)
            tellFailure();
        if (restore)
            restore();
    });
    return result;
}

void TellNotStored(const QString& what, const QString& caption, const QString& reason)
{
    TellNotDone(QStringLiteral("%1没有保存。").arg(what), caption, reason);
}

void TellNotDone(const QString& told, const QString& caption, const QString& reason)
{
    ProgramMessageBox(told, caption, MsgBox::IconStop, reason);
}
