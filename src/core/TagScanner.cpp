/*
 * Reads and writes XML-like text by plain string search. Cutting and decoding are separate steps:
 * the tag lookups return inner text with its entities still encoded, and a caller that wants the
 * real value passes it to XmlUnescapeText afterwards. GetRoot turns the text given to SetXml into
 * a node, and FindChild searches a node's inner text to make further nodes. A failed lookup gives
 * an empty string, an empty list or a null node.
 */
#include "core/TagScanner.h"

#include "core/InterfaceList.h"

namespace {

QString OpenTag(const QString& tag)
{
    return QStringLiteral("<%1>").arg(tag);
}

QString CloseTag(const QString& tag)
{
    return QStringLiteral("</%1>").arg(tag);
}

} // namespace

QString GetXmlTagValue(const QString& tag, const QString& text)
{
    const QString open = OpenTag(tag);
    const qsizetype start = text.indexOf(open);
    if (start < 0)
        return QString();
    const qsizetype valueStart = start + open.size();
    const qsizetype end = text.indexOf(CloseTag(tag));
    // A missing close tag gives -1, which fails this test too. The search for it began at the
    // start of the text, so "</a><a>x</a>" finds it at 0, below the valueStart of 7, and the
    // result is empty.
    if (end < valueStart)
        return QString();
    return text.mid(valueStart, end - valueStart);
}

QString XmlSafeText(const QString& text)
{
    // Most texts hold nothing to drop: they are used as they are.
    qsizetype clean = 0;
    for (const qsizetype n = text.size(); clean < n; ++clean) {
        const char16_t u = text.at(clean).unicode();
        // Stops at any surrogate, paired or not; the loop below looks at the next unit and decides
        // whether it stays.
        if ((u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || (u >= 0xD800 && u <= 0xDFFF) || u >= 0xFFFE)
            break;
    }
    if (clean == text.size())
        return text;
    QString out;
    out.reserve(text.size());
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        // A valid pair is copied whole, and ++i steps over its low half, which would otherwise be
        // dropped as unpaired on the next turn.
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            continue;
        if (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D)
            continue;
        out += c;
    }
    return out;
}

QString XmlEscapeText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Each source character is looked at once, so the ampersand of a reference just written is not
    // escaped again.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        // Line ends and tabs as references: parsers normalise them otherwise.
        case '\r': out += QLatin1String("&#13;"); break;
        case '\n': out += QLatin1String("&#10;"); break;
        case '\t': out += QLatin1String("&#9;"); break;
        default: out += c;
        }
    }
    return out;
}

QString XmlEscapeMarkup(const QString& text)
{
    QString out = text;
    // The ampersand has to go first: after the other two, the "&lt;" made from "<" would turn into
    // "&amp;lt;".
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return out;
}

// Decodes in a single pass and resumes behind each reference, so "&amp;lt;" gives "&lt;" and not
// "<".
QString XmlUnescapeText(const QString& text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        if (c != QLatin1Char('&')) {
            out += c;
            ++i;
            continue;
        }
        const qsizetype semi = text.indexOf(QLatin1Char(';'), i + 1);
        // A reference name may have at most 11 characters; with a more distant semicolon, or none,
        // the ampersand is ordinary text.
        if (semi < 0 || semi - i > 12) {
            out += c;
            ++i;
            continue;
        }
        const QString name = text.mid(i + 1, semi - i - 1);
        QString replacement;
        if (name == QLatin1String("amp"))
            replacement = QStringLiteral("&");
        else if (name == QLatin1String("lt"))
            replacement = QStringLiteral("<");
        else if (name == QLatin1String("gt"))
            replacement = QStringLiteral(">");
        else if (name == QLatin1String("quot"))
            replacement = QStringLiteral("\"");
        else if (name == QLatin1String("apos"))
            replacement = QStringLiteral("'");
        else if (name.startsWith(QLatin1Char('#')) && name.size() > 1) {
            bool ok = false;
            const uint code = (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'))
                                  ? name.mid(2).toUInt(&ok, 16)
                                  : name.mid(1).toUInt(&ok, 10);
            // Zero, surrogate codes and values above U+10FFFF name no usable character, so such a
            // reference stays as written.
            if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                const char32_t cp = code;
                replacement = QString::fromUcs4(&cp, 1);
            }
        }
        // Still null means that no branch recognised the name. Only the ampersand is copied, and
        // the scan goes on right behind it, so a reference starting before that semicolon is still
        // found.
        if (replacement.isNull()) {
            out += c;
            ++i;
            continue;
        }
        out += replacement;
        i = semi + 1;
    }
    return out;
}

// Matches the tag at whatever depth it stands, since this is a text search. The list is empty, not
// null, when nothing matches.
Ref<IInterfaceList> TSimpleXmlNode::FindChild(const QString& tag)
{
    auto list = std::make_shared<TInterfaceList>();
    const QString open = OpenTag(tag);
    const QString close = CloseTag(tag);
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = text_.indexOf(open, from);
        if (start < 0)
            break;
        const qsizetype valueStart = start + open.size();
        const qsizetype end = text_.indexOf(close, valueStart);
        if (end < 0)
            break;
        list->Add(std::make_shared<TSimpleXmlNode>(tag, text_.mid(valueStart, end - valueStart)));
        // Resuming behind the close tag keeps pairs from overlapping: "<a>1</a><a>2</a>" gives the
        // nodes "1" and "2".
        from = end + close.size();
    }
    return list;
}

Ref<IXmlNode> TSimpleXmlParser::GetRoot()
{
    const qsizetype lt = text_.indexOf(QLatin1Char('<'));
    if (lt < 0)
        return nullptr;
    const qsizetype gt = text_.indexOf(QLatin1Char('>'), lt + 1);
    if (gt < 0)
        return nullptr;
    // The name is everything between the brackets, so a tag with attributes needs a close tag that
    // repeats them, or the result is null.
    const QString name = text_.mid(lt + 1, gt - lt - 1);
    if (name.isEmpty())
        return nullptr;
    const QString open = OpenTag(name);
    const qsizetype start = text_.indexOf(open);
    if (start < 0)
        return nullptr;
    const qsizetype valueStart = start + open.size();
    const qsizetype end = text_.indexOf(CloseTag(name), valueStart);
    if (end < 0)
        return nullptr;
    return std::make_shared<TSimpleXmlNode>(name, text_.mid(valueStart, end - valueStart));
}
