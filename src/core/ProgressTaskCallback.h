// The progress sink of long operations (reading a list, running a long batch,
// exporting, fetching from the web service).
//
// Calling order: BeginTask once, then any number of SetProgress, StepProgress
// or SetCaption calls, each normally followed by IsStopped (a true answer makes
// the caller leave its loop), then exactly one EndTask. Tasks nest by calling
// BeginTask again before the outer EndTask. A caller without a sink simply
// reports nothing. Reporting lets the window system process waiting events.
#pragma once

#include <QString>

#include "core/Interface.h"

class IProgressTaskCallback : public virtual IInterface {
public:
    // Opens a (nested) task with this caption. Answers 0.
    virtual int BeginTask(const QString& text) = 0;
    // The current task is at `position` of `max`, doing `text`. Answers 0.
    virtual int SetProgress(unsigned position, unsigned max, const QString& text) = 0;
    // One more item done when the total is not known; `index` is the
    // caller's running count. Answers 0.
    virtual int StepProgress(int index, const QString& text) = 0;
    // Still working, now doing `text`. Answers 0.
    virtual int SetCaption(const QString& text) = 0;
    // True once the user asked to stop.
    virtual bool IsStopped() = 0;
    // Every implementation answers true.
    virtual bool IsAvailable() { return true; }
    // Closes the innermost task.
    virtual void EndTask() = 0;
};
