// Boundaries that swallow an exception log what failed, where, and why.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/PlatformLog.h"
#include "support/LogCapture.h"

namespace {
Q_LOGGING_CATEGORY(lcCaughtTest, "tav.test")
}  // namespace

TEST(CaughtException, LogsThePlaceAndTheReasonInTheCategory)
{
    struct Case {
        std::function<void()> raise;
        QString expected;
    };
    const Case cases[] = {
        {[] { throw std::runtime_error("disk full"); }, QStringLiteral("tav.test: TBook::Save failed: disk full")},
        {[] { throw std::out_of_range("列 7"); }, QStringLiteral("tav.test: TBook::Save failed: 列 7")},
        {[] { throw 42; }, QStringLiteral("tav.test: TBook::Save failed: an exception of unknown type")},
    };
    for (const auto& c : cases) {
        LogCapture log;
        try {
            c.raise();
        } catch (...) {
            LogCaughtException(lcCaughtTest(), "TBook::Save");
        }
        EXPECT_EQ(log.Warnings(), QStringList{c.expected}) << c.expected.toStdString();
    }
}

TEST(CaughtException, TakesAComposedPlaceAndEachFolderHasItsCategory)
{
    LogCapture log;
    try {
        throw std::logic_error("bad row");
    } catch (const std::exception&) {
        LogCaughtException(lcPlatform(), QStringLiteral("reading %1").arg(QStringLiteral("客户目录")));
    }
    EXPECT_EQ(log.Warnings(), QStringList{QStringLiteral("tav.platform: reading 客户目录 failed: bad row")});
}
