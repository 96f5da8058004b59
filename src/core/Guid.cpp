/*
 * Converts GUIDs between QUuid and their 38-character braced text. Both readers end in one
 * template that works on UTF-16 or Latin-1 characters, and both writers fill a stack buffer
 * through one shared routine. Nothing here keeps state between calls.
 */
#include "core/Guid.h"

namespace {

// Values of the hexadecimal digits by character; -1 for anything else. A
// table, as the digits of GUIDs mix numbers and letters at random.
struct THexDigits {
    signed char value[128];
    constexpr THexDigits() : value()
    {
        for (int c = 0; c < 128; ++c)
            value[c] = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    }
};
constexpr THexDigits kHexDigits;

int HexValue(char16_t c)
{
    // The range test must come before the lookup, since the table covers only the 128 ASCII codes.
    return c < 128 ? kHexDigits.value[c] : -1;
}

template <typename Char>
bool ReadBracedGuid(const Char* s, qsizetype n, QUuid& out)
{
    // The length is tested first, so the fixed positions read here and below always lie inside the
    // text.
    if (n != 38 || s[0] != Char('{') || s[37] != Char('}') || s[9] != Char('-') || s[14] != Char('-')
        || s[19] != Char('-') || s[24] != Char('-'))
        return false;
    // The 16 bytes in text order, from where their digits stand (past the
    // dashes); one test for a wrong digit at the end.
    static constexpr int kAt[16] = {1, 3, 5, 7, 10, 12, 15, 17, 20, 22, 25, 27, 29, 31, 33, 35};
    uchar bytes[16];
    int wrong = 0;
    for (int i = 0; i < 16; ++i) {
        const int high = HexValue(static_cast<char16_t>(s[kAt[i]])), low = HexValue(static_cast<char16_t>(s[kAt[i] + 1]));
        // A wrong digit is -1, which has all bits set, so one of them keeps the combined value
        // negative; digits 0 to 15 never touch the sign bit.
        wrong |= high | low;
        bytes[i] = uchar(high << 4 | low);
    }
    if (wrong < 0)
        return false;
    // The first fields are put together high byte first: "{12345678-" gives the bytes 12, 34, 56,
    // 78 and the first field 0x12345678.
    out = QUuid(uint(bytes[0]) << 24 | uint(bytes[1]) << 16 | uint(bytes[2]) << 8 | bytes[3], ushort(bytes[4] << 8 | bytes[5]),
                ushort(bytes[6] << 8 | bytes[7]), bytes[8], bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14],
                bytes[15]);
    return true;
}

}  // namespace

QUuid NewGUID()
{
    return QUuid::createUuid();
}

bool IsNullGUID(const QUuid& id)
{
    return id.isNull();
}

bool TryStringToGUID(const QString& text, QUuid& out)
{
    return TryBracedGUID(QStringView(text).trimmed(), out);
}

bool TryBracedGUID(QStringView text, QUuid& out)
{
    return ReadBracedGuid(text.utf16(), text.size(), out);
}

bool TryBracedGUID(QLatin1StringView text, QUuid& out)
{
    // Read as unsigned, Latin-1 characters above 127 keep their codes and are refused by HexValue.
    return ReadBracedGuid(reinterpret_cast<const uchar*>(text.data()), text.size(), out);
}

namespace {
// Writes the 38 characters of the braced GUID from `text`.
void WriteGUIDText(const QUuid& id, char16_t* text)
{
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    const uchar bytes[16] = {uchar(id.data1 >> 24), uchar(id.data1 >> 16), uchar(id.data1 >> 8), uchar(id.data1),
                             uchar(id.data2 >> 8),  uchar(id.data2),        uchar(id.data3 >> 8), uchar(id.data3),
                             id.data4[0], id.data4[1], id.data4[2], id.data4[3], id.data4[4], id.data4[5], id.data4[6], id.data4[7]};
    text[0] = u'{';
    text[37] = u'}';
    int at = 1;
    for (const uchar byte : bytes) {
        // Dashes fall after 4, 6, 8 and 10 bytes; 32 digits and 4 dashes fill positions 1 to 36.
        if (at == 9 || at == 14 || at == 19 || at == 24)
            text[at++] = u'-';
        text[at++] = digits[byte >> 4];
        text[at++] = digits[byte & 15];
    }
}
}  // namespace

QString GUIDToString(const QUuid& id)
{
    char16_t text[38];
    WriteGUIDText(id, text);
    // The buffer has no terminating zero, so the length must be given.
    return QString(reinterpret_cast<const QChar*>(text), 38);
}

QString GUIDToStringBetween(const QUuid& id, QChar around)
{
    char16_t text[40];
    text[0] = around.unicode();
    WriteGUIDText(id, text + 1);
    text[39] = around.unicode();
    return QString(reinterpret_cast<const QChar*>(text), 40);
}

QUuid StringToGUIDOrNull(const QString& text)
{
    QUuid id;
    return TryStringToGUID(text, id) ? id : QUuid();
}

QString FormatItemPath(const QUuid& parent, const QUuid& item)
{
    // Passing both texts to one arg call replaces the two places in a single pass.
    return QStringLiteral("%1.items[%2]").arg(GUIDToString(parent), GUIDToString(item));
}
