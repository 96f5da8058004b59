// The logging category of the reports folder ("tav.reports"), and the guard
// with which its boundaries run a body and answer a fallback when it throws
// (the failure logged under the operation's name).
#pragma once

#include "platform/CaughtException.h"

Q_DECLARE_LOGGING_CATEGORY(lcReports)

template <class T, class Body>
T ReportsGuarded(const char* where, T fallback, Body&& body)
{
    try {
        return body();
    } catch (...) {
        LogCaughtException(lcReports(), where);
        return fallback;
    }
}
