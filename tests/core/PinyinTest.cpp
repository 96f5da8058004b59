// Pinyin initials of Chinese text.
#include <gtest/gtest.h>

#include "core/Pinyin.h"
#include "core/PinyinTable.h"
#include "platform/GbkCodec.h"
#include "support/TestText.h"

namespace {

TEST(Pinyin, InitialsOfText)
{
    struct Case {
        const char* text;
        const char* initials;
    };
    const Case cases[] = {
        {"中国abc", "zgabc"},
        {"中国银行", "zgyx"},     // level 1 goes by GB2312 order, which files 行 under xing
        {"北京 上海", "bj sh"},
        {"张三-001", "zs-001"},
        {"", ""},
        {"ABC xyz", "ABC xyz"},   // single bytes are copied as they are
        {"啊座", "az"},           // the first and the last level-1 character
        {"亍丌鼾", "cjh"},        // level-2 characters from the table
        {"鑫淼琪婧昊", "xmqjh"},  // level-2 characters common in names
        {"芈亟匕夭爻毓睾鼐乜仄厮靥赝卦刎蒯罔仨佞攸", "mjbyyygnmzsyygwkwsny"},
        {"Ａ１，", "   "},        // full-width signs are double-byte but no Chinese
        {"祎喆", "  "},           // GBK characters outside GB2312
        {"😀", "?"},              // not in GBK at all: its replacement is copied
        {"€", " "},               // GBK's single byte 0x80
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(U(PinyinInitialsOf(text)), c.initials) << c.text;
        EXPECT_EQ(U(GetPinyinInitials(ToGbk(text))), c.initials) << c.text;
    }
}

TEST(Pinyin, InitialOfCodes)
{
    struct Case {
        quint16 code;
        char initial;
    };
    const Case cases[] = {
        {0xB0A1, 'a'}, {45252, 'a'}, {45253, 'b'}, {45760, 'b'}, {45761, 'c'},
        {50613, 'n'},  {50614, 'o'}, {50621, 'o'}, {50622, 'p'}, {54480, 'y'},
        {54481, 'z'},  {55289, 'z'},
        {55290, ' '},  // 0xD7FA: empty codes after the last level-1 character
        {0xB0A0, ' '}, // a trail byte below 0xA1: a GBK addition
        {0xB140, ' '},
        {0xD8A1, 'c'}, {0xD8A2, 'j'}, {0xF7FD, 'h'}, {0xF7FE, 'z'},
        {0xD940, ' '}, // in the level-2 code range but not in GB2312
        {0xF7FF, ' '}, {0xF8A1, ' '}, {0xA3C1, ' '}, {0x0041, ' '}, {0xFFFF, ' '},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPinyinInitial(c.code), QLatin1Char(c.initial)) << std::hex << c.code;
}

TEST(Pinyin, BytesThatAreNoCharacter)
{
    // A lead byte at the end and the odd single bytes give blanks; a trail
    // byte is never read as a character of its own.
    EXPECT_EQ(U(GetPinyinInitials(QByteArray("a\xD6", 2))), "a ");
    EXPECT_EQ(U(GetPinyinInitials(QByteArray("\x80" "b\xFF", 3))), " b ");
    EXPECT_EQ(U(GetPinyinInitials(QByteArray("\xD6\x41" "c", 3))), " c");
}

TEST(Pinyin, EveryLevel2CharacterHasAnInitial)
{
    // The table covers all 3008 GB2312 level-2 characters with letters that
    // can begin a pinyin syllable.
    int count = 0;
    for (int row = 0; row < kPinyinLevel2RowCount; ++row) {
        ASSERT_EQ(qstrlen(kPinyinLevel2Rows[row]), static_cast<uint>(kPinyinLevel2RowLength)) << row;
        for (int col = 0; col < kPinyinLevel2RowLength; ++col) {
            const auto code = static_cast<quint16>((kPinyinLevel2FirstLead + row) << 8 | (0xA1 + col));
            const QChar initial = GetPinyinInitial(code);
            EXPECT_TRUE(IsPinyinInitialText(QString(initial))) << std::hex << code;
            ++count;
        }
    }
    EXPECT_EQ(count, 3008);
}

TEST(Pinyin, InitialLetters)
{
    struct Case {
        const char* text;
        bool initials;
    };
    const Case cases[] = {
        {"abc", true}, {"", true}, {"zg", true}, {"abi", false}, {"ABC", false},
        {"zG", false}, {"u", false}, {"v", false}, {"zg1", false}, {"z g", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPinyinInitialText(QString::fromLatin1(c.text)), c.initials) << c.text;
}

}  // namespace
