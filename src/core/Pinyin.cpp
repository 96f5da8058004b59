#include "core/Pinyin.h"

#include "core/PinyinTable.h"
#include "platform/GbkCodec.h"

namespace {

// First code of each initial's block among the GB2312 level-1 characters,
// which GB2312 orders by reading; a block runs to the next one's start.
struct InitialBlock {
    quint16 first;
    char letter;
};

constexpr InitialBlock kLevel1Blocks[] = {
    {45217, 'a'}, {45253, 'b'}, {45761, 'c'}, {46318, 'd'}, {46826, 'e'}, {47010, 'f'},
    {47297, 'g'}, {47614, 'h'}, {48119, 'j'}, {49062, 'k'}, {49324, 'l'}, {49896, 'm'},
    {50371, 'n'}, {50614, 'o'}, {50622, 'p'}, {50906, 'q'}, {51387, 'r'}, {51446, 's'},
    {52218, 't'}, {52698, 'w'}, {52980, 'x'}, {53689, 'y'}, {54481, 'z'},
};
constexpr quint16 kLevel1Last = 55289;  // 0xD7F9
constexpr quint16 kLevel2First = 55457;  // 0xD8A1
constexpr quint16 kLevel2Last = 63486;   // 0xF7FE

const QChar kBlank(u' ');

}  // namespace

QChar GetPinyinInitial(quint16 code)
{
    const int trail = code & 0xFF;
    // Only GB2312 characters have trail bytes 0xA1-0xFE; the GBK additions
    // that share the lead bytes are not in either table.
    if (trail < 0xA1 || trail > 0xFE)
        return kBlank;
    if (code >= kLevel1Blocks[0].first && code <= kLevel1Last) {
        char letter = ' ';
        for (const InitialBlock& b : kLevel1Blocks) {
            if (code < b.first)
                break;
            letter = b.letter;
        }
        return QChar(QLatin1Char(letter));
    }
    if (code >= kLevel2First && code <= kLevel2Last) {
        const int row = (code >> 8) - kPinyinLevel2FirstLead;
        const int column = trail - 0xA1;
        return QChar(QLatin1Char(kPinyinLevel2Rows[row][column]));
    }
    return kBlank;
}

QString GetPinyinInitials(const QByteArray& gbk)
{
    QString out;
    out.reserve(gbk.size());
    for (qsizetype i = 0; i < gbk.size(); ++i) {
        const auto b = static_cast<unsigned char>(gbk[i]);
        if (b < 0x80) {
            out.append(QLatin1Char(static_cast<char>(b)));
        } else if (b >= 0x81 && b <= 0xFE && i + 1 < gbk.size()) {
            const auto trail = static_cast<unsigned char>(gbk[i + 1]);
            out.append(GetPinyinInitial(static_cast<quint16>(b << 8 | trail)));
            ++i;  // the trail byte is part of this character
        } else {
            out.append(kBlank);
        }
    }
    return out;
}

QString PinyinInitialsOf(const QString& text)
{
    return GetPinyinInitials(ToGbk(text));
}

bool IsPinyinInitialText(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < u'a' || u > u'z' || u == u'i' || u == u'u' || u == u'v')
            return false;
    }
    return true;
}
