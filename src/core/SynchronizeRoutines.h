// Bringing an element up to date with its source.
#pragma once

#include "core/CoreInterfaces.h"

// Synchronization states.
enum : int {
    SyncStateNone = 0,     // not read: the next view re-reads
    SyncStateDone = 1,     // read
    SyncStateAgain = 2,    // failed or stopped: read again
    SyncStateReading = 4,  // a read runs
};

// An element that can be brought up to date from its source. The parameter
// is a progress sink or the window that asks.
class ISynchronizationAble : public virtual IInterface {
public:
    // 0 when done, 1 when not handled.
    virtual HResult Synchronize(int kind, const Ref<IInterface>& parameter) = 0;
    virtual int GetSyncState() = 0;
    virtual void SetSyncState(int state) = 0;
    // True when the source changed since the last read.
    virtual bool IsChanged() = 0;
    // Why the last read failed (the engine's or the system's text); empty
    // after one that worked or was stopped, and where nothing tells.
    virtual QString GetSyncError() { return QString(); }
};

// Why the object's last read failed when it is to be read again for that;
// empty otherwise (read, never read, stopped, or no object).
QString SyncFailure(ISynchronizationAble* object);

// Synchronizes (kind 0) when the object answers ISynchronizationAble; else 1.
HResult SynchronizeElement(IInterface* object, const Ref<IInterface>& parameter);
// Synchronizes when the state is 0 or 2; 0 when already read; 1 otherwise.
HResult SynchronizeIfNeeded(IInterface* object, const Ref<IInterface>& parameter);
// As SynchronizeIfNeeded, and in state 1 also when the source changed.
HResult SynchronizeIfChanged(ISynchronizationAble* object, const Ref<IInterface>& parameter);
// Synchronizes the element of a view (its ISynchronizationAble) in state 0
// or 2, with the main window as parameter.
void SynchronizeWindowElement(IInterface* view, const Ref<IInterface>& mainWindow);
