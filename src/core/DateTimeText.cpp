#include "core/DateTimeText.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>

#include "core/FormatRoutines.h"

namespace {

constexpr qint64 kMsPerDay = 86400000;
constexpr qint64 kJulianDayOfEpoch = 2440588;  // 1970-01-01

// The local date-time at `epochMs`, through one localtime_r() of the C library.
QDateTime AtInstant(qint64 epochMs)
{
    return QDateTime::fromMSecsSinceEpoch(epochMs, Qt::LocalTime);
}

// The wall time of a local date-time as milliseconds since 1970-01-01 00:00.
qint64 WallMs(const QDateTime& local)
{
    return (local.date().toJulianDay() - kJulianDayOfEpoch) * kMsPerDay + local.time().msecsSinceStartOfDay();
}

// Qt keeps a local date-time of the years around ours in one word: a status
// byte (its lowest bit set: held inline; the validity, the time spec and
// whether daylight saving is in force) under the wall time in milliseconds
// since 1970 local. Two date-times of one day that share offset and daylight
// saving differ only in that wall time, so a date-time of a day whose offset
// is known is written as its word, without the C library's conversion Qt
// makes for each one (most of what reading a stored date-time costs). The
// words are only used when Qt's own date-times were seen to hold exactly
// that: otherwise every date-time is made by Qt.
constexpr bool kDateTimeIsOneWord = sizeof(QDateTime) == sizeof(quint64) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN;

quint64 WordOf(const QDateTime& value)
{
    quint64 word = 0;
    if constexpr (kDateTimeIsOneWord)
        std::memcpy(&word, static_cast<const void*>(&value), sizeof word);
    return word;
}

// The status byte of `value`, a local date-time Qt made, when it holds its
// wall time `wall` inline; 0 when it does not (then no word is written).
std::uint8_t InlineStatus(const QDateTime& value, qint64 wall)
{
    // A default date-time is inline too, so that writing over one drops nothing.
    static const bool usable = kDateTimeIsOneWord && (WordOf(QDateTime()) & 1) == 1;
    const quint64 word = WordOf(value);
    if (!usable || (word & 1) == 0 || value.timeSpec() != Qt::LocalTime || (qint64(word) >> 8) != wall)
        return 0;
    return std::uint8_t(word & 0xff);
}

// The local date-time at wall time `wall` whose status byte is `status`
// (from InlineStatus).
QDateTime InlineDateTime(qint64 wall, std::uint8_t status)
{
    QDateTime out;
    const quint64 word = (quint64(wall) << 8) | status;
    std::memcpy(static_cast<void*>(&out), &word, sizeof word);
    return out;
}

// The UTC offsets around local days. A wall time becomes a date-time from
// its instant, which the C library converts in one step, instead of through
// the search mktime() makes (whose answer for a repeated hour depends on the
// values converted before).
class TDayOffsets {
public:
    struct Offsets {
        qint64 day = std::numeric_limits<qint64>::min();
        qint64 before = 0;  // ms, a day before the local day starts
        qint64 after = 0;   // ms, a day after it ends
        // The status byte of the day's date-times when both instants have
        // the same offset and daylight saving and Qt holds them inline
        // (InlineStatus); 0 otherwise.
        std::uint8_t status = 0;
    };

    // The offsets around the local day `julianDay` (days since 1970 local).
    const Offsets& Of(qint64 day, bool fresh = false)
    {
        // tzset() (which every conversion calls) sets these for the zone in
        // force; another zone empties the table.
        if (::timezone != zone_ || ::daylight != daylight_ || ::tzname[0] != names_[0] || ::tzname[1] != names_[1]) {
            entries_.fill(Offsets());
            zone_ = ::timezone;
            daylight_ = ::daylight;
            names_[0] = ::tzname[0];
            names_[1] = ::tzname[1];
        }
        Offsets& entry = entries_[size_t(day) % entries_.size()];
        if (entry.day != day || fresh) {
            // Offsets stay within a day of UTC: the instants of the day's wall
            // times lie between these two.
            const qint64 start = day * kMsPerDay;
            const QDateTime first = AtInstant(start - kMsPerDay), last = AtInstant(start + 2 * kMsPerDay);
            entry.day = day;
            entry.before = WallMs(first) - (start - kMsPerDay);
            entry.after = WallMs(last) - (start + 2 * kMsPerDay);
            const std::uint8_t status = InlineStatus(first, WallMs(first));
            entry.status = entry.before == entry.after && status == InlineStatus(last, WallMs(last)) ? status : 0;
        }
        return entry;
    }

private:
    std::array<Offsets, 4096> entries_{};  // eleven years of days without a collision
    long zone_ = 0;
    int daylight_ = 0;
    const char* names_[2] = {nullptr, nullptr};
};

TDayOffsets& DayOffsets()
{
    static thread_local TDayOffsets offsets;
    return offsets;
}

constexpr qint64 kFirstDay = 365, kLastDay = 47481;  // 1971-01-01 and 2099-12-31: the C library's rules hold

// The date-time of wall time `wall` (ms since 1970 local) under `offset`,
// when that offset gives back the same wall time.
bool TryOffset(qint64 wall, qint64 offset, QDateTime& out)
{
    out = AtInstant(wall - offset);
    return WallMs(out) == wall;
}

// Writes `value` as `width` digits ending just before `end`.
void PutDigits(char16_t* end, int value, int width)
{
    for (int i = 0; i < width; ++i) {
        *--end = char16_t(u'0' + value % 10);
        value /= 10;
    }
}

// `count` digits of `s` from `from` as a number; -1 when one is no digit.
template <typename Char>
int ReadDigits(const Char* s, int from, int count)
{
    int n = 0;
    for (int i = from; i < from + count; ++i) {
        const auto c = static_cast<char16_t>(s[i]);
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// The date of year `y` (1 to 9999), month and day as QDate(y, m, d) gives
// it, counted here (a stored date-time per row read); invalid when that day
// does not exist.
QDate GregorianDate(int y, int m, int d)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1)
        return QDate();
    const bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
    if (d > kDays[m - 1] + (m == 2 && leap ? 1 : 0))
        return QDate();
    // Days since 1970-01-01 through 400-year eras starting on a March 1 (the
    // inverse of WriteDate's count).
    const qint64 year = y - (m <= 2 ? 1 : 0);
    const qint64 era = year / 400;
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return QDate::fromJulianDay(era * 146097 + dayOfEra - 719468 + kJulianDayOfEpoch);
}

template <typename Char>
bool ReadStored(const Char* s, qsizetype n, QDateTime& out)
{
    auto at = [s](int i) { return static_cast<char16_t>(s[i]); };
    if (!(n == 10 || n == 16 || n == 19 || (n >= 21 && n <= 23)))
        return false;
    if (at(4) != u'-' || at(7) != u'-')
        return false;
    const int y = ReadDigits(s, 0, 4), mo = ReadDigits(s, 5, 2), d = ReadDigits(s, 8, 2);
    if (y < 0 || mo < 0 || d < 0)
        return false;
    int h = 0, mi = 0, sec = 0, ms = 0;
    if (n > 10) {
        if ((at(10) != u' ' && at(10) != u'T') || at(13) != u':')
            return false;
        h = ReadDigits(s, 11, 2);
        mi = ReadDigits(s, 14, 2);
        if (h < 0 || mi < 0)
            return false;
        if (n > 16) {
            if (at(16) != u':' || (sec = ReadDigits(s, 17, 2)) < 0)
                return false;
            if (n > 19) {
                if (at(19) != u'.' || (ms = ReadDigits(s, 20, int(n) - 20)) < 0)
                    return false;
                for (qsizetype digits = n - 20; digits < 3; ++digits)
                    ms *= 10;
            }
        }
    }
    const QDate date = GregorianDate(y, mo, d);
    if (!date.isValid() || h > 23 || mi > 59 || sec > 59 || ms > 999)
        return false;
    out = LocalDateTime(date, QTime::fromMSecsSinceStartOfDay(((h * 60 + mi) * 60 + sec) * 1000 + ms));
    return true;
}

}  // namespace

QDateTime LocalDateTime(const QDate& date, const QTime& time)
{
    const qint64 day = date.toJulianDay() - kJulianDayOfEpoch;
    if (date.isValid() && time.isValid() && day >= kFirstDay && day <= kLastDay) {
        const qint64 wall = day * kMsPerDay + time.msecsSinceStartOfDay();
        for (bool fresh : {false, true}) {
            const TDayOffsets::Offsets& around = DayOffsets().Of(day, fresh);
            if (around.status != 0)
                return InlineDateTime(wall, around.status);
            QDateTime first, second;
            const bool firstFits = TryOffset(wall, around.before, first);
            if (around.before == around.after) {
                if (firstFits)
                    return first;
                continue;  // a stale table: read the day again
            }
            // The clocks change near this day. A repeated wall time reads as
            // its first occurrence; a skipped one is left to QDateTime.
            const bool secondFits = TryOffset(wall, around.after, second);
            if (firstFits && secondFits)
                return wall - around.before <= wall - around.after ? first : second;
            if (firstFits || secondFits)
                return firstFits ? first : second;
            break;
        }
    }
    return QDateTime(date, time);
}

namespace {

// Writes "yyyy-MM-dd" into `buffer` (10 characters); false for a year beyond
// 1 to 9999.
bool WriteDate(char16_t* buffer, const QDate& value)
{
    // Years 1 to 9999 (Julian days 1721426 to 5373484) in integer steps of
    // the proleptic Gregorian calendar, as QDate counts; one date per
    // exported cell.
    const qint64 jd = value.toJulianDay();
    if (!value.isValid() || jd < 1721426 || jd > 5373484)
        return false;
    // Days since 0000-03-01, in 400-year eras starting on a March 1.
    const qint64 z = jd - kJulianDayOfEpoch + 719468;
    const qint64 era = z / 146097;
    const qint64 dayOfEra = z - era * 146097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int d = int(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int m = int(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    const int y = int(yearOfEra + era * 400 + (m <= 2 ? 1 : 0));
    PutDigits(buffer + 4, y, 4);
    buffer[4] = u'-';
    PutDigits(buffer + 7, m, 2);
    buffer[7] = u'-';
    PutDigits(buffer + 10, d, 2);
    return true;
}

}  // namespace

qint64 EpochMs(const QDateTime& value)
{
    if (value.isValid() && value.timeSpec() == Qt::LocalTime) {
        const qint64 day = value.date().toJulianDay() - kJulianDayOfEpoch;
        if (day >= kFirstDay && day <= kLastDay) {
            const TDayOffsets::Offsets& around = DayOffsets().Of(day);
            // One offset all around the day: no wall time of it is repeated.
            if (around.before == around.after)
                return day * kMsPerDay + value.time().msecsSinceStartOfDay() - around.before;
        }
    }
    return value.toMSecsSinceEpoch();
}

QString DateText(const QDate& value)
{
    if (!value.isValid())
        return QString();
    char16_t buffer[10];
    return WriteDate(buffer, value) ? QString(reinterpret_cast<const QChar*>(buffer), 10)
                                    : value.toString(QStringLiteral("yyyy-MM-dd"));
}

bool AppendDateText(QString& out, const QDate& value)
{
    char16_t buffer[10];
    if (!value.isValid() || !WriteDate(buffer, value))
        return false;
    out.append(reinterpret_cast<const QChar*>(buffer), 10);
    return true;
}

namespace {

// Writes `value` in `form` into `buffer` (23 characters); the length, or -1
// for a year beyond 1 to 9999, which Qt writes.
int WriteDateTime(char16_t* buffer, const QDateTime& value, TDateTimeForm form)
{
    if (!WriteDate(buffer, value.date()))
        return -1;
    if (form == TDateTimeForm::Date)
        return 10;
    int ms = value.time().msecsSinceStartOfDay();
    buffer[10] = form == TDateTimeForm::IsoStored ? u'T' : u' ';
    PutDigits(buffer + 13, ms / 3600000, 2);
    buffer[13] = u':';
    PutDigits(buffer + 16, ms / 60000 % 60, 2);
    buffer[16] = u':';
    PutDigits(buffer + 19, ms / 1000 % 60, 2);
    if (form == TDateTimeForm::Seconds)
        return 19;
    buffer[19] = u'.';
    PutDigits(buffer + 23, ms % 1000, 3);
    return 23;
}

QString QtDateTimeText(const QDateTime& value, TDateTimeForm form)
{
    switch (form) {
    case TDateTimeForm::Date:
        return value.toString(QStringLiteral("yyyy-MM-dd"));
    case TDateTimeForm::Seconds:
        return value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case TDateTimeForm::Stored:
        break;
    case TDateTimeForm::IsoStored:
        return value.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz"));
    }
    return value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

TDateTimeForm PlainForm(const QDateTime& value)
{
    return value.time() == QTime(0, 0) ? TDateTimeForm::Date : TDateTimeForm::Seconds;
}

}  // namespace

QString DateTimeText(const QDateTime& value, TDateTimeForm form)
{
    if (!value.isValid())
        return QString();
    char16_t buffer[23];
    const int n = WriteDateTime(buffer, value, form);
    return n < 0 ? QtDateTimeText(value, form) : QString(reinterpret_cast<const QChar*>(buffer), n);
}

bool AppendDateTimeText(QString& out, const QDateTime& value, TDateTimeForm form)
{
    char16_t buffer[23];
    const int n = value.isValid() ? WriteDateTime(buffer, value, form) : -1;
    if (n < 0)
        return false;
    out.append(reinterpret_cast<const QChar*>(buffer), n);
    return true;
}

QString PlainDateTimeText(const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    return DateTimeText(value, PlainForm(value));
}

bool AppendPlainDateTimeText(QString& out, const QDateTime& value)
{
    return value.isValid() && AppendDateTimeText(out, value, PlainForm(value));
}

bool TryStoredDateTime(QStringView text, QDateTime& out)
{
    return ReadStored(text.utf16(), text.size(), out);
}

bool TryStoredDateTime(QLatin1StringView text, QDateTime& out)
{
    return ReadStored(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out);
}

QDateTime StoredTextToDateTime(QStringView text)
{
    QDateTime out;
    if (TryStoredDateTime(text, out) || TryTextToDateTime(text.toString(), out))
        return out;
    return QDateTime();
}

QDateTime StoredTextToDateTime(const char* utf8, qsizetype size)
{
    QDateTime out;
    if (!utf8)
        return out;
    if (TryStoredDateTime(QLatin1StringView(utf8, size), out)
        || TryTextToDateTime(QString::fromUtf8(utf8, size), out))
        return out;
    return QDateTime();
}
