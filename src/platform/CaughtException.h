// Logging of exceptions that a boundary (a Qt slot, a callback, an operation
// entry point) catches and does not pass on: one line per catch block,
//
//     } catch (...) {
//         LogCaughtException(lcData(), "TSqliteDataConn::Read");
//         return E_FAIL;
//     }
//
// writes the warning "TSqliteDataConn::Read failed: <what()>" to the folder's
// logging category, so that a failure in the field can be traced from the log.
#pragma once

#include <QLoggingCategory>
#include <QString>

// Call only inside a catch block. `where` names the operation that failed;
// the exception's what() follows when it is a std::exception. Never throws.
void LogCaughtException(const QLoggingCategory& category, const char* where) noexcept;
void LogCaughtException(const QLoggingCategory& category, const QString& where) noexcept;
