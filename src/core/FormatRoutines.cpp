/*
 * Turns variants into display text, numbers, money and sort orders, and reads typed text back into
 * such values. Nearly every routine first sorts its variant into a Kind, and that choice decides
 * whether exact integer or money arithmetic, a double, a date or plain text is used. Comparison
 * tries the typed relation first and falls back to the texts of both values, so the text and
 * parsing routines also shape sort order. Money is handled as 64-bit ten-thousandths, and the
 * money formatter and the capitals share one rounding helper. No call order is needed: the only
 * state kept between calls is constant tables.
 */
#include "core/FormatRoutines.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <optional>

#include <QLocale>
#include <QMetaType>
#include <QTime>
#include <QUuid>

#include "core/DateTimeText.h"
#include "core/CoreLog.h"
#include "core/Guid.h"

namespace {

// Metatypes the routines treat alike share a kind; Other still has text forms of its own in
// VariantToText(), for QUuid and QTime.
enum class Kind { Null, Text, Number, Money, Boolean, Date, Other };

Kind KindOf(const QVariant& v)
{
    // Emptiness is tested before the type, so a variant that has a type but no value counts as
    // Null and not as a zero of that type.
    if (!v.isValid() || v.isNull())
        return Kind::Null;
    const int id = v.metaType().id();
    // The id of a registered type such as Currency is known only at run time, so it cannot be a
    // case label of the switch below.
    if (id == qMetaTypeId<Currency>())
        return Kind::Money;
    switch (id) {
    case QMetaType::QString:
    case QMetaType::QChar:
        return Kind::Text;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return Kind::Number;
    case QMetaType::Bool:
        return Kind::Boolean;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return Kind::Date;
    default:
        return Kind::Other;
    }
}

// True only for values that toLongLong() reads without loss; callers rely on this to stay out of
// double arithmetic.
bool IsIntegral(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    case QMetaType::ULongLong:
        // An unsigned value above 9223372036854775807 would wrap to a negative qint64, so it is
        // not integral here and takes the double path.
        return v.toULongLong() <= static_cast<qulonglong>(std::numeric_limits<qint64>::max());
    default:
        return false;
    }
}



double ToOleDate(const QDateTime& t)
{
    return DateTimeToOleDate(t);
}

// Uses only operator<, so two values of which neither is less come out equal; CompareNumbers()
// therefore sorts out NaN before it calls this.
template <class T>
int Order(const T& a, const T& b)
{
    if (a < b)
        return VariantLess;
    if (b < a)
        return VariantGreater;
    return VariantEqual;
}

int OrderOf(int cmp)
{
    return cmp < 0 ? VariantLess : cmp > 0 ? VariantGreater : VariantEqual;
}

int CompareTextInLocale(const QString& a, const QString& b)
{
    // localeAwareCompare() has no case option; folding both sides first makes "ABC" and "abc"
    // equal.
    return OrderOf(QString::localeAwareCompare(a.toCaseFolded(), b.toCaseFolded()));
}

int CompareTextOrdinal(const QString& a, const QString& b)
{
    return OrderOf(QString::compare(a, b, Qt::CaseInsensitive));
}

// What the variant relation answers when the comparison cannot be made: a
// text that does not read as the other value's kind.
constexpr int kRaised = -1;

// Compares without rounding where it can: two integers as 64-bit values, money with money or an
// integer as Currency, and the rest as doubles. A boolean is neither integral nor money, so it
// takes part as 1.0 or 0.0.
int CompareNumbers(const QVariant& a, const QVariant& b)
{
    const bool aMoney = KindOf(a) == Kind::Money;
    const bool bMoney = KindOf(b) == Kind::Money;
    if ((aMoney || IsIntegral(a)) && (bMoney || IsIntegral(b))) {
        if (!aMoney && !bMoney)
            return Order(a.toLongLong(), b.toLongLong());
        Currency ca;
        Currency cb;
        // An integer that does not fit the money range cannot become a Currency; the pair then
        // drops through to the doubles.
        if (VariantToCurrency(a, ca) && VariantToCurrency(b, cb))
            return Order(ca, cb);
    }
    const double x = VariantToDouble(a);
    const double y = VariantToDouble(b);
    // NaN is neither less nor greater than a number, so Order() would call it equal to everything.
    if (std::isnan(x) || std::isnan(y))
        return VariantNotComparable;
    return Order(x, y);
}

// Reads a text with `parse` into `out` as a variant of the parsed kind; false
// when it does not read.
template <typename T>
bool ReadTextAs(const QString& text, bool (*parse)(const QString&, T&), QVariant& out)
{
    // A double or bool starts without a value here, so it may be read only after `parse` has
    // succeeded.
    T value;
    if (!parse(text, value))
        return false;
    out = QVariant::fromValue(value);
    return true;
}

// Compares a text with a value of another kind by reading the text as that
// kind; kRaised when it does not read.
int CompareTextWith(const QString& text, const QVariant& other, bool textFirst)
{
    QVariant converted;
    bool read = false;
    switch (KindOf(other)) {
    case Kind::Money:
        read = ReadTextAs(text, &TryTextToCurrency, converted);
        break;
    case Kind::Number:
        read = ReadTextAs(text, &TryTextToFloat, converted);
        break;
    case Kind::Date:
        read = ReadTextAs(text, &TryTextToDateTime, converted);
        break;
    case Kind::Boolean:
        read = ReadTextAs(text, &TryTextToBoolean, converted);
        break;
    default:
        // No parser exists for this kind, which differs from a text that failed to read:
        // CompareVariants() then compares ordinally instead of by locale.
        return VariantNotComparable;
    }
    if (!read)
        return kRaised;
    // Calls back into CompareVariants() with the original order of the operands restored. The
    // recursion ends there, because `converted` is no longer a text.
    return textFirst ? CompareVariants(converted, other) : CompareVariants(other, converted);
}

// The order of the tests matters: nulls go first, then texts, which are read as the other side's
// kind, so that the later branches meet only typed values.
int VariantRelation(const QVariant& a, const QVariant& b)
{
    const Kind ka = KindOf(a);
    const Kind kb = KindOf(b);
    // Two nulls are equal; a null against a value has no relation, and CompareVariants() settles
    // it by their texts.
    if (ka == Kind::Null || kb == Kind::Null)
        return ka == kb ? VariantEqual : VariantNotComparable;
    const auto numeric = [](Kind k) { return k == Kind::Number || k == Kind::Money || k == Kind::Boolean; };
    if (ka == Kind::Text && kb == Kind::Text)
        return CompareTextInLocale(a.toString(), b.toString());
    if (ka == Kind::Text)
        return CompareTextWith(a.toString(), b, true);
    if (kb == Kind::Text)
        return CompareTextWith(b.toString(), a, false);
    if (ka == Kind::Boolean && kb == Kind::Boolean)
        return Order(a.toBool(), b.toBool());
    if (numeric(ka) && numeric(kb))
        return CompareNumbers(a, b);
    if (ka == Kind::Date && kb == Kind::Date)
        return Order(VariantToDateTime(a), VariantToDateTime(b));
    // A date meets a number as its day count, so 1899-12-31 12:00 equals 1.5.
    if (ka == Kind::Date && numeric(kb))
        return Order(ToOleDate(VariantToDateTime(a)), VariantToDouble(b));
    if (numeric(ka) && kb == Kind::Date)
        return Order(VariantToDouble(a), ToOleDate(VariantToDateTime(b)));
    return VariantNotComparable;
}

// Digits of a non-negative integer with ',' between thousands.
QString GroupThousands(const QString& digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes in wherever the digits still to come are a multiple of three: in
        // "1234567" before index 1 (6 left) and index 4 (3 left), giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            out.append(QLatin1Char(','));
        out.append(digits[i]);
    }
    return out;
}

// A double outside the money range with thousands separators and at most
// `maxDecimals` decimals.
QString FormatLargeNumber(double v, int maxDecimals)
{
    // Infinities and NaN have no digits to group and are written as Qt names them.
    if (!std::isfinite(v))
        return QString::number(v);
    // The sign is set aside until the end, since GroupThousands() expects digits only.
    QString s = QString::number(std::fabs(v), 'f', maxDecimals);
    QString frac;
    const qsizetype point = s.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        frac = s.mid(point + 1);
        s.truncate(point);
        // Trailing zeros go, and if nothing remains the point is left out too: 1e15 becomes
        // "1,000,000,000,000,000".
        while (frac.endsWith(QLatin1Char('0')))
            frac.chop(1);
    }
    QString out = GroupThousands(s);
    if (!frac.isEmpty())
        out += QLatin1Char('.') + frac;
    return v < 0 ? QLatin1Char('-') + out : out;
}

QString FormatNumberValue(const QVariant& value)
{
    Currency c;
    // A value that fits the money type shows up to 4 decimals; one that does not is written from
    // its double with up to 8.
    if (VariantToCurrency(value, c))
        return FormatMoney(c, 0, 4);
    return FormatLargeNumber(VariantToDouble(value), 8);
}

QString FormatPercentValue(const QVariant& value)
{
    const double v = VariantToDouble(value) * 100.0;
    // Scales to hundredths of a percent, rounds and scales back: 0.12346 gives 12.346, then 1235,
    // then "12.35%".
    const double r = std::round(v * 100.0) / 100.0;  // half away from zero
    // A small negative rounds to -0.0, which would print as "-0.00%"; the test replaces it by a
    // plain zero.
    return QString::asprintf("%.2f%%", r == 0 ? 0.0 : r);
}

// The magnitude of a money amount in ten-thousandths, rounded half away
// from zero to `decimals` (0..4) places; unsigned, so the extremes of the
// money range do not overflow.
std::uint64_t RoundedMagnitude(std::int64_t raw, int decimals)
{
    // Negating in unsigned arithmetic is defined even for the lowest int64, whose magnitude does
    // not fit a signed value.
    const std::uint64_t a = raw < 0 ? 0ULL - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    std::uint64_t unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    // Adding half a unit before the division rounds halves up. With 2 decimals the unit is 100, so
    // 12350 (1.235) becomes 12400 (1.24); with 4 it is 1 and nothing changes.
    return (a + unit / 2) / unit * unit;
}

QString CapitalDigit(int d)
{
    // Each digit's character stands at its own index, so `d` must be 0 to 9.
    static const QString digits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    return digits.mid(d, 1);
}

}  // namespace

// ---- Values ----------------------------------------------------------------

QString VariantToText(const QVariant& value)
{
    switch (KindOf(value)) {
    case Kind::Null:
        return {};
    case Kind::Text:
        return value.toString();
    case Kind::Money:
        return value.value<Currency>().ToPlainString();
    case Kind::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Number:
        // ULongLong is named again because IsIntegral() refuses its upper half, which would
        // otherwise lose digits as a double.
        if (IsIntegral(value) || value.metaType().id() == QMetaType::ULongLong)
            return value.toString();
        // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 reads "0.3".
        return QString::number(value.toDouble(), 'g', 15);
    case Kind::Date: {
        // A pure date has no time of day, so it skips the midnight test of PlainDateTimeText().
        if (value.metaType().id() == QMetaType::QDate)
            return DateText(value.toDate());
        return PlainDateTimeText(value.toDateTime());
    }
    case Kind::Other:
        if (value.metaType().id() == QMetaType::QUuid)
            return GUIDToString(value.toUuid());
        if (value.metaType().id() == QMetaType::QTime)
            return value.toTime().toString(QStringLiteral("hh:mm:ss"));
        return value.toString();
    }
    return value.toString();
}

// Writes straight into `out` to spare a temporary string. False means nothing was appended, as for
// doubles and texts, and the caller has to write the value another way.
bool AppendFigureText(QString& out, const QVariant& value)
{
    // The integer types QVariant writes as decimal numbers.
    auto appendInteger = [&out](quint64 magnitude, bool negative) {
        // The longest figure is 20 digits, or 19 and a sign, so 24 places suffice; filling from
        // the end needs no reversal.
        char16_t digits[24];
        char16_t* p = digits + 24;
        // The body runs before the test, so zero still writes its one digit.
        do {
            *--p = char16_t(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude > 0);
        if (negative)
            *--p = u'-';
        out.append(reinterpret_cast<const QChar*>(p), digits + 24 - p);
        return true;
    };
    // The lowest qint64 has no positive counterpart. Adding 1 before negating keeps the signed
    // step in range, and the 1 is put back as unsigned.
    auto appendSigned = [&appendInteger](qint64 n) { return appendInteger(n < 0 ? quint64(-(n + 1)) + 1 : quint64(n), n < 0); };
    switch (value.metaType().id()) {
    // The common ones read as they are held (converting costs more than
    // writing the digits).
    case QMetaType::Int:
        return appendSigned(*static_cast<const int*>(value.constData()));
    case QMetaType::LongLong:
        return appendSigned(*static_cast<const qlonglong*>(value.constData()));
    case QMetaType::Long:
    case QMetaType::Short: {
        const qint64 n = value.toLongLong();
        return appendInteger(n < 0 ? quint64(-(n + 1)) + 1 : quint64(n), n < 0);
    }
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UShort:
        return appendInteger(value.toULongLong(), false);
    case QMetaType::Bool:
        out += value.toBool() ? QLatin1String("True") : QLatin1String("False");
        return true;
    case QMetaType::QDateTime:
        // An invalid date-time, or one outside the years 1 to 9999, passes on the callee's false
        // with `out` unchanged.
        return AppendPlainDateTimeText(out, *static_cast<const QDateTime*>(value.constData()));
    case QMetaType::QDate:
        return AppendDateText(out, *static_cast<const QDate*>(value.constData()));
    default:
        if (value.metaType() == QMetaType::fromType<Currency>()) {
            static_cast<const Currency*>(value.constData())->AppendPlainString(out);
            return true;
        }
        return false;
    }
}

// Booleans and dates do not count as numeric here, although VariantRelation() can compare them
// with numbers; FormatCellText() thus writes them as text even in number cells.
bool IsNumericVariant(const QVariant& value)
{
    const Kind k = KindOf(value);
    return k == Kind::Number || k == Kind::Money;
}

bool IsIntegralVariant(const QVariant& value)
{
    return IsIntegral(value);
}

bool VariantToCurrency(const QVariant& value, Currency& out)
{
    switch (KindOf(value)) {
    case Kind::Money:
        out = value.value<Currency>();
        return true;
    case Kind::Number:
        // Integers go over directly, since a double holds them exactly only up to 2^53. A
        // ULongLong too large for qint64 takes the double line below.
        if (IsIntegral(value))
            return Currency::TryFromInt(value.toLongLong(), out);
        return Currency::TryFromDouble(value.toDouble(), out);
    default:
        return false;
    }
}

bool TryTextToFloat(const QString& text, double& out)
{
    // The rule of money texts, whatever the user's locale: '.' is the
    // decimal point and ',' only groups digits by threes, so that a text
    // reads alike in a money column and in a number column ("12,50" in
    // neither).
    const QString trimmed = text.trimmed();
    // No number starts with a letter (the only words a locale reads, the
    // infinities and NaN, are refused below anyway): names and codes are
    // neither copied nor handed to the locale, which costs far more.
    if (trimmed.isEmpty() || trimmed.front().isLetter())
        return false;
    QString t;
    if (!RemoveDigitGrouping(trimmed, t) || t.isEmpty())
        return false;
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    // A signed word such as "-inf" passes the letter test above, so finiteness is checked on the
    // result.
    if (!ok || !std::isfinite(d))
        return false;
    out = d;
    return true;
}

bool TryTextToDateTime(const QString& text, QDateTime& out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // Single-letter fields take one or two digits, so "2024-3-5" and "2024-03-05" both match the
    // same entry. A format must match the whole text, and the first that does wins.
    static const char* const formats[] = {
        "yyyy-M-d H:m:s.z", "yyyy-M-d H:m:s", "yyyy-M-d H:m", "yyyy-M-d",
        "yyyy/M/d H:m:s.z", "yyyy/M/d H:m:s", "yyyy/M/d H:m", "yyyy/M/d",
        "yyyy.M.d H:m:s",   "yyyy.M.d",
    };
    for (const char* f : formats) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(f));
        if (d.isValid()) {
            out = d;
            return true;
        }
    }
    // The ISO reader comes last and adds what the table lacks, such as a 'T' between date and time
    // or a zone suffix.
    const QDateTime iso = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (iso.isValid()) {
        out = iso;
        return true;
    }
    return false;
}

bool TryTextToBoolean(const QString& text, bool& out)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        out = true;
        return true;
    }
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        out = false;
        return true;
    }
    // Any other whole number counts by being nonzero: "2" is true and "0" false, while "" and
    // "1.5" do not read and leave `out` alone.
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok)
        return false;
    out = n != 0;
    return true;
}

// ---- Cell texts, numbers and money ----------------------------------------

QString FormatCellText(quint32 flags, const QVariant& value)
{
    // The first of Number, Money and Withheld that is set decides, and the percent bits matter
    // only together with Number. A value that is not numeric keeps its plain text in either
    // numeric branch.
    if (flags & CellBit::Number) {
        if (!IsNumericVariant(value))
            return VariantToText(value);
        if (flags & (CellBit::Percent | CellBit::PercentBar))
            return FormatPercentValue(value);
        return FormatNumberValue(value);
    }
    if (flags & CellBit::Money) {
        if (!IsNumericVariant(value))
            return VariantToText(value);
        Currency c;
        if (VariantToCurrency(value, c))
            return FormatMoney(c, 2, 2);
        // Beyond the money range trailing zeros are dropped, so the two fixed decimals of the
        // branch above do not apply.
        return FormatLargeNumber(VariantToDouble(value), 2);
    }
    if (flags & CellBit::Withheld) {
        // The asterisks stand only for a value whose text is empty; one that has a text is shown.
        const QString text = VariantToText(value);
        return text.isEmpty() ? QStringLiteral("***") : text;
    }
    return VariantToText(value);
}

// Rounds first, then splits into digits. Raw 12345678 with 2 and 2 decimals rounds to 12345700,
// which gives whole 1234 and fraction 5700, hence "1,234.57".
QString FormatMoney(Currency amount, int minDecimals, int maxDecimals)
{
    maxDecimals = std::clamp(maxDecimals, 0, 4);
    // The lower limit is clamped to the maximum already clamped; std::clamp() is undefined when
    // its bounds are crossed.
    minDecimals = std::clamp(minDecimals, 0, maxDecimals);
    const std::uint64_t a = RoundedMagnitude(amount.Raw(), maxDecimals);
    // An amount that rounds to nothing loses its sign: raw -3 at two decimals reads "0.00".
    const bool negative = amount.Raw() < 0 && a != 0;
    // A grid formats every money cell it paints: the text is written right
    // to left into one buffer (the sign, at most 16 digits with their 5
    // separators, the point and 4 decimals) and made a string once.
    char16_t text[32];
    int at = int(std::size(text));
    int decimals[4];
    std::uint64_t fraction = a % 10000;
    for (int i = 3; i >= 0; --i, fraction /= 10)
        decimals[i] = int(fraction % 10);
    int kept = maxDecimals;
    // Zeros are dropped only down to `minDecimals`: 1.5 is "1.5" with limits 0 and 4, but "1.50"
    // with 2 and 2.
    while (kept > minDecimals && decimals[kept - 1] == 0)
        --kept;
    for (int i = kept - 1; i >= 0; --i)
        text[--at] = char16_t(u'0' + decimals[i]);
    if (kept > 0)
        text[--at] = u'.';
    std::uint64_t whole = a / 10000;
    // The n == 0 test writes one zero for amounts below 1. As `n` counts the digits written, a
    // comma precedes the fourth, seventh and so on from the right.
    for (int n = 0; n == 0 || whole != 0; ++n, whole /= 10) {
        if (n > 0 && n % 3 == 0)
            text[--at] = u',';
        text[--at] = char16_t(u'0' + int(whole % 10));
    }
    if (negative)
        text[--at] = u'-';
    return QString(reinterpret_cast<const QChar*>(text + at), qsizetype(std::size(text)) - at);
}

// Rounds to tenths of a percent but prints two decimals, unlike FormatPercentValue(): 0.0625 is a
// tie at 62.5 tenths, goes to the even 62 and reads "6.20%".
QString FormatPercent(double ratio)
{
    if (!std::isfinite(ratio))
        return QStringLiteral("0.00%");
    // nearbyint rounds ties to even in the default rounding mode.
    const double r = std::nearbyint(ratio * 100.0 * 10.0) / 10.0;
    return QString::asprintf("%.2f%%", r == 0 ? 0.0 : r);
}

QString ShortDateText(const QDate& day)
{
    const QLocale locale;
    // The C locale stands for no regional setting, so the date is written in ISO form there.
    return locale.language() == QLocale::C ? day.toString(Qt::ISODate) : locale.toString(day, QLocale::ShortFormat);
}

QString LongTimeText(const QTime& time)
{
    const QLocale locale;
    if (locale.language() == QLocale::C)
        return time.toString(QStringLiteral("HH:mm:ss"));
    // The locale's long form names the time zone ("t"); the clock alone is
    // meant here. Quoted literals are kept as they are.
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString clock;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        // Only an unquoted 't' is dropped. "HH:mm:ss t" leaves a trailing blank, which
        // simplified() then removes.
        if (quoted || c != QLatin1Char('t'))
            clock += c;
    }
    return locale.toString(time, clock.simplified());
}

QString FormatMoneyShort(Currency amount)
{
    // Ten thousand yuan in the raw unit of ten-thousandths.
    constexpr std::int64_t tenThousandYuan = 10000LL * 10000LL;
    const std::int64_t raw = amount.Raw();
    const bool large = raw >= tenThousandYuan || raw <= -tenThousandYuan;
    // Only whole yuan are shortened, because then the division by 10000 loses nothing: 12,345 yuan
    // reads "1.2345万", while 12,345.50 stays "12,345.5".
    if (large && raw % 10000 == 0)
        return FormatMoney(Currency::FromRaw(raw / 10000), 0, 4) + QStringLiteral("万");
    return FormatMoney(amount, 0, 2);
}

bool TryTextToCurrency(const QString& text, Currency& out)
{
    // The money parser goes first because it needs no double, whose rounding could change the last
    // places of a large amount.
    if (Currency::TryParse(text, out))
        return true;
    // More than four decimals, or an exponent: rounded through the number.
    double d = 0;
    return TryTextToFloat(text, d) && Currency::TryFromDouble(d, out);
}

QString MoneyToCapitalsUnsigned(Currency amount)
{
    // The sign is dropped here and the amount rounded to whole fen, so what follows works on exact
    // integers.
    const std::uint64_t raw = RoundedMagnitude(amount.Raw(), 2);
    const std::int64_t yuan = static_cast<std::int64_t>(raw / 10000);
    const int cents = static_cast<int>(raw % 10000 / 100);
    const int jiao = cents / 10;
    const int fen = cents % 10;
    // The loop below skips groups of zero and would leave zero yuan without any text.
    if (yuan == 0 && cents == 0)
        return QStringLiteral("零元整");

    static const QString places[4] = {QStringLiteral("仟"), QStringLiteral("佰"), QStringLiteral("拾"), QString()};
    static const QString groupWords[4] = {QStringLiteral("万"), QStringLiteral("亿"), QStringLiteral("万"),
                                          QStringLiteral("元")};
    // Four groups of four digits, highest first. The money range ends near 922 trillion yuan, so
    // the top group is at most 922 and CapitalDigit() gets single digits.
    const int groups[4] = {
        static_cast<int>(yuan / 1000000000000LL),
        static_cast<int>(yuan / 100000000LL % 10000),
        static_cast<int>(yuan / 10000LL % 10000),
        static_cast<int>(yuan % 10000),
    };

    QString out;
    bool written = false;  // some higher group was written
    for (int g = 0; g < 4; ++g) {
        const int value = groups[g];
        if (value == 0) {
            // The words 亿 and 元 are owed even by an empty group once something higher was written:
            // 1,000,000,000,000 yuan has the groups 1, 0, 0, 0 and reads "壹万亿元整".
            if (written && (g == 1 || g == 3))
                out += groupWords[g];
            continue;
        }
        const int digits[4] = {value / 1000, value / 100 % 10, value / 10 % 10, value % 10};
        QString text;
        bool seenNonZero = false;
        bool zeroPending = false;
        for (int k = 0; k < 4; ++k) {
            if (digits[k] == 0) {
                // A zero is only noted, and only after a nonzero digit of the group. A run of
                // zeros thus yields one 零, and trailing zeros none: 1005 gives "壹仟零伍".
                zeroPending = seenNonZero;
                continue;
            }
            if (zeroPending)
                text += QStringLiteral("零");
            zeroPending = false;
            text += CapitalDigit(digits[k]) + places[k];
            seenNonZero = true;
        }
        // Leading zeros of a lower group show as one 零 after a higher group: 10,005 yuan reads
        // "壹万零伍元整".
        if (written && digits[0] == 0)
            out += QStringLiteral("零");
        out += text + groupWords[g];
        written = true;
    }

    QString fraction;
    if (fen != 0)
        fraction = CapitalDigit(fen) + QStringLiteral("分");
    if (jiao != 0)
        fraction = CapitalDigit(jiao) + QStringLiteral("角") + fraction;
    if (fraction.isEmpty())
        return out + QStringLiteral("整");
    // A missing jiao before fen is marked only when yuan were written: 1.05 reads "壹元零伍分", but
    // 0.05 just "伍分".
    if (jiao == 0 && fen != 0 && written)
        out += QStringLiteral("零");
    return out + fraction;
}

QString MoneyToCapitals(Currency amount)
{
    const QString text = MoneyToCapitalsUnsigned(amount);
    // The same rounding as in the text decides about the sign, so -0.004 stays "零元整" without 负.
    if (amount.Raw() < 0 && RoundedMagnitude(amount.Raw(), 2) != 0)
        return QStringLiteral("负") + text;
    return text;
}

// ---- Comparison ------------------------------------------------------------

int CompareVariants(const QVariant& a, const QVariant& b)
{
    // The empty optional marks a comparison that broke off, apart from each order value and from
    // VariantNotComparable.
    const std::optional<int> compared =
        Guarded<std::optional<int>>(lcCore(), std::nullopt, [&]() -> std::optional<int> {
            if (KindOf(a) == Kind::Text && KindOf(b) == Kind::Text)
                return CompareTextInLocale(a.toString(), b.toString());
            const int r = VariantRelation(a, b);
            // A text that does not read as the other kind is compared as text by locale: "abc"
            // with 5 becomes "abc" with "5".
            if (r == kRaised)
                return CompareTextInLocale(VariantToText(a), VariantToText(b));
            // Kinds without a common order go by their ordinal texts. A null has the text "", so
            // it sorts before a value with a nonempty text.
            if (r == VariantNotComparable)
                return CompareTextOrdinal(VariantToText(a), VariantToText(b));
            return r;
        });
    if (compared)
        return *compared;
    // The values failed to compare: their texts still do.
    return Guarded<int>(lcCore(), VariantNotComparable, [&] {
        return CompareTextInLocale(VariantToText(a), VariantToText(b));
    });
}

int CompareCellValues(const QVariant& a, const QVariant& b)
{
    if (KindOf(a) == Kind::Text && KindOf(b) == Kind::Text) {
        double x = 0;
        double y = 0;
        // Both texts must read as numbers to be ordered by value: "9" then comes before "10", and
        // "1,000" equals "1000". Otherwise the usual text order holds.
        if (TryTextToFloat(a.toString(), x) && TryTextToFloat(b.toString(), y))
            return Order(x, y);
    }
    return CompareVariants(a, b);
}

// ---- Filter operands ---------------------------------------------------------

void TextToTypedValue(const QString& text, quint32 flags, QVariant& value)
{
    // One flag picks the parser, tested in the order money, number, date-time, check box; later
    // flags are not tried when that parser fails.
    if (flags & CellBit::Money) {
        Currency c;
        if (TryTextToCurrency(text, c)) {
            value = QVariant::fromValue(c);
            return;
        }
    } else if (flags & CellBit::Number) {
        bool ok = false;
        // A 32-bit integer is preferred and a double is the second choice, so "12" becomes an int
        // while "12.5" and "3000000000" become doubles.
        const int n = text.trimmed().toInt(&ok);
        if (ok) {
            value = n;
            return;
        }
        double d = 0;
        if (TryTextToFloat(text, d)) {
            value = d;
            return;
        }
    } else if (flags & CellBit::DateTime) {
        QDateTime t;
        if (TryTextToDateTime(text, t)) {
            value = t;
            return;
        }
    } else if (flags & CellBit::CheckBox) {
        bool b = false;
        if (TryTextToBoolean(text, b)) {
            value = b;
            return;
        }
    }
    // Text that its parser refused, or that has no typed flag, is kept as typed, blanks included.
    value = text;
}

QVariant TextToTypedValue(const QString& text, quint32 flags)
{
    QVariant v;
    TextToTypedValue(text, flags, v);
    return v;
}

QDateTime VariantToDateTime(const QVariant& v)
{
    // startOfDay() gives the first moment that exists on the date, which matters where the clocks
    // skip midnight.
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

double VariantToDouble(const QVariant& v)
{
    if (v.metaType().id() == qMetaTypeId<Currency>())
        return v.value<Currency>().ToDouble();
    // True counts as 1, which lets CompareNumbers() set a boolean against a number.
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? 1.0 : 0.0;
    return v.toDouble();
}

double DateTimeToOleDate(const QDateTime& t)
{
    static const QDate base(1899, 12, 30);
    // Whole days since the base plus the fraction of the day: 1900-01-01 06:00 gives 2.25. The
    // fraction is added before the base too, so 1899-12-29 12:00 gives -0.5 and later times have
    // larger numbers.
    return static_cast<double>(base.daysTo(t.date())) + t.time().msecsSinceStartOfDay() / 86400000.0;
}
