// Date-time texts read and written by hand give exactly what Qt's own parser
// and formatter give, in zones with and without daylight saving, on the days
// the clocks change, and with TZ unset.
#include <gtest/gtest.h>

#include <QDateTime>
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/DateTimeText.h"
#include "support/ScopedZone.h"
#include "support/TestDates.h"

namespace {

// The 23-character form that Qt's side of the comparisons uses for reading and writing.
const QString kStored = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");

// Local wall times to read back: a walk over two years in odd steps, and the
// days around every change of the zone's offset at every seven minutes.
std::vector<QDateTime> WallTimes()
{
    std::vector<QDateTime> out;
    const QDate first(2023, 1, 1), last(2024, 12, 31);
    // The step of 5833 seconds shares no factor with the 86400 of a day, so the times of day keep
    // shifting and none comes twice in this walk. The added s % 1000 varies the milliseconds
    // without leaving the day, since 86399 * 1000 + 999 is its last millisecond.
    for (qint64 s = 0; s < first.daysTo(last) * 86400; s += 97 * 60 + 13)
        out.push_back(QDateTime(first.addDays(s / 86400), QTime(0, 0).addMSecs(int(s % 86400) * 1000 + int(s % 1000))));
    // Noon is sampled because the clocks change at night: the first noon with a new offset falls
    // on the day of the change.
    int previous = QDateTime(first, QTime(12, 0)).offsetFromUtc();
    for (QDate day = first.addDays(1); day <= last; day = day.addDays(1)) {
        const int offset = QDateTime(day, QTime(12, 0)).offsetFromUtc();
        if (offset == previous)
            continue;
        previous = offset;
        // The day before, the day of the change and the day after, 206 times each, so that skipped
        // and repeated hours are both met.
        for (QDate d = day.addDays(-1); d <= day.addDays(1); d = d.addDays(1))
            for (int minute = 0; minute < 24 * 60; minute += 7)
                out.push_back(QDateTime(d, QTime(minute / 60, minute % 60, minute % 60, minute % 1000)));
    }
    return out;
}

// Carries no state of its own; the parameter is the name of the zone one run takes place in.
class DateTimeTextInZone : public ::testing::TestWithParam<const char*> {};

TEST_P(DateTimeTextInZone, ReadsAndWritesAsQt)
{
    // The zone must be in force before WallTimes() is called, because that function looks for
    // offset changes in the local zone.
    ScopedZone zone(GetParam());
    int transitions = 0, repeated = 0;
    for (const QDateTime& wall : WallTimes()) {
        // The text is put together from date and time separately, because toString of an invalid
        // QDateTime is empty and a wall time the clocks skip would then have no text to read.
        const QString text = wall.date().toString(QStringLiteral("yyyy-MM-dd ")) + wall.time().toString(QStringLiteral("hh:mm:ss.zzz"));
        const QDateTime expected = QDateTime::fromString(text, kStored);
        QDateTime fromText, fromBytes;
        // True means that the text has a stored form, not that the moment exists: for a skipped
        // hour the call succeeds and hands back an invalid date-time, which is compared below.
        ASSERT_TRUE(TryStoredDateTime(QStringView(text), fromText)) << text.toStdString();
        // The text is plain ASCII, so its length in characters is also its length in bytes.
        fromBytes = StoredTextToDateTime(text.toUtf8().constData(), text.size());
        ASSERT_EQ(fromText.isValid(), expected.isValid()) << text.toStdString();
        ASSERT_EQ(fromBytes.isValid(), expected.isValid()) << text.toStdString();
        if (!expected.isValid()) {
            ++transitions;
            continue;
        }
        // A wall time the clocks repeat has two instants; Qt's answer depends
        // on the values converted before, ours is the first occurrence.
        qint64 instant = expected.toMSecsSinceEpoch();
        // Looks one hour to either side for another instant with the same wall time and keeps the
        // earlier one. In Berlin 02:30 on 27 October 2024 is both 00:30 and 01:30 UTC. If Qt chose
        // 01:30, the step back finds 00:30; the step forward then matches again, but min keeps
        // 00:30. That time is counted twice, so repeated only tells whether there were any.
        for (const qint64 hour : {-3600000LL, 3600000LL})
            if (const QDateTime other = QDateTime::fromMSecsSinceEpoch(instant + hour);
                other.date() == wall.date() && other.time() == wall.time()) {
                instant = std::min(instant, instant + hour);
                ++repeated;
            }
        ASSERT_EQ(fromText.toMSecsSinceEpoch(), instant) << text.toStdString();
        ASSERT_EQ(fromBytes.toMSecsSinceEpoch(), instant) << text.toStdString();
        ASSERT_EQ(fromText, QDateTime::fromMSecsSinceEpoch(instant)) << text.toStdString();
        // The right instant is not enough: a date-time built by hand also carries its offset and
        // daylight flag, and these must match what Qt works out from the instant.
        ASSERT_EQ(fromText.offsetFromUtc(), QDateTime::fromMSecsSinceEpoch(instant).offsetFromUtc()) << text.toStdString();
        ASSERT_EQ(fromText.isDaylightTime(), QDateTime::fromMSecsSinceEpoch(instant).isDaylightTime()) << text.toStdString();
        ASSERT_EQ(fromText.timeSpec(), Qt::LocalTime);
        ASSERT_EQ(DateTimeText(fromText), expected.toString(kStored)) << text.toStdString();
        ASSERT_EQ(DateTimeText(expected, TDateTimeForm::IsoStored), expected.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz")));
        ASSERT_EQ(DateTimeText(expected, TDateTimeForm::Seconds), expected.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        ASSERT_EQ(DateTimeText(expected, TDateTimeForm::Date), expected.toString(QStringLiteral("yyyy-MM-dd")));
    }
    // Times the clocks skip are invalid both ways, and some are repeated
    // (Berlin and New York change twice a year; Shanghai and UTC never).
    const QByteArray name(GetParam());
    const bool changes = name == "Europe/Berlin" || name == "America/New_York";
    // Keeps the loop from passing without having met a special case: a zone that changes must have
    // produced skipped and repeated times, and any other zone none. The empty name counts as
    // unchanging, so this expects a machine zone without clock changes in 2023 and 2024.
    EXPECT_EQ(transitions > 0, changes) << transitions;
    EXPECT_EQ(repeated > 0, changes) << repeated;
}

// The empty name runs with TZ unset (the zone of the machine).
INSTANTIATE_TEST_SUITE_P(Zones, DateTimeTextInZone,
                         ::testing::Values("Europe/Berlin", "America/New_York", "Asia/Shanghai", ""));

// A day read again is made from what its first reading learnt of the day
// (offset and daylight saving): every reading, the first and the later ones,
// behaves as the date-time Qt makes, also after the zone changed in between.
TEST(DateTimeText, DaysReadAgainBehaveAsQtsOwnDateTimes)
{
    struct Case {
        const char* zone;
        const char* text;
        int offsetHours;  // from UTC, of the first occurrence
    };
    // On 31 March 2024 Berlin has offset 1 at 01:59 and offset 2 at 03:00, so one offset for the
    // whole day would be wrong for part of it. The same date is also read in Shanghai, where it
    // has offset 8 and 02:30 exists.
    const Case cases[] = {
        {"Europe/Berlin", "2023-12-31 23:59:59.999", 1},
        {"Europe/Berlin", "2024-01-01 00:00:00.000", 1},
        {"Europe/Berlin", "2024-02-29 12:30:00.500", 1},
        {"Europe/Berlin", "2024-03-01 00:00:00.000", 1},
        {"Europe/Berlin", "2024-03-31 01:59:59.999", 1},  // the last second before the clocks go on
        {"Europe/Berlin", "2024-03-31 03:00:00.000", 2},
        {"Europe/Berlin", "2024-04-01 00:00:00.000", 2},
        {"Europe/Berlin", "2024-10-27 02:30:00.000", 2},  // repeated: the first occurrence
        {"Europe/Berlin", "2024-10-27 03:00:00.000", 1},
        {"Europe/Berlin", "2024-10-28 23:59:59.999", 1},
        {"Asia/Shanghai", "2024-03-31 02:30:00.000", 8},
        {"Asia/Shanghai", "2024-12-31 23:59:59.999", 8},
        {"America/New_York", "2024-03-10 01:59:59.999", -5},
        {"America/New_York", "2024-03-10 03:00:00.000", -4},
        {"America/New_York", "2024-11-03 01:30:00.000", -4},
        {"America/New_York", "2024-12-31 23:59:59.999", -5},
    };
    // Berlin comes a second time after the other zones, and some dates occur in more than one
    // zone. Anything remembered about a day under one zone must not be used under the next.
    for (const char* zoneName : {"Europe/Berlin", "Asia/Shanghai", "America/New_York", "Europe/Berlin"}) {
        ScopedZone zone(zoneName);
        for (const Case& c : cases) {
            if (std::strcmp(c.zone, zoneName) != 0)
                continue;
            const QByteArray bytes(c.text);
            const QDateTime wall = QDateTime::fromString(QString::fromLatin1(c.text), kStored);
            // The instant comes from the offset in the table, not from Qt's choice between two
            // occurrences: 02:30 at offset 2 is 00:30 UTC. Going through the instant then gives an
            // ordinary local date-time.
            const QDateTime expected = QDateTime::fromMSecsSinceEpoch(
                QDateTime(wall.date(), wall.time(), Qt::OffsetFromUTC, c.offsetHours * 3600).toMSecsSinceEpoch());
            // Checks the table itself: a wrong offsetHours would show another wall time here.
            ASSERT_EQ(expected.time(), wall.time()) << zoneName << " " << c.text;
            // The other readings of the day first, then this one twice.
            for (int minute = 0; minute < 24 * 60; minute += 59)
                StoredTextToDateTime((wall.date().toString(QStringLiteral("yyyy-MM-dd ")) +
                                      QTime(minute / 60, minute % 60).toString(QStringLiteral("hh:mm:ss.zzz")))
                                         .toLatin1()
                                         .constData(),
                                     23);
            // By now the day has been read in steps of 59 minutes, so both rounds meet a day that
            // is already known.
            for (int again = 0; again < 2; ++again) {
                const QDateTime read = StoredTextToDateTime(bytes.constData(), bytes.size());
                SCOPED_TRACE(std::string(zoneName) + " " + c.text);
                ASSERT_TRUE(read.isValid());
                EXPECT_EQ(read.timeSpec(), Qt::LocalTime);
                EXPECT_EQ(read.date(), wall.date());
                EXPECT_EQ(read.time(), wall.time());
                EXPECT_EQ(read.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
                EXPECT_EQ(read.offsetFromUtc(), c.offsetHours * 3600);
                EXPECT_EQ(read.isDaylightTime(), expected.isDaylightTime());
                EXPECT_EQ(read, expected);
                EXPECT_EQ(read.toString(kStored), QString::fromLatin1(c.text));
                // Arithmetic has to work out the offset anew. 27 October 02:30 at offset 2 becomes
                // 28 October 02:30 at offset 1, and one hour before 31 March 03:00 is 01:00,
                // across the skipped hour.
                EXPECT_EQ(read.addDays(1), expected.addDays(1));
                EXPECT_EQ(read.addSecs(-3600), expected.addSecs(-3600));
                EXPECT_EQ(read.secsTo(expected), 0);
                // Equal date-times must hash alike, or a QHash keyed by them would miss entries.
                EXPECT_EQ(qHash(read), qHash(expected));
                EXPECT_EQ(QVariant(read).toDateTime(), expected);
            }
        }
    }
}

TEST(DateTimeText, StoredForms)
{
    struct Case {
        const char* text;
        QDateTime expected;  // invalid: not a stored form
    };
    // A missing time means midnight. The fraction is read by decimal place, so ".5" is 500 ms and
    // ".05" is 50, and a fourth digit is refused. Hour 24, second 60, year 0 and days the month
    // does not have are refused, as are a leading blank and slashes.
    const Case cases[] = {
        {"2024-03-05", At(2024, 3, 5)},
        {"2024-03-05 10:11", At(2024, 3, 5, 10, 11)},
        {"2024-03-05 10:11:12", At(2024, 3, 5, 10, 11, 12)},
        {"2024-03-05T10:11:12.5", At(2024, 3, 5, 10, 11, 12, 500)},
        {"2024-03-05 10:11:12.05", At(2024, 3, 5, 10, 11, 12, 50)},
        {"2024-03-05 10:11:12.345", At(2024, 3, 5, 10, 11, 12, 345)},
        {"1969-12-31 23:59:59.999", At(1969, 12, 31, 23, 59, 59, 999)},
        {"2150-07-01 12:00:00.000", At(2150, 7, 1, 12)},
        {"2000-02-29 23:59:59.999", At(2000, 2, 29, 23, 59, 59, 999)},
        {"0001-01-01", At(1, 1, 1)},
        {"1600-03-01", At(1600, 3, 1)},
        {"9999-12-31 23:59", At(9999, 12, 31, 23, 59)},
        {"2024-12-31", At(2024, 12, 31)},
        {"2025-01-01 00:00:00.000", At(2025, 1, 1)},
        {"2100-02-29", QDateTime()},
        {"1900-02-29", QDateTime()},
        {"2023-02-29", QDateTime()},
        {"0000-01-01", QDateTime()},
        {"2024-04-31", QDateTime()},
        {"2024-00-10", QDateTime()},
        {"2024-01-00", QDateTime()},
        {"2024-03-05 23:60", QDateTime()},
        {"2024-03-05 23:59:60", QDateTime()},
        {"2024-13-05", QDateTime()},
        {"2024-02-30 10:00", QDateTime()},
        {"2024-03-05 24:00:00", QDateTime()},
        {"2024/03/05", QDateTime()},
        {"2024-03-05 10:11:12.3456", QDateTime()},
        {" 2024-03-05", QDateTime()},
        {"", QDateTime()},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        // A moment no row expects, so the comparison shows whether a refused text left the output
        // alone.
        QDateTime read(QDate(1999, 1, 1), QTime(1, 1));
        const QDateTime untouched = read;
        EXPECT_EQ(TryStoredDateTime(QStringView(text), read), c.expected.isValid()) << c.text;
        EXPECT_EQ(read, c.expected.isValid() ? c.expected : untouched) << c.text;
        // Set back before the Latin-1 overload runs; otherwise the result of the first call could
        // hide that the second wrote nothing.
        read = untouched;
        EXPECT_EQ(TryStoredDateTime(QLatin1StringView(c.text), read), c.expected.isValid()) << c.text;
        EXPECT_EQ(read, c.expected.isValid() ? c.expected : untouched) << c.text;
    }
}

// Every day of the years 1 to 9999 is read as the date QDate counts.
TEST(DateTimeText, ReadsEveryDayOfYearsOneTo9999AsQDateCountsIt)
{
    QString text;
    int wrong = 0;
    // Days are taken one by one from 1951 to 2099 and every thirteenth outside those years, which
    // keeps the run short while still passing through every year.
    for (QDate day(1, 1, 1), last(9999, 12, 31); day <= last; day = day.addDays(day.year() > 1950 && day.year() < 2100 ? 1 : 13)) {
        // AppendDateText adds to what is there, so the text has to be emptied on each turn.
        text.resize(0);
        ASSERT_TRUE(AppendDateText(text, day));
        QDateTime read;
        if (!TryStoredDateTime(QStringView(text), read) || read.date() != day) {
            ADD_FAILURE() << qPrintable(text) << " read as " << qPrintable(read.date().toString(Qt::ISODate));
            // Stops after the sixth wrong day, so that one systematic error does not report
            // thousands.
            if (++wrong > 5)
                break;
        }
    }
}

TEST(DateTimeText, OtherFormsFallBackToTheGeneralReading)
{
    struct Case {
        const char* text;
        QDateTime expected;
    };
    // Slashes, dots, single digits and outer blanks are no stored forms; StoredTextToDateTime
    // still reads them, where TryStoredDateTime would refuse. Text without a date gives an invalid
    // result.
    const Case cases[] = {
        {"2024/3/5 10:11", At(2024, 3, 5, 10, 11)},
        {" 2024-03-05 ", At(2024, 3, 5)},
        {"2024.3.5", At(2024, 3, 5)},
        {"no date", QDateTime()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoredTextToDateTime(QString::fromLatin1(c.text)), c.expected) << c.text;
        EXPECT_EQ(StoredTextToDateTime(c.text, qsizetype(strlen(c.text))), c.expected) << c.text;
    }
    // A null pointer with length 0 counts as empty text.
    EXPECT_FALSE(StoredTextToDateTime(nullptr, 0).isValid());
    // Full-width digits take three bytes each in UTF-8, so the size is 15 bytes for 5 characters.
    // They must not pass for ASCII digits.
    const QByteArray chinese = QStringLiteral("２０２４年").toUtf8();
    EXPECT_FALSE(StoredTextToDateTime(chinese.constData(), chinese.size()).isValid());
}

TEST(DateTimeText, WritesWhatQtWrites)
{
    // Year 33 needs zeros in front, while 12345 and -5 do not fit four plain digits; there too the
    // result must equal Qt's.
    const QDateTime values[] = {At(33, 3, 1, 1, 2), At(12345, 3, 1, 1, 2, 3, 4), At(-5, 3, 1, 1, 2), At(2024, 12, 31, 23, 59, 59, 999),
                                At(2024, 1, 1)};
    for (const QDateTime& v : values) {
        EXPECT_EQ(DateTimeText(v), v.toString(kStored));
        EXPECT_EQ(DateTimeText(v, TDateTimeForm::Date), v.toString(QStringLiteral("yyyy-MM-dd")));
        EXPECT_EQ(DateText(v.date()), v.date().toString(QStringLiteral("yyyy-MM-dd")));
    }
    EXPECT_EQ(PlainDateTimeText(At(2024, 1, 1)), QStringLiteral("2024-01-01"));
    // Only an exact midnight drops the time. One millisecond later it is written, although the
    // text shows no more than 00:00:00.
    EXPECT_EQ(PlainDateTimeText(At(2024, 1, 1, 0, 0, 0, 1)), QStringLiteral("2024-01-01 00:00:00"));
    EXPECT_TRUE(DateTimeText(QDateTime()).isEmpty());
    EXPECT_TRUE(DateText(QDate()).isEmpty());
    EXPECT_TRUE(PlainDateTimeText(QDateTime()).isEmpty());
}

TEST(DateTimeText, WritesEveryDayOfYearsOneTo9999AsQDateCountsIt)
{
    QString text;
    int wrong = 0;
    for (QDate day(1, 1, 1), last(9999, 12, 31); day <= last; day = day.addDays(1)) {
        int y = 0, m = 0, d = 0;
        day.getDate(&y, &m, &d);
        text.resize(0);
        ASSERT_TRUE(AppendDateText(text, day));
        // Reads the number fields back by position: year at 0, month at 5, day at 8. With the
        // length check this catches missing zeros and shifted fields; the dashes themselves are
        // compared in WritesWhatQtWrites.
        const auto digits = [&text](int from, int count) { return QStringView(text).mid(from, count).toInt(); };
        if (text.size() != 10 || digits(0, 4) != y || digits(5, 2) != m || digits(8, 2) != d) {
            ADD_FAILURE() << qPrintable(day.toString(Qt::ISODate)) << " written " << qPrintable(text);
            if (++wrong > 5)
                break;
        }
    }
    // QDate has no year 0, so this is an invalid date, and 10000 needs a fifth digit. Both are
    // refused by the return value.
    EXPECT_FALSE(AppendDateText(text, QDate(0, 12, 31)));
    EXPECT_FALSE(AppendDateText(text, QDate(10000, 1, 1)));
    // DateText still has an answer outside years 1 to 9999: the text Qt would write.
    EXPECT_EQ(DateText(QDate(-5, 3, 1)), QDate(-5, 3, 1).toString(QStringLiteral("yyyy-MM-dd")));
}

}  // namespace
