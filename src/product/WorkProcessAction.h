// The action of one loan step: the financing documents carry out the work
// process a step names (found through ITavAccountBookElement.GetWorkProcess
// and IWorkProcessElement). No register implements it.
#pragma once

#include <QUuid>

#include "core/Result.h"
#include "core/Interface.h"

inline const QUuid IID_IWorkProcessAction{QStringLiteral("{E0DBEF2B-C5E6-4F80-84D1-999F8025DF8B}")};

class IWorkProcessAction : public virtual IInterface {
public:
    // Carries out the step; the result code of the action.
    virtual HResult Execute() = 0;
};
