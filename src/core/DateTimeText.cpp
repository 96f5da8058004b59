#include "core/DateTimeText.h"

#include "core/FormatRoutines.h"

namespace {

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
    const QDate date(y, mo, d);
    const QTime time(h, mi, sec, ms);
    if (!date.isValid() || !time.isValid())
        return false;
    out = QDateTime(date, time);
    return true;
}

}  // namespace

QString DateText(const QDate& value)
{
    int y = 0, m = 0, d = 0;
    value.getDate(&y, &m, &d);
    if (!value.isValid())
        return QString();
    if (y < 1 || y > 9999)
        return value.toString(QStringLiteral("yyyy-MM-dd"));
    char16_t buffer[10] = {0, 0, 0, 0, u'-', 0, 0, u'-', 0, 0};
    PutDigits(buffer + 4, y, 4);
    PutDigits(buffer + 7, m, 2);
    PutDigits(buffer + 10, d, 2);
    return QString(reinterpret_cast<const QChar*>(buffer), 10);
}

QString DateTimeText(const QDateTime& value, TDateTimeForm form)
{
    if (!value.isValid())
        return QString();
    const QDate date = value.date();
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    if (y < 1 || y > 9999) {
        switch (form) {
        case TDateTimeForm::Date:
            return value.toString(QStringLiteral("yyyy-MM-dd"));
        case TDateTimeForm::Seconds:
            return value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        case TDateTimeForm::Stored:
            return value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        case TDateTimeForm::IsoStored:
            return value.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz"));
        }
    }
    char16_t buffer[23] = {0, 0, 0, 0, u'-', 0, 0, u'-', 0, 0, u' ', 0, 0, u':', 0, 0, u':', 0, 0, u'.', 0, 0, 0};
    PutDigits(buffer + 4, y, 4);
    PutDigits(buffer + 7, m, 2);
    PutDigits(buffer + 10, d, 2);
    if (form == TDateTimeForm::Date)
        return QString(reinterpret_cast<const QChar*>(buffer), 10);
    int ms = value.time().msecsSinceStartOfDay();
    PutDigits(buffer + 23, ms % 1000, 3);
    ms /= 1000;
    PutDigits(buffer + 19, ms % 60, 2);
    PutDigits(buffer + 16, ms / 60 % 60, 2);
    PutDigits(buffer + 13, ms / 3600, 2);
    if (form == TDateTimeForm::IsoStored)
        buffer[10] = u'T';
    return QString(reinterpret_cast<const QChar*>(buffer), form == TDateTimeForm::Seconds ? 19 : 23);
}

QString PlainDateTimeText(const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    return DateTimeText(value, value.time() == QTime(0, 0) ? TDateTimeForm::Date : TDateTimeForm::Seconds);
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
