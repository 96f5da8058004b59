/*
 * Text helpers that mostly turn their arguments into a result without keeping state; the two style
 * sheets are built on first use and then reused. The settings functions write and read tag XML
 * through IPublishedSettings, with the escaping and unescaping of the tag scanner. The page
 * functions wrap a body in one shared template and differ only in the style sheet. Unit conversion
 * expresses both units per inch and scales by their ratio, apart from a few pairs with a
 * whole-number factor.
 */
#include "core/TextRoutines.h"

#include <algorithm>
#include <cstdlib>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStringConverter>

#include "core/TagScanner.h"
#include "platform/GbkCodec.h"

namespace {

QString PercentEncode(const QByteArray& bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    out.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        // A plain char may be signed; without the cast a byte such as 0xE4 could be negative and
        // index outside the hex table.
        const auto b = static_cast<unsigned char>(ch);
        if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
            out.append(QLatin1Char(static_cast<char>(b)));
        } else {
            out.append(QLatin1Char('%'));
            out.append(QLatin1Char(hex[b >> 4]));
            out.append(QLatin1Char(hex[b & 0x0F]));
        }
    }
    return out;
}

// Gives how many of the unit make one inch, or 0 for an unknown unit. ConvertUnits turns unknown
// units away beforehand, so that 0 never becomes its divisor.
int UnitsPerInch(int unit, int pixelsPerInch)
{
    switch (unit) {
    case UnitPixels:
        if (pixelsPerInch > 0)
            return pixelsPerInch;
        // The cast gives null when the program runs without a GUI application; then, or without a
        // primary screen, 96 is used. The lower bound of 1 keeps the result usable as a divisor.
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            if (QScreen* screen = app->primaryScreen())
                return std::max(1, qRound(screen->logicalDotsPerInch()));
        return 96;
    case UnitTenthMillimetres:
        return 254;
    case UnitHundredthMillimetres:
        return 2540;
    case UnitHundredthInches:
        return 100;
    case UnitThousandthInches:
        return 1000;
    case UnitTwips:
        return 1440;
    case UnitPoints:
        return 72;
    default:
        return 0;
    }
}

// value * numerator / denominator, rounded half away from zero.
qint64 MulDivRounded(qint64 value, qint64 numerator, qint64 denominator)
{
    const qint64 product = value * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const qint64 p = std::llabs(product);
    const qint64 d = std::llabs(denominator);
    // Works on magnitudes and restores the sign afterwards, so both signs round alike. Adding half
    // the divisor turns truncation into rounding: 1 * 254 / 96 becomes (254 + 48) / 96 = 3, and -1
    // gives -3. The denominator must not be 0.
    const qint64 q = (p + d / 2) / d;
    return negative ? -q : q;
}

}  // namespace

// ---- URL encoding and hashing ---------------------------------------------

QString UrlEncodeUtf8(const QString& text)
{
    return PercentEncode(text.toUtf8());
}

QString UrlEncodeAnsi(const QString& text)
{
    return PercentEncode(ToGbk(text));
}

quint32 TextHashCode(const QString& text)
{
    quint32 h = 0;
    for (const char ch : text.toUtf8()) {
        const quint32 b = static_cast<unsigned char>(ch);
        // b * 13 is at most 3315, which fits in 12 bits, so the shift by 20 loses nothing. For "a"
        // (97) the result is 0x61 xor 0x4ED00000 = 0x4ED00061.
        h = (h * 25u + b) ^ ((b * 13u) << 20);
    }
    return h;
}

// ---- Small helpers -----------------------------------------------------------

QString JoinNonEmptyLines(const QStringList& lines)
{
    QStringList kept;
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty())
            kept.append(line);
    return kept.join(QStringLiteral("\r\n"));
}

QString HtmlFragmentText(const QString& html)
{
    if (!html.contains(QLatin1Char('<')) && !html.contains(QLatin1Char('&')))
        return html.trimmed();
    QString text;
    text.reserve(html.size());
    for (qsizetype i = 0, n = html.size(); i < n; ++i) {
        const QChar c = html.at(i);
        if (c == QLatin1Char('<')) {
            const qsizetype end = html.indexOf(QLatin1Char('>'), i);
            if (end < 0) {  // no tag: the rest is text
                // References in this remainder are not decoded, because the loop ends here.
                text += html.mid(i);
                break;
            }
            i = end;
            continue;
        }
        if (c == QLatin1Char('&')) {
            // Without a semicolon the name stays empty, matches nothing, and the ampersand is
            // copied as text.
            const qsizetype end = html.indexOf(QLatin1Char(';'), i);
            const QString name = end > i ? html.mid(i + 1, end - i - 1) : QString();
            QString decoded;
            if (name == QLatin1String("lt"))
                decoded = QStringLiteral("<");
            else if (name == QLatin1String("gt"))
                decoded = QStringLiteral(">");
            else if (name == QLatin1String("amp"))
                decoded = QStringLiteral("&");
            else if (name == QLatin1String("quot"))
                decoded = QStringLiteral("\"");
            else if (name == QLatin1String("apos"))
                decoded = QStringLiteral("'");
            else if (name == QLatin1String("nbsp"))
                decoded = QStringLiteral(" ");
            else if (name.startsWith(QLatin1Char('#')) && name.size() > 1) {
                bool ok = false;
                const bool hex = name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X');
                const uint code = hex ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
                const char32_t point = char32_t(code);
                if (ok && code > 0 && code <= 0x10FFFF)
                    decoded = QString::fromUcs4(&point, 1);
            }
            if (!decoded.isEmpty()) {
                // Decoded characters go straight to the output and are not scanned again, so
                // "&lt;b&gt;" shows as "<b>" instead of being dropped as a tag.
                text += decoded;
                i = end;
                continue;
            }
        }
        text += c;
    }
    return text.trimmed();
}

QString ZeroPad(qint64 number, int width)
{
    // Negating in unsigned arithmetic also covers the smallest qint64, whose magnitude does not
    // fit in the signed type.
    const quint64 magnitude = number < 0 ? 0ULL - static_cast<quint64>(number) : static_cast<quint64>(number);
    // The width counts digits only, so -5 with width 3 gives "-005". A negative width would make
    // arg pad on the other side, hence the lower bound of 0.
    const QString digits = QStringLiteral("%1").arg(magnitude, std::max(0, width), 10, QLatin1Char('0'));
    return number < 0 ? QLatin1Char('-') + digits : digits;
}

int MaxIntOf(const QList<int>& values)
{
    // For an empty list max_element returns the end iterator, which must not be dereferenced.
    if (values.isEmpty())
        return 0;
    return *std::max_element(values.begin(), values.end());
}

// ---- Tag XML ------------------------------------------------------------------

bool ExtractXmlTagValue(const QString& tag, const QString& text, QVariant& value)
{
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString close = QStringLiteral("</") + tag + QLatin1Char('>');
    const qsizetype start = text.indexOf(open);
    if (start < 0)
        return false;
    const qsizetype from = start + open.size();
    // The search starts behind the open tag, so an earlier stray close tag is passed over, unlike
    // in GetXmlTagValue. The bool result lets a caller tell an empty value from a missing tag.
    const qsizetype end = text.indexOf(close, from);
    if (end < 0)
        return false;
    value = text.mid(from, end - from);
    return true;
}

bool IsSelectedSetting(const QString& name, const QString& selector)
{
    if (selector.isEmpty())
        return false;
    // For "__" the right side is 1. "__Font" has index 0 and is selected; "My__Font" gives 3 and
    // "Font" gives 0, so neither is.
    return name.indexOf(selector) + 1 == selector.size() - 1;
}

int ObjectPropsToXml(IInterface* object, QString& text, const QString& selector)
{
    const Ref<IPublishedSettings> settings = query<IPublishedSettings>(object);
    if (!settings)
        return 1;
    for (const QString& name : settings->GetSettingNames()) {
        if (!IsSelectedSetting(name, selector))
            continue;
        // Escaping the markup characters keeps a "</name>" inside the value from ending the tag
        // early when XmlToObjectProps reads it back.
        text += QStringLiteral("\r\n<%1>%2</%1>").arg(name, XmlEscapeMarkup(settings->GetSettingText(name)));
    }
    return 0;
}

void XmlToObjectProps(IInterface* object, const QString& text, const QString& selector)
{
    const Ref<IPublishedSettings> settings = query<IPublishedSettings>(object);
    if (!settings)
        return;
    for (const QString& name : settings->GetSettingNames()) {
        if (!IsSelectedSetting(name, selector))
            continue;
        QVariant value;
        // Cut first, unescape second, so that escaped tags within the value cannot be mistaken for
        // its end.
        if (ExtractXmlTagValue(name, text, value))
            settings->SetSettingText(name, XmlUnescapeText(value.toString()));
    }
}

// ---- HTML ---------------------------------------------------------------------

namespace {
// Rules "selector { declarations }" wrapped in "<!--" and "-->", one rule a
// line, lines separated by single carriage returns.
QString StyleTextOf(std::initializer_list<std::pair<const char*, QString>> rules)
{
    QStringList lines;
    for (const auto& rule : rules)
        lines.append(QStringLiteral("%1 { %2 }").arg(QLatin1String(rule.first), rule.second));
    return QStringLiteral("<!--\r") + lines.join(QLatin1Char('\r')) + QStringLiteral("\r-->");
}

// The page template around a style text and a body.
QString HtmlPageWithStyle(const QString& styleText, const QString& body)
{
    QStringList parts;
    parts << QStringLiteral("<!DOCtype HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">")
          << QStringLiteral("<HTML><HEAD>")
          << QStringLiteral("<meta http-equiv=\"Content-Language\" content=\"zh-cn\">")
          << QStringLiteral("<META http-equiv=Content-type content=\"text/html; charset=gb2312\">")
          << QStringLiteral("<STYLE>") + styleText + QStringLiteral("</STYLE>")
          << QStringLiteral("</HEAD>")
          << QStringLiteral("<BODY style=\"font-size: x-small; onContextMenu=\"return true\">") + body
                 + QStringLiteral("</BODY></HTML>");
    return parts.join(QStringLiteral("\r\n"));
}
}  // namespace

QString GetHtmlStyleText()
{
    // Built once, on the first call, and shared by later ones.
    static const QString text = StyleTextOf({
        {"h2", QStringLiteral("font-size:x-small; text-align: center;")},
        {".oo", QStringLiteral("font-size:x-small; text-align: right; line-height: 100%; margin-top: -3; margin-bottom: 0")},
        {"table", QStringLiteral("font-size:x-small; padding: 4; border-collapse: collapse;")},
        {".tf", QStringLiteral("font-size:x-small; text-align: center;")},
        {".th", QStringLiteral("font-size:x-small; text-align: center; background-color:whitesmoke; font-weight:bold;")},
        {".reverse", QStringLiteral("font-size:x-small; background-color:snow;text-decoration: line-through;")},
        {"a", QStringLiteral("text-decoration: none;")},
        {"pre", QStringLiteral("word-wrap: break-word")},
        {".title", QStringLiteral("font-size:small;background-color:whitesmoke; text-align: center; font-weight:bold;")},
    });
    return text;
}

QString GetHtmlPageStyleText()
{
    static const QString text = [] {
        QString button;
        for (const char* declaration :
             {"border-style: outset;", "border-width: thin;", "background-color: #F0F0F0;", "padding-left: 5px;",
              "padding-right: 5px;", "margin-left: 10px;", "margin-right: 10px;"})
            button += QLatin1Char('\t') + QLatin1String(declaration);
        return StyleTextOf({
            {"h2", QStringLiteral("font-size:x-small; text-align: center;")},
            {"a", QStringLiteral("text-decoration: none;")},
            {"table", QStringLiteral("font-size:x-small; padding: 4; border-collapse: collapse;")},
            {"pre", QStringLiteral("word-wrap: break-word")},
            {".oo", QStringLiteral("font-size:x-small; text-align: right; line-height: 100%; margin-top: -3; margin-bottom: 0")},
            {".tf", QStringLiteral("font-size:x-small; text-align: center;")},
            {".th", QStringLiteral("font-size:x-small; text-align: center; background-color:whitesmoke; font-weight:bold;")},
            {".reverse", QStringLiteral("font-size:x-small; background-color:snow;text-decoration: line-through;")},
            {".title", QStringLiteral("font-size:small;background-color:whitesmoke; text-align: center; font-weight:bold;")},
            {".btn", button},
        });
    }();
    return text;
}

QString GetHtmlStyleBlock()
{
    return QStringLiteral("<STYLE>") + GetHtmlStyleText() + QStringLiteral("</STYLE>");
}

QString FormatHtmlDocument(const QString& body)
{
    return HtmlPageWithStyle(GetHtmlStyleText(), body);
}

QString FormatHtmlPage(const QString& body)
{
    return HtmlPageWithStyle(GetHtmlPageStyleText(), body);
}

// Copies the pattern piece by piece up to each percent sign and then decides whether a placeholder
// starts there. Inserted values go only to the output, so a "%0:s" inside a value stays as it is.
QString FormatIndexed(const QString& pattern, const QStringList& values)
{
    QString out;
    out.reserve(pattern.size());
    qsizetype i = 0;
    while (i < pattern.size()) {
        const qsizetype at = pattern.indexOf(QLatin1Char('%'), i);
        if (at < 0) {
            out += QStringView(pattern).mid(i);
            break;
        }
        out += QStringView(pattern).mid(i, at - i);
        qsizetype digits = at + 1;
        // Takes at most two digits, so indexes run from 0 to 99. In "%123:s" the scan stops before
        // the 3, no colon follows, and the text stays as it is.
        while (digits < pattern.size() && digits - at <= 2 && pattern[digits].isDigit())
            ++digits;
        const bool placeholder = digits > at + 1 && digits + 1 < pattern.size() && pattern[digits] == QLatin1Char(':')
                                 && pattern[digits + 1] == QLatin1Char('s');
        const int index = placeholder ? pattern.mid(at + 1, digits - at - 1).toInt() : -1;
        if (index >= 0 && index < values.size()) {
            out += values[index];
            // Skips the ":s" as well: for "%12:s" at position 0, digits is 3 and scanning resumes
            // at 5.
            i = digits + 2;
        } else {
            // Only the percent sign is copied; the characters behind it are scanned again, so in
            // "%%0:s" the second percent sign still starts a placeholder.
            out += QLatin1Char('%');
            i = at + 1;
        }
    }
    return out;
}

bool LoadHtmlResource(const QString& library, const QString& name, QString& text)
{
    if (library.isEmpty() || name.isEmpty())
        return false;
    QFile file(library + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // Stateless makes a sequence cut off at the end of the file count as an error, instead of
    // being held back for a further call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(bytes);
    // Must follow the decoding above, which sets the error state. One invalid sequence is enough
    // to read the whole file as GBK.
    if (utf8.hasError())
        decoded = FromGbk(bytes);
    // A leading byte order mark is not part of the template and would otherwise end up in the
    // page.
    if (decoded.startsWith(QChar(0xFEFF)))
        decoded.remove(0, 1);
    // Assigned only after everything has succeeded, so the caller's text survives a failed load.
    // An empty file counts as success and gives an empty text.
    text = decoded;
    return true;
}

// ---- Length units -------------------------------------------------------------

int ConvertUnits(int value, int pixelsPerInch, int from, int to)
{
    // The range test relies on the unit values running without gaps from UnitPixels to UnitPoints.
    if (from == to || from < UnitPixels || from > UnitPoints || to < UnitPixels || to > UnitPoints)
        return value;
    // Handles one pair of units in which one a equals factor b. It writes out only when the pair
    // matches, in either direction.
    const auto exact = [](int v, int a, int b, int f, int t, int factor, int& out) {
        if (f == a && t == b) {
            out = v * factor;
            return true;
        }
        if (f == b && t == a) {
            // Truncates towards zero where the general path would round: 25 hundredth millimetres
            // give 2 tenths, not 3.
            out = v / factor;
            return true;
        }
        return false;
    };
    int out = 0;
    if (exact(value, UnitTenthMillimetres, UnitHundredthMillimetres, from, to, 10, out)
        || exact(value, UnitHundredthInches, UnitThousandthInches, from, to, 10, out)
        || exact(value, UnitPoints, UnitTwips, from, to, 20, out))
        return out;
    // The target unit is the numerator: 72 points at 96 pixels per inch give 72 * 96 / 72 = 96
    // pixels.
    const qint64 r = MulDivRounded(value, UnitsPerInch(to, pixelsPerInch), UnitsPerInch(from, pixelsPerInch));
    // A conversion to a finer unit can exceed the int range; the result then stops at the nearest
    // limit instead of wrapping.
    return static_cast<int>(std::clamp<qint64>(r, INT_MIN, INT_MAX));
}
