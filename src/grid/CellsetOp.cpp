/*
 * Turns a cell set into text, CSV, HTML and workbook files, and serves the table's menu,
 * clipboard, drag and printing. Text and CSV share one writer, WriteCellsetText, which sends
 * captions and then rows either to a UTF-16 string or straight to a UTF-8 device; HTML pages and
 * spreadsheet tables share CellsetHtml. TCellsetOP reaches its table through its controller at
 * each call and passes sums, widths, sorting and filtering on to the table's own functions.
 * Between calls it keeps the menu handler, the printing object and the last drop effect, which
 * decides how a drag ends.
 */
#include "grid/CellsetOp.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/FormatRoutines.h"
#include "core/Program.h"
#include "core/ColumnTotal.h"
#include "core/SettingsStore.h"
#include "core/TextRoutines.h"
#include "grid/CellsetDataObject.h"
#include "grid/CellsetPrinting.h"
#include "grid/ExcelXml.h"
#include "grid/XlsxWorkbook.h"
#include "grid/FmExportToExcel.h"
#include "grid/GridLog.h"
#include "grid/Utf8Out.h"
#include "platform/DesktopFiles.h"
#include "platform/FailureWords.h"
#include "platform/VectorState.h"

// ---- Texts -------------------------------------------------------------------------

namespace {

// A text that a spreadsheet would take for a formula.
bool LooksLikeFormula(QStringView text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    if (c != QLatin1Char('=') && c != QLatin1Char('+') && c != QLatin1Char('-') && c != QLatin1Char('@'))
        return false;
    // A sign alone does not make a formula: "-12.5" reads as a number and stays as it is, while
    // "-A1" does not and counts as one. Texts that begin with '=' or '@' count without this test.
    double number = 0;
    return !(c != QLatin1Char('=') && c != QLatin1Char('@') && TryTextToFloat(text.toString(), number));
}

// Groups of three digits and up to `decimals` decimals, '.' always.
QString FormatGrouped(double value, int decimals)
{
    QString text = QString::number(std::fabs(value), 'f', decimals);
    // Zeros are trimmed only behind a point; without this test "100" written with no decimals
    // would shrink to "1".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    const int dot = text.indexOf(QLatin1Char('.'));
    int end = dot < 0 ? text.size() : dot;
    // Commas go in from the right, so the positions still to come do not shift: 1234567.5 becomes
    // "1234,567.5" and then "1,234,567.5". Stopping at zero keeps a comma from leading "123".
    for (int i = end - 3; i > 0; i -= 3)
        text.insert(i, QLatin1Char(','));
    // A negative value that rounds to nothing, such as -0.00000001 with seven decimals, is written
    // "0" and not "-0".
    return (value < 0 && text != QStringLiteral("0") ? QStringLiteral("-") : QString()) + text;
}

Ref<IColumnsAble> LoadedColumns(const Ref<ICellSet>& cellSet)
{
    // EnsureLoaded comes before anyone asks for the visible count. A null cell set gives null
    // columns, which the callers treat as a table with no visible columns.
    auto columns = cellSet ? cellSet->GetColumns() : nullptr;
    if (columns)
        columns->EnsureLoaded();
    return columns;
}

// The table's text as UTF-16 pieces (the clipboard's text, the text of a
// file written as text).
class TTextOut {
public:
    // Holds a reference, so the string must outlive this object. The owner may empty the string
    // between appends, as ForCellsetText does, because each append goes to its current end.
    explicit TTextOut(QString& text) : text_(text) {}
    void Append(QStringView s) { text_ += s; }
    void Append(QChar c) { text_ += c; }
    // ASCII only.
    void Ascii(const char* s, qsizetype n) { text_ += QLatin1StringView(s, n); }

private:
    QString& text_;
};

// Whether `text` holds a character that makes a CSV field quoted: a comma,
// a quote or a line break. Eight characters at a time where the processor
// has the instructions for it.
bool HasCsvSpecial(QStringView text)
{
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi16(short(u',')), quote = _mm_set1_epi16(short(u'"')),
                  lf = _mm_set1_epi16(short(u'\n')), cr = _mm_set1_epi16(short(u'\r'));
    // Whole blocks only: in a text of 19 characters the blocks start at 0 and 8, and the loop
    // below looks at 16 to 18. Without the vector instructions that loop does the whole text.
    for (; i + 8 <= n; i += 8) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(c, comma), _mm_cmpeq_epi16(c, quote)),
                                         _mm_or_si128(_mm_cmpeq_epi16(c, lf), _mm_cmpeq_epi16(c, cr)));
        if (_mm_movemask_epi8(hit) != 0)
            return true;
    }
#endif
    for (; i < n; ++i)
        if (s[i] == u',' || s[i] == u'"' || s[i] == u'\n' || s[i] == u'\r')
            return true;
    return false;
}

// QChar::isSpace, answered at once for the characters above U+3000 (no
// blank stands there: Chinese texts end in them).
bool IsBlankChar(QChar c)
{
    // U+3000 itself, the ideographic space, still reaches isSpace, so the comparison must include
    // it.
    return c.unicode() <= 0x3000 && c.isSpace();
}

template <class Out>
void WriteCsvField(Out& out, QStringView text)
{
    const bool formula = LooksLikeFormula(text);
    // Blanks at either end would be lost to a reader that trims (a defusing
    // quote stands first).
    const bool quote = !text.isEmpty() && (IsBlankChar(text.back()) || (!formula && IsBlankChar(text.front())) || HasCsvSpecial(text));
    // The opening quote goes out before the apostrophe, so that the apostrophe is part of the
    // field's content. The text =A"1 comes out as "'=A""1" with both treatments applied.
    if (quote)
        out.Append(QLatin1Char('"'));
    if (formula)
        out.Append(QLatin1Char('\''));
    if (!quote) {
        out.Append(text);
        return;
    }
    // Runs up to each quote, the quote doubled.
    qsizetype from = 0;
    const char16_t* s = text.utf16();
    for (qsizetype at = 0; at < text.size(); ++at)
        if (s[at] == u'"') {
            // The run includes the quote that ended it, and the line after adds the second one.
            // Runs are appended whole, so a long text with few quotes takes few appends.
            out.Append(text.sliced(from, at + 1 - from));
            out.Append(QLatin1Char('"'));
            from = at + 1;
        }
    out.Append(text.sliced(from));
    out.Append(QLatin1Char('"'));
}

// The characters below 64 that make a CSV field quoted: line feed,
// carriage return, quote and comma.
constexpr std::uint64_t kQuoteBit = std::uint64_t(1) << '"';
// A set with one bit for each character code: 10, 13, 34 and 44. It fits 64 bits because the four
// codes are below 64, and a character is looked up by shifting 1 by its code.
constexpr std::uint64_t kCsvSpecials = (std::uint64_t(1) << '\n') | (std::uint64_t(1) << '\r') | kQuoteBit | (std::uint64_t(1) << ',');

// A CSV field written as UTF-8: the common text (no formula sign first, no
// blank at either end) is converted into the output and scanned for the
// characters that make it quoted in the same pass, then quoted in place when
// it needs it; any other goes the general way, and so does a text holding
// a half of a surrogate pair (which the encoder replaces).
void WriteCsvField(TUtf8Out& out, QStringView text)
{
    const qsizetype n = text.size();
    // An empty text writes nothing, not even quotes, the same as the general version; first and
    // last character are read only after this.
    if (n == 0)
        return;
    const QChar first = text.front();
    if (first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-') || first == QLatin1Char('@')
        || IsBlankChar(first) || IsBlankChar(text.back())) {
        // The explicit template argument picks the general version. A plain call would choose this
        // overload again and never end.
        WriteCsvField<TUtf8Out>(out, text);
        return;
    }
    // Room for the text (3 bytes a character at most), a second quote for
    // each quote and the two around: nothing below moves the buffer.
    char* const start = out.Room(4 * n + 2);
    // Bytes between start and at do not count as output until Commit, so the text can be quoted in
    // place or given up without a trace.
    char* at = start;
    const char16_t* in = text.utf16();
    std::uint64_t special = 0;  // of kCsvSpecials: the ones met (all but the quote: some)
    qsizetype i = 0;
    qsizetype asciiFrom = 0;  // the characters from here to i are ASCII, a byte each
#if defined(__SSE2__)
    const __m128i high = _mm_set1_epi16(short(0xFF80)), comma = _mm_set1_epi16(short(u',')),
                  quote = _mm_set1_epi16(short(u'"')), lf = _mm_set1_epi16(short(u'\n')), cr = _mm_set1_epi16(short(u'\r'));
#endif
    while (i < n) {
        qsizetype stop = n;  // of the characters taken one by one
#if defined(__SSE2__)
        // Eight ASCII characters at once; the last few as the last eight
        // again when those before them were ASCII (written a byte each).
        const bool whole = n - i >= 8;
        if (whole || (n >= 8 && asciiFrom <= n - 8)) {
            // The tail is read again as the last eight characters. With 11 ASCII characters the
            // first block takes 0 to 7; then i is 8 and from is 3, so characters 3 to 10 are
            // stored five bytes back and at moves on by 3. The overlap rewrites equal bytes, which
            // holds only because each character from asciiFrom on took one byte.
            const qsizetype from = whole ? i : n - 8;
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + from));
            // Masking with 0xFF80 leaves zero just for characters below 128, so a full mask of
            // 0xFFFF means that all eight are ASCII.
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(c, high), _mm_setzero_si128())) == 0xFFFF) {
                const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(c, comma), _mm_cmpeq_epi16(c, quote)),
                                                 _mm_or_si128(_mm_cmpeq_epi16(c, lf), _mm_cmpeq_epi16(c, cr)));
                // A block tells that a special was met, not which one. The code after the loop
                // asks only whether special is zero and whether the quote bit is set, so marking
                // the other three together loses nothing.
                if (_mm_movemask_epi8(hit) != 0)
                    special |= _mm_movemask_epi8(_mm_cmpeq_epi16(c, quote)) != 0 ? kCsvSpecials : kCsvSpecials & ~kQuoteBit;
                // Packing narrows the eight characters to a byte each, exactly, since they are
                // below 128. The low eight bytes are stored.
                _mm_storel_epi64(reinterpret_cast<__m128i*>(at - (i - from)), _mm_packus_epi16(c, c));
                at += from + 8 - i;
                i = from + 8;
                continue;
            }
            // After a block with other characters only these eight are taken singly, then the fast
            // way is tried again. A short tail keeps stop at n.
            if (whole)
                stop = i + 8;
        }
#endif
        // One by one (a surrogate pair may end past `stop`).
        while (i < stop) {
            const char16_t c = in[i];
            if (c < 0x80) {
                *at++ = char(c);
                // The test for 64 must stay in front of the shift: shifting a 64-bit value by 64
                // or more is undefined.
                special |= c < 64 ? kCsvSpecials & (std::uint64_t(1) << c) : 0;
                ++i;
                continue;
            }
            const int taken = PutNonAsciiUtf8(in, i, n, at);
            if (taken == 0) {
                WriteCsvField<TUtf8Out>(out, text);  // nothing was committed yet
                return;
            }
            i += taken;
            // Characters up to here took more than a byte each, so the tail block must not reach
            // back over them.
            asciiFrom = i;
        }
    }
    if (special == 0) {
        out.Commit(at);
        return;
    }
    // Moved up behind the opening quote, each quote doubled, from the end
    // (in UTF-8 the byte of a quote stands for nothing else).
    char* const end = at;
    // Counting the quotes first gives the final length, and with it the place from which the text
    // can be moved backwards. The count is skipped when no quote was met.
    qsizetype quotes = 0;
    if (special & kQuoteBit)
        for (const char* q = start; q < end; ++q)
            quotes += *q == '"' ? 1 : 0;
    char* const quotedEnd = end + quotes + 2;
    quotedEnd[-1] = '"';
    if (quotes == 0) {
        std::memmove(start + 1, start, size_t(end - start));
    } else {
        // Source and target overlap with the target ahead, so copying runs from the end. For a"b
        // there are 3 bytes and 1 quote, hence 6 bytes in all: b lands at 4, the quote at 3 and 2,
        // a at 1, and the outer quotes at 0 and 5.
        char* to = quotedEnd - 1;
        for (const char* from = end; from > start;) {
            const char c = *--from;
            *--to = c;
            if (c == '"')
                *--to = '"';
        }
    }
    *start = '"';
    out.Commit(quotedEnd);
}

template <class Out>
void WriteTabField(Out& out, QStringView text)
{
    // Tab text has no quoting, so a field keeps to its cell by losing its tabs and line breaks:
    // "a", CRLF, "b", tab, "c" becomes "a b c". The apostrophe stands before formulas as in CSV.
    if (LooksLikeFormula(text))
        out.Append(QLatin1Char('\''));
    const qsizetype n = text.size();
    qsizetype plain = 0;
    // Finds the stretch that needs no change, so an ordinary text is appended in one piece and the
    // loop below has nothing to do.
    while (plain < n && text.at(plain) != QLatin1Char('\t') && text.at(plain) != QLatin1Char('\r') && text.at(plain) != QLatin1Char('\n'))
        ++plain;
    out.Append(text.left(plain));
    for (qsizetype i = plain; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;  // a CRLF becomes one blank
        out.Append(c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n') ? QLatin1Char(' ') : c);
    }
}

// "00", "01" .. "99": two digits at a time.
constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

// The year, month and day of a Julian day of the proleptic Gregorian
// calendar (as QDate counts), years 1 to 9999: days since 0000-03-01 split
// into 400-year eras, years of 365 days from March and months of 153 days
// every five.
void CivilFromJulianDay(qint64 julianDay, int& year, int& month, int& day)
{
    // 2440588 is the Julian day of 1970-01-01, and 719468 the days from 0000-03-01 to it. For
    // 2000-02-29 (Julian day 2451604) days is 730484, era 4 and dayOfEra 146096; yearOfEra is then
    // 399, dayOfYear 365 and fromMarch 11, which gives day 29, month 2 and year 399 + 1600 + 1 =
    // 2000. The sum stays positive for the stated years, so unsigned arithmetic holds.
    const std::uint32_t days = std::uint32_t(julianDay - 2440588 + 719468);  // from 0000-03-01
    const std::uint32_t era = days / 146097;
    const std::uint32_t dayOfEra = days - era * 146097;
    // The divisions take out the leap days before dividing by 365. Because the year starts in
    // March, a leap day is the last day of its year and shifts no month.
    const std::uint32_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::uint32_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::uint32_t fromMarch = (5 * dayOfYear + 2) / 153;
    day = int(dayOfYear - (153 * fromMarch + 2) / 5 + 1);
    month = int(fromMarch < 10 ? fromMarch + 3 : fromMarch - 9);
    // January and February close the year that began in March, so they belong to the next calendar
    // year.
    year = int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// The common figures written as ASCII straight into the output, each as
// AppendFigureText writes it (numbers, dates, amounts: texts that need
// neither quotes nor defusing); false leaves the value to it. The text is
// made from its end backwards.
class TAsciiFigure {
public:
    // Whole numbers: the decimal digits.
    void Integer(qint64 n)
    {
        // Adding 1 before the sign change and again after it keeps the smallest qint64 in range,
        // whose plain negation would overflow.
        std::uint64_t magnitude = n < 0 ? std::uint64_t(-(n + 1)) + 1 : std::uint64_t(n);
        Digits(magnitude);
        if (n < 0)
            *--begin_ = '-';
    }
    // Money: the decimals without trailing zeros, no bare point.
    void Money(Currency value)
    {
        const qint64 raw = value.Raw();
        const std::uint64_t a = raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
        // Raw counts ten-thousandths. For -12500 the fraction is 2500 and shown is 2: "25" ends at
        // the text's end with "00" behind it, then the point, the 1 and the sign go in front,
        // giving "-1.25". A fraction of 500 also shows two digits, "05".
        const unsigned fraction = unsigned(a % 10000);
        if (fraction != 0) {
            // All four decimals written, the trailing zeros left behind the
            // end (money is the first figure written into a text).
            const int shown = fraction % 100 != 0 ? (fraction % 10 != 0 ? 4 : 3) : (fraction % 1000 != 0 ? 2 : 1);
            begin_ -= shown;
            std::memcpy(begin_, kDigitPairs + 2 * (fraction / 100), 2);
            std::memcpy(begin_ + 2, kDigitPairs + 2 * (fraction % 100), 2);
            *--begin_ = '.';
        }
        Digits(a / 10000);
        if (raw < 0)
            *--begin_ = '-';
    }
    // The texts of the days written ("yyyy-MM-dd"), kept through one export
    // by their Julian day in as many places as a year and more has days: the
    // rows of a list mostly come from a few years, often day by day, so a
    // day is taken apart into its year, month and day about once. The date
    // is the date-time's own wall date, so no time zone enters.
    class DayTexts {
    public:
        // The text of `julianDay` (years 1 to 9999).
        const char* Of(qint64 julianDay)
        {
            // Days 512 apart share a place, and the later one replaces the earlier. The pointer
            // returned is therefore good only until the next call; DateTime copies the text at
            // once.
            Day& kept = days_[std::size_t(julianDay) % kPlaces];
            if (kept.julianDay != julianDay) {
                int year = 0, month = 0, dayOfMonth = 0;
                CivilFromJulianDay(julianDay, year, month, dayOfMonth);
                // The ten bytes carry no closing zero, so readers must go by kLength.
                char* text = kept.text;
                std::memcpy(text, kDigitPairs + 2 * (year / 100), 2);
                std::memcpy(text + 2, kDigitPairs + 2 * (year % 100), 2);
                text[4] = '-';
                std::memcpy(text + 5, kDigitPairs + 2 * month, 2);
                text[7] = '-';
                std::memcpy(text + 8, kDigitPairs + 2 * dayOfMonth, 2);
                kept.julianDay = qint32(julianDay);
            }
            // The same bytes serve a repeated day without any arithmetic, as the stored Julian day
            // matched.
            return kept.text;
        }
        static constexpr std::size_t kLength = 10;

    private:
        static constexpr std::size_t kPlaces = 512;
        struct Day {
            qint32 julianDay = 0;  // 0: none (no day of the years 1 to 9999)
            char text[kLength] = {};
        };
        std::vector<Day> days_ = std::vector<Day>(kPlaces);
    };
    // A date-time of the years 1 to 9999: "yyyy-MM-dd", and " hh:mm:ss"
    // unless it is midnight.
    bool DateTime(const QDateTime& value, DayTexts& days)
    {
        if (!value.isValid())
            return false;
        const QDate date = value.date();
        const qint64 day = date.toJulianDay();
        // The limits are 0001-01-01 and 9999-12-31, the range that CivilFromJulianDay and the
        // four-digit year can hold. Refusing happens before a byte is written, so the caller can
        // still use the general way.
        if (!date.isValid() || day < 1721426 || day > 5373484)
            return false;
        const int ms = value.time().msecsSinceStartOfDay();
        if (ms != 0) {
            // Seconds go in first because the text grows towards its front: 3725 seconds gives 05,
            // then 02, then 01, read as "01:02:05". Milliseconds are dropped here, but half a
            // second past midnight still shows a time.
            const int seconds = ms / 1000;
            Pair(unsigned(seconds % 60));
            *--begin_ = ':';
            Pair(unsigned(seconds / 60 % 60));
            *--begin_ = ':';
            Pair(unsigned(seconds / 3600));
            *--begin_ = ' ';
        }
        begin_ -= DayTexts::kLength;
        std::memcpy(begin_, days.Of(day), DayTexts::kLength);
        return true;
    }
    const char* Begin() const { return begin_; }
    // The bytes a caller may copy from Begin(): the figure and what stands
    // after it, at least as long as the longest figure.
    static constexpr int kCopied = 32;
    // Measured to the fixed end of the text, so zeros that Money left beyond it are not counted.
    qsizetype Size() const { return text_ + kLength - begin_; }

private:
    void Digits(std::uint64_t n)
    {
        // Pairs come off the low end: 12345 writes 45, then 23, and leaves 1 for the single digit
        // below. Zero skips the loop and is written as one "0".
        while (n >= 100) {
            Pair(unsigned(n % 100));
            n /= 100;
        }
        if (n >= 10)
            Pair(unsigned(n));
        else
            *--begin_ = char('0' + n);
    }
    // Two digits of 0 to 99.
    void Pair(unsigned n)
    {
        begin_ -= 2;
        std::memcpy(begin_, kDigitPairs + 2 * n, 2);
    }

    // The longest figures are 20 characters for the smallest qint64, 21 for the lowest amount of
    // money and 19 for a date-time, so writing backwards stays inside these 40, and each figure
    // fits kCopied.
    static constexpr int kLength = 40;
    char text_[kLength + kCopied];  // and room for decimals written past the end
    char* begin_ = text_ + kLength;
};

void AppendFigure(TTextOut& out, const TAsciiFigure& figure)
{
    out.Ascii(figure.Begin(), figure.Size());
}

void AppendFigure(TUtf8Out& out, const TAsciiFigure& figure)
{
    // A copy of a fixed size costs less than one of the figure's.
    char* at = out.Room(TAsciiFigure::kCopied);
    // Copies past the figure on purpose. The array has kCopied bytes behind the text's end, so the
    // read stays inside it wherever the figure begins, and Commit counts only the figure's own
    // size.
    std::memcpy(at, figure.Begin(), TAsciiFigure::kCopied);
    out.Commit(at + figure.Size());
}

template <class Out>
bool WriteFigure(Out& out, const QVariant& value, int type, QString& scratch, TAsciiFigure::DayTexts& days)
{
    TAsciiFigure figure;
    bool ascii = true;
    // The type must be the value's own typeId, since the casts of constData rest on it alone.
    if (type == QMetaType::Int)
        figure.Integer(*static_cast<const int*>(value.constData()));
    else if (type == QMetaType::LongLong)
        figure.Integer(*static_cast<const qlonglong*>(value.constData()));
    else if (type == QMetaType::QDateTime)
        ascii = figure.DateTime(*static_cast<const QDateTime*>(value.constData()), days);
    else if (type == qMetaTypeId<Currency>())
        figure.Money(*static_cast<const Currency*>(value.constData()));
    else
        ascii = false;
    if (ascii) {
        AppendFigure(out, figure);
        return true;
    }
    // AppendFigureText adds to what is there, so the scratch string is emptied first. It belongs
    // to the caller so that its buffer serves value after value.
    scratch.resize(0);
    // When this refuses, out is still untouched, and the caller writes the value as a quoted or
    // cleaned text field instead.
    if (!AppendFigureText(scratch, value))
        return false;
    out.Append(scratch);
    return true;
}

// The table's text into `out`; `flush` is called after each line (to hand
// on what was written so far).
template <class Out>
void WriteCellsetText(const Ref<ICellSet>& cellSet, QChar separator, Out& out, const std::function<void()>& flush)
{
    auto columns = LoadedColumns(cellSet);
    const int visible = columns ? columns->GetVisibleCount() : 0;
    // Without visible columns nothing is written, no caption line and no line end.
    if (visible <= 0)
        return;
    const bool csv = separator == QLatin1Char(',');
    // The overload follows the type of out: a UTF-8 output gets the one-pass CSV writer, a string
    // the general one.
    auto field = [&out, csv](QStringView text) {
        if (csv)
            WriteCsvField(out, text);
        else
            WriteTabField(out, text);
    };
    // Separators stand between fields only. The last field of a line is followed by CRLF, also on
    // the last row, and flush runs there, so output is handed on in whole lines.
    auto endField = [&](int c) {
        if (c + 1 < visible) {
            out.Append(separator);
            return;
        }
        out.Ascii("\r\n", 2);
        flush();
    };
    // Captions form the first line and pass through the same quoting as texts; a table without
    // rows still gets this line.
    for (int c = 0; c < visible; ++c) {
        field(columns->GetVisibleCaption(c));
        endField(c);
    }
    auto rows = cellSet->GetRows();
    const int n = rows ? rows->Count() : 0;
    const auto cells = cellSet->NewCellReader();
    // Each row's cells read at once into arrays kept from row to row.
    std::vector<int> positions(static_cast<size_t>(visible));
    // Positions are simply 0, 1, 2 up to the last visible column, so that flags and values arrive
    // in the order in which they are written.
    std::iota(positions.begin(), positions.end(), 0);
    std::vector<quint32> flags(static_cast<size_t>(visible));
    std::vector<QVariant> values(static_cast<size_t>(visible));
    QString scratch;
    TAsciiFigure::DayTexts days;
    for (int r = 0; r < n; ++r) {
        // Each row is written with the vector state clear, whatever the
        // event that began the export and the row's cells left (VectorState.h).
        ClearUpperVectorState();
        cells->FlagsAndValues(r, positions.data(), visible, flags.data(), values.data());
        for (int c = 0; c < visible; ++c) {
            // Such a cell is exported by its display value, whose markup is turned into plain text
            // first. The result is free text and needs the field treatment, unlike the figures
            // below.
            if (flags[size_t(c)] & CellBit::UseDisplay) {
                field(HtmlFragmentText(VariantToText(cells->Display(c, r))));
                endField(c);
                continue;
            }
            const QVariant& value = values[size_t(c)];
            const int type = value.typeId();
            // A text is used as held; figures need neither quotes nor defusing.
            if (type == QMetaType::QString)
                field(*static_cast<const QString*>(value.constData()));
            else if (!WriteFigure(out, value, type, scratch, days))
                field(VariantToText(value));
            endField(c);
        }
    }
}

}  // namespace

QString CsvField(const QString& text)
{
    QString out;
    TTextOut to(out);
    WriteCsvField(to, text);
    return out;
}

QString TabField(const QString& text)
{
    QString out;
    TTextOut to(out);
    WriteTabField(to, text);
    return out;
}

QString ExportedCellText(ICellSet& cellSet, int column, int row)
{
    // Makes the same choice as WriteCellsetText between display and value but adds no quotes,
    // apostrophes or blanks; CsvField or TabField can do that afterwards.
    if (cellSet.GetCellFlags(column, row) & CellBit::UseDisplay)
        return HtmlFragmentText(VariantToText(cellSet.GetCellDisplay(column, row)));
    return VariantToText(cellSet.GetCellValue(column, row));
}

void ForCellsetText(const Ref<ICellSet>& cellSet, QChar separator, const std::function<void(const QString&)>& put)
{
    constexpr qsizetype kPiece = 32 * 1024;
    QString text;
    text.reserve(kPiece + 1024);
    TTextOut out(text);
    WriteCellsetText(cellSet, separator, out, [&] {
        // Checked at line ends only, so a piece holds whole lines and may run past 32768
        // characters by as much as the last line. The extra 1024 reserved takes up a usual
        // overshoot without growing the buffer.
        if (text.size() >= kPiece) {
            put(text);
            text.resize(0);  // keeps the buffer
        }
    });
    // Hands over what stayed below the limit; an empty table without columns never calls put.
    if (!text.isEmpty())
        put(text);
}

bool WriteCellsetUtf8(QIODevice& device, const Ref<ICellSet>& cellSet, QChar separator)
{
    TUtf8Out out(device);
    WriteCellsetText(cellSet, separator, out, [&out] { out.Flush(false); });
    // The last flush writes the rest and its result is the answer for the whole export.
    return out.Flush(true);
}

QString CellsetText(const Ref<ICellSet>& cellSet, QChar separator)
{
    QString text;
    ForCellsetText(cellSet, separator, [&text](const QString& piece) { text += piece; });
    return text;
}

QString FormatExcelHtmlCell(quint32 flags, const QVariant& value)
{
    static const QString textStyle = QStringLiteral("'mso-number-format:\"\\@\"'");
    auto plain = [](const QString& style, const QString& content) {
        return QStringLiteral("<Div style=%1>%2</Div> ").arg(style, content.toHtmlEscaped());
    };
    auto number = [](const QString& style, const QVariant& v, const QString& shown) {
        // The shown text may be rounded, while x:num carries the value itself, so a spreadsheet
        // calculates with the full figure. The styles bring their own single quotes, and values
        // are escaped here, so callers pass raw text.
        return QStringLiteral("<Div style=%1 x:num=\"%2\">%3</Div> ").arg(style, VariantToText(v).toHtmlEscaped(), shown.toHtmlEscaped());
    };
    const QString text = VariantToText(value);
    // The kinds are tested in a fixed order and the first match wins: a cell flagged as both text
    // and number is written as text and keeps, for instance, its leading zeros.
    if (flags & CellBit::Text)
        return plain(textStyle, text);
    if (flags & CellBit::Money) {
        Currency amount;
        // Money that is no number stays right-aligned text without x:num. Amounts below zero
        // differ only by their red style.
        if (IsNumericVariant(value) && VariantToCurrency(value, amount)) {
            const QString style = amount < Currency() ? QStringLiteral("'color: Red;text-align: right;mso-number-format:Standard'")
                                                      : QStringLiteral("'text-align: right;mso-number-format:Standard'");
            return number(style, value, FormatMoney(amount, 2, 4));
        }
        return plain(QStringLiteral("'text-align: right'"), text);
    }
    if (flags & CellBit::Number) {
        if (!IsNumericVariant(value))
            return plain(QStringLiteral("'text-align: right'"), text);
        const double v = VariantToDouble(value);
        if (flags & CellBit::Percent) {
            // Rounds to two decimals of a percent: 0.12346 becomes 1234.6, then 1235, then
            // "12.35%", while x:num keeps 0.12346.
            const double hundred = std::round(v * 100 * 100) / 100;
            return number(QStringLiteral("'text-align: right;mso-number-format:Percent'"), value,
                          QString::number(hundred, 'f', 2) + QLatin1Char('%'));
        }
        return number(QStringLiteral("'text-align: right'"), value, FormatGrouped(v, 7));
    }
    if (flags & CellBit::DateTime) {
        const int t = value.metaType().id();
        if (t == QMetaType::QDateTime || t == QMetaType::QDate) {
            const QDateTime dt = value.toDateTime();
            // A time of exactly midnight is taken as a date without a time and gets the short
            // format.
            const bool whole = dt.time() == QTime(0, 0);
            return plain(whole ? QStringLiteral("'mso-number-format:\"Short Date\"'") : QStringLiteral("'mso-number-format:\"General Date\"'"),
                         text);
        }
        return plain(textStyle, text);
    }
    // Neither case puts the value in the cell: an empty one gives three asterisks, any other an
    // empty cell.
    if (flags & CellBit::Withheld)
        return plain(textStyle, text.isEmpty() ? QStringLiteral("***") : QString());
    return plain(textStyle, text);
}

HResult CellsetHtml(const Ref<ICellSet>& cellSet, const Ref<IProgressTaskCallback>& progress, bool excel, QString& text)
{
    return Guarded(lcGrid(), E_FAIL, [&]() -> HResult {
        text.clear();
        if (!cellSet)
            return E_FAIL;
        auto columns = LoadedColumns(cellSet);
        const int visible = columns ? columns->GetVisibleCount() : 0;
        auto rows = cellSet->GetRows();
        const int n = rows ? rows->Count() : 0;
        if (progress)
            progress->BeginTask(excel ? QStringLiteral("Excel格式") : QStringLiteral("读取"));
        // One running total and one set of flags for each visible column, filled while the rows
        // are written, so the footer needs no second reading.
        QList<TColumnTotal> totals(visible);
        QList<quint32> totalFlags(visible, 0);
        const QString cellForm = excel ? QStringLiteral("<td>%1</td>") : QStringLiteral("<td>%1</td> ");
        QString header;
        for (int c = 0; c < visible; ++c)
            header += QStringLiteral("<td>%1</td> ").arg(columns->GetVisibleCaption(c).toHtmlEscaped());
        header = QStringLiteral("<TR class=\"th\">%1</TR>").arg(header);
        QString body;
        const auto cells = cellSet->NewCellReader();
        for (int r = 0; r < n; ++r) {
            QString line;
            for (int c = 0; c < visible; ++c) {
                const quint32 flags = cells->Flags(c, r);
                // The continue below also passes over the totals, so cells shown by their display
                // value are not summed.
                if (flags & CellBit::UseDisplay) {
                    // The display value is the row's own HTML: the page keeps
                    // its markup, the spreadsheet table gets its text.
                    const QString display = VariantToText(cells->Display(c, r));
                    line += cellForm.arg(excel ? FormatExcelHtmlCell(flags, HtmlFragmentText(display)) : display);
                    continue;
                }
                const QVariant value = cells->Value(c, r);
                // The flags of the last cell added are kept, so the footer formats the sum as that
                // cell was formatted. A column that added nothing keeps zero flags and gets an
                // empty footer cell.
                if ((flags & CellBit::Summed) && totals[c].Add(flags, value))
                    totalFlags[c] = flags;
                line += cellForm.arg(FormatExcelHtmlCell(flags, value));
            }
            body += QStringLiteral("<TR>%1</TR>").arg(line);
            if (progress) {
                progress->SetProgress(unsigned(r + 1), unsigned(n), excel ? QStringLiteral("构造") : QString::number(r + 1));
                if (progress->IsStopped()) {
                    // The current row is already in the body, so r + 1 rows count as read: 250 of
                    // 1000 gives 25. The rows so far stay behind the notice, and the result is
                    // still S_OK.
                    body = QStringLiteral("中断读取,%1%的数据%2").arg(qint64(r + 1) * 100 / n).arg(body);
                    break;
                }
            }
        }
        QString footer;
        if (n > 0) {
            // The first cell holds the row count, so sums begin with the second column. A table
            // without rows has no footer.
            QString line = (excel ? QStringLiteral("<td>计%1项</td>") : QStringLiteral("<td>计%1项</td> ")).arg(n);
            for (int c = 1; c < visible; ++c)
                line += cellForm.arg((totalFlags[c] & CellBit::Summed) ? FormatExcelHtmlCell(totalFlags[c], totals[c].Result())
                                                                       : QString());
            footer = QStringLiteral("<TR class=\"th\">%1</TR>").arg(line);
        }
        // All three parts are filled in by one call; in a chain of calls a "%2" inside a caption
        // would be taken for a place marker.
        text = QStringLiteral("<table border=\"1\" cellpadding=\"0\" cellspacing=\"0\" bordercolor=\"#111111\" width=\"98%\">%1%2%3</TABLE>")
                   .arg(header, body, footer);
        if (progress)
            progress->EndTask();
        return S_OK;
    });
}

QString CleanSheetName(const QString& name)
{
    QString out = name;
    // The characters are removed, not replaced: "A/B:C" becomes "ABC". A name made of nothing else
    // ends up empty, which OpenInExcel answers with a default.
    for (const QString& bad : {QStringLiteral(":"), QStringLiteral("："), QStringLiteral("/"), QStringLiteral("?"),
                               QStringLiteral("？"), QStringLiteral("*"), QStringLiteral("×"), QStringLiteral("["),
                               QStringLiteral("『"), QStringLiteral("』"), QStringLiteral("]")})
        out.remove(bad);
    return out.trimmed();
}

// ---- TCellsetOP ----------------------------------------------------------------------

TCellsetOP::TCellsetOP(IInterface* controller) : TAggregatedObject(controller)
{
    // The assertion works in debug builds only. Elsewhere a controller without the interface shows
    // up as a null CellSet().
    Q_ASSERT_X(query<ICellSet>(controller), "TCellsetOP", "the owner of the export operation must answer ICellSet");
}

TCellsetOP::~TCellsetOP() = default;

TCellsetOP::TFileOpener& TCellsetOP::FileOpener()
{
    // Returned by reference, so assigning to the result changes the opener for the whole process,
    // including OpenOrTellWhere and the folder shown after an export.
    static TFileOpener opener = &TCellsetOP::OpenWithDesktop;
    return opener;
}

bool TCellsetOP::OpenWithDesktop(const QString& fileName, std::function<void()> notOpened)
{
    return TDesktopFiles::OpenWithHandler(fileName, std::move(notOpened));
}

std::function<QString()>& TCellsetOP::WorkbookFolder()
{
    // Replaceable by assignment like FileOpener; the folder is worked out anew for each workbook.
    static std::function<QString()> folder = [] { return TDesktopFiles::DocumentsFolder(); };
    return folder;
}

Ref<ICellSet> TCellsetOP::CellSet()
{
    return query<ICellSet>(Controller());
}

Ref<ICellsetFunc> TCellsetOP::TableFunc()
{
    auto cellSet = CellSet();
    auto func = cellSet ? cellSet->GetCellsetFunc() : nullptr;
    // A cell set may name this very object as its table functions. Forwarding would then call
    // itself without end, so null is returned and the callers fall back to their defaults.
    if (func && dynamic_cast<TCellsetOP*>(func.get()) == this)
        return nullptr;
    return func;
}

HResult TCellsetOP::GetText(const Ref<IProgressTaskCallback>&, QString& text)
{
    return Guarded(lcGrid(), E_FAIL, [&] {
        text = CellsetText(CellSet(), QLatin1Char('\t'));
        return S_OK;
    });
}

HResult TCellsetOP::GetCSV(const Ref<IProgressTaskCallback>&, QString& text)
{
    return Guarded(lcGrid(), E_FAIL, [&] {
        text = CellsetText(CellSet(), QLatin1Char(','));
        return S_OK;
    });
}

HResult TCellsetOP::GetHtml(const Ref<IProgressTaskCallback>& progress, QString& text)
{
    return CellsetHtml(CellSet(), progress, false, text);
}

HResult TCellsetOP::GetExcelHtml(const Ref<IProgressTaskCallback>& progress, QString& text)
{
    return CellsetHtml(CellSet(), progress, true, text);
}

HResult TCellsetOP::ExportToFile(const QString& fileName, TExportKind kind, const Ref<IProgressTaskCallback>& progress,
                                 QString* error, int rowsPerSheet)
{
    return Guarded(lcGrid(), E_FAIL, [&]() -> HResult {
        // This kind opens and writes its file by itself, and is the only one here that uses
        // rowsPerSheet. It must return before a save file is set up for the same name.
        if (kind == TExportKind::ExcelXml) {
            const TExcelXmlResult r = TExcelXML::SaveToFile(fileName, CellSet(), progress, rowsPerSheet);
            if (error)
                *error = r.error;
            return r.result;
        }
        // A QSaveFile collects the output apart from the target and replaces it at commit, so an
        // export that fails earlier leaves an existing file as it was.
        QSaveFile file(fileName);
        if (kind == TExportKind::Text || kind == TExportKind::Csv) {
            // Written as it is made: no text of the whole table in memory.
            if (!file.open(QIODevice::WriteOnly)) {
                if (error)
                    *error = FailureWords::OfFileWrite(file.errorString());
                return E_FAIL;
            }
            // Written as UTF-8 while it is made, straight from the values.
            const bool written = file.write("\xEF\xBB\xBF") == 3
                                 && WriteCellsetUtf8(file, CellSet(), kind == TExportKind::Csv ? QLatin1Char(',') : QLatin1Char('\t'));
            return TDesktopFiles::CommitSaveFile(file, written, error) ? S_OK : E_FAIL;
        }
        QString text;
        HResult result = S_OK;
        switch (kind) {
        case TExportKind::Html:
        case TExportKind::ExcelHtml: {
            QString table;
            result = kind == TExportKind::Html ? GetHtml(progress, table) : GetExcelHtml(progress, table);
            text = QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">%1</head>"
                                  "<body>%2</body></html>")
                       .arg(GetHtmlStyleBlock(), table);
            break;
        }
        default:
            break;
        }
        // The page is built before the file is opened, so a failed table returns without touching
        // the disk.
        if (result != S_OK)
            return result;
        if (!file.open(QIODevice::WriteOnly)) {
            if (error)
                *error = FailureWords::OfFileWrite(file.errorString());
            return E_FAIL;
        }
        TUtf8Out out(file);
        // The UTF-8 byte order mark comes before the page, as it does for text and CSV.
        out.Ascii("\xEF\xBB\xBF");
        out.Append(text);
        return TDesktopFiles::CommitSaveFile(file, out.Flush(true), error) ? S_OK : E_FAIL;
    });
}

HResult TCellsetOP::AddMenuItems(QMenu& menu, const InterfaceId& view, int, int)
{
    // Uses the handler last given to BuildContextMenu; before the first such call it is empty, and
    // the menu items work without it.
    return BuildContextMenu(menu, view, handler_);
}

HResult TCellsetOP::BuildContextMenu(QMenu& menu, const InterfaceId& context, const TMenuCallback& handler)
{
    return Guarded(lcGrid(), E_FAIL, [&] {
        handler_ = handler;
        auto owner = RefOf(Controller());  // keeps the table alive while the menu lives
        if (context.Is<IPrintAble>()) {
            QAction* copy = menu.addAction(QStringLiteral("复制(&C)"));
            // The action captures a plain this, which stays valid through the owner held beside
            // it. With the menu as context the connection, and that reference, end when the menu
            // is destroyed.
            QObject::connect(copy, &QAction::triggered, &menu, [this, owner] { CopyToClipboard(); });
            menu.addSeparator();
        }
        QAction* all = menu.addAction(QStringLiteral("显示所有列(&A)"));
        // The handler is read when the item is triggered, so it is the one stored by the latest
        // menu built, not necessarily the one passed for this menu.
        QObject::connect(all, &QAction::triggered, &menu, [this, owner, all] {
            GuardedRun(lcGrid(), [&] {
                if (auto cellSet = CellSet())
                    if (auto columns = cellSet->GetColumns())
                        columns->ShowAllColumns();
                if (handler_)
                    handler_(all);
            });
        });
        QAction* reset = menu.addAction(QStringLiteral("重置显示列(&D)"));
        QObject::connect(reset, &QAction::triggered, &menu, [this, owner, reset] {
            GuardedRun(lcGrid(), [&] {
                if (auto cellSet = CellSet())
                    if (auto columns = cellSet->GetColumns()) {
                        columns->LoadColumns();
                        columns->DeleteStoredOptions();
                    }
                if (handler_)
                    handler_(reset);
            });
        });
        menu.addSeparator();
        QAction* excel = menu.addAction(QStringLiteral("用  Microsoft Excel  分析(&E)"));
        QObject::connect(excel, &QAction::triggered, &menu, [this, owner] {
            // Up to 10000 rows go straight into a workbook. Larger tables, and those without a row
            // collection, go to the export dialog, where a range and the rows per sheet can be
            // chosen.
            auto cellSet = CellSet();
            auto rows = cellSet ? cellSet->GetRows() : nullptr;
            if (rows && rows->Count() < 10001)
                AnalyseInExcel();
            else
                SaveAsExcelXml();
        });
        QAction* save = menu.addAction(QStringLiteral("保存为Excel Xml电子表格(&S)"));
        QObject::connect(save, &QAction::triggered, &menu, [this, owner] { SaveAsExcelXml(); });
        return S_OK;
    });
}

TCellsetPrinting& TCellsetOP::Printing()
{
    // Made at first use and kept, so that caption, page setup and printing all work on one object.
    if (!printing_)
        printing_ = std::make_unique<TCellsetPrinting>(Controller());
    return *printing_;
}

QString TCellsetOP::GetPrintCaption()
{
    return Printing().GetPrintCaption();
}

HResult TCellsetOP::Print(const Ref<IPrinter>& printer, const Ref<IProgressTaskCallback>& progress)
{
    return Printing().Print(printer, progress);
}

Ref<ISynchronizationAble> TCellsetOP::GetPrintLayer()
{
    return Printing().GetPrintLayer();
}

QWidget* TCellsetOP::GetPrintLayerFrame()
{
    return Printing().GetPrintLayerFrame();
}

HResult TCellsetOP::ShowPageSetup()
{
    return Printing().ShowPageSetup();
}

HResult TCellsetOP::ApplyPageSetup(const Ref<IPrinter>& printer)
{
    return Printing().ApplyPageSetup(printer);
}

HResult TCellsetOP::AnalyseInExcel()
{
    return Guarded(lcGrid(), E_FAIL, [&]() -> HResult {
        auto program = GetProgram();
        auto progress = program ? program->NewProgressCallback() : nullptr;
        // True means that the user stopped the reading, so neither the clipboard nor a file is
        // touched. Without a progress callback this step is skipped.
        if (progress && PrepareClipboardData(progress))
            return S_FALSE;
        CopyToClipboard();
        return OpenInExcel(CellSet(), GetPrintCaption(), progress);
    });
}

HResult OpenInExcel(const Ref<ICellSet>& cellSet, const QString& sheet, const Ref<IProgressTaskCallback>& progress)
{
    if (!cellSet)
        return E_FAIL;
    return Guarded(lcGrid(), E_FAIL, [&]() -> HResult {
        // Cleaning can leave nothing, hence the default below. It concerns the file name only: the
        // workbook gets the caption as passed in.
        QString name = TDesktopFiles::FileBaseName(CleanSheetName(sheet));
        if (name.isEmpty())
            name = QStringLiteral("Sheet1");
        // An Office Open XML workbook, which every spreadsheet program
        // opens as it is.
        const QString folder = TCellsetOP::WorkbookFolder()();
        const QString fileName = TDesktopFiles::FreeFileName(folder, name, QStringLiteral(".xlsx"));
        const TExcelXmlResult written = TXlsxWorkbook::SaveToFile(fileName, cellSet, sheet, progress);
        // Only E_FAIL ends here; any other result goes on to open the file.
        if (written.result == E_FAIL) {
            ProgramMessageBox(QStringLiteral("不能创建该文件\r\n%1").arg(fileName), QStringLiteral("信息提示"), 48,
                              written.error);
            return E_FAIL;
        }
        // S_FALSE means that the workbook exists but nothing opened it, and that the user was told
        // how to.
        return OpenOrTellWhere(fileName, QStringLiteral("信息提示")) ? S_OK : S_FALSE;
    });
}

bool OpenOrTellWhere(const QString& fileName, const QString& caption)
{
    // Captures copies because the opener may keep this function and call it after OpenOrTellWhere
    // has returned.
    auto tell = [fileName, caption] {
        ProgramMessageBox(TDesktopFiles::HowToOpenSpreadsheet(fileName), caption, MsgBox::IconInformation);
    };
    // Failure has two ways out: false for a refusal at once, the callback for one found later. An
    // opener that used both would show the message twice.
    if (TCellsetOP::FileOpener()(fileName, tell))
        return true;
    tell();
    return false;
}

QString TCellsetOP::GetExportFolder()
{
    auto program = GetProgram();
    const QString key = (program ? program->GetRegistryKey() : QStringLiteral("SOFTWARE\\Tindarel\\Tav\\11.0")) +
                        QStringLiteral("\\Export");
    TSettingsKey settings(TSettingsRoot::CurrentUser, key);
    // Once the Export key exists, its FilePath is the answer, whatever it holds. The documents
    // folder, with a closing slash, serves only while there is no such key.
    if (settings.Exists())
        return settings.ReadString(QStringLiteral("FilePath"));
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/');
}

QString TCellsetOP::GetExportFileName()
{
    QString caption = GetPrintCaption();
    // Replaced one for one, so that words stay apart: "A/B:C" becomes "A_B_C", where
    // CleanSheetName would give "ABC".
    for (const QChar bad : QStringLiteral("\"*/:<>?\\|"))
        caption.replace(bad, QLatin1Char('_'));
    return TDesktopFiles::FittedFileName(TDesktopFiles::FileBaseName(QStringLiteral("导出-") + caption), QStringLiteral(".XML"));
}

HResult TCellsetOP::SaveAsExcelXml()
{
    return Guarded(lcGrid(), E_FAIL, [&]() -> HResult {
        auto cellSet = CellSet();
        auto rows = cellSet ? cellSet->GetRows() : nullptr;
        TFmExportToExcel wizard;
        // Name, folder and row count must be set before exec, as the dialog runs to its end there.
        wizard.SetFileName(GetExportFileName());
        wizard.SetFilePath(GetExportFolder());
        wizard.SetRowCount(rows ? rows->Count() : 0);
        // A cancelled dialog returns S_FALSE with nothing written.
        if (wizard.exec() != QDialog::Accepted)
            return S_FALSE;
        auto program = GetProgram();
        auto progress = program ? program->NewProgressCallback() : nullptr;
        const QString fileName = wizard.GetFileName();
        // Rows per sheet apply either way; From and To are read only when not all rows were
        // chosen.
        const TExcelXmlResult written =
            wizard.AllRows() ? TExcelXML::SaveToFile(fileName, cellSet, progress, wizard.RowsPerSheet())
                             : TExcelXML::SaveRangeToFile(fileName, cellSet, wizard.From(), wizard.To(), progress, wizard.RowsPerSheet());
        if (written.result == E_FAIL) {
            ProgramMessageBox(QStringLiteral("不能创建该文件\r\n%1").arg(fileName), QStringLiteral("数据导出"), 16,
                              written.error);
            return E_FAIL;
        }
        if (wizard.OpenAfter())
            OpenOrTellWhere(fileName, QStringLiteral("数据导出"));
        if (wizard.LocateAfter()) {
            const QString folder = QFileInfo(fileName).absolutePath();
            auto tell = [folder] {
                ProgramMessageBox(QStringLiteral("本机没有文件管理器可以显示这个文件夹:\r\n%1").arg(QDir::toNativeSeparators(folder)),
                                  QStringLiteral("数据导出"), MsgBox::IconInformation);
            };
            // Goes to the opener directly and not through OpenOrTellWhere, because the message
            // here is about the folder, not about a spreadsheet program.
            if (!FileOpener()(folder, tell))
                tell();
        }
        return S_OK;
    });
}

bool TCellsetOP::PrepareClipboardData(const Ref<IProgressTaskCallback>& progress)
{
    auto cellSet = CellSet();
    // Returning false here means "not stopped", so a caller goes on.
    if (!cellSet || !progress)
        return false;
    bool stopped = false;
    GuardedRun(lcGrid(), [&] {
        auto columns = LoadedColumns(cellSet);
        const int visible = columns ? columns->GetVisibleCount() : 0;
        auto rows = cellSet->GetRows();
        const int n = rows ? rows->Count() : 0;
        progress->BeginTask(cellSet->GetCaption());
        qint64 characters = 0;
        const auto cells = cellSet->NewCellReader();
        for (int r = 0; r < n && !stopped; ++r) {
            for (int c = 0; c < visible; ++c) {
                // The texts are made only to be counted and are then dropped. The pass gives the
                // user a chance to stop, and this is asked after each cell, so wide rows react as
                // quickly as narrow ones.
                characters += VariantToText(cells->Value(c, r)).size();
                if (progress->IsStopped()) {
                    stopped = true;
                    break;
                }
            }
            progress->SetProgress(unsigned(r), unsigned(n), QStringLiteral("读取 %1").arg(characters));
        }
    });
    // Stands behind the loop and its guard, so a stopped reading closes its task too.
    progress->EndTask();
    return stopped;
}

QMimeData* TCellsetOP::NewDataObject()
{
    // The caller takes over the new object. It shares ownership of the table, which therefore
    // lives on while the data object does.
    return new TCellsetDataObject(CellSet());
}

HResult TCellsetOP::CopyToClipboard()
{
    return Guarded(lcGrid(), E_FAIL, [&]() -> HResult {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            return E_FAIL;
        // The clipboard becomes the owner and deletes the object when other data takes its place.
        // No format is rendered here.
        clipboard->setMimeData(NewDataObject());
        return S_OK;
    });
}

int TCellsetOP::StartDrag(QWidget* source)
{
    // The same object goes in twice: once as the data and once as the source that answers
    // QueryContinueDrag and GiveFeedback.
    auto self = std::dynamic_pointer_cast<IDataObject>(SelfRef());
    auto dropSource = std::dynamic_pointer_cast<IDropSource>(SelfRef());
    return DoDragDrop(source, self, dropSource, DropEffect::Copy | DropEffect::Move);
}

QStringList TCellsetOP::EnumFormatEtc()
{
    // The list of formats does not depend on a table, so an object without one can answer.
    return TCellsetDataObject(nullptr).formats();
}

HResult TCellsetOP::QueryGetData(const QString& format)
{
    return EnumFormatEtc().contains(format) ? S_OK : E_FAIL;
}

HResult TCellsetOP::GetData(const QString& format, QVariant& data)
{
    return Guarded(lcGrid(), E_FAIL, [&]() -> HResult {
        // Cleared first, so a refused format does not leave the caller with an earlier result.
        data.clear();
        if (QueryGetData(format) != S_OK)
            return E_FAIL;
        const TCellsetDataObject object(CellSet());
        // QMimeData::data asks for bytes, so Unicode text arrives as UTF-8 and not as a string.
        data = object.data(format);
        return S_OK;
    });
}

int TCellsetOP::QueryContinueDrag(bool escapePressed, Qt::MouseButtons buttons)
{
    // Escape is looked at first and cancels even while a button is held.
    if (escapePressed)
        return DragAnswer::Cancel;
    if (buttons & (Qt::LeftButton | Qt::RightButton))
        return DragAnswer::Continue;
    // Both buttons are up. The effect last passed to GiveFeedback decides: exactly Copy or Move
    // drops, anything else cancels.
    return dropEffect_ == DropEffect::Copy || dropEffect_ == DropEffect::Move ? DragAnswer::Drop : DragAnswer::Cancel;
}

int TCellsetOP::GiveFeedback(int effect)
{
    // Kept for QueryContinueDrag, which needs it when the button is released.
    dropEffect_ = effect;
    return DragAnswer::UseDefaultCursors;
}

// ---- Table functions ----------------------------------------------------------------

int TCellsetOP::GetAutoWidth(const QFontMetrics& metrics, int column, const TKeptTextMeasure* kept)
{
    auto func = TableFunc();
    return func ? func->GetAutoWidth(metrics, column, kept) : 0;
}

int TCellsetOP::GetAutoWidthMultiLine(const QFontMetrics& metrics, int column)
{
    auto func = TableFunc();
    return func ? func->GetAutoWidthMultiLine(metrics, column) : 0;
}

bool TCellsetOP::SumColumn(int reserved, int column, const Ref<IProgressTaskCallback>& progress, QVariant& sum)
{
    auto func = TableFunc();
    // Set before forwarding, so without table functions the caller reads a zero; the false
    // returned then means "not stopped".
    sum = qint64(0);
    return func ? func->SumColumn(reserved, column, progress, sum) : false;
}

bool TCellsetOP::SumSortColumn(int reserved, const Ref<IProgressTaskCallback>& progress, QVariant& sum)
{
    auto func = TableFunc();
    sum = qint64(0);
    return func ? func->SumSortColumn(reserved, progress, sum) : false;
}

QVariant TCellsetOP::SumRange(const QRect& range)
{
    auto func = TableFunc();
    return func ? func->SumRange(range) : QVariant(QString());
}

quint32 TCellsetOP::GetCellFlagsAt(const QPoint& cell)
{
    auto cellSet = CellSet();
    // Asks the cell set itself, x being the column and y the row, so this works without table
    // functions.
    return cellSet ? cellSet->GetCellFlags(cell.x(), cell.y()) : CellBit::Text;
}

int TCellsetOP::Sort(const TIntegerArray& columns, bool descending, const Ref<IProgressTaskCallback>& progress)
{
    auto func = TableFunc();
    auto cellSet = CellSet();
    auto layout = cellSet ? cellSet->GetColumns() : nullptr;
    if (!func || !layout)
        return 0;
    TIntegerArray keys;
    // Callers of this method pass visible positions, while the table's own Sort takes source
    // indexes. If the first visible column shows source column 3, position 0 becomes key 3. The
    // order of the keys, most significant first, is kept.
    for (int position : columns)
        keys << layout->GetSourceIndex(position);
    if (progress)
        progress->BeginTask(QStringLiteral("数据排序"));
    // The task is begun and ended around this call, so it is closed whether the sort finished or
    // was stopped.
    const int result = func->Sort(keys, descending, progress);
    if (progress)
        progress->EndTask();
    return result;
}

int TCellsetOP::SortBySortColumn(const Ref<IProgressTaskCallback>& progress)
{
    auto cellSet = CellSet();
    auto layout = cellSet ? cellSet->GetColumns() : nullptr;
    if (!layout)
        return 0;
    const int position = layout->GetSortColumnPosition();
    // No column is marked for sorting, or it has no position; the rows stay as they are and 0 is
    // returned, as after a finished sort.
    if (position < 0)
        return 0;
    // Passes a position, which Sort turns into a source index. Order 2 means descending, and other
    // values sort ascending.
    return Sort({position}, layout->GetSortOrder() == 2, progress);
}

void TCellsetOP::ForgetSortKeys()
{
    if (auto func = TableFunc())
        func->ForgetSortKeys();
}

Ref<IInterface> TCellsetOP::Filter(const TCellsetFilterData& condition, const Ref<IProgressTaskCallback>& progress)
{
    auto func = TableFunc();
    // A null result means that there were no table functions to filter with.
    return func ? func->Filter(condition, progress) : nullptr;
}
