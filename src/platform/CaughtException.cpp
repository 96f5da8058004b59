#include "platform/CaughtException.h"

#include <exception>

namespace {
// What the exception being handled says about itself.
QString CurrentExceptionText()
{
    try {
        if (auto current = std::current_exception())
            std::rethrow_exception(current);
        return QStringLiteral("no exception");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("an exception of unknown type");
    }
}
}  // namespace

void LogCaughtException(const QLoggingCategory& category, const QString& where) noexcept
{
    try {
        qCWarning(category).noquote() << where << "failed:" << CurrentExceptionText();
    } catch (...) {
        // Nothing is left to report with.
    }
}

void LogCaughtException(const QLoggingCategory& category, const char* where) noexcept
{
    try {
        LogCaughtException(category, QString::fromUtf8(where));
    } catch (...) {
        // Nothing is left to report with.
    }
}
