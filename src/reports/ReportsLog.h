// The logging category of the reports folder ("tav.reports"), and the guard
// with which its boundaries run a body and answer a fallback when it throws
// (the failure logged under the operation's name).
#pragma once

#include "platform/CaughtException.h"

#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcReports)

template <class T, class Body>
T ReportsGuarded(const char* where, T fallback, Body&& body)
{
    return Guarded(lcReports(), where, std::move(fallback), std::forward<Body>(body));
}
