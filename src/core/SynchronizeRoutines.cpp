/*
 * Decides from an element's synchronization state whether to read it again, and runs the read with
 * kind 0. Calls into the element go through Guarded, so one that raises yields E_FAIL, or an empty
 * text in SyncFailure. Objects that are null or cannot synchronize count as not handled rather
 * than failed.
 */
#include "core/SynchronizeRoutines.h"

#include "core/CoreLog.h"

namespace {

HResult SafeSynchronize(ISynchronizationAble& s, const Ref<IInterface>& parameter)
{
    return Guarded(lcCore(), E_FAIL, [&] {
        return s.Synchronize(0, parameter);
    });
}

HResult SafeState(ISynchronizationAble& s, int& state)
{
    return Guarded(lcCore(), E_FAIL, [&] {
        // `state` is set only when the call succeeds, so callers check the result before using it.
        state = s.GetSyncState();
        return S_OK;
    });
}

} // namespace

HResult SynchronizeElement(IInterface* object, const Ref<IInterface>& parameter)
{
    auto s = query<ISynchronizationAble>(object);
    return s ? SafeSynchronize(*s, parameter) : S_FALSE;
}

HResult SynchronizeIfNeeded(IInterface* object, const Ref<IInterface>& parameter)
{
    auto s = query<ISynchronizationAble>(object);
    if (!s)
        return S_FALSE;
    int state = 0;
    if (Failed(SafeState(*s, state)))
        return E_FAIL;
    switch (state) {
    case SyncStateNone:
    case SyncStateAgain:
        return SafeSynchronize(*s, parameter);
    case SyncStateDone:
        return S_OK;
    // This covers SyncStateReading: a read that is under way is not started a second time.
    default:
        return S_FALSE;
    }
}

HResult SynchronizeIfChanged(ISynchronizationAble* object, const Ref<IInterface>& parameter)
{
    if (!object)
        return S_FALSE;
    int state = 0;
    if (Failed(SafeState(*object, state)))
        return E_FAIL;
    switch (state) {
    case SyncStateNone:
    case SyncStateAgain:
        return SafeSynchronize(*object, parameter);
    case SyncStateDone:
        // This guard is for IsChanged, since SafeSynchronize has its own; a failing change test
        // gives E_FAIL and no read.
        return Guarded(lcCore(), E_FAIL, [&] {
            return object->IsChanged() ? SafeSynchronize(*object, parameter) : S_OK;
        });
    default:
        return S_FALSE;
    }
}

QString SyncFailure(ISynchronizationAble* object)
{
    if (!object)
        return QString();
    return Guarded(lcCore(), QString(), [&] {
        // The state is checked first, so an error text still held from an earlier read is not
        // shown once the state has moved on.
        return object->GetSyncState() == SyncStateAgain ? object->GetSyncError() : QString();
    });
}

void SynchronizeWindowElement(IInterface* view, const Ref<IInterface>& mainWindow)
{
    auto s = query<ISynchronizationAble>(view);
    if (!s)
        return;
    int state = 0;
    if (Failed(SafeState(*s, state)))
        return;
    // Unlike SynchronizeIfChanged, this does not ask a finished element whether its source
    // changed, and the result of the read is dropped.
    if (state == SyncStateNone || state == SyncStateAgain)
        SafeSynchronize(*s, mainWindow);
}
