// Pinning the local zone: TZ names the default zone file once, conversions
// give what they gave with TZ unset, and a TZ the user set stays.
#include <gtest/gtest.h>

#include <QDateTime>
#include <vector>

#include "platform/LocalZone.h"
#include "support/ScopedZone.h"

namespace {

// Local date-times every 97 minutes over two years, as seconds since the epoch.
std::vector<qint64> EpochsOfLocalTimes()
{
    std::vector<qint64> out;
    const QDateTime start(QDate(2023, 1, 1), QTime(0, 7, 13, 250));
    for (qint64 minute = 0; minute < 2 * 366 * 24 * 60; minute += 97) {
        const qint64 local = minute * 60;
        const QDate day = start.date().addDays(local / 86400);
        const QTime time = start.time().addSecs(int(local % 86400));
        out.push_back(QDateTime(day, time).toMSecsSinceEpoch());
    }
    return out;
}

TEST(LocalZone, PinnedZoneConvertsAsTheUnsetOne)
{
    ScopedZone unset("");
    const QDateTime summer(QDate(2024, 7, 1), QTime(12, 0));
    const std::vector<qint64> before = EpochsOfLocalTimes();
    const QString zoneName = summer.toString(QStringLiteral("t"));
    ASSERT_TRUE(PinLocalZone());
    EXPECT_EQ(qgetenv("TZ"), PinnedLocalZone());
    EXPECT_EQ(EpochsOfLocalTimes(), before);
    EXPECT_EQ(QDateTime(QDate(2024, 7, 1), QTime(12, 0)).toString(QStringLiteral("t")), zoneName);
}

TEST(LocalZone, ZoneTheUserSetStays)
{
    ScopedZone berlin("Europe/Berlin");
    EXPECT_FALSE(PinLocalZone());
    EXPECT_EQ(qgetenv("TZ"), QByteArray("Europe/Berlin"));
    EXPECT_EQ(QDateTime(QDate(2024, 7, 1), QTime(12, 0)).offsetFromUtc(), 7200);
    EXPECT_EQ(QDateTime(QDate(2024, 1, 1), QTime(12, 0)).offsetFromUtc(), 3600);
}

}  // namespace
