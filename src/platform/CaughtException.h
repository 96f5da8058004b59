// Logging of exceptions that a boundary (a Qt slot, a callback, an operation
// entry point) catches and does not pass on: one line per catch block,
//
//     } catch (...) {
//         LogCaughtException(lcData());
//         return E_FAIL;
//     }
//
// writes the warning "TSqliteDataConn::Read failed: <what()>" to the folder's
// logging category, so that a failure in the field can be traced from the log.
// The place is the function the call stands in, as the compiler names it; no
// caller types it.
#pragma once

#include <QLoggingCategory>
#include <QString>

#include <concepts>
#include <source_location>

// "Class::Method" of a place the compiler gave (return type, parameters and
// template arguments' values left out); a lambda is named after the function
// it stands in.
QString CaughtPlaceName(const std::source_location& where);

// Call only inside a catch block. The exception's what() follows the place
// when it is a std::exception. Never throws.
void LogCaughtException(const QLoggingCategory& category,
                        const std::source_location& where = std::source_location::current()) noexcept;
// The same under a place composed of what the object knows.
void LogCaughtExceptionUnder(const QLoggingCategory& category, const QString& where) noexcept;

// The boundary guard: runs `body` and answers what it returns; when it throws,
// logs the failure under the place it stands in (as above) and answers
// `fallback` instead.
//
//     return Guarded(lcData(), E_FAIL, [&] { ...; return S_OK; });
template <class T, class Body>
T Guarded(const QLoggingCategory& category, T fallback, Body&& body,
          const std::source_location& where = std::source_location::current()) noexcept
{
    try {
        return body();
    } catch (...) {
        LogCaughtException(category, where);
        return fallback;
    }
}

// The same for a body that answers nothing: a throw is logged and swallowed.
template <class Body>
void GuardedRun(const QLoggingCategory& category, Body&& body,
                const std::source_location& where = std::source_location::current()) noexcept
{
    try {
        body();
    } catch (...) {
        LogCaughtException(category, where);
    }
}

// The same where the answer to a throw is work of its own (a message set, a
// flag reset, a half-made file removed): when `body` throws, the failure is
// logged, then `orElse` runs and answers instead.
//
//     return GuardedElse(lcData(), [this] { return Fail(QStringLiteral("the batch failed")); },
//                        [&] { return RunBatch(sql); });
//
// `orElse` runs once the exception is over; what it throws passes on.
template <class OrElse, class Body>
auto GuardedElse(const QLoggingCategory& category, OrElse&& orElse, Body&& body,
                 const std::source_location& where = std::source_location::current()) -> decltype(body())
{
    try {
        return body();
    } catch (...) {
        LogCaughtException(category, where);
    }
    return orElse();
}

// A `where` composed of what the object knows (a caption, a kind's name) is
// given as a callable: the text is made only when the body throws, so the
// ordinary path spends nothing on it.
//
//     return Guarded(lcHosts(), [&] { return GetCaption() + "::Load"; }, E_FAIL, [&] { ...; return S_OK; });
template <class Where>
concept CaughtPlace = std::invocable<Where&> && std::convertible_to<std::invoke_result_t<Where&>, QString>;

template <CaughtPlace Where>
void LogCaughtExceptionAt(const QLoggingCategory& category, Where& where) noexcept
{
    QString place;
    try {
        place = where();
    } catch (...) {
        // The place itself could not be told: the failure is still logged.
        place = QStringLiteral("an operation");
    }
    LogCaughtExceptionUnder(category, place);
}

template <class T, CaughtPlace Where, class Body>
T Guarded(const QLoggingCategory& category, Where&& where, T fallback, Body&& body) noexcept
{
    try {
        return body();
    } catch (...) {
        LogCaughtExceptionAt(category, where);
        return fallback;
    }
}

template <CaughtPlace Where, class Body>
void GuardedRun(const QLoggingCategory& category, Where&& where, Body&& body) noexcept
{
    try {
        body();
    } catch (...) {
        LogCaughtExceptionAt(category, where);
    }
}
