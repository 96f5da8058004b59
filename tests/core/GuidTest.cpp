// GUID texts read and written digit by digit give what Qt's own reading and
// writing give.
#include <gtest/gtest.h>

#include <QUuid>

#include "core/Guid.h"

namespace {

// Index 0 takes the null id, so the all-zero text is covered on each run; the other 1999 passes
// use fresh random ids.
TEST(Guid, ReadsAndWritesAsQt)
{
    for (int i = 0; i < 2000; ++i) {
        const QUuid id = i == 0 ? QUuid() : QUuid::createUuid();
        const QString upper = id.toString(QUuid::WithBraces).toUpper();
        EXPECT_EQ(GUIDToString(id), upper);
        // The quotes go outside the braces, giving '{...}' with the same upper-case digits.
        EXPECT_EQ(GUIDToStringBetween(id, QLatin1Char('\'')), QLatin1Char('\'') + upper + QLatin1Char('\''));
        QUuid read;
        ASSERT_TRUE(TryBracedGUID(QStringView(upper), read)) << upper.toStdString();
        EXPECT_EQ(read, id);
        // Qt writes lower-case digits, so this overload reads a to f where the QStringView one
        // above read A to F.
        const QByteArray lower = id.toString(QUuid::WithBraces).toLatin1();
        // Cleared first, so that the id left by the first read cannot pass for the result of the
        // second.
        read = QUuid();
        ASSERT_TRUE(TryBracedGUID(QLatin1StringView(lower), read)) << lower.constData();
        EXPECT_EQ(read, id);
    }
}

TEST(Guid, OnlyTheBracedFormIsRead)
{
    struct Case {
        const char* text;
        bool braced;  // TryBracedGUID
        bool blanks;  // TryStringToGUID (blanks around allowed)
    };
    // The seventh row keeps the right length and the right number of digits and dashes, but its
    // first dash has moved to the end. It fails only if each position is checked.
    const Case cases[] = {
        {"{8A403864-F514-4D6F-B478-1C657F62AEB7}", true, true},
        {"{8a403864-f514-4d6f-b478-1c657f62aeb7}", true, true},
        {" {8A403864-F514-4D6F-B478-1C657F62AEB7}\t", false, true},
        {"8A403864-F514-4D6F-B478-1C657F62AEB7", false, false},
        {"{8A403864-F514-4D6F-B478-1C657F62AEB}", false, false},
        {"{8A403864-F514-4D6F-B478-1C657F62AEB77}", false, false},
        {"{8A403864F514-4D6F-B478-1C657F62AEB7-}", false, false},
        {"{8A403864-F514-4D6F-B478-1C657F62AEG7}", false, false},
        {"{8A403864-F514-4D6F-B478-1C657F62AE 7}", false, false},
        {"(8A403864-F514-4D6F-B478-1C657F62AEB7)", false, false},
        {"", false, false},
    };
    const QUuid expected(QStringLiteral("{8A403864-F514-4D6F-B478-1C657F62AEB7}"));
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        // A random start value shows that a refused text leaves the output untouched: for "" both
        // readers return false and read still equals before.
        QUuid read = QUuid::createUuid();
        const QUuid before = read;
        EXPECT_EQ(TryBracedGUID(QStringView(text), read), c.braced) << c.text;
        EXPECT_EQ(read, c.braced ? expected : before) << c.text;
        read = before;
        EXPECT_EQ(TryBracedGUID(QLatin1StringView(c.text), read), c.braced) << c.text;
        read = before;
        EXPECT_EQ(TryStringToGUID(text, read), c.blanks) << c.text;
        EXPECT_EQ(read, c.blanks ? expected : before) << c.text;
    }
    // A character beyond Latin-1 is no hexadecimal digit.
    QString wide = QStringLiteral("{8A403864-F514-4D6F-B478-1C657F62AEB7}");
    // Index 5 holds the digit 3. The low byte of 0x0661 is 0x61, the letter a, so a reader that
    // cut characters down to eight bits would wrongly accept this text.
    wide[5] = QChar(0x0661);
    QUuid read;
    EXPECT_FALSE(TryBracedGUID(QStringView(wide), read));
    // This form has no success flag: unreadable text comes back as the null id.
    EXPECT_EQ(StringToGUIDOrNull(wide), QUuid());
}

}  // namespace
