// The logging category of the reports folder ("tav.reports"), and the guard
// with which its boundaries run a body and answer a fallback when it throws
// (the failure logged under the caller's place).
#pragma once

#include "platform/CaughtException.h"

#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcReports)

template <class T, class Body>
T ReportsGuarded(T fallback, Body&& body, const std::source_location& where = std::source_location::current())
{
    return Guarded(lcReports(), std::move(fallback), std::forward<Body>(body), where);
}
