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

void LogCaughtExceptionUnder(const QLoggingCategory& category, const QString& where) noexcept
{
    try {
        qCWarning(category).noquote() << where << "failed:" << CurrentExceptionText();
    } catch (...) {
        // Nothing is left to report with.
    }
}

QString CaughtPlaceName(const std::source_location& where)
{
    // "HResult TSqliteDataConn::Read(const QString&) const", or within a
    // lambda "TFoo::Bar()::<lambda()>": the qualified name before the first
    // parameter list, after the return type.
    const QString full = QString::fromUtf8(where.function_name());
    QString name = full.left(full.indexOf(QLatin1Char('(')));
    int depth = 0;
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
        const QChar c = name.at(i);
        if (c == QLatin1Char('>'))
            ++depth;
        else if (c == QLatin1Char('<'))
            --depth;
        else if (c == QLatin1Char(' ') && depth == 0) {
            name = name.mid(i + 1);
            break;
        }
    }
    // A helper of a file's own is named without its anonymous namespace.
    name.remove(QStringLiteral("{anonymous}::"));
    return name.isEmpty() ? full : name;
}

void LogCaughtException(const QLoggingCategory& category, const std::source_location& where) noexcept
{
    try {
        LogCaughtExceptionUnder(category, CaughtPlaceName(where));
    } catch (...) {
        // Nothing is left to report with.
    }
}
